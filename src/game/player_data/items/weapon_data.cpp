/*
 * Holds which weapon sits in which slot, together with the last slot used and the last purchase,
 * and stores them as one JSON text in preferences. The static operations change the instance that
 * belongs to the world and save it straight away, because the next scene load reads the stored
 * text again or empties the slots. UseDefaultWeapons decides between those two, and it guards
 * loading, saving and the defaults alike. Slots count from 0 in this code but from 1 in the game
 * data, and SlotOf converts.
 */
#include "game/player_data/items/weapon_data.h"

#include "game/combat/hud/inventory_slot.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/mode_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/shop/add_to_player.h"
#include "game/shop/sales/user_item_sale.h"
#include "platform/base/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using SoftTasks::SoftTask;
using SoftTasks::SoftTaskController;

namespace {

/// The slot to fall back to, by the slot whose weapon has run dry.
const std::map<int, int> _autoChangeSlots{{2, 0}, {0, 1}};

int SlotOf(std::string_view key) { return PropManager::GDEGetInt(key, "Slot") - 1; }
bool IsSlot(int slot) { return slot >= 0 && slot < WeaponData::SLOT_COUNT; }

// Reports a bad slot in the log, unlike IsSlot. A key whose "Slot" is 0 ends up here as -1 and is
// refused.
bool CheckSlot(int slot)
{
    if (!IsSlot(slot))
        Log::Error("The loadout has no slot {}", slot);
    return IsSlot(slot);
}

} // namespace

WeaponData::WeaponData()
{
    // Has to come first: where ToDefault does nothing, the slots would otherwise hold empty
    // strings, which IsSlotEmpty does not take for empty.
    ClearAllWeapons();
    ToDefault();
}

WeaponData& WeaponData::Instance()
{
    // Goes with the world, and is read again with each scene that it loads.
    struct Loadout final : System {
        WeaponData data;
        Loadout()
        {
            data.LoadFromPrefs();
            Scenes::OnLoaded().Subscribe(this, [this] {
                if (UseDefaultWeapons())
                    data.LoadFromPrefs();
                else
                    data.ClearAllWeapons();
            });
        }
    };
    return World::Use<Loadout>().data;
}

// Tells whether the stored loadout applies at all, not merely whether the default guns do.
bool WeaponData::UseDefaultWeapons() { return !ModeController::isBattleRoyale && Scenes::ActiveName() != "Training"; }

// Replaces whatever the slot held. Whether the player owns the weapon is not checked here, and a
// weapon without a valid slot changes nothing.
void WeaponData::Equip(const std::string& key)
{
    const int slot = SlotOf(key);
    if (!CheckSlot(slot))
        return;
    Instance().lastSlot = slot;
    Instance().currentWeapons[slot] = key;
    Instance().SaveToPrefs();
    // After storing, so that the quest that counts changed slots sees this one.
    SoftTaskController::Instance().ProgressTask(SoftTask::Type::GetAllWeaponsTypes, slot);
}

void WeaponData::Buy(const std::string& key)
{
    SoftTaskController::Instance().ProgressTask(SoftTask::Type::BuyWeapon, PropManager::GDEGetInt(key, "LevelToOpen"));
    // The purchase is noted and saved before the weapon is granted, so anything that the grant
    // sets off already finds the new values.
    Instance().lastBuy = key;
    Instance().lastBuySlot = SlotOf(key);
    Instance().SaveToPrefs();
    AddToPlayer::AddWeapon(key);
}

bool WeaponData::UnEquip(int slot, bool forceUnEquiping)
{
    if (!forceUnEquiping || !CheckSlot(slot))
        return false;
    Instance().ClearWeapon(slot);
    // Runs downwards so that the lowest occupied slot is written last and wins: with slots 1 and 3
    // filled, lastSlot becomes 3 and then 1. If every slot is empty, it keeps its value.
    for (int other = SLOT_COUNT - 1; other >= 0; --other) {
        if (!IsSlotEmpty(other))
            Instance().lastSlot = other;
    }
    Instance().SaveToPrefs();
    return true;
}

