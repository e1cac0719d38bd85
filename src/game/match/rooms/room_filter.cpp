/*
 * Decides which lobby rooms a search may join, the room list may show, or a search may wait for.
 * Single tests read a room's properties and compare them with the level from the group controller,
 * the map data or the rating windows of RatingController. The combined tests at the end chain them
 * with &&, so the first failure ends the check and is the only one that can be logged. Reordering
 * a chain therefore changes the logged reason, not the verdict.
 */
#include "game/match/rooms/room_filter.h"

#include "game/core/config/config_readers.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/player_data/maps.h"
#include "game/social/squads/group_controller.h"
#include "platform/base/log.h"

using namespace PhotonKeys;
using GroupSystem::GroupController;
using PropManager::GetRoomBool;
using PropManager::GetRoomInt;
using PropManager::GetRoomString;

namespace RoomFilter {
namespace {

int MyLevel() { return GroupController::Instance().GetHighestPlayerLevel(); }
int ModeOf(const RoomInfo& room) { return GetRoomInt(ROOM_MODE, &room); }
std::string MapOf(const RoomInfo& room) { return GetRoomString(ROOM_MAP, &room); }
bool IsCustom(const RoomInfo& room) { return GetRoomBool(ROOM_IS_CUSTOM_MAP, &room); }

// Hands the verdict back unchanged, so that a test can log and return in one statement.
bool Passes(bool passed, const RoomInfo& room, std::string_view reason)
{
    if (!passed)
        Log::Info("Room {} was turned down by {}", room.name, reason);
    return passed;
}

} // namespace

bool IsVisibleByPhotonAndFlag(const RoomInfo& room)
{
    return Passes(room.visible && !GetRoomBool(ROOM_IS_INVISIBLE, &room), room, "visibility");
}

bool IsGoodForGroup(const RoomInfo& room)
{
    // Ordinary members and players without a squad pass: only the leader's search has to find room
    // for everybody.
    if (GroupController::Instance().GetMyState() != GroupSystem::GroupState::GROUP_LEADER)
        return true;
    const int members = static_cast<int>(GroupController::Instance().GetMembersList().size());
    // A squad of 3 and a room for 8 fit with 3 to 5 players inside: 2 are too few opponents, and 6
    // leave only 2 places.
    return Passes(room.playerCount >= members && room.maxPlayers - room.playerCount >= members, room, "squad size");
}

bool IsMapLevelAcceptable(const RoomInfo& room)
{
    const int mode = ModeOf(room);
    // A mode or map level below 1 sets no limit. The mode's minimum holds for custom maps too,
    // while the map's own level is skipped for them.
    if (mode >= 1 && MyLevel() < ModeRestrictController::GetMinimumLevelForMode(mode)) {
        Log::Info("Map was deleted by mode minimal level. Mode: {} myLevel:{}", mode, MyLevel());
        return false;
    }
    const int mapLevel = DataTransfer::Maps::Get(MapOf(room)).Level;
    if (mapLevel >= 1 && !IsCustom(room) && MyLevel() < mapLevel) {
        Log::Info("Map was deleted by map level. MapLevel:{} myLevel:{}", mapLevel, MyLevel());
        return false;
    }
    return true;
}

bool IsPlayerLevelAcceptable(const RoomInfo& room)
{
    // Widened before subtracting, because the level comes from the room's properties and an
    // extreme value could overflow an int. The limit is inclusive: a spread of 5 around level 20
    // accepts 15 to 25.
    const std::int64_t difference = std::int64_t{GetRoomInt(ROOM_LEVEL, &room)} - MyLevel();
    return Passes(std::abs(difference) <= PropManager::GetConfigInt("RoomLevelSpreadRange_"), room, "level spread");
}

bool IsPlayerTierAcceptable(const RoomInfo& room)
{
    // Stricter than the level spread near a tier's bound, where two close levels can fall into
    // different tiers.
    const int roomTier = RatingController::GetRatingTier(GetRoomInt(ROOM_LEVEL, &room));
    return Passes(RatingController::GetRatingTier(MyLevel()) == roomTier, room, "tier");
}

bool IsModeAcceptable(const RoomInfo& room, int mode)
{
    return Passes(mode == 0 || mode == ModeOf(room), room, "mode");
}

bool IsInPlayerMaxRange(const RoomInfo& room)
{
    // Unlike IsRoomInRange, this limit takes no wait cycles, so it does not depend on how long a
    // search has run.
    return Passes(RatingController::Instance().IsInPlayerMaxRange(GetRoomInt(ROOM_RATING, &room)), room, "rating");
}

bool IsRoomInRange(const RoomInfo& room, int waitCycles)
{
    const int rating = GetRoomInt(ROOM_RATING, &room);
    return Passes(RatingController::Instance().IsRoomInRange(rating, waitCycles), room, "rating window");
}

bool IsExistInBlocksParams(const RoomInfo& room)
{
    return Passes(IsCustom(room) || DataTransfer::Maps::MapExistInGDE(MapOf(room)), room, "unknown map");
}

bool IsGoodForCustomMapSetting(const RoomInfo& room, bool customMap)
{
    // The low rating matters only to a search for custom maps; the other search turns custom rooms
    // down anyway.
    const bool votedDown = customMap && GetRoomBool(ROOM_USER_MAP_IS_LOW_RATING, &room);
    return Passes(IsCustom(room) == customMap && !votedDown, room, "custom map setting");
}

bool IsGoodForMapNameSetting(const RoomInfo& room, std::string_view neededMap)
{
    return Passes(neededMap.empty() || neededMap == MapOf(room), room, "map name");
}

bool IsModeInMapModesList(const RoomInfo& room)
{
    const bool offered = ListExtender::Contains(DataTransfer::Maps::Get(MapOf(room)).Modes, ModeOf(room));
    return Passes(IsCustom(room) || offered, room, "the map's modes");
}

// This test and the next ones answer without logging, so a room dropped as full or locked leaves
// no reason in the log.
bool IsBattleRoyale(const RoomInfo& room) { return ModeOf(room) == static_cast<int>(GameMode::BattleRoyale); }
bool IsHavePassword(const RoomInfo& room) { return !GetRoomString(ROOM_PASSWORD, &room).empty(); }
bool InCreation(const RoomInfo& room) { return GetRoomBool(ROOM_IS_CREATION, &room); }
bool IsFull(const RoomInfo& room) { return room.playerCount >= room.maxPlayers; }

bool SuitsSearch(const RoomInfo& room, int mode, bool customMap, std::string_view map, int waitCycles)
{
    // Battle royale ignores the custom map setting, map name, wait cycles, levels, ratings and
    // password.
    if (mode == static_cast<int>(GameMode::BattleRoyale)) {
        return IsBattleRoyale(room) && IsVisibleByPhotonAndFlag(room) && IsModeInMapModesList(room)
            && IsGoodForGroup(room) && !IsFull(room);
    }
    // Battle royale rooms are excluded first, so mode 0 means any mode but that one.
    return !IsBattleRoyale(room) && IsGoodForCustomMapSetting(room, customMap) && IsGoodForMapNameSetting(room, map)
        && IsRoomInRange(room, waitCycles) && IsModeAcceptable(room, mode) && IsVisibleByPhotonAndFlag(room)
        && IsPlayerLevelAcceptable(room) && IsPlayerTierAcceptable(room) && IsExistInBlocksParams(room)
        && IsMapLevelAcceptable(room) && IsModeInMapModesList(room) && IsGoodForGroup(room) && !IsHavePassword(room)
        && !IsFull(room);
}

bool SuitsRoomList(const RoomInfo& room, int mode)
{
    // Full rooms still drop out for a squad's leader, since IsGoodForGroup asks for free places.
    return !IsBattleRoyale(room) && IsVisibleByPhotonAndFlag(room) && IsGoodForGroup(room) && IsMapLevelAcceptable(room)
        && IsPlayerLevelAcceptable(room) && IsPlayerTierAcceptable(room) && IsInPlayerMaxRange(room)
        && IsExistInBlocksParams(room) && IsModeAcceptable(room, mode);
}

bool IsWorthWaitingFor(const RoomInfo& room, int mode)
{
    // Visibility, level spread, tier and rating are not tested here, so SuitsSearch can still turn
    // the room down once it is ready.
    return InCreation(room) && IsModeAcceptable(room, mode) && IsMapLevelAcceptable(room) && !IsHavePassword(room);
}

} // namespace RoomFilter
