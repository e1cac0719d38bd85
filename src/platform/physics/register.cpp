#include "platform/scene/component.h"

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    // TODO(physics): list the components.
}
