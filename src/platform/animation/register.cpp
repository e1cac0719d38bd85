#include "platform/scene/component.h"

void RegisterAnimationComponents(ComponentRegistry& registry)
{
    // TODO(animation): list the components.
}
