#pragma once

#include <string_view>

struct RoomInfo;

/// Tests of one entry of the lobby's list against the local player. One that turns a room down logs why.
namespace RoomFilter {

bool IsVisibleByPhotonAndFlag(const RoomInfo& room);
/// A squad's leader needs as many opponents, and as many free places, as the squad has members.
bool IsGoodForGroup(const RoomInfo& room);
/// The player's level allows the room's mode and its map.
bool IsMapLevelAcceptable(const RoomInfo& room);
bool IsPlayerLevelAcceptable(const RoomInfo& room);
bool IsPlayerTierAcceptable(const RoomInfo& room);
/// Mode 0 accepts all.
bool IsModeAcceptable(const RoomInfo& room, int mode);
bool IsInPlayerMaxRange(const RoomInfo& room);
bool IsRoomInRange(const RoomInfo& room, int waitCycles);
bool IsExistInBlocksParams(const RoomInfo& room);
bool IsGoodForCustomMapSetting(const RoomInfo& room, bool customMap);
/// An empty name accepts all.
bool IsGoodForMapNameSetting(const RoomInfo& room, std::string_view neededMap);
bool IsModeInMapModesList(const RoomInfo& room);

bool IsBattleRoyale(const RoomInfo& room);
bool IsHavePassword(const RoomInfo& room);
bool InCreation(const RoomInfo& room);
bool IsFull(const RoomInfo& room);

/// What a search may join.
bool SuitsSearch(const RoomInfo& room, int mode, bool customMap, std::string_view map, int waitCycles);
/// What the room list shows, full and locked rooms too.
bool SuitsRoomList(const RoomInfo& room, int mode);
/// A room that a search could join as soon as its creator has set it up.
bool IsWorthWaitingFor(const RoomInfo& room, int mode);

} // namespace RoomFilter
