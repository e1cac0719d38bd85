#include "platform/scene/component.h"

void RegisterBattleRoyaleComponents(ComponentRegistry& registry)
{
    // TODO(battle_royale): list the components.
}
