#pragma once

#include "support/journey.h"

/// From the garage to the battle royale's menu. Its card lies beyond the first screen of quick battles.
inline void OpenRoyaleMenu(Player& player)
{
    player.Do("click Play\n wait shown Panel_Quick_Battle\n drag Panel_Quick_Battle/Missions -700 0\n run 0.5");
    player.Do("click Panel_Quick_Battle/BattleRoyale\n wait shown Panel_BattleRoyaleStart\n run 0.5");
}
