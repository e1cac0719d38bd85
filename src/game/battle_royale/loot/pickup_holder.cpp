/*
 * Gives the local player the item that a ground pickup is named after, then removes the pickup.
 * OnCreate settles the name and type first, because the later branches look the item up by Name().
 * A touch by the living local player reaches UseItem, which picks one branch by type. The armour,
 * gun and ammunition branches may return early and leave the pickup lying; when they grant
 * something they finish in EndPickup, while the other consumables and resources play their sound
 * and call Remove themselves.
 */
#include "game/battle_royale/loot/pickup_holder.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/character/armor/armor_controller.h"
#include "game/character/player_manager_2.h"
#include "game/combat/weapons/ammo.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/core/util/messages.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/weapon_data.h"
#include "game/shop/add_to_player.h"
#include "platform/audio/sound.h"
#include "platform/base/text.h"
#include "platform/physics/collider.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace BattleRoyale {

namespace {

constexpr char plainGun[] = "BR_Weapon_2";
constexpr char shotsPickup[] = "BR_weapon_260";
constexpr char ammoBox[] = "box_weapon";
constexpr char noWeapon[] = "None";
constexpr float refusalSeconds = 3;
constexpr int consumableShots = 1, consumableGrenade = 2, consumableHealth = 4;
constexpr int consumableLevel = 0, consumableChance = 5;

// An unknown part passes through unchanged, so HolderName still gets a usable prefix.
std::string ArmorPart(std::string_view part)
{
    if (part == "head")
        return "Head";
    if (part == "body")
        return "Body";
    if (part == "hand")
        return "Arms";
    if (part == "leg")
        return "Legs";
    return std::string(part);
}

// PickupAmmo asks this to keep grenades out of the refill.
bool IsGrenade(std::string_view name)
{
    const std::vector<std::string>& grenades = GameData::Keys("Grenades");
    return std::ranges::find(grenades, name) != grenades.end();
}

} // namespace

