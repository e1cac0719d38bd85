#include "platform/scene/component.h"

void RegisterCoreComponents(ComponentRegistry& registry)
{
    // TODO(core): list the components.
}
