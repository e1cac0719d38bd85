/*
 * Opens key chests: Open finds the lines that can be drawn, takes the keys, draws a line by
 * weight, picks one of its prizes at random and records the result. Each chest goes through rounds
 * in which a line is not drawn twice while another usable one is left. The drawn lines are kept in
 * memory, filled by Chests::Data::Load, and each change is also queued for the server.
 */
#include "game/rewards/chests/super_chest_system.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/upgrade_levels.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/chests/chest_data.h"
#include "game/rewards/chests/chest_prizes_data.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/shop_goods.h"
#include "game/shop/shop_purchase_manager.h"
#include "platform/base/random.h"
#include "platform/base/record.h"
#include "platform/base/text.h"

#include <algorithm>
#include <array>

using DataTransfer::TransferController;

namespace {

// By chest, the drawn lines as indexes into its table. Reordering a configured table therefore
// changes which lines count as drawn.
std::array<std::vector<int>, SuperChestSystem::chestCount> drawnLines;

template <class Test>
std::vector<Prize> ItemPrizes(PrizeType type, const char* category, int count, Test test)
{
    std::vector<Prize> prizes;
    for (const ShopItemPtr& item : ItemLoader::GetItemList(category, false)) {
        if (test(*item))
            prizes.push_back({.type = type, .prizeId = item->ItemId, .count = count});
    }
    return prizes;
}

/// Legendary things come at any level; the others only once the shop would sell them.
std::vector<Prize> NewItems(PrizeType type, const char* category, ItemType kind, bool legendary, int count)
{
    return ItemPrizes(type, category, count, [=](const ShopItem& item) {
        return item.Type == kind && ShopGoods::IsForSale(item) && item.IsLegendary() == legendary
            && (legendary || !ShopGoods::IsLocked(item));
    });
}

bool CanBeUpgraded(const ShopItem& item)
{
    return ShopGoods::NextUpgrade(item)
        && Modification::ModificationMigration::IsStepOpen(ShopGoods::UpgradeLevel(item), item.ItemId);
}

// A line without a prize for this player at this moment is left out, so that Open has something to
// pick from the line it draws.
std::vector<int> UsableLines(const std::vector<ChestPrize>& table, const std::vector<int>& except)
{
    std::vector<int> lines;
    for (int line = 0; line < std::ssize(table); ++line) {
        if (table[line].p > 0 && std::ranges::count(except, line) == 0
            && !SuperChestSystem::Candidates(table[line]).empty())
            lines.push_back(line);
    }
    return lines;
}

// Weights need not add up to any fixed sum. With weights 50, 30 and 20 and a random value of 0.6,
// `left` starts at 60, falls to 10 and then to -20, so the second line is drawn. `lines` must not
// be empty.
int DrawLine(const std::vector<ChestPrize>& table, const std::vector<int>& lines)
{
    float total = 0;
    for (const int line : lines)
        total += static_cast<float>(table[line].p);
    float left = Random::Value() * total;
    for (const int line : lines) {
        left -= static_cast<float>(table[line].p);
        if (left < 0)
            return line;
    }
    // Reached when rounding leaves `left` at zero or just above it.
    return lines.back();
}

void RecordDraw(int chest, int line, ChestPrizeType kind)
{
    // OpenLines offers a drawn line only when no other is usable, so drawing one again means the
    // round is over. Clearing comes before adding, which makes this line the first of the new
    // round.
    if (std::ranges::count(Chests::Data::Drawn(chest), line) > 0)
        Chests::Data::Clear(chest);
    Chests::Data::AddPrize(chest, line);

    // Read only now, so that Save does not overwrite what the purchase or the prize may have
    // stored in this field.
    ChestData state = ChestData::FromPrefs();
    ++state.rolls;
    state.lastPrize = static_cast<int>(kind);
    // Kinds count from 1 and slots from 0, so kind 1 goes to slot 0. A kind outside the array
    // throws.
    ++state.history[chest].at(state.lastPrize - 1);
    state.Save();
}

} // namespace

Routine Chests::Data::Load()
{
    const auto call = DAL::Gorvash::Legacy::ChestNeoAPI::GetPrizes();
    co_await call;
    // A failed call keeps the lines already in memory.
    if (!call.Succeeded())
        co_return;
    // Emptied first, so that loading again does not add the same lines twice.
    drawnLines = {};
    for (const auto& prize : call.Data()->Items) {
        if (prize.Chest < drawnLines.size())
            drawnLines[prize.Chest].push_back(prize.Prize);
    }
}

const std::vector<int>& Chests::Data::Drawn(int chest) { return drawnLines.at(chest); }

void Chests::Data::AddPrize(int chest, int line)
{
    // Taken before the line is added, so the first draw of a round has order 0. Drawn also checks
    // the chest's number, which the plain index below does not.
    const auto order = static_cast<std::uint8_t>(Drawn(chest).size());
    drawnLines[chest].push_back(line);
    TransferController::Instance().EnqueueTask(DAL::Gorvash::Legacy::ChestNeoAPI::AddPrize(
        static_cast<std::uint8_t>(line), order, static_cast<std::uint8_t>(chest)));
}

