#include "platform/scene/component.h"

void RegisterPlayerDataComponents(ComponentRegistry& registry)
{
    // TODO(player_data): list the components.
}
