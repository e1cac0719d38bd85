/*
 * Refresh picks one item of the button's type and slot, keeps it in _myItem, and sets _state and
 * the visible children to match. OnClick acts only on that stored choice, so a Refresh has to come
 * before a click can do something. Once the item is made, the HUD panel is told to refresh its
 * quick buttons, since the resources have changed.
 */
#include "game/battle_royale/craft/fast_upgrade_button.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/rewards/prize_manager.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace BattleRoyale {

void FastUpgradeButton::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("slot", slot);
    fields.Add("objectButton", objectButton);
    fields.Add("objectNoPrints", objectNoPrints);
    fields.Add("textureItem", textureItem);
    fields.Add("clipCreate", _clipCreate);
    fields.Action("OnClick", &FastUpgradeButton::OnClick);
}

void FastUpgradeButton::Refresh()
{
    std::vector<ItemPtr> ofSlot;
    for (const ItemPtr& item : BlueprintController::Instance().MyItemsData()) {
        if (item->type == type && item->slot == slot)
            ofSlot.push_back(item);
    }
    // The search below takes the first match, so ascending rank makes that the lowest one. With
    // rank 0 created, rank 1 too dear and rank 2 affordable, rank 2 is offered.
    std::ranges::stable_sort(ofSlot, {}, &Item::rank);
    const auto offered =
        std::ranges::find_if(ofSlot, [](const ItemPtr& item) { return !item->created && item->HaveAllResources(); });
    if (offered == ofSlot.end()) {
        _myItem = nullptr;
        objectButton->SetActive(false);
        _state = State::DISABLED;
        return;
    }
    _myItem = *offered;
    if (_myItem->ReadyForCreate()) {
        textureItem->SetTexture(PrizeManager::GetTexture(_myItem->type, _myItem->name));
        objectButton->SetActive(true);
        for (const Ref<SceneObject>& child : Object().Children())
            child->SetActive(child != objectNoPrints);
        _state = State::READY;
        return;
    }
    // It could be made but for a print: say so once in a match.
    if (_myItem->rank > 0 && _myItem->prints == 0 && std::ranges::count(_alreadyShowed, _myItem->name) == 0) {
        objectButton->SetActive(true);
        // The children go off before the notice goes on; in the other order this loop could hide
        // it again.
        for (const Ref<SceneObject>& child : Object().Children())
            child->SetActive(false);
        objectNoPrints->SetActive(true);
        _alreadyShowed.push_back(_myItem->name);
        _state = State::NO_PRINTS;
    }
}

void FastUpgradeButton::OnClick()
{
    // Resources may have changed since the last Refresh, so readiness is asked again instead of
    // relying on _state alone.
    if (_state != State::READY || !_myItem || !_myItem->ReadyForCreate())
        return;
    _myItem->GiveToPlayer(true);
    InterfaceSoundController::PlaySound(_clipCreate);
    BattleRoyalePanel::RefreshFastUpgrades();
}

} // namespace BattleRoyale
