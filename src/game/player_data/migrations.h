#pragma once

#include "game/player_data/upgrade_levels.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

#include <deque>
#include <string>

class ShopItem;

namespace Modification {

enum class ModificationType { None = 0, Block = 1, Weapon = 2, Armor = 3, ConsumableWeapon = 4, ConsumableHealth = 5 };

/// Older versions upgraded items in timed slots. What was left in them is granted by the upgrade menu.
namespace ModificationMigration {

/// The upgrades that are still owed, oldest first.
inline std::deque<std::pair<std::shared_ptr<ShopItem>, ModificationType>> OldUpgradeItems;
inline bool IsMigrationActiv() { return !OldUpgradeItems.empty(); }

/// Fetches the old slots, queues their upgrades and clears them on the server.
Routine CheckOldModificationSystem(Callback<> done = {});
void SuccessDownload(const std::string& result);
/// The player owns the item, and has the level for its next upgrade.
bool IsUpgradeAvailable(const ShopItem& item, ModificationType typeMod);

} // namespace ModificationMigration
} // namespace Modification

/// A bonus for accounts from before gems lost value: their gems are tripled, and they get a suit.
namespace GemsMigration {

inline int GettedGems = 0; ///< Granted, but not yet shown.

/// Grants the bonus unless the server has the account marked.
Routine Load();
void SuccessDownload(const std::string& result);
/// Marks the account.
void SaveMigration();
Routine ShowGifts();

} // namespace GemsMigration
