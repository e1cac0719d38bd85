/*
 * Drives one HUD button for a consumable, leaving the rules of use to a controller object and
 * showing that object's events on the widgets. Init looks up the equipped item of consType, builds
 * a new controller, subscribes to it and only then initialises it. Equipment updates, added items,
 * a defeat and a replay lead back to Init. Presses and releases go down to the controller, while
 * cool-down progress, locking and the ownership check come back as events.
 */
#include "game/combat/hud/consumable_button_controller.h"

#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/events.h"
#include "platform/base/numbers.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

using namespace Assets::Consumables;

void ConsumableButtonController::Describe(Fields& fields)
{
    fields.Add("container", container);
    fields.Add("waitIndicator", waitIndicator);
    fields.Add("countLabel", countLabel);
    fields.Add("ItemTexture", ItemTexture);
    fields.Add("consType", consType);
    fields.Action("OnButtonDown", &ConsumableButtonController::OnButtonDown);
    fields.Action("OnButtonUp", &ConsumableButtonController::OnButtonUp);
}

void ConsumableButtonController::OnCreate()
{
    // The counter is static, so creating a button restarts it for all of them, even when this one
    // has no container.
    repairDuringTheMatch = 0;
    if (!container)
        return;
    Init();
    UserConsumableData::Instance().onEquipItemUpdated.Subscribe(this, &ConsumableButtonController::Init);
    UserConsumables::Instance().onAddItem.Subscribe(this, &ConsumableButtonController::OnAddItem);
    Events::broadcastString.Subscribe(this, &ConsumableButtonController::OnBroadcastString);
}

void ConsumableButtonController::OnUpdate()
{
    if (consumableController)
        consumableController->UpdateCoolDown();
}

void ConsumableButtonController::OnDestroy()
{
    if (consumableController)
        consumableController->Release();
}

void ConsumableButtonController::Init()
{
    // Read before the controller is replaced, so that swapping items doesn't refill the match
    // limit: after 1 use of 2, the new controller starts at 1. If nothing is equipped, the
    // released controller stays in the member and keeps the count for a later Init.
    const int used = consumableController ? consumableController->NumUse : 0;
    if (consumableController)
        consumableController->Release();
    const std::shared_ptr<UserConsumable> equipped = UserConsumables::Instance().GetByType(consType);
    if (!equipped || equipped->amount <= 0)
        return OnSetVisible(false);

    if (consType == CONSUMABLE_TYPE::Grenades)
        consumableController = std::make_shared<ConsumableWeaponController>(used);
    else
        consumableController = std::make_shared<ConsumableHealthController>(used);
    AbstractConsumableController& controller = *consumableController;
    controller.onApplyUnlocked.Subscribe(this, &ConsumableButtonController::ActivateApply);
    controller.onApplyLocked.Subscribe(this, &ConsumableButtonController::DeactivateApply);
    controller.delayTimeUpdate.Subscribe(this, &ConsumableButtonController::IndicatorUpdate);
    controller.onCheckEnable.Subscribe(this, &ConsumableButtonController::OnCheckVisible);
    // Comes after the subscriptions because it raises onCheckEnable, which decides whether the
    // button is visible.
    controller.Init(equipped);
    ItemTexture->SetTexture(
        AssetBundles::AssetBundlesLoader::LoadTextureFromBundle("weaponicons", controller.GetIconPath()));
    ActivateApply();
}

void ConsumableButtonController::OnAddItem(int) { Init(); }

void ConsumableButtonController::OnButtonDown()
{
    // The local copy keeps the controller alive through the call: using up the last item can equip
    // another one, and Init then replaces the member.
    if (const auto controller = consumableController)
        controller->OnButtonDown();
}

void ConsumableButtonController::OnButtonUp()
{
    if (const auto controller = consumableController)
        controller->OnButtonUp();
}

void ConsumableButtonController::OnBroadcastString(const std::string& command)
{
    if (command != "YouDefeat" && command != "Replay")
        return;
    // Must precede Init, which carries NumUse over to the new controller.
    if (consumableController)
        consumableController->ResetNumUsings();
    Init();
}

void ConsumableButtonController::OnCheckVisible(bool visible)
{
    // An item that has run out gives way to another of the same type that is still in stock. The
    // button hides only when there is none.
    if (const auto other = visible ? nullptr : UserConsumables::Instance().GetNotEmpty(consType))
        UserConsumableData::Instance().Equip(other->consumable.id);
    else
        OnSetVisible(visible);
}

void ConsumableButtonController::OnSetVisible(bool visible)
{
    UpdateView();
    container->SetActive(visible);
    waitIndicator->SetFill(1);
}

// The button, and the key that presses it, answer only while it can be used.
void ConsumableButtonController::ActivateApply()
{
    UpdateView();
    waitIndicator->SetFill(1);
    container->Get<Button>()->SetInteractable(true);
}

void ConsumableButtonController::DeactivateApply()
{
    UpdateView();
    container->Get<Button>()->SetInteractable(false);
}

void ConsumableButtonController::IndicatorUpdate(float value) { waitIndicator->SetFill(value); }

void ConsumableButtonController::UpdateView()
{
    countLabel->SetText(ToText(consumableController ? consumableController->GetAmount() : 0));
}