bool WeaponData::IsSlotEmpty(int slot) { return !IsSlot(slot) || Instance().currentWeapons[slot] == none; }

void WeaponData::ToDefault()
{
    // The qualified call stays with this class's own format even if a derived class overrides
    // SetFromJson. ReadStored and Store do the same.
    if (UseDefaultWeapons())
        WeaponData::SetFromJson(Json::Parse(VALUE_DEFAULT));
}

void WeaponData::ClearWeapon(int slot)
{
    if (CheckSlot(slot))
        currentWeapons[slot] = none;
}

bool WeaponData::HaveDefaultEquipedGun() const
{
    // The comparison holds only if all slots differ from the defaults, so its negation means that
    // at least one matches. The last two defaults are "None", so an empty slot 3 or 4 is enough
    // for true.
    return !std::ranges::equal(currentWeapons, DEFAULT_GUNS, std::not_equal_to());
}

void WeaponData::CheckAutoChangeWeapon(const std::string& key) const
{
    if (Ammo::HaveAmmo(key))
        return;
    // Follows the chain 2, 0, 1 from the weapon's slot: if slot 2 is dry and slot 0 is empty, slot
    // 1 is selected. Slots 1, 3 and 4 have no successor. The map must stay free of cycles, or the
    // loop would not end when all slots in the cycle are empty.
    for (int slot = SlotOf(key); _autoChangeSlots.contains(slot);) {
        slot = _autoChangeSlots.at(slot);
        if (!IsSlotEmpty(slot))
            return InventorySlot::onSelect.Raise(slot);
    }
}

std::vector<std::string> WeaponData::GetAllActiveWeapons() const
{
    std::vector<std::string> keys(currentWeapons.begin(), currentWeapons.end());
    // Rented guns do not count in battle royale. A gun that is both equipped and rented appears
    // twice in the result.
    if (!ModeController::isBattleRoyale) {
        for (const auto& rent : ItemSale::GunSale::GetAllEquippedRents())
            keys.push_back(rent->itemId);
    }
    std::erase_if(keys, [](const std::string& key) {
        return key.empty() || key == none || std::ranges::count(GameData::Keys("Grenades"), key) > 0;
    });
    return keys;
}

Json WeaponData::GetJson() const
{
    return Json::Object({{"lastSlot", lastSlot}, {"lastBuy", lastBuy}, {"lastBuySlot", lastBuySlot},
        {"currentWeapons", Json::ArrayOf(currentWeapons)}});
}

void WeaponData::SetFromJson(const Json& node)
{
    // Kept within 0 to 4, whatever was stored: 7 becomes 4 and -1 becomes 0.
    lastSlot = Clamp(node["lastSlot"].AsInt(), 0, SLOT_COUNT - 1);
    lastBuy = node["lastBuy"].AsText();
    lastBuySlot = node["lastBuySlot"].AsInt();
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        currentWeapons[slot] = node["currentWeapons"][slot].AsText();
}

void WeaponData::LoadFromPrefs()
{
    if (UseDefaultWeapons())
        ReadStored();
}

void WeaponData::SaveToPrefs()
{
    if (!UseDefaultWeapons())
        return;
    // The flag below is raised only after a real save, so it stays untouched where the loadout is
    // not stored.
    Store();
    IsWaitUpdate = true;
}

void WeaponData::ReadStored()
{
    const Json stored = Json::ParseOrNull(Preferences::GetString(FIELD_NAME));
    // Text that does not parse to an object gives the default loadout. Only memory changes; the
    // stored text stays until the next save.
    WeaponData::SetFromJson(stored.IsObject() ? stored : Json::Parse(VALUE_DEFAULT));
}

void WeaponData::Store() const { Preferences::SetString(FIELD_NAME, WeaponData::GetJson().ToString()); }
