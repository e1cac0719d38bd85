/*
 * Names the relative paths of the main server's actions as compile-time string views, with a
 * nested namespace for most families. `SimpleRequest` copies the path it is given into
 * `ActionPath`, which is then appended to the server's address. The text is sent as written,
 * spelling and letter case included, so a change here has to match the server.
 */
#pragma once

#include <string_view>

/// The action paths of the main server, by family.
namespace Tessarin::Common::RoutePath {

using Path = std::string_view;

inline constexpr Path Time = "api/Time";
inline constexpr Path TimeDB = "api/Time/DB";
// `AnnouncementAPI::GetServerMaintenanceTime` spells this same path as a literal of its own, so a
// change here does not reach that call.
inline constexpr Path TimeAlt = "api/Time/Alt";
inline constexpr Path Authorization = "api/Authorization";
inline constexpr Path AuthorizationForce = "api/Authorization/Force";
inline constexpr Path CreateNew = "api/create/new";
inline constexpr Path SysInfo = "api/SysInfo";
inline constexpr Path CatalogsDictonary = "api/Catalogs/Dictonary";
inline constexpr Path CatalogsDictonaryZip = "api/Catalogs/Dictonary/Zip";
inline constexpr Path CatalogsDictonaryZipHash = "api/Catalogs/Dictonary/Zip/Hash";
inline constexpr Path CatalogsJson = "api/Catalogs/Json";
inline constexpr Path FLoginRegistration = "api/FLogin/Registration";
inline constexpr Path FLoginEnter = "api/FLogin/Enter";
// Ends with a slash, unlike the other paths, so appended text becomes the next segment: adding
// `ABC` gives `api/Promo/ABC`.
inline constexpr Path Promo = "api/Promo/";

namespace Account {
inline constexpr Path Info = "api/Account/Info";
inline constexpr Path InfoAnonim = "api/Account/Info/Anonim";
inline constexpr Path Link = "api/Account/Link";
inline constexpr Path Relink = "api/Account/Relink";
} // namespace Account

namespace Demand {
// Inside this namespace the bare name `Promo` means this path; the outer one has to be written
// `RoutePath::Promo`.
inline constexpr Path Promo = "api/Demand/Promo";
} // namespace Demand

namespace Friend {
inline constexpr Path ShareConfirm = "api/Friend/Share/Confirm";
inline constexpr Path List = "api/Friend/List";
inline constexpr Path InviteCount = "api/Friend/Invite/Count";
inline constexpr Path Clear = "api/Friend/Clear";
inline constexpr Path Act = "api/Friend/Act";
inline constexpr Path InfoStats = "api/Friend/Info/Stats";
} // namespace Friend

namespace Inventory {
inline constexpr Path BuyFriendSlot = "api/Inventory/Buy/FriendSlot";
} // namespace Inventory

namespace Logger {
// This family's paths start with `api/GVO/Log`, not with the name of the namespace.
inline constexpr Path BattleAction = "api/GVO/Log/BattleAction";
inline constexpr Path LevelAUP = "api/GVO/Log/LevelAUP";
} // namespace Logger

namespace MapCache {
inline constexpr Path Load = "api/MapCache/Load";
inline constexpr Path LoadFromType = "api/MapCache/Load/FromType";
inline constexpr Path Save = "api/MapCache/Save";
inline constexpr Path Clear = "api/MapCache/Clear";
} // namespace MapCache

namespace News {
inline constexpr Path GetChannel = "api/News/Get/Channel";
inline constexpr Path GetAlone = "api/News/Get/Alone";
inline constexpr Path GetPersonalAlone = "api/News/Get/Personal/Alone";
inline constexpr Path GetAll = "api/News/Get/All";
} // namespace News

} // namespace Tessarin::Common::RoutePath
