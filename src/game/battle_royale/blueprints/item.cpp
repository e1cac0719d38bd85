/*
 * Works out an item's costs, level limits and print needs from the game data and the
 * configuration, and spends prints on upgrades. The counts are computed anew from the current
 * level at each call, and the two methods that change prints or level end in a save of the whole
 * record.
 */
#include "game/battle_royale/blueprints/item.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/match/battle_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "platform/base/numbers.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace BattleRoyale {
namespace {

/// "BR_UpgradePrints" + n; 0 when it is not set.
int UpgradePrints(int level)
{
    return TryParseInt(PropManager::GetConfigurationStringByPlatform(fmt::format("BR_UpgradePrints{}", level)))
        .value_or(0);
}

/// Made in this match, in the same slot, at a higher rank.
bool HigherRankMade(const Item& item)
{
    if (!BattleController::IsBattleActive())
        return false;
    return std::ranges::any_of(BlueprintController::Instance().MyItemsData(), [&](const ItemPtr& other) {
        return other->type == item.type && other->slot == item.slot && other->rank > item.rank && other->created;
    });
}

} // namespace

std::vector<Item::Cost> Item::CreationCost(std::string_view itemName)
{
    std::vector<Cost> costs;
    for (int field = 0; field < costFieldCount; ++field) {
        // With res4 set to 50 the entry is kind 8, amount 50, field 4: the kind comes from the
        // table, not from the field number.
        const int amount = PropManager::GDEGetInt(itemName, fmt::format("res{}", field + 1));
        if (amount > 0)
            costs.push_back({costKinds[field], amount, field + 1});
    }
    return costs;
}

// The made flag counts in a battle alone; outside one, only prints or a level unlock.
bool Item::isUnlocked() const { return (BattleController::IsBattleActive() && created) || prints > 0 || level > 0; }

int Item::UpgradeLevelCount() const
{
    const GameRecord* record = GameData::Find(name);
    const char* field = type == PrizeType::ARMOR ? "AP" : "Damage";
    if (!record || !record->Has(field))
        return 1;
    // Two line breaks in the field mean three levels.
    return static_cast<int>(std::ranges::count(record->GetString(field), '\n')) + 1;
}

int Item::NextUpgradePrintsCount() const { return UpgradePrints(std::max(level, 1)); }

int Item::NeedPrintsForNextUpgrade() const { return std::max(NextUpgradePrintsCount() - prints, 0); }

int Item::MaxPrints() const
{
    int sum = 0;
    // An item at level 2 of 4 sums the steps from 2 and from 3; a locked one counts from level 1.
    for (int step = std::max(level, 1); step < UpgradeLevelCount(); ++step)
        sum += UpgradePrints(step);
    return sum;
}

bool Item::isDeprecated() const { return HigherRankMade(*this); }

void Item::GetOnePrint()
{
    ++prints;
    level = std::max(level, 1);
    BlueprintController::Instance().SaveData();
}

bool Item::Upgrade()
{
    // Read before the level rises, since the price depends on it. At a price of 10, level 3 with
    // 12 prints becomes level 4 with 2.
    const int cost = NextUpgradePrintsCount();
    if (prints < cost || isFullyUpgraded())
        return false;
    prints -= cost;
    ++level;
    SoftTasks::Report(SoftTasks::SoftTask::Type::BattleRoyale_UpgradeBluePrint, level);
    BlueprintController::Instance().SaveData();
    return true;
}

std::string Blueprint::PicturePath() const
{
    return fmt::format("BattleRoyalRes/PrintPackIcons/weapon_box_{}", rank + 1);
}

std::string Blueprint::Title() const { return Texts::Format("1044", rank + 1); }

} // namespace BattleRoyale
