/*
 * Runs the battle's slot bar and keeps the weapon in the character's hand in step with the
 * selected slot. A refresh goes out through onUpdateSlots; the listening slots redraw their icons
 * and raise onSelect with the remembered index, and the slot that matches hands its weapon to the
 * player. A click enters the same path at onSelect. Gun slots and build slots share that event, so
 * only the bar on display should be enabled and subscribed. Guns picked during the battle wait in
 * a list until a death or a replay equips them.
 */
#include "game/combat/hud/inventory.h"

#include "game/builder/in_match/build_in_game_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/aim/autofire_controller.h"
#include "game/combat/hud/inventory_slot.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/player_data/items/weapon_data.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/sales/user_item_sale.h"
#include "game/ui/widgets/blinking.h"
#include "platform/scene/scenes.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace {

// Game data numbers the slots from 1 and this code from 0, so a "Slot" of 3 becomes 2.
int SlotOf(std::string_view weapon) { return PropManager::GDEGetInt(weapon, "Slot") - 1; }

int LastSlot()
{
    const int slot = WeaponData::Instance().lastSlot;
    return slot >= 0 && slot < WeaponData::SLOT_COUNT ? slot : 0;
}

// While default weapons are in use, an equipped rental for the slot takes precedence over the
// loadout. An empty slot yields WeaponData::none, which IsEmpty compares against.
std::string WeaponIn(int slot)
{
    if (WeaponData::UseDefaultWeapons()) {
        for (const auto& rent : ItemSale::GunSale::GetAllEquippedRents()) {
            if (SlotOf(rent->itemId) == slot)
                return rent->itemId;
        }
    }
    return WeaponData::IsSlotEmpty(slot) ? WeaponData::none : WeaponData::Instance().currentWeapons[slot];
}

} // namespace

void Inventory::Describe(Fields& fields)
{
    fields.Add("buildElementsButton", buildElementsButton);
    fields.Add("slotsGuns", slotsGuns);
    fields.Add("slotsBuild", slotsBuild);
    fields.Action("SwichBuildMode", &Inventory::SwichBuildMode);
}

void Inventory::OnCreate()
{
    Instance = this;
    Events::onMyPlayerDeath.Subscribe(this, [this] {
        LeaveBuildMode();
        UpdateData();
        ApplyEquippedWeapons();
    });
    Events::broadcastString.Subscribe(this, [this](const std::string& command) {
        if (command == "Replay")
            ApplyEquippedWeapons();
    });
}

void Inventory::OnUpdate()
{
    // The stored slot may lie outside the counters, hence the range check before indexing. Time
    // spent dead or in build mode is not counted.
    const int slot = WeaponData::Instance().lastSlot;
    if (currentMode == Type::Weapon && ModeController::isTeamMode && !GlobalVariables::isDead && slot >= 0
        && slot < std::ssize(GunUsageCounters))
        GunUsageCounters[slot] += Time::Delta();
}

void Inventory::UpdateData()
{
    if (Instance)
        onUpdateSlots.Raise();
}

void Inventory::SwichBuildMode()
{
    // A dead player can only be taken back to the weapons, whichever bar was showing.
    if (currentMode == Type::Build || GlobalVariables::isDead) {
        LeaveBuildMode();
    } else {
        ShowMode(Type::Build);
        // Autofire stays off while building. LeaveBuildMode loads the saved setting again, so this
        // change must not be written to the preferences.
        AutofireController::activated = false;
    }
    UpdateData();
}

void Inventory::LeaveBuildMode()
{
    ShowMode(Type::Weapon);
    AutofireController::LoadStateFromPrefs();
    if (const Ref<BuildInGameController> building = BuildInGameController::instance)
        building->DeselectElement();
}

void Inventory::ShowMode(Type mode)
{
    currentMode = mode;
    slotsGuns->SetActive(mode == Type::Weapon);
    slotsBuild->SetActive(mode == Type::Build);
}

void Inventory::BuildButtonBlink()
{
    if (!Instance || !Instance->buildElementsButton)
        return;
    // Looks Instance up at each call instead of capturing it, since the bar may be destroyed while
    // the button still blinks.
    const auto building = [] { return !Instance || Instance->currentMode == Type::Build; };
    BlinkWhileAction::Blink(Instance->buildElementsButton, building, 0.2f, BlinkWhileAction::ArrowType::TopRight);
}

void Inventory::AddToEquipInBattle(const std::string& weapon)
{
    if (!Instance)
        return;
    // Dropping the earlier choice for the same slot keeps the list at one gun a slot. It also
    // moves a gun that is added twice to the end instead of duplicating it.
    std::erase_if(
        Instance->_equippedInBattleGuns, [&](const std::string& gun) { return SlotOf(gun) == SlotOf(weapon); });
    Instance->_equippedInBattleGuns.push_back(weapon);
}

void Inventory::RemoveFromEquipInBattle(const std::string& weapon)
{
    if (Instance)
        std::erase(Instance->_equippedInBattleGuns, weapon);
}

bool Inventory::IsEquippedForNextRound(const std::string& weapon)
{
    return Instance && std::ranges::count(Instance->_equippedInBattleGuns, weapon) > 0;
}

