#include "platform/scene/component.h"

void RegisterWidgetsComponents(ComponentRegistry& registry)
{
    // TODO(widgets): list the components.
}
