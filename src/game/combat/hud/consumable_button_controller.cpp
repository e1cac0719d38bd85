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
    repairDuringTheMatch = 0;
    if (!container)
        return;
    Init();
    UserConsumableData::Instance().onEquipItemUpdated.Subscribe(this, &ConsumableButtonController::Init);
    UserConsumables::Instance().onAddItem.Subscribe(this, &ConsumableButtonController::Init);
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
    controller.onApplyUnlocked.Subscribe(this, [this] { SetUsable(true); });
    controller.onApplyLocked.Subscribe(this, [this] { SetUsable(false); });
    controller.delayTimeUpdate.Subscribe(this, [this](float progress) { waitIndicator->SetFill(progress); });
    controller.onCheckEnable.Subscribe(this, &ConsumableButtonController::OnCheckVisible);
    controller.Init(equipped);
    ItemTexture->SetTexture(
        AssetBundles::AssetBundlesLoader::LoadTextureFromBundle("weaponicons", controller.GetIconPath()));
    SetUsable(true);
}

void ConsumableButtonController::OnButtonDown()
{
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
    if (consumableController)
        consumableController->NumUse = 0;
    Init();
}

void ConsumableButtonController::OnCheckVisible(bool visible)
{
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

void ConsumableButtonController::SetUsable(bool usable)
{
    UpdateView();
    waitIndicator->SetFill(usable ? 1.f : 0.f);
    container->Get<Button>()->SetInteractable(usable);
}

void ConsumableButtonController::UpdateView()
{
    countLabel->SetText(ToText(consumableController ? consumableController->GetAmount() : 0));
}
