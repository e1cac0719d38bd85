#pragma once

#include "game/core/game_mode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Gorvash::Legacy {
struct BuildedMapData;
}

struct MapData {
    std::string MapScene;
    bool CustomMap = false; ///< A player built it.
    std::shared_ptr<Tessarin::Gorvash::Legacy::BuildedMapData> UserMapData;
};

/// The mode that the player is playing or about to play. SetModeGame derives all flags but IsInBattle.
namespace ModeController {

extern bool isOnline;
extern bool isTeamMode;
extern bool isTeamBattle;
extern bool showMinimapPointAfterFire;
extern bool IsInBattle; ///< Set by whoever starts a battle; cleared when the garage loads.
extern bool isDeathMode; ///< Everybody fights everybody.
extern bool isDeathMatch;
extern bool isArena;
extern bool isTraining;
extern bool isBuilderMode;
extern bool isCapturePoint;
extern bool isBattleRoyale;
extern MapData CurrentMapData;

/// The number that was asked for. It stays -3 for the match against bots, whose Mode is DeathMatch.
int ModeGame();
void SetModeGame(int number);
inline void SetModeGame(GameMode mode) { SetModeGame(static_cast<int>(mode)); }
GameMode Mode();

/// Leaves IsInBattle, ModeGame and CurrentMapData alone.
void Reset();

/// The room plays a player-built map, online.
bool IsCustomCraftedMapMode();

} // namespace ModeController

/// Which modes the player's level allows, by the configuration's "MinimumLevel" keys.
namespace ModeRestrictController {

/// Read once a world, at the first use.
const std::map<int, int>& LevelsForModes();

bool IsModeAvailable(int mode);
/// 0 for a mode without a minimum.
int GetMinimumLevelForMode(int mode);
/// The lowest of their minimums, and at most 20.
int GetMinimumLevelForMode(const std::vector<int>& modes);
/// When the level allows none, tells the player so and picks a basic online mode.
int GetRandomAvailableMode(const std::vector<int>& modes);
int GetRandomBasicOnlineMode();

} // namespace ModeRestrictController
