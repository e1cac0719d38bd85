/*
 * Holds the local player's counts in one array indexed by kind number, and changes it by pickups,
 * broken containers, crafting and building. The two bulk gains follow one path: add to
 * `PlayerResources`, collect a `CostTable` of what came in, then hand it to `ShowGained` for the
 * panel and the popup. Costs take the other direction, with `EnoughRes` as the test and
 * `SpendingRes` as the subtraction; the two are separate calls, and the second does not repeat the
 * first's test.
 */
#include "game/battle_royale/resources/battle_royale_resources.h"

#include "game/battle_royale/blueprints/item.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/resources/gained_resources.h"
#include "game/core/config/game_data_readers.h"
#include "platform/base/numbers.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by kind number, so the order must match `ResType`; the names are also the field names
// that `AddResByBox` reads from a container's record.
constexpr std::array<std::string_view, BattleRoyaleResources::NUM_RESOURCES> kindNames = {
    "STEEL", "GLASS", "RUBBER", "ELECTRIC", "METEOR", "WOOD", "STEAM", "SPRING", "PLASTIC"};

// Guards array access, since `operator[]` of `std::array` checks no bounds and kinds arrive here
// as plain integers.
bool IsKind(int kind) { return kind >= 0 && kind < BattleRoyaleResources::NUM_RESOURCES; }

void ShowGained(const BattleRoyaleResources::CostTable& gained)
{
    // Both callers have already raised the counts when this runs, so the refresh and the popup
    // follow the new totals.
    BattleRoyale::BattleRoyalePanel::RefreshFastUpgrades();
    if (BattleRoyale::GainedResources::instance)
        BattleRoyale::GainedResources::instance->GainResources(gained);
}

} // namespace

std::string_view BattleRoyaleResources::KindName(int kind)
{
    return IsKind(kind) ? kindNames[static_cast<std::size_t>(kind)] : std::string_view();
}

std::string BattleRoyaleResources::IconName(int kind) { return ICON_PATH + ToText(kind + 1); }

void BattleRoyaleResources::InitResources() { PlayerResources.fill(0); }

void BattleRoyaleResources::AddResByResType(ResType res, int numRes)
{
    if (IsKind(static_cast<int>(res)))
        PlayerResources[static_cast<std::size_t>(res)] += numRes;
}

int BattleRoyaleResources::GetResByResType(ResType res) const
{
    return IsKind(static_cast<int>(res)) ? PlayerResources[static_cast<std::size_t>(res)] : 0;
}

void BattleRoyaleResources::AddResPickup(const Counts& pickupResources)
{
    CostTable gained;
    for (int kind = 0; kind < NUM_RESOURCES; ++kind) {
        const int amount = pickupResources[static_cast<std::size_t>(kind)];
        PlayerResources[static_cast<std::size_t>(kind)] += amount;
        if (amount > 0)
            gained[kind] = amount;
    }
    ShowGained(gained);
}

void BattleRoyaleResources::AddResByBox(std::string_view nameOfBox)
{
    // A record that does not exist reads 0 everywhere: nothing is added or listed, but the popup restarts.
    CostTable gained;
    for (int kind = 0; kind < NUM_RESOURCES; ++kind) {
        const int amount = PropManager::GDEGetInt(nameOfBox, KindName(kind));
        PlayerResources[static_cast<std::size_t>(kind)] += amount;
        gained[kind] = amount;
    }
    ShowGained(gained);
}

void BattleRoyaleResources::ConsumeResByItem(std::string_view itemName)
{
    // Subtracts without testing the counts or refreshing the panel, unlike `SpendingRes`, which
    // refreshes it. A kind listed twice is paid twice.
    for (const BattleRoyale::Item::Cost& cost : BattleRoyale::Item::CreationCost(itemName))
        AddResByResType(static_cast<ResType>(cost.kind), -cost.amount);
}

bool BattleRoyaleResources::HaveResources() const
{
    return std::ranges::any_of(PlayerResources, [](int count) { return count > 0; });
}

bool BattleRoyaleResources::EnoughRes(const CostTable& cost) const
{
    return std::ranges::all_of(cost, [this](const auto& entry) {
        // A kind outside the range makes the cost unaffordable, whereas `SpendingRes` passes over
        // it. With 12 wood, a cost of 12 passes and 13 fails.
        return IsKind(entry.first) && PlayerResources[static_cast<std::size_t>(entry.first)] >= entry.second;
    });
}

void BattleRoyaleResources::SpendingRes(const CostTable& cost)
{
    for (const auto& [kind, amount] : cost) {
        if (IsKind(kind))
            PlayerResources[static_cast<std::size_t>(kind)] -= amount;
    }
    BattleRoyale::BattleRoyalePanel::RefreshFastUpgrades();
}
