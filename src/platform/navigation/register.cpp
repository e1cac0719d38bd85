#include "platform/scene/component.h"

void RegisterNavigationComponents(ComponentRegistry& registry)
{
    // TODO(navigation): list the components.
}
