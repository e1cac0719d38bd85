#pragma once

/// The names of room and player properties. Every client must agree on them and on their kinds.
namespace Source::Scripts_Shooter::PhotonKeys {

// Players' integers.
inline constexpr char PLAYER_KILLS[] = "Kills";
inline constexpr char PLAYER_DEATHS[] = "Deaths";
inline constexpr char PLAYER_TEAM[] = "Team";
inline constexpr char PLAYER_LEVEL[] = "Level";
inline constexpr char PLAYER_VIP[] = "Vip";
inline constexpr char PLAYER_EXP[] = "Exp";
inline constexpr char PLAYER_RATING[] = "Rate";
inline constexpr char PLAYER_GAME[] = "Game";
inline constexpr char PLAYER_HP[] = "HP";
inline constexpr char PLAYER_ARMOR[] = "Armor";

// Players' flags and texts.
inline constexpr char PLAYER_IS_DEAD[] = "Defeated";
inline constexpr char PLAYER_IS_IN_BATTLE[] = "InBattle";
inline constexpr char PLAYER_SKIN[] = "Skin"; ///< A skin's name, or a painted one as Base64 of a PNG.

// The room's integers.
inline constexpr char ROOM_MODE[] = "Mode";
inline constexpr char ROOM_LEVEL[] = "Level";
inline constexpr char ROOM_RATING[] = "RoomRate";
inline constexpr char ROOM_MIN_PLAYERS[] = "MinPlayers";
inline constexpr char ROOM_POINTS_1[] = "TeamPoints_1";
inline constexpr char ROOM_POINTS_2[] = "TeamPoints_2";

// The room's 64-bit integers. Times are whole seconds of the network clock.
inline constexpr char ROOM_START_KEY[] = "StartTime";
inline constexpr char ROOM_FINISH_KEY[] = "FinishTime";
inline constexpr char ROOM_PAUSE_KEY[] = "PauseTime";
inline constexpr char ROOM_START_DAY_KEY[] = "StartDayTime";
inline constexpr char ROOM_CREATE_TIME_KEY[] = "RoomCreateTime";
inline constexpr char ROOM_TIME_TOTAL[] = "TimeTotal";
inline constexpr char ROOM_USER_MAP_ID[] = "BuildedMapID";

// The room's flags.
inline constexpr char ROOM_IS_INVISIBLE[] = "Invis"; ///< Closed to matchmaking.
inline constexpr char ROOM_IS_CREATION[] = "isCreation"; ///< Its creator is still setting it up.
inline constexpr char ROOM_IS_CUSTOM_MAP[] = "IsCustomMap";
inline constexpr char ROOM_USER_MAP_IS_LOW_RATING[] = "IsLowRating";
inline constexpr char ROOM_ACTIVE_KEY[] = "Active"; ///< The match timer runs.
inline constexpr char ROOM_WARM_UP[] = "RoomWarmUp";

// The room's texts.
inline constexpr char ROOM_MAP[] = "Map";
inline constexpr char ROOM_PASSWORD[] = "Password";
inline constexpr char ROOM_BATTLE_UID[] = "BattleUID";
inline constexpr char PLANNING_ZONE_REDUCING[] = "PlannedZoneReducing"; ///< The storm plan as JSON.

const char* MyTeamPointsKey();
const char* EnemyTeamPointsKey();

} // namespace Source::Scripts_Shooter::PhotonKeys

namespace PhotonKeys = Source::Scripts_Shooter::PhotonKeys;
