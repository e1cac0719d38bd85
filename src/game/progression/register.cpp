#include "platform/scene/component.h"

void RegisterProgressionComponents(ComponentRegistry& registry)
{
    // TODO(progression): list the components.
}
