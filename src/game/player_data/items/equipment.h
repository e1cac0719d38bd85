#pragma once

#include "game/player_data/data_saver.h"

namespace SynchronizationDb {
struct DbCatalog;
}

/// What an owned weapon and an owned piece of armour have in common.
class UserEquipment : public IUserUpgradable {
public:
    int equipBattleCnt = 0; ///< Battles finished while owning it.

protected:
    /// Its entry in the user field, with the level on the stored scale.
    Json ToJsonAs(const SynchronizationDb::DbCatalog& item) const;
    /// An item counts for less during its first few battles.
    int PowerFrom(float fullPower) const;
};
