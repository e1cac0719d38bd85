// Making an item in a match, from the match's resources.
#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/craft/craft_panel.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/game_data_readers.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/weapon_data.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/shop/add_to_player.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "platform/base/math.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace BattleRoyale {
namespace {

void EndCraftTutorial()
{
    // Each is looked up on its own, as either may be absent. Since the panel is closed here, a
    // caller inside it must check CraftPanel::instance afterwards.
    if (const Ref<BattleRoyalePanel> hud = BattleRoyalePanel::instance)
        hud->StopBlinkCraftButton();
    if (const Ref<CraftPanel> panel = CraftPanel::instance)
        panel->Close();
    StoryMessage::Say("1059", 10);
    Preferences::SetInt(BattleRoyaleController::PREFS_BR_TUTOR_CRAFT, 1);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({BattleRoyaleController::PREFS_BR_TUTOR_CRAFT});
}

/// The ammunition of a gun that replaces one of the player's made guns of its slot: the old gun's, when that is more.
int AmmoForGun(const Item& gun)
{
    const int modification = PropManager::GetBlockModification(gun.name);
    int ammo = TruncateToInt(PropManager::GDEGetProperty(gun.name, "AmmoAtStart", modification));
    // The at() call throws for a slot outside the table, so GiveToPlayer checks the slot before it
    // asks for the ammunition.
    const std::string& held = WeaponData::Instance().currentWeapons.at(static_cast<size_t>(gun.slot));
    const ItemPtr old = BlueprintController::Instance().FindItem(held);
    // With 30 rounds at the start, an old gun holding 12 in the clip and 40 in the pocket gives
    // 52. A held gun that was not made in this match leaves the start amount.
    if (old && old->created && Ammo::Pockets().contains(held))
        ammo = std::max(ammo, Ammo::CurrentInClip(held) + Ammo::CurrentInPocket(held));
    return ammo;
}

} // namespace

bool Item::HaveAllResources() const
{
    if (isDeprecated())
        return false;
    // Ranks are made in order: rank 2 needs rank 1 made, while rank 0 needs nothing below it.
    if (rank > 0) {
        const ItemPtr below = BlueprintController::Instance().GetItem(type, slot, rank - 1);
        if (!below || !below->created)
            return false;
    }
    BattleRoyaleResources::CostTable costs;
    for (const Cost& cost : CreationCost(name))
        costs[cost.kind] += cost.amount;
    return !costs.empty() && BattleRoyaleController::Resource().EnoughRes(costs);
}

void Item::SetCreated(bool consumeResources)
{
    // Set first, so that the refresh at the end finds the item made and its resources already
    // taken.
    created = true;
    if (consumeResources) {
        if (BattleRoyaleController::CraftTutorialActive())
            EndCraftTutorial();
        BattleRoyaleController::Resource().ConsumeResByItem(name);
    }
    BattleRoyalePanel::RefreshFastUpgrades();
}

void Item::GiveToPlayer(bool consumeResources)
{
    using SoftTasks::SoftTask;
    SetCreated(consumeResources);
    // Armour takes no ammunition and has no weapon slot to check, so it ends here.
    if (type == PrizeType::ARMOR) {
        SoftTasks::Report(SoftTask::Type::BattleRoyale_WearArmor);
        AddToPlayer::GiveArmorInBattle(name);
        return;
    }
    if (slot < 0 || slot >= static_cast<int>(WeaponData::SLOT_COUNT))
        return;
    // The ammunition is worked out before the gun is given, while the weapon table still names the
    // old gun.
    AddToPlayer::GiveGunInBattle(name, AmmoForGun(*this));
    SoftTasks::Report(SoftTask::Type::BattleRoyale_WearGun);
}

} // namespace BattleRoyale
