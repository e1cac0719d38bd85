/*
 * Checks what a player owns and has equipped, for gun sets and for fliers with their trails,
 * largely through the preferences that keep it. Both managers are single instances that load
 * stored text, change it on buying or equipping and write it back as a list of numbers. The tests
 * therefore set the stored text first, load, and then compare either the manager's answers or the
 * text written. Another test attaches a set to a gun in a scene.
 */
#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/equip/battle_royale_equip_data.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/combat/effects/blocks_container.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

namespace {

using namespace BattleRoyale;

using GunSets = GameTest;
using Fliers = GameTest;

TEST_F(GunSets, StoredEquipmentIsBroughtToOneEntryPerSlot)
{
    struct Case {
        const char* stored;
        std::vector<int> slots;
    };
    // The index is the slot and -1 means empty. A short list is filled up with -1, so "[2]" leaves
    // four empty slots; a sixth entry, the 7, is dropped; and an id outside the catalogue, 99,
    // becomes -1. Unreadable text counts as nothing equipped.
    const Case cases[] = {
        {nullptr, {-1, -1, -1, -1, -1}}, {"", {-1, -1, -1, -1, -1}}, {"rubbish", {-1, -1, -1, -1, -1}},
        {"[2]", {2, -1, -1, -1, -1}}, {"[-1,-1,1,-1,-1,7]", {-1, -1, 1, -1, -1}},
        {"[99,-1,-1,-1,-1]", {-1, -1, -1, -1, -1}}, // not in the catalogue
    };
    for (const Case& test : cases) {
        // A null case removes the key, which is a different input from a key that holds empty
        // text.
        if (test.stored)
            Preferences::SetString(GunSetManager::PREFS_EQUIPPED, test.stored);
        else
            Preferences::DeleteKey(GunSetManager::PREFS_EQUIPPED);
        // The instance is shared by all the cases, so it has to read the preferences again or it
        // would answer with the slots of the case before.
        GunSetManager::Instance().LoadPrefs();
        std::vector<int> slots;
        for (int slot = 0; slot < GunSetManager::slotCount; ++slot)
            slots.push_back(GunSetManager::Instance().EquippedIn(slot));
        EXPECT_EQ(slots, test.slots) << (test.stored ? test.stored : "absent");
    }
}

TEST_F(GunSets, BuyingTwiceListsTwiceAndEquippingReplacesTheSlotsSet)
{
    GunSetManager& sets = GunSetManager::Instance();
    ASSERT_EQ(sets.Sets().size(), 2u);
    sets.AddGunSet(1);
    sets.AddGunSet(1);
    // The catalogue holds two sets and 42 is not one of them, so it leaves no trace in the list
    // below, whereas the repeated 1 is kept twice.
    sets.AddGunSet(42);
    EXPECT_EQ(Preferences::GetString(BlueprintController::PREFS_GUN_SETS), "[1,1]");
    // The caller names no slot, as the set determines it: set 1 goes to slot 2 and set 2 to slot
    // 1, so both stay equipped.
    sets.EquipGunSet(1);
    sets.EquipGunSet(2);
    EXPECT_EQ(Preferences::GetString(GunSetManager::PREFS_EQUIPPED), "[-1,2,1,-1,-1]");
    EXPECT_TRUE(sets.IsEquipped(1));
    sets.UnequipGunSet(1);
    EXPECT_FALSE(sets.IsEquipped(1));
    EXPECT_TRUE(sets.IsPurchased(1));
    EXPECT_EQ(sets.GetShopItemList().at(0)->ShopCategory, "2");
}

TEST_F(GunSets, ASetSitsOnceOnTheBodyOfABlueprintGun)
{
    LoadEmptyScene("Sets");
    const Ref<SceneObject> gun = SceneObject::Create("BR_Weapon_89");
    const Ref<SceneObject> body = SceneObject::Create("GunBody", gun);
    GunSetManager& sets = GunSetManager::Instance();
    sets.SpawnGunSet("BR_Weapon_89", gun, 1);
    // Spawning the same set again must leave a single child on the body, so callers may repeat the
    // call.
    sets.SpawnGunSet("BR_Weapon_89", gun, 1);
    EXPECT_EQ(body->ChildCount(), 1);
    ASSERT_TRUE(body->GetInChildren<GunSetPrefab>());
    EXPECT_EQ(body->Child(0)->Name(), "0_2(Clone)") << "rank 0, gun slot 2";

    const Ref<SceneObject> plain = SceneObject::Create("Weapon_2");
    SceneObject::Create("Body", plain);
    sets.SpawnGunSet("Weapon_2", plain, 1);
    EXPECT_FALSE(plain->GetInChildren<GunSetPrefab>()) << "not a blueprint gun";
}

TEST_F(Fliers, AFreshInstallOwnsTheDefaultsAndEquipsByCategory)
{
    Preferences::SetString(BlueprintController::PREFS_EQUIP, "");
    BattleRoyaleEquipData& equip = BattleRoyaleEquipData::Instance();
    equip.Init();
    EXPECT_EQ(equip.OwnedIds(), (std::vector{0, 14}));
    EXPECT_EQ(std::pair(equip.CurFlierID(), equip.CurTrailID()), std::pair(0, 14));
    EXPECT_FALSE(equip.IsUserHaveFlier());
    ASSERT_EQ(equip.AllEquip().size(), 6u);

    // Adding an item equips it at once, but only in its own category: 16 is a trail, so the flier
    // stays 0.
    equip.AddItem(16);
    EXPECT_EQ(std::pair(equip.CurFlierID(), equip.CurTrailID()), std::pair(0, 16));
    EXPECT_TRUE(equip.IsUserHaveLine());
    EXPECT_FALSE(equip.IsUserHaveFlier());
    // Taking a trail off falls back to the default 14, not to none, and 16 remains among the owned
    // items.
    equip.UnEquipTrail();
    EXPECT_EQ(Preferences::GetInt(BattleRoyaleEquipData::BR_USER_CUR_TRAIL), 14);
    EXPECT_EQ(Preferences::GetString(BlueprintController::PREFS_EQUIP), "[0,14,16]");
    EXPECT_EQ(equip.GetSlotById(1), "Fliers");
    EXPECT_EQ(equip.GetNameById(99), "");
}

} // namespace