void Chests::Data::Clear(int chest)
{
    drawnLines.at(chest).clear();
    TransferController::Instance().EnqueueTask(
        DAL::Gorvash::Legacy::ChestNeoAPI::ClearChest(static_cast<std::uint8_t>(chest)));
}

// Only the currency is refreshed here; the drawn lines come from Chests::Data::Load.
void SuperChestSystem::LoadData() { Events::RefreshCurrency(); }

// Without a configured object, the tables that PrizeConfig starts with are used. A chest past the
// last table gets an empty one and cannot be opened.
std::vector<ChestPrize> SuperChestSystem::Table(int chest)
{
    PrizeConfig config;
    const Json stored = Json::ParseOrNull(PropManager::GetConfigurationStringByPlatform("ChestPrizes"));
    if (stored.IsObject())
        ReadJson(stored, config);
    return chest < std::ssize(config.chest) ? config.chest[chest] : std::vector<ChestPrize>();
}

Price SuperChestSystem::PriceOf(int chest)
{
    const std::vector<std::string> keys = Split(PropManager::GetConfigurationStringByPlatform("ChestKeys"), ',');
    // With keys "1,3,5", chest 1 costs 3 keys.
    return Price::GetPrice(chest < std::ssize(keys) ? TryParseInt(keys[chest]).value_or(0) : 0, Currency::Key);
}

// Gives one prize for currencies and supplies, or one for each item that fits. An empty result
// means the line cannot be drawn now.
std::vector<Prize> SuperChestSystem::Candidates(const ChestPrize& line)
{
    using enum ChestPrizeType;
    // The level counts as at least 1, so lines with a minimum of 1 are open from the start.
    if (line.m > std::max(GlobalVariables::Level(), 1))
        return {};
    const auto just = [&](PrizeType type) { return std::vector<Prize>{{.type = type, .count = line.c}}; };
    switch (line.t) {
    case GOLD_1:
    case GOLD_2:
    case GOLD_3: return just(PrizeType::GOLD);
    case GEM_1:
    case GEM_2:
    case GEM_3: return just(PrizeType::GEM);
    case HEALTH_1:
    case HEALTH_2:
    case HEALTH_3: return just(PrizeType::HEALTH);
    case GRENADE: return just(PrizeType::GRENADE);
    case KEY: return just(PrizeType::KEY);
    case VIP_POINT: return just(PrizeType::VIP_POINT);
    case GUN:
    case LEGEND_GUN: return NewItems(PrizeType::GUN, "Guns", ItemType::WEAPON, line.t == LEGEND_GUN, 1);
    case ARMOR:
    case LEGEND_ARMOR: return NewItems(PrizeType::ARMOR, "Armor", ItemType::ARMOR, line.t == LEGEND_ARMOR, 1);
    case SKIN: return NewItems(PrizeType::SKIN, "Hero", ItemType::SKIN, false, 1);
    case EMOTION: return NewItems(PrizeType::EMOTION, "Hero", ItemType::EMOTION, false, 1);
    // Shards come for legendary guns but for skins that are not legendary, in the line's amount;
    // whole items come singly.
    case SHARDS_GUN: return NewItems(PrizeType::SHARD, "Guns", ItemType::WEAPON, true, line.c);
    case SHARDS_SKINS: return NewItems(PrizeType::SHARD, "Hero", ItemType::SKIN, false, line.c);
    case UPGRADE: return ItemPrizes(PrizeType::UPGRADE, "Guns", 1, CanBeUpgraded);
    default: return {};
    }
}

// When the round has used up the usable lines, all of them are offered again. The round itself is
// cleared later, in RecordDraw, so asking changes nothing.
std::vector<int> SuperChestSystem::OpenLines(int chest)
{
    const std::vector<ChestPrize> table = Table(chest);
    const std::vector<int> left = UsableLines(table, Chests::Data::Drawn(chest));
    return left.empty() ? UsableLines(table, {}) : left;
}

std::optional<Prize> SuperChestSystem::Open(int chest)
{
    const std::vector<int> lines = OpenLines(chest);
    const Price price = PriceOf(chest);
    // The lines are checked before Buy, so no keys are taken for a chest that has nothing to give.
    if (lines.empty() || !ShopPurchaseManager::Buy(price, CurrencyLogCategory::CHEST, {}, ItemType::CHEST))
        return std::nullopt;

    AnalyticsManager::Event("BuyChest", "ChestRarity", chest);
    const std::vector<ChestPrize> table = Table(chest);
    const int line = DrawLine(table, lines);
    const std::vector<Prize> candidates = Candidates(table[line]);
    // A copy, as it is returned after the list of candidates is gone.
    const Prize prize = Random::Element(candidates);
    prize.ApplyReward(CurrencyLogCategory::CHEST);
    RecordDraw(chest, line, table[line].t);
    SoftTasks::Report(SoftTasks::SoftTask::Type::SpendKeys, price.Value);
    SoftTasks::Report(SoftTasks::SoftTask::Type::OpenChest);
    return prize;
}
