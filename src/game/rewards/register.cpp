#include "platform/scene/component.h"

void RegisterRewardsComponents(ComponentRegistry& registry)
{
    // TODO(rewards): list the components.
}
