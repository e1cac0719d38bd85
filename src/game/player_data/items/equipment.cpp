/*
 * Writes the stored entry of an owned item and reduces the power of a new one.
 */
#include "game/player_data/items/equipment.h"

#include "game/player_data/db_catalog.h"
#include "game/player_data/upgrade_levels.h"
#include "game/player_data/user.h"
#include "platform/base/math.h"

Json UserEquipment::ToJsonAs(const SynchronizationDb::DbCatalog& item) const
{
    // UserArmors::SetFromJson converts the level back on loading.
    const int storedLevel = Modification::ModificationMigration::ConvertToBaseLevel(level, item.name);
    return Json::Object(
        {{"Id", item.id}, {"Level", storedLevel}, {"Chance", chance}, {"EquipBattleCnt", equipBattleCnt}});
}

int UserEquipment::PowerFrom(float fullPower) const
{
    constexpr double newItemDivisor = 1.2;
    // The limit itself still counts as new: full power 100 then gives 83.
    const bool isNew = equipBattleCnt <= DataTransfer::User::GetPreferentialBattleCnt();
    return TruncateToInt(isNew ? fullPower / newItemDivisor : fullPower);
}