bool Inventory::IsEquippedForNextRound(int slot)
{
    return Instance && std::ranges::count(Instance->_equippedInBattleGuns, slot, SlotOf) > 0;
}

void Inventory::ApplyEquippedWeapons()
{
    // The list is emptied before the first gun is equipped, so each choice is applied once, and a
    // gun added meanwhile waits for the next round without disturbing this loop.
    for (const std::string& gun : std::exchange(_equippedInBattleGuns, {}))
        ApplyEquippedWeapon(gun);
}

void Inventory::ApplyEquippedWeapon(const std::string& weapon)
{
    ItemSale::UserItemSale& sales = ItemSale::UserItemSale::Instance();
    // A rented gun is equipped through the sales and leaves the loadout alone. Other guns go into
    // the loadout.
    if (sales.GetRent(weapon))
        return sales.EquipSale(weapon);
    WeaponData::Equip(weapon);
    ItemSale::GunSale::UnequipByName(weapon);
}

bool InventorySlot::IsEmpty(int slot) { return WeaponIn(slot) == WeaponData::none; }
std::string InventorySlot::ItemName() const { return WeaponIn(_index); }

void InventorySlot::Describe(Fields& fields)
{
    fields.Add("index", _index);
    fields.Add("itemTexture", _itemTexture);
    fields.Add("selector", _selector);
    fields.Action("OnClickItem", &InventorySlot::OnClickItem);
}

void InventorySlot::OnEnable()
{
    // These member functions are virtual, so InventorySlotForBuild receives the events in its own
    // overrides without subscribing again. OnDisable has to undo all three subscriptions, or a
    // hidden slot would go on answering.
    onSelect.Subscribe(this, &InventorySlot::OnSelectItem);
    Inventory::onUpdateSlots.Subscribe(this, &InventorySlot::OnSetupSlots);
    Events::broadcastString.Subscribe(this, [this](const std::string& command) {
        if (command == "Replay" && Scenes::ActiveName() != "Training")
            OnSetupSlots();
    });
}

void InventorySlot::OnDisable()
{
    onSelect.Unsubscribe(this);
    Inventory::onUpdateSlots.Unsubscribe(this);
    Events::broadcastString.Unsubscribe(this);
}

void InventorySlot::ShowIcon(std::shared_ptr<Texture> icon)
{
    // The test must come before the move, which leaves icon null.
    _itemTexture->Object().SetActive(icon != nullptr);
    _itemTexture->SetTexture(std::move(icon));
}

void InventorySlot::OnSetupSlots()
{
    ShowIcon(IsEmpty(_index) ? nullptr : PrizeManager::GetTexture(PrizeType::GUN, ItemName()));
    // Each slot raises this after its own redraw, so one refresh announces the selection several
    // times. OnSelectItem ends early on a repeat if the weapon is already in hand.
    onSelect.Raise(LastSlot());
}

void InventorySlot::OnSelectItem(int index)
{
    // An empty slot can't be selected: its marker stays off and the player keeps the present
    // weapon.
    const bool selected = index == _index && !IsEmpty(index);
    _selector->SetActive(selected);
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    // The marker has already moved at this point, but a missing or dead player leaves lastSlot and
    // the saved preferences unchanged.
    if (!selected || !player || player->dead || (player->currWeapon && player->currWeapon->Name() == ItemName()))
        return;
    WeaponData::Instance().lastSlot = _index;
    player->WeaponName(ItemName());
    WeaponData::Instance().SaveToPrefs();
}

void InventorySlotForBuild::OnSetupSlots()
{
    // An index beyond the build slots counts as element 0, and ids of 0 or below show no icon.
    const int element = _index >= 0 && _index < MapCraft::Constants::BUILD_IN_GAME_SLOT_COUNT
        ? BuildInGameController::GetElements()[_index].id
        : 0;
    ShowIcon(element > 0 ? AssetBundles::AssetBundlesLoader::LoadTextureFromBundle(
                               MapCraft::Constants::ICON_BUNDLE, MapCraft::Constants::PREFIX_NAME + ToText(element))
                         : nullptr);
    onSelect.Raise(Inventory::LastBuildSlot);
}

void InventorySlotForBuild::OnSelectItem(int index)
{
    // Unlike a gun slot, a build slot can be selected even when it holds no element.
    _selector->SetActive(index == _index);
    if (index != _index)
        return;
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager())
        player->WeaponName("Weapon_100");
    if (const Ref<BuildInGameController> building = BuildInGameController::instance)
        building->SelectElement(_index, true);
    Inventory::LastBuildSlot = _index;
}

void IsContainBlocksButton::Describe(Fields& fields)
{
    fields.Add("blockType", blockType);
    fields.Add("button", button);
}

void IsContainBlocksButton::OnEnable()
{
    // Evaluated only on enabling, so a change in the stored counts shows the next time this
    // component is enabled. One block of the right type with a count above 0 is enough.
    button->SetActive(std::ranges::any_of(GameData::Keys("BlocksParams"), [this](const std::string& block) {
        return PropManager::GDEGetInt(block, "TypeBlockShop") == blockType
            && Preferences::GetInt("MaxCount" + block) > 0;
    }));
}
