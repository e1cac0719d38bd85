/*
 * Dresses a display figure in the player's saved look and lets one shop item at a time replace
 * part of it. Preview drives the work: it puts on a suit first, since skin, armour, animation and
 * gun all hang on that suit's object, and then applies the rest. When showsPlayer is set, OnStart
 * subscribes ShowPlayer to the reset and skin events, so the figure returns to the player's own
 * gun and look. wornSuit and weaponKey remember what is on and spare a rebuild.
 */
#include "game/shop/shop_character.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/flight/flight_objects.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/character/armor/armor_controller.h"
#include "game/character/armor/armor_on_player.h"
#include "game/character/emotions/emotions.h"
#include "game/character/player/player_suit.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/scene_helpers.h"
#include "game/core/util/texture_helpers.h"
#include "game/player_data/items/user_looks.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/items/weapon_data.h"
#include "game/shop/shop_item.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/content/model.h"
#include "platform/render/material.h"

namespace {

constexpr int armsLayer = 1; ///< Of the character's animator.

void MoveToLayer(SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (const Ref<SceneObject>& child : object.Children())
        MoveToLayer(*child, layer);
}

} // namespace

void ShopCharacter::SetUpSuit(int suitID)
{
    // The lookup comes first, so an unknown suit leaves wornSuit and the figure as they were. The
    // exchange stores the new number and compares the old one in a single step.
    const Ref<SceneObject> original = UserSuits::GetSuitObject(suitID);
    if (!original || std::exchange(wornSuit, suitID) == suitID)
        return;
    if (suit)
        suit->Object().DestroyNow();
    // The gun hung on the old suit's hand. With its key forgotten, SetWeapon builds the same gun
    // again on the new suit instead of returning early.
    weaponKey.clear();
    const auto prepare = [this](SceneObject& body) {
        MoveToLayer(body, Object().Layer());
        for (const Ref<Collider>& hitZone : body.GetAllInChildren<Collider>(Inactive::Include))
            hitZone->SetEnabled(false);
        // Dressed from here alone. Left to start, it would apply a set that waits for the player's next life.
        const Ref<ArmorOnPlayer> armor = body.Get<PlayerSuit>()->myArmor;
        armor->isShopDummy = true;
        armor->SetEnabled(false);
    };
    suit = Instantiate(original, &Object(), prepare)->Get<PlayerSuit>();
    animator = suit->animator;
}

void ShopCharacter::SetSkin(const std::string& skinName) { SetSkin(Material::Find("Skins/" + skinName)); }

void ShopCharacter::SetSkin(std::shared_ptr<Material> skinMaterial)
{
    // The check reads wornSuit, so the suit has to be changed before the skin is set.
    if (!suit || !skinMaterial || !UserSuits::IsSupportSkins(wornSuit))
        return;
    for (const Ref<Renderer>& renderer : suit->renderers)
        renderer->material = skinMaterial;
}

void ShopCharacter::SetWeapon(const std::string& key)
{
    if (!suit || std::exchange(weaponKey, key) == key)
        return;
    if (weapon)
        weapon->DestroyNow();
    const Ref<SceneObject> original = key.empty() ? Ref<SceneObject>() : LoadTemplate(key);
    // Only its model: the weapon's scripts need a player.
    if (const Ref<Model> model = original ? original->GetInChildren<Model>(Inactive::Include) : Ref<Model>())
        weapon = &model->CreateTwin(suit->wpn_right)->Object();
    const Ref<WeaponController> controller = original ? original->Get<WeaponController>() : Ref<WeaponController>();
    // A gun whose CharacterAnimation is 3 plays "Idle_3" on the arms layer. With no controller or
    // no model the hold is 0 and the arms play "Idle".
    const int hold = controller && weapon ? controller->CharacterAnimation : 0;
    animator->SetInteger("weapon", hold);
    animator->Play(hold > 0 ? fmt::format("Idle_{}", hold) : "Idle", armsLayer);
}

void ShopCharacter::ShowArmor(const ShopItem& item)
{
    const Ref<ArmorSystem::ArmorController> armor = ArmorSystem::ArmorController::Instance();
    const std::shared_ptr<ArmorItem> piece = armor->Find(item.ItemId);
    // The piece is tried on over newSet and replaces only its own slot. An item that is not armour
    // shows newSet unchanged.
    armor->tempSet = piece ? armor->newSet.With(piece->slot, piece->setName) : armor->newSet;
    if (!suit)
        return;
    // What the previous preview put on goes first. For a skin nothing follows, so the armour does
    // not cover it.
    suit->myArmor->ClearArmor();
    if (item.Type != ItemType::SKIN && item.Type != ItemType::CUSTOM_SKIN)
        suit->myArmor->WearArmor(armor->tempSet);
}

