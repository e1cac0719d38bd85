/*
 * Translates a mode number into the flags that describe the current mode, and decides which modes
 * the player's level opens. SetModeGame stores the number and derives everything else from it,
 * starting from a reset. The restrictions are separate from that state: they compare the stored
 * level with minimums from the configuration, and the random pick builds on this comparison.
 */
#include "game/core/mode_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/util/messages.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace ModeController {

// All of these start as false, showMinimapPointAfterFire included. It becomes true with the first
// Reset, which SetModeGame also runs.
bool isOnline, isTeamMode, isTeamBattle, showMinimapPointAfterFire, IsInBattle, isDeathMode, isDeathMatch, isArena,
    isTraining, isBuilderMode, isCapturePoint, isBattleRoyale;
MapData CurrentMapData;

namespace {

int _modeGame = 0;
GameMode mode{};

void GetModeInfo()
{
    // The cases below set only what differs from the reset state, so flags of the previous mode
    // would linger without this.
    Reset();
    // Pins a number outside 16 bits to the nearest end: 65540 becomes 32767 and not 4, the value
    // of its low 16 bits.
    const auto requested = static_cast<GameMode>(Clamp(_modeGame, INT16_MIN, INT16_MAX));
    switch (requested) {
    case GameMode::TeamBattle: isOnline = isTeamMode = isTeamBattle = true; break;
    case GameMode::DeathMatch: isOnline = isDeathMode = isDeathMatch = true; break;
    case GameMode::CapturePoint: isOnline = isTeamMode = isCapturePoint = true; break;
    case GameMode::BattleRoyale:
        isOnline = isDeathMode = isBattleRoyale = true;
        showMinimapPointAfterFire = false;
        break;
    case GameMode::Tutorial: isDeathMode = isTraining = true; break;
    case GameMode::BuilderMode: isDeathMode = isDeathMatch = isBuilderMode = true; break;
    // Sets no flag, but unlike an unknown number it still reaches the assignment of mode below.
    case GameMode::ZuridivInvasion: break;
    case GameMode::BotDeathMatch: isDeathMode = isDeathMatch = true; break;
    case GameMode::Arena: isArena = true; break;
    // An unknown number leaves the mode at None with the reset flags, while ModeGame() still
    // returns that number.
    default: return;
    }
    // The match against bots shares the rules of DeathMatch. What tells them apart is isOnline,
    // which stays false for it, and the number in ModeGame().
    mode = requested == GameMode::BotDeathMatch ? GameMode::DeathMatch : requested;
}

} // namespace

int ModeGame() { return _modeGame; }
GameMode Mode() { return mode; }

void SetModeGame(int number)
{
    _modeGame = number;
    GetModeInfo();
}

void Reset()
{
    mode = GameMode::None;
    isOnline = isTeamMode = isTeamBattle = isDeathMode = isDeathMatch = false;
    isArena = isTraining = isBuilderMode = isCapturePoint = isBattleRoyale = false;
    showMinimapPointAfterFire = true;
}

bool IsCustomCraftedMapMode()
{
    bool custom = PropManager::GetRoomBool(PhotonKeys::ROOM_IS_CUSTOM_MAP);
    // This query can write: a room on the map "Builder" without the flag gets it here, so later
    // calls find it set. That happens offline too, although the result is then false.
    if (!custom && PropManager::GetRoomString(PhotonKeys::ROOM_MAP) == "Builder") {
        PropManager::SetRoomBool(PhotonKeys::ROOM_IS_CUSTOM_MAP, true, false);
        custom = true;
    }
    return custom && isOnline;
}

} // namespace ModeController

namespace ModeRestrictController {
namespace {

constexpr const char* MINIMUM_LEVEL = "MinimumLevel";
// Only these modes can have a minimum. A key is the prefix followed by the number, such as
// "MinimumLevel-3".
constexpr int _allGameModes[] = {4, 6, -3, -2, 7, 9, -5, -6};
const std::vector<int> _basicOnlineModes = {4, 6};
constexpr int highestMinimum = 20;

std::map<int, int> ReadLevels()
{
    std::map<int, int> levels;
    for (const int mode : _allGameModes) {
        const std::string key = MINIMUM_LEVEL + ToText(mode);
        const std::string text = PropManager::GetConfigurationStringByPlatform(key);
        // A missing text means no minimum and is normal. A text that is not a number has the same
        // effect but is logged.
        if (const std::optional<int> level = TryParseInt(text))
            levels[mode] = *level;
        else if (!text.empty())
            Log::Warning("configuration: {} is not a number: \"{}\"", key, text);
    }
    return levels;
}

} // namespace

const std::map<int, int>& LevelsForModes()
{
    // Goes with the world, as the configuration that it is read from.
    struct Levels final : System {
        const std::map<int, int> levels = ReadLevels();
    };
    return World::Use<Levels>().levels;
}

bool IsModeAvailable(int mode)
{
    return !LevelsForModes().contains(mode) || Preferences::GetInt("Level") >= GetMinimumLevelForMode(mode);
}

int GetMinimumLevelForMode(int mode)
{
    const auto found = LevelsForModes().find(mode);
    return found == LevelsForModes().end() ? 0 : found->second;
}

int GetMinimumLevelForMode(const std::vector<int>& modes)
{
    // The start value is also the cap: minimums of 25 and 30 give 20, and so does an empty list.
    // Minimums of 12 and 8 give 8, and one mode without a minimum brings the result to 0.
    int lowest = highestMinimum;
    for (const int mode : modes)
        lowest = std::min(lowest, GetMinimumLevelForMode(mode));
    return lowest;
}

int GetRandomAvailableMode(const std::vector<int>& modes)
{
    std::vector<int> available;
    std::copy_if(modes.begin(), modes.end(), std::back_inserter(available), IsModeAvailable);
    if (!available.empty())
        return Random::Element(available);
    PropManager::SendGlobalMessage(Texts::Format("1181", GetMinimumLevelForMode(modes)), 3);
    // Picked without another look at the level, so the caller gets a mode even when the basic ones
    // are restricted as well.
    return Random::Element(_basicOnlineModes);
}

int GetRandomBasicOnlineMode() { return GetRandomAvailableMode(_basicOnlineModes); }

} // namespace ModeRestrictController
