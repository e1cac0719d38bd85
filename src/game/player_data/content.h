/*
 * Gives one spelling to the keys of user fields and preferences, so that the code writing a value
 * and the code reading it agree. A constant can be renamed freely, but a changed text no longer
 * finds what was stored under the old one. The two namespaces overlap, and shared keys have to be
 * changed together.
 */
#pragma once

#include "platform/base/date_time.h"

/// The names of common user fields and preferences.
namespace content {

inline constexpr char Info[] = "Info";
inline constexpr char VipTimer[] = "VipTimer";
inline constexpr char Coins[] = "Coins";
inline constexpr char Energy[] = "Energy";
inline constexpr char Gender[] = "Gender";
inline constexpr char Wins[] = "Wins";
inline constexpr char TeamBattleWins[] = "TeamBattleWins";
inline constexpr char DeathmatchWins[] = "DeathmatchWins";
inline constexpr char myName[] = "myName";
inline constexpr char Weapons[] = "Weapons";
inline constexpr char Score[] = "Score";
inline constexpr char ChallengeWins[] = "ChallengeWins";
inline constexpr char Armors[] = "Armors";
inline constexpr char CustomSkinApply[] = "CustomSkinApply";
inline constexpr char Level[] = "Level";
inline constexpr char Chests[] = "Chests";
inline constexpr char Grenades[] = "Grenades";
inline constexpr char Health[] = "Health";
inline constexpr char Consumables[] = "Consumables";
inline constexpr char ConsumableData[] = "ConsumableData";
inline constexpr char Cheater[] = "Cheater";
inline constexpr char CustomSkins[] = "CustomSkins";
inline constexpr char KillCounter[] = "KillCounter";
inline constexpr char Replay[] = "Replay";
inline constexpr char SpendCoinsCounter[] = "SpendCoinsCounter";
inline constexpr char LastDonate[] = "LastDonate";
inline constexpr char LastBuy[] = "LastBuy";
inline constexpr char LastGameEvent[] = "LastGameEvent";
inline constexpr char MaxScoreArena[] = "MaxScoreArena";
inline constexpr char Finish[] = "Finish";
inline constexpr char LastGame[] = "LastGame";
// The stored key differs from the constant's name: look for "GunSales" in the data.
inline constexpr char Sales[] = "GunSales";
// The text starts with a small letter, unlike the constant.
inline constexpr char AchieveProgress[] = "achieveProgress";
inline constexpr char AchieveProgressIOS[] = "achieveProgressIOS";
inline constexpr char FIELD_VIP_LEVEL[] = "VipLevel";
inline constexpr char FIELD_VIP_POINTS[] = "VipPoints";
inline constexpr char RATE[] = "profile_id";

/// What date fields hold for "never".
inline const DateTime minDate{2000, 1, 1, 1, 1, 1};
// Exactly a century after minDate, and likewise at 01:01:01 instead of midnight, so a test for
// equality has to use this constant.
inline const DateTime maxDate{2100, 1, 1, 1, 1, 1};

} // namespace content

/// The names of the user fields about skins.
namespace EntityTypes {

inline constexpr char Skin[] = "Skin";
inline constexpr char Skins[] = "Skins";
// The same text as content::CustomSkins, as CustomSkinApply below matches its namesake there.
inline constexpr char CustomSkins[] = "CustomSkins";
inline constexpr char CustomSkinApply[] = "CustomSkinApply";

} // namespace EntityTypes
