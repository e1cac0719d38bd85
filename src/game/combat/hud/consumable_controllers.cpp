/*
 * Applies the rules for using health packs and throwables in battle. The base class reads the
 * limit, the item key and the cool-down time; the derived classes turn button calls into effects.
 * A pack works at once on the press, while a throwable is armed on the press, fired on the release
 * and finished by a timed routine. Each use locks the controller until UpdateCoolDown, polled by
 * its owner, finds the delay over. Init has to run before a use, and Release before a replacement
 * is built, since the throwable's flag and routines are static.
 */
#include "game/combat/hud/consumable_controllers.h"

#include "game/character/player_manager_2.h"
#include "game/combat/hud/consumable_button_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/perks/armor_perks.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/messages.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/story/training.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "game/ui/hud/bars.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/storage/texts.h"

using namespace GlobalVariables;
using Quest = SoftTasks::SoftTask::Type;

namespace Assets::Consumables {

// A limit that is missing or isn't a number falls back to 2.
AbstractConsumableController::AbstractConsumableController(int numUse, std::string_view limitKey)
    : NumUse(numUse), limitCount(TryParseInt(PropManager::GetConfigurationString(limitKey)).value_or(2))
{
}

// In the modes listed here uses are not counted: callers add this result to NumUse, as 0 or 1, so
// the count stays where it was.
bool AbstractConsumableController::WorkingLimit()
{
    const auto mode = static_cast<GameMode>(ModeController::ModeGame());
    return mode != GameMode::Arena && mode != GameMode::BattleRoyale && mode != GameMode::ZuridivInvasion
        && mode != GameMode::Tutorial;
}

void AbstractConsumableController::Init(std::shared_ptr<UserConsumable> consumable)
{
    userConsumable = std::move(consumable);
    _consumableId = userConsumable->consumable.id;
    // The consumable's name leads to an id, and that id is the key for the wait time, the
    // properties, the ammo and the icon.
    item = PropManager::GDEGetString(userConsumable->consumable.name, "id");
    delayToApply = PropManager::GDEGetFloat(item, "WaitTime");
}

// A listener may replace this controller while the event is raised. Whoever calls in must
// therefore hold a shared reference until the call returns.
void AbstractConsumableController::CheckHasItems()
{
    _hasItems = UserConsumables::Instance().Has(_consumableId);
    onCheckEnable.Raise(_hasItems);
}

void AbstractConsumableController::LockApply()
{
    _canApply = false;
    delayCompleteTime = Time::Now() + delayToApply;
    onApplyLocked.Raise();
}

void AbstractConsumableController::UpdateCoolDown()
{
    if (_canApply || NumUse > limitCount)
        return;
    const float left = static_cast<float>(delayCompleteTime - Time::Now());
    // With a delay of 4 seconds and 1 second left, progress is 1 - 1/4 = 0.75. Once no time is
    // left the result is set to 1 without dividing, which also covers a delay of 0.
    delayPercent = left > 0 ? 1 - left / delayToApply : 1;
    delayTimeUpdate.Raise(delayPercent);
    if (delayPercent >= 1)
        UnlockApply();
}

void AbstractConsumableController::UnlockApply()
{
    delayCompleteTime = 0;
    _canApply = true;
    onApplyUnlocked.Raise();
}

// With 5 owned, a limit of 2 and 1 use behind, the answer is min(5, 2 - 1) = 1. In modes without a
// limit it is 5.
int AbstractConsumableController::GetAmount() const
{
    const int owned = UserConsumables::Instance().GetAmount(_consumableId);
    return WorkingLimit() ? std::min(owned, limitCount - NumUse) : owned;
}

void AbstractConsumableController::Release()
{
    onApplyLocked.Clear();
    onApplyUnlocked.Clear();
    delayTimeUpdate.Clear();
}

ConsumableHealthController::ConsumableHealthController(int numUseEquip)
    : AbstractConsumableController(numUseEquip, "ConsumablesHealthLimit")
{
}

void ConsumableHealthController::Init(std::shared_ptr<UserConsumable> consumable)
{
    AbstractConsumableController::Init(std::move(consumable));
    CheckHasItems();
}

void ConsumableHealthController::OnButtonDown()
{
    if (!_hasItems || !_canApply || isDead)
        return;
    const float health = PropManager::GDEGetProperty(item, "IncreaseHealth", userConsumable->level);
    const float armor = PropManager::GDEGetProperty(item, "IncreaseArmor", userConsumable->level);
    Log::Info("addHealthPercent = {}", health);
    Log::Info("addArmorPercent = {}", armor);
    // Tested before anything is counted or spent, so a press that can't help costs no pack.
    if (!CheckCanUse(health, armor))
        return;
    NumUse += WorkingLimit();
    // The armour perks' factors are multiplied together, and the product scales the health share
    // and the armour share alike.
    const float bonus = ItemPerks::ArmorPerk::Product(&ItemPerks::Healer::GetHealCoef);
    Restore(health * bonus, armor * bonus);
    InterfaceSoundController::PlaySound("health_bonus");
    // Spending comes before the check, so that the check sees the reduced stock. The lock comes
    // last because its event makes the button redraw the amount, which depends on both the stock
    // and NumUse.
    UserConsumables::Instance().SpendItem(_consumableId, 1);
    CheckHasItems();
    LockApply();
}

bool ConsumableHealthController::CheckCanUse(float addHealthPercent, float addArmorPercent) const
{
    // A pack without health is no use to a player who wears no armour. This refusal is the one
    // that tells the player why.
    if (addHealthPercent == 0 && maxPlayerArmor <= 0) {
        PropManager::SendGlobalMessage(Texts::Get("1016"), 1);
        return false;
    }
    // One useful half is enough: a pack with both shares can be used at full health if the armour
    // is damaged.
    const bool heals = addHealthPercent != 0 && playerHealth() != maxPlayerHealth;
    const bool repairs = addArmorPercent != 0 && playerArmor() != maxPlayerArmor;
    return (heals || repairs) && NumUse < limitCount;
}

void ConsumableHealthController::Restore(float addHealthPercent, float addArmorPercent)
{
    // The share is taken of the maximum, not of the present health: at 80 of 100, a share of 0.5
    // gives 130, which is cut to 100.
    SetPlayerHealth(Clamp(playerHealth() + addHealthPercent * maxPlayerHealth, 0, maxPlayerHealth));
    // Armour from pickups may lie above the maximum, and is not to be lost.
    const float repaired = Clamp(maxPlayerArmor - playerArmor(), 0, addArmorPercent * maxPlayerArmor);
    // With a maximum of 100 and a share of 0.5, armour of 30 gains 50, armour of 80 gains 20, and
    // armour of 120 gains 0 and stays at 120.
    SetPlayerArmor(playerArmor() + repaired);
    // Each repair is rounded up before it is added, so 12.3 points count as 13.
    ConsumableButtonController::repairDuringTheMatch += CeilToInt(repaired);
    HPBar::UpdateHPBar();

    auto& quests = SoftTasks::SoftTaskController::Instance();
    if (ModeController::isOnline)
        quests.ProgressTask(Quest::RepairOurArmore, ConsumableButtonController::repairDuringTheMatch);
    // A pack that restores both health and armour advances neither of these two quests.
    if ((addHealthPercent > 0) != (addArmorPercent > 0))
        quests.ProgressTask(addHealthPercent > 0 ? Quest::UseHealthPack : Quest::UseArmorPack, 1);
}

ConsumableWeaponController::ConsumableWeaponController(int numUseEquip)
    : AbstractConsumableController(numUseEquip, "ConsumablesWeaponLimit")
{
    IsUsingConsumableWeapon = false;
    Events::onWeaponAmmoChanged.Subscribe(this, &ConsumableWeaponController::onWeaponAmmoChanged);
}

void ConsumableWeaponController::Init(std::shared_ptr<UserConsumable> consumable)
{
    AbstractConsumableController::Init(std::move(consumable));
    InitWeapon();
}

void ConsumableWeaponController::InitWeapon()
{
    Ammo::AddHalfAmmo(item);
    CheckHasItems();
}

// Spends the item when its clip shrinks, so the stock follows the actual throw and not the button.
// A clip going from 1 to 0 spends one, while a refill from 0 to 1 spends none. The new count is
// stored before the spending, so a repeated notice with the same clip finds no drop.
void ConsumableWeaponController::onWeaponAmmoChanged(const std::string& weapon)
{
    if (weapon != item)
        return;
    const int before = std::exchange(clipCount, Ammo::CurrentInClip(item));
    if (clipCount < before)
        UserConsumables::Instance().SpendItem(_consumableId, 1);
}

void ConsumableWeaponController::SetWeapon(const std::string& weapon)
{
    if (const Ref<PlayerManager_2> player = myPlayerManager(); player && !player->dead)
        player->WeaponName(weapon);
}

void ConsumableWeaponController::OnButtonDown()
{
    if (!_hasItems || !_canApply || NumUse >= limitCount || isDead)
        return;
    SetWeapon(item);
    Ammo::AddHalfAmmo(item);
    // Taken after the ammo is added, as the baseline from which the throw will show as a drop.
    clipCount = Ammo::CurrentInClip(item);
    IsUsingConsumableWeapon = true;
    if (Training::BasicTrainingInProgress())
        TrainingScenePanel::buttonPressChecker = false;
}

void ConsumableWeaponController::OnButtonUp()
{
    const Ref<DateManager> host = DateManager::Instance();
    // IsUsingConsumableWeapon ties the release to an accepted press; without one, the release does
    // nothing. Without the host no routine could finish the use, so the controller isn't locked
    // either.
    if (!_hasItems || !_canApply || !IsUsingConsumableWeapon || !host)
        return;
    CheckHasItems();
    LockApply();
    NumUse += WorkingLimit();
    firing = host->Run(SingleFire());
    const float seconds = PropManager::GDEGetProperty(item, "Rapid", PropManager::GetBlockModification(item));
    completing = host->Run(OnApplyComplete(this, seconds));
}

// Holds the trigger down for one frame, beginning on the frame after the release.
Routine ConsumableWeaponController::SingleFire()
{
    co_await NextFrame();
    isFire = true;
    co_await NextFrame();
    isFire = false;
}

// Static, with a weak kind of access to the controller: the flag is cleared and the slots are
// refreshed even if the controller has gone by the end of the delay.
Routine ConsumableWeaponController::OnApplyComplete(Ref<ConsumableWeaponController> controller, float delay)
{
    co_await Seconds(delay);
    IsUsingConsumableWeapon = false;
    if (controller) {
        const auto alive = controller->shared_from_this(); // Running out makes the button replace it.
        controller->InitWeapon();
    }
    // In weapon mode this refresh ends in InventorySlot::OnSelectItem, which replaces the
    // throwable with the gun of the remembered slot.
    Inventory::UpdateData();
}

void ConsumableWeaponController::StopAll()
{
    // Stopping SingleFire between its two frames would leave isFire set. The condition keeps
    // ordinary firing from being cut off when no throw is under way.
    if (firing)
        isFire = false;
    firing.Stop();
    completing.Stop();
}

void ConsumableWeaponController::Release()
{
    AbstractConsumableController::Release();
    IsUsingConsumableWeapon = false;
    Events::onWeaponAmmoChanged.Unsubscribe(this);
    StopAll();
}

} // namespace Assets::Consumables
