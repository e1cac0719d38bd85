/*
 * Dresses a character or a preview and keeps it in step with the armour broadcasts. `UpdateArmor`
 * is the full path for the local player: it attaches the parts, schedules the bonuses and sends
 * the set names to the other clients. `Redress` changes only the looks. Previews take the shop's
 * commands as well and stop after dressing, while another player's copy ignores the broadcasts. On
 * a replay the waiting set is applied before the character is dressed again.
 */
#include "game/character/armor/armor_on_player.h"

#include "game/character/armor/armor_controller.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/shop/sales/user_item_sale.h"
#include "platform/physics/character_motor.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/layers.h"
#include "platform/scene/scenes.h"

using ArmorSystem::ArmorController;

namespace {

/// Lets the character's motor and speed controller come to be.
constexpr float bonusDelay = 0.1f;

} // namespace

void ArmorOnPlayer::OnStart()
{
    if (Scenes::ActiveName() == "Training")
        return;
    // Stays null for a preview, which is why a test of `myPm` further down also keeps previews
    // out.
    if (!isShopDummy)
        myPm = Object().GetInParents<PlayerManager_2>();
    // Comes before the check of the owner, so copies of other players listen too; `OnBroadcast`
    // turns them away itself.
    Events::broadcastString.Subscribe(this, &ArmorOnPlayer::OnBroadcast);
    if (!isShopDummy && !(myPm && myPm->isMine()))
        return;

    // The order matters: a waiting set is applied, then a royale takes everything off, and only
    // then is the character dressed. In a royale `ApplyNewSet` returns at once, so the loadout is
    // still waiting when `UndressForBattleRoyale` looks at the flag.
    const Ref<ArmorController> armor = ArmorController::Instance();
    if (armor->ArmorChanged)
        armor->ApplyNewSet();
    if (ModeController::isBattleRoyale && !isShopDummy)
        armor->UndressForBattleRoyale();
    UpdateArmor(true);
}

void ArmorOnPlayer::WearArmor(const ArmorSet& set)
{
    WearArmorClone(set);
    // Comes after the dressing, because `LoadPart` gives new parts the layer of their bone.
    // `WearArmorClone` alone leaves them on that layer.
    ChangeArmorLayer(isShopDummy ? Object().Layer() : Layers::Find("Weapon"));
}

void ArmorOnPlayer::WearArmorClone(const ArmorSet& set)
{
    CurSet = set;
    // Named with its class on purpose: a plain call would reach the override above, which calls
    // this method again without end.
    ArmorWearer::WearArmor(set);
}

void ArmorOnPlayer::ChangeArmorLayer(int layer)
{
    // A model without a helmet's place is no character that could be dressed again.
    if (!armor_head())
        return Events::broadcastString.Unsubscribe(this);
    // Only what hangs below the bones changes its layer; the bones keep theirs, and mounts the
    // model lacks are passed over.
    for (const Ref<SceneObject>& bone : bones) {
        for (const Ref<SceneObject>& part : bone ? bone->Children() : std::vector<Ref<SceneObject>>())
            PropManager::SetLayerRecursively(part, layer);
    }
}

// A newly attached part starts at reset coordinates, so `UpdateArmor` calls this again after
// dressing.
void ArmorOnPlayer::ChangeBodyArmorPosition(bool firstPersonMode)
{
    if (armor_body() && armor_body()->ChildCount() > 0)
        armor_body()->Child(0)->SetLocalPosition({0.f, firstPersonMode ? -0.1f : 0.f, 0.f});
}

ArmorSet ArmorOnPlayer::OfflineSet() const { return ArmorController::Instance()->curSet(); }
ArmorSet TempArmorOnPlayer::OfflineSet() const { return ArmorController::Instance()->tempSet; }