std::string PickupHolder::HolderName(const std::string& name, GroupBonus type)
{
    if (name == plainGun)
        return name;
    if (type == GroupBonus::ARMOR) {
        // "Scout_hand_l" splits into "Scout", "hand" and "l"; the last part is dropped. With fewer
        // than two parts there is no parts[1] to read, so the name stays whole.
        const std::vector<std::string> parts = Split(name, '_');
        return parts.size() < 2 ? name : ArmorPart(parts[1]) + "_" + parts[0];
    }
    // Only the first slash counts: "A/B/C" becomes "B/C".
    const std::size_t slash = name.find('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool PickupHolder::GunAllowed(const std::string& current, int currentRank, int pickupRank)
{
    // Equal ranks pass: rank 3 replaces rank 3 but not rank 4. An empty slot, stored as "" or
    // "None", takes any rank.
    return current.empty() || current == noWeapon || pickupRank >= currentRank;
}

void PickupHolder::Describe(Fields& fields)
{
    fields.Add("armorSound", armorSound);
    fields.Add("ammoSound", ammoSound);
    fields.Add("needDestroy", needDestroy);
    fields.Add("type", type);
}

void PickupHolder::OnCreate()
{
    // This one name forces the type to GUNS whatever was set before. For other pickups the type
    // must already be right here, since HolderName depends on it.
    if (Object().Name() == plainGun)
        type = GroupBonus::GUNS;
    else
        Object().SetName(HolderName(Object().Name(), type));
}

void PickupHolder::OnTriggerEnter(Collider& other)
{
    // The collider may sit on a child of the player, hence the search through its parents. IsMine
    // keeps other players' characters from granting the item on this client.
    const Ref<PlayerManager_2> player = other.Object().GetInParents<PlayerManager_2>();
    if (player && player->IsMine() && !player->dead && !GlobalVariables::isDead)
        UseItem();
}

void PickupHolder::UseItem()
{
    switch (type) {
    case GroupBonus::ARMOR: UseArmor(); break;
    case GroupBonus::GUNS: UseGun(); break;
    case GroupBonus::CONSUMBLES: UseConsumable(); break;
    case GroupBonus::RESOURCES: UseResources(); break;
    }
}

void PickupHolder::UseArmor()
{
    const std::shared_ptr<ArmorItem> piece = ArmorSystem::ArmorController::Find(Name());
    if (!piece)
        return;
    const std::shared_ptr<ArmorItem> worn =
        ArmorSystem::ArmorController::Instance()->curSet().GetItemInSlot(piece->slot);
    // Rank -1 counts as wearing nothing, so any piece is then accepted.
    if (worn && worn->rank != -1) {
        const bool full = GlobalVariables::playerArmor() >= GlobalVariables::maxPlayerArmor;
        // Worn rank 3 refuses rank 2 at any armour value, but refuses another rank 3 only while
        // armour is full.
        if (worn->rank > piece->rank || (worn->rank == piece->rank && full)) {
            PropManager::SendGlobalMessage(Texts::Get("1048"), refusalSeconds);
            return;
        }
    }
    AddToPlayer::GiveArmorInBattle(Name());
    BlueprintController::Instance().PickupItem(Name());
    EndPickup();
}

void PickupHolder::UseGun()
{
    const int slot = PropManager::GDEGetInt(Name(), "Slot");
    WeaponData& loadout = WeaponData::Instance();
    // Slots count from 1 and the list from 0; this check keeps the index below in range.
    if (slot < 1 || slot > static_cast<int>(loadout.currentWeapons.size()))
        return;
    const std::string current = loadout.currentWeapons[static_cast<std::size_t>(slot - 1)];
    if (current == Name()) {
        // A gun that the player already holds gives ammunition instead, except in slot 2, where
        // the pickup stays on the ground.
        if (slot == 2)
            return;
        Ammo::AddStartAmmoPack(current);
        EndPickup();
        return;
    }
    if (!GunAllowed(current, PropManager::GDEGetInt(current, "Rank"), PropManager::GDEGetInt(Name(), "Rank"))) {
        PropManager::SendGlobalMessage(Texts::Get("0945"), refusalSeconds);
        return;
    }
    if (const ItemPtr item = BlueprintController::Instance().FindItem(Name()))
        item->GiveToPlayer(false);
    else
        AddToPlayer::GiveGunInBattle(Name(), 0);
    EndPickup();
}

void PickupHolder::UseConsumable()
{
    UserConsumables& consumables = UserConsumables::Instance();
    UserConsumableData& equipped = UserConsumableData::Instance();
    // The exact names go first: "BR_weapon_260" also splits into three parts and would otherwise
    // be taken for a health pickup.
    if (Name() == shotsPickup) {
        consumables.AddItem(consumableShots, 3, consumableLevel, consumableChance);
        equipped.Equip(consumableShots);
    } else if (Name() == ammoBox) {
        PickupAmmo();
        // PickupAmmo plays its sound and removes the holder through EndPickup, so the common tail
        // below must be skipped.
        return;
    } else if (Split(Name(), '_').size() == 3) {
        consumables.AddItem(consumableHealth, 1, consumableLevel, consumableChance);
        equipped.Equip(consumableHealth);
    } else {
        consumables.AddItem(consumableGrenade, 1, consumableLevel, consumableChance);
        // The grenade is added either way, but equipped only while the player has no health
        // consumable.
        if (!consumables.Has(consumableHealth))
            equipped.Equip(consumableGrenade);
    }
    PlayAtHolder(armorSound);
    if (needDestroy)
        Remove();
}

void PickupHolder::UseResources()
{
    BattleRoyaleController::Resource().AddResPickup(resource);
    PlayAtHolder(ammoSound);
    if (needDestroy)
        Remove();
}

void PickupHolder::EndPickup()
{
    PlayAtHolder(ammoSound);
    if (needDestroy)
        Remove();
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    if (player && player->currWeapon && player->currWeapon->Name() != "Basketball")
        Ammo::UpdateAmmoDisplay();
}

void PickupHolder::PickupAmmo()
{
    // With no need for ammunition the box stays on the ground for later.
    if (!Ammo::NeedAmmoPack())
        return;
    for (const std::string& weapon : WeaponData::Instance().currentWeapons) {
        if (weapon != noWeapon && !IsGrenade(weapon))
            Ammo::AddAmmoByPickup(weapon);
    }
    EndPickup();
}

void PickupHolder::Remove()
{
    // Touching it again before the removal comes back must not give it twice.
    if (const Ref<Collider> trigger = Get<Collider>())
        trigger->SetEnabled(false);
    // A pickup with a scene object id goes through the instantiater; id 0, the default, means
    // there is no such entry to remove, so only the local object is destroyed.
    if (const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance();
        instantiater && sceneObjectId != 0)
        instantiater->DestroyInScene(sceneObjectId);
    else
        Object().Destroy();
}

// Callers run this before Remove, because it reads the holder's position. An unset clip plays
// nothing.
void PickupHolder::PlayAtHolder(const SoundClip& clip) const
{
    if (clip)
        Sound::PlayAt(clip, Object().Position());
}

} // namespace BattleRoyale