void ShopCharacter::ShowEmotion(const std::string& key)
{
    if (animator)
        animator->Play(key.empty() ? "Idle" : key, PlayerEmotionController::ANIMATOR_LAYER);
}

void ShopCharacter::OnStart()
{
    if (!showsPlayer)
        return;
    // Armour that was chosen during the last battle has waited until now.
    if (const auto armor = ArmorSystem::ArmorController::Instance(); armor->ArmorChanged && !ModeController::IsInBattle)
        armor->ApplyNewSet();
    Events::onResetShopCharacter.Subscribe(this, &ShopCharacter::ShowPlayer);
    UserSkins::onSkinChanged.Subscribe(this, &ShopCharacter::ShowPlayer);
    ShowPlayer();
}

void ShopCharacter::ShowPlayer()
{
    const WeaponData& loadout = WeaponData::Instance();
    ShopItem gun;
    gun.Type = ItemType::WEAPON;
    // An empty last slot falls back to slot 0.
    gun.ItemId = loadout.currentWeapons[WeaponData::IsSlotEmpty(loadout.lastSlot) ? 0 : loadout.lastSlot];
    Preview(gun);
}

void ShopCharacter::Preview(const ShopItem& item)
{
    const bool isSkin = item.Type == ItemType::SKIN || item.Type == ItemType::CUSTOM_SKIN;
    const bool needsBareBody = isSkin || item.Type == ItemType::ARMOR;
    // With suit 4 on, trying armour or a skin gives suit 0, a gun keeps suit 4, and a suit item
    // brings its own number.
    SetUpSuit(item.Type == ItemType::SUIT ? item.id : needsBareBody ? 0 : UserSuits::Instance().CurrentSuit);

    // An ordinary skin shows itself. Otherwise a painted slot, either the one tried on or the
    // applied one, comes before the current skin; 0 means that none is applied.
    const int painted = item.Type == ItemType::CUSTOM_SKIN ? item.id : UserSkinsCustom::GetCustomSkinApplyNumber();
    if (item.Type == ItemType::SKIN)
        SetSkin(item.ItemId);
    else if (painted > 0)
        SetSkin(PropManager::ConverStringToMaterial(UserSkinsCustom::GetCustomSkin(painted)));
    else
        SetSkin(UserSkins::CurrentSkinName());

    ShowArmor(item);
    ShowEmotion(item.Type == ItemType::EMOTION ? item.ItemId : "");
    const bool isHeld = item.Type == ItemType::WEAPON || item.Type == ItemType::CONSUMABLE;
    ShowCosmetic(item);
    // ShowGunSet chooses the gun itself. The SetWeapon below would take it away again, because a
    // gun set is not a held item.
    if (item.Type == ItemType::BR_GUN_SET)
        return ShowGunSet(item.id);
    SetWeapon(isHeld ? ShopItem::DetailsKeyOf(item.ItemId) : "");
}

void ShopCharacter::ShowCosmetic(const ShopItem& item)
{
    using namespace BattleRoyale;
    // Removed on each preview, so that a flier or trail does not stay beside the next item.
    if (cosmetic)
        cosmetic->DestroyNow();
    if (item.Type != ItemType::BR_EQUIP)
        return;
    if (item.ShopCategory == BattleRoyaleEquipData::FLIERS) {
        if (const Ref<Parashute> flier = Parashute::InstantiateOffline(item.ItemId, &Object())) {
            cosmetic = &flier->Object();
            cosmetic->SetLocalPosition(flier->setupForShop.position);
            cosmetic->SetLocalScale(Vec3(flier->setupForShop.Scale()));
        }
    } else {
        cosmetic = TrailPlayer::InstantiateOffline(item.ItemId, &Object());
    }
    // Drawn with the character, by the interface's camera.
    if (cosmetic)
        PropManager::SetLayerRecursively(cosmetic, Object().Layer());
}

void ShopCharacter::ShowGunSet(int setId)
{
    using namespace BattleRoyale;
    const GunSetManager::GunSet* set = GunSetManager::Instance().GetGunSet(setId);
    const ItemPtr gun = set ? BlueprintController::Instance().GetItem(PrizeType::GUN, set->slot, 0) : nullptr;
    SetWeapon(gun ? gun->name : "");
    // A missing set or gun leaves the hands empty, and the set needs a gun model to be put on.
    if (gun && weapon)
        GunSetManager::Instance().SpawnGunSet(gun->name, weapon, setId);
}