void ArmorOnPlayer::UpdateArmor(bool update)
{
    if (isShopDummy)
        return WearArmor(OfflineSet());
    const bool offline = RoomClient::IsOfflineMode();
    // Without a room the character is dressed at any time; in a room only during a battle.
    if (!myPm || !myPm->isMine() || !(offline || ModeController::IsInBattle))
        return;

    WearArmor(offline ? OfflineSet() : ArmorController::Instance()->curSet());
    ChangeBodyArmorPosition(myPm->camera_mode == PlayerManager_2::FIRST_PERSON);
    // The maxima, speed and jump are still the old ones when this method returns; they follow
    // after the delay.
    CallAfter(bonusDelay, [this, update] { ApplyBonuses(update); });
    // Sends `CurSet`, which `WearArmor` has just filled, so the others hear exactly what was put
    // on.
    if (!offline)
        myPm->Get<NetworkView>()->Call(
            "WearClones", To::Others, CurSet.setHead, CurSet.setBody, CurSet.setArms, CurSet.setLegs);
}

void ArmorOnPlayer::ApplyBonuses(bool update)
{
    const Ref<ArmorController> armor = ArmorController::Instance();
    // Has to run first, as it sets the maxima and the two coefficients used below. Without
    // `update` the current armour and health keep their values although the maxima may have moved.
    armor->CalculateArmorBonus();
    if (update) {
        armor->ChangeCurrentPlayerArmor(1);
        armor->ChangeCurrentPlayerHealth(1);
    }
    PlayerSpeedController::SetMod(SpeedMods::ARMOR, armor->speedCoeff);
    // The speed is a factor around 1, but the jump is a height and replaces the motor's value
    // outright.
    if (const Ref<CharacterMotor> motor = Object().GetInParents<CharacterMotor>())
        motor->jumpHeight = armor->jumpCoeff;
}

void ArmorOnPlayer::OnBroadcast(const std::string& command)
{
    // Another player's copy dresses only as he tells it to.
    if (myPm && !myPm->isMine())
        return;
    const Ref<ArmorController> armor = ArmorController::Instance();
    // Changes the looks only: no bonuses are worked out and nothing is sent.
    if (command == EVENT_WEAR_ARMOR || (isShopDummy && command == EVENT_WEAR_SHOP_ARMOR)) {
        Redress(armor->curSet());
    } else if (isShopDummy && command == EVENT_WEAR_TEMP_ARMOR) {
        Redress(armor->tempSet);
    } else if (command == EVENT_WEAR_ARMOR_NOW) {
        // Passes false, so that a piece picked up in a battle does not refill armour and health.
        ClearArmor();
        UpdateArmor(false);
    } else if (command == EVENT_CLEAR_ARMOR || (isShopDummy && command == EVENT_CLEAR_SHOP_ARMOR)) {
        ClearArmor();
    } else if (myPm && (command == EVENT_HIDE_BODY || command == EVENT_SHOW_BODY)) {
        // Hiding the body means the first-person position: the chest piece is lowered, not
        // switched off.
        ChangeBodyArmorPosition(command == EVENT_HIDE_BODY);
    } else if (myPm && (command == EVENT_HIDE_HELMET || command == EVENT_SHOW_HELMET)) {
        ShowHelmet(command == EVENT_SHOW_HELMET);
    } else if (command == "Replay") {
        OnReplay();
    }
}

void ArmorOnPlayer::Redress(const ArmorSet& set)
{
    // `WearArmor` only adds parts, so the old ones would stay underneath the new.
    ClearArmor();
    WearArmor(set);
}

void ArmorOnPlayer::ShowHelmet(bool shown)
{
    if (!armor_head())
        return;
    // Switches the mount and not the part, so a helmet attached later is subject to it as well.
    armor_head()->SetActive(shown);
    hidedHelmet = !shown;
}

void ArmorOnPlayer::OnReplay()
{
    // Runs whether or not a set is waiting, and ahead of `ApplyNewSet`, whose `curSet()` goes
    // through the sales.
    ItemSale::UserItemSale::Instance().GetActiveSales();
    if (!ArmorController::Instance()->ArmorChanged)
        return;
    GlobalVariables::SetPlayerArmor(0);
    GlobalVariables::maxPlayerArmor = 0;
    ClearArmor();
    // During a royale this returns at once, and `UpdateArmor` puts the set worn there back on.
    ArmorController::Instance()->ApplyNewSet();
    UpdateArmor(true);
}
