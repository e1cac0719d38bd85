/*
 * Checks how a player's belongings travel between the server's JSON, the stored preferences and
 * the live objects, and which rules filter them on the way. The fixture loads a small catalogue,
 * and most tests then store or download a field, act on the shared instances and compare the
 * uploaded text. Loading a scene makes the loadout take its state anew, and in training or a
 * battle royale the live state parts from the stored one. The last tests cover maps, the start
 * mode and the choice of server addresses, which rest on the same preferences and configuration.
 */
#include "game/combat/hud/inventory_slot.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/mode_controller.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_consumables.h"
#include "game/player_data/items/user_looks.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/items/weapon_data.h"
#include "game/player_data/maps.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/upgrade_levels.h"
#include "game/player_data/user.h"
#include "game/player_data/user_data.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/render/texture.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

using namespace DataTransfer;
using namespace Modification::ModificationMigration;
using SynchronizationDb::DbCatalog;
using testing::ElementsAre;

// Gives the tests a catalogue small enough to trace by hand and two helpers that stand for the two
// directions of the server exchange.
class OwnedItemsTest : public GameTest {
protected:
    OwnedItemsTest()
    {
        // Several entries are irregular on purpose of a case below: Weapon_14 has an unreadable
        // upgrade level, Weapon_1 has five steps and Weapon_5 none. Children take attributes from
        // their parent unless they have their own, so Consumable_2 is Health among Grenades and
        // Head_Bear belongs to the Bear set.
        GameData::Initialize(R"(<GameData>
          <PlayerGuns>
            <Weapon_23 Slot="1" Damage="36|72|108" Rapid="0.5" UpgradeLevels="3|6|10|15"/>
            <Weapon_14 Slot="2" Damage="50" UpgradeLevels="3|x|10"/>
            <Weapon_1 Slot="3" UpgradeLevels="1|2|3|4|5"/>
            <Weapon_5 Slot="5"/><Weapon_0 Slot="4"/>
          </PlayerGuns>
          <Armor SetName="Panda" Rank="1" Level="3" UpgradeLevels="2|5|8">
            <Head_Panda ItemID="57" Type="Head" AP="12"/><Body_Panda ItemID="60" Type="Body" AP="15"/>
            <Arms_Panda ItemID="59" Type="Arms"/><Legs_Panda ItemID="58" Type="Legs"/>
            <Head_Bear ItemID="53" Type="Head" AP="20" SetName="Bear"/>
          </Armor>
          <ArmorSets><Panda/><Bear/></ArmorSets>
          <Consumables type="Grenades" id="Weapon_23">
            <Consumable_1 ItemID="1"/><Consumable_2 ItemID="2" type="Health"/><Consumable_3 ItemID="3"/>
          </Consumables>
          <Maps>
            <A Modes="4,5,-3" MapLevel="1" Height="-4"/><B Modes="5,-3" MapLevel="5"/><Mission1 Modes="-5"/>
          </Maps>
        </GameData>)");
        // High enough to meet every upgrade level in the catalogue, so the player's level limits
        // nothing unless a test lowers it.
        Preferences::SetInt("Level", 99);
    }

    // Builds the upload from the preferences, not from live objects, so it shows what has really
    // been stored. The compact form has no spaces, which lets the tests compare whole texts.
    static std::string Uploaded(const std::string& field)
    {
        return User::GetUserFromPrefs(0, {field}).GetField(field)->GetValue().ToCompactString();
    }

    // The value is JSON text, so "3" arrives as a number and a list needs its brackets. Naming the
    // field again limits the write to that one.
    static void Download(const std::string& field, const std::string& value)
    {
        User::SetUserToPrefs(User::CreateUserFromJSON(Json::Object({{field, Json::Parse(value)}}), {field}));
    }
};

// Looks entries up by id and by name. Weapon ids start at 0 and end at 124, skin ids run from 1 to
// 34, and an id that is empty or not a number finds nothing.
TEST(DbCatalog, TranslatesIdsAndKeys)
{
    const struct {
        const char* catalog;
        std::string_view id;
        const char* name; ///< Null where there is no such entry.
    } cases[] = {
        {"Weapons", "0", "Weapon_0"},
        {"Weapons", "124", "Weapon_124"},
        {"Weapons", "125", nullptr},
        {"Weapons", "x", nullptr},
        {"Consumables", "7", "Consumable_7"},
        {"Consumables", "12", nullptr},
        {"Consumables", "", nullptr},
        {"Skins", "34", "skin34"},
        {"Skins", "0", nullptr},
        {"Armors", "77", "Body_Simple"},
        {"Armors", "82", nullptr},
    };
    for (const auto& test : cases) {
        const DbCatalog* entry = DbCatalog::GetById(test.catalog, test.id);
        // Turning both sides into optionals lets a missing entry be compared with an expected null
        // without reading through the pointer.
        EXPECT_EQ(entry ? std::optional(entry->name) : std::nullopt,
            test.name ? std::optional<std::string>(test.name) : std::nullopt)
            << test.catalog << " " << test.id;
        // Compares pointers: both lookups must lead to the same catalogue entry, not to two equal
        // ones.
        if (test.name)
            EXPECT_EQ(DbCatalog::GetByName(test.catalog, test.name), entry);
    }
    EXPECT_EQ(DbCatalog::GetCatalog("Weapons").size(), 125u);
    EXPECT_EQ(DbCatalog::GetCatalog("Consumables").size(), 11u);
    EXPECT_EQ(DbCatalog::GetCatalog("Skins").size(), 34u);

    // Heads, then bodies, arms and legs, each by id.
    const std::vector<DbCatalog>& armors = DbCatalog::GetCatalog("Armors");
    ASSERT_EQ(armors.size(), 101u);
    EXPECT_EQ(armors.front().name, "Head_Speedy");
    EXPECT_EQ(armors.back().name, "Legs_Nitro");
    // The place of the first four letters in this text is the group's rank: 0 for Head, 4 for
    // Body, 8 for Arms and 12 for Legs.
    const auto group = [](const DbCatalog& piece) {
        return std::string_view("HeadBodyArmsLegs").find(piece.name.substr(0, 4));
    };
    EXPECT_TRUE(std::ranges::is_sorted(armors,
        [&](const DbCatalog& a, const DbCatalog& b) { return std::pair(group(a), a.id) < std::pair(group(b), b.id); }));
    // The order check lets equal neighbours pass, so the set is needed to show that no id occurs
    // twice.
    std::set<int> armorIds;
    for (const DbCatalog& piece : armors)
        armorIds.insert(piece.id);
    EXPECT_EQ(armorIds.size(), 101u);
}

// Stored levels count half steps. With four steps, 5 means step 3, and step 3 is stored as 6.
// Weapon_23 asks for player levels 3, 6, 10 and 15, so a player of level 8 gets no further than
// step 2, which is stored as 4.
TEST_F(OwnedItemsTest, UpgradeLevelsAreClampedAndCappedByThePlayersLevel)
{
    const struct {
        const char* item;
        int playerLevel, stored, inMemory, storedAgain;
    } cases[] = {{"Weapon_23", 8, 5, 2, 4}, {"Weapon_23", 12, 5, 3, 6}, {"Weapon_23", 1, 8, 0, 0},
        {"Weapon_23", 99, 70, 4, 8}, {"Weapon_23", 99, -1, 0, 0}, {"Weapon_14", 99, 4, 1, 2},
        {"Weapon_14", 99, 7, 3, 8}, {"Weapon_1", 99, 8, 0, 0}, {"Weapon_5", 99, 8, 0, 0}};
    // The remaining rows are edges: 70 is clamped to step 4 and -1 to 0. For Weapon_14, with three
    // steps, 4 means step 2, but its required level is unreadable and the result is 1, while 7
    // reaches step 3. Weapon_1 and Weapon_5, with five steps and none, stay at 0.
    for (const auto& [item, playerLevel, stored, inMemory, storedAgain] : cases) {
        Preferences::SetInt("Level", playerLevel);
        Preferences::SetString(std::string(item) + "Up", ToText(stored) + "_0");
        EXPECT_EQ(PropManager::GetBlockModification(item), inMemory) << item << " " << stored;
        EXPECT_EQ(ConvertToBaseLevel(inMemory, item), storedAgain) << item << " " << stored;
    }
    // An odd stored level of a three-step item settles after one read and write.
    Preferences::SetInt("Level", 99);
    EXPECT_EQ(ConvertToGDELevel(4, "Head_Panda"), 2);
    EXPECT_EQ(ConvertToBaseLevel(2, "Head_Panda"), 5);
    EXPECT_EQ(ConvertToGDELevel(5, "Head_Panda"), 2);
}

// With nothing stored, the player starts with three guns. The preference lists them oldest first
// and the line shows them in reverse, so a new gun comes out in front.
TEST_F(OwnedItemsTest, WeaponsLoadInReverseWithoutRepeatsOrStrangers)
{
    EXPECT_EQ(UserWeapons::Instance().WeaponsLine(), "Weapon_1 Weapon_14 Weapon_23");
    EXPECT_EQ(Preferences::GetString("myGuns"), "Weapon_23 Weapon_14 Weapon_1");
    EXPECT_EQ(UserWeapons::Instance().GetWeaponByName("Weapon_1")->chance, 0);
    // An unreadable upgrade text must not keep the gun from being added. Of the three keys that
    // follow, Weapon_23 is owned already and Weapon_999 is unknown, so just Weapon_5 joins.
    Preferences::SetString("Weapon_5Up", "garbage");
    for (const char* key : {"Weapon_5", "Weapon_23", "Weapon_999"})
        UserWeapons::AddWeaponToPrefs(key);
    EXPECT_EQ(UserWeapons::Instance().WeaponsLine(), "Weapon_5 Weapon_1 Weapon_14 Weapon_23");

    // The id may arrive as text. Level 3 means step 2 and goes back up as 4. Id 125 is past the
    // end of the catalogue and the empty object has no id, so both are dropped.
    Download("Weapons", R"([{"Id":"23","Level":3,"Chance":7,"EquipBattleCnt":2},{"Id":125},{}])");
    EXPECT_EQ(Uploaded("Weapons"), R"([{"Id":23,"Level":4,"Chance":7,"EquipBattleCnt":2}])");
}

TEST_F(OwnedItemsTest, PowerGrowsWithUpgradesAndBattles)
{
    // A reference into the live collection: the changes below count for the power at once, without
    // saving.
    UserWeapon& gun = *UserWeapons::Instance().GetWeaponByName("Weapon_23");
    gun.level = 4;
    gun.equipBattleCnt = 12;
    EXPECT_EQ(UserWeapons::Instance().GetPower(), 60);
    // The thirteenth battle crosses a threshold and lifts the power from 60 to 72; twelve were not
    // enough.
    ++gun.equipBattleCnt;
    EXPECT_EQ(UserWeapons::Instance().GetPower(), 72);
    EXPECT_EQ(UserWeapon::GetDamagePerSecondForShop("Weapon_23", 1, 2), 72);
    // Weapon_14 has Damage but no Rapid in the catalogue, and its damage per second comes to 0.
    EXPECT_EQ(UserWeapon::GetDamagePerSecondForShop("Weapon_14", 0, 1), 0);
    EXPECT_EQ(UserPower::GetCurrentPower() - UserPower::GetPowerAbstract(99, "Weapon_14"), 24);
}

// Slots are numbered from 0 to 4 while the catalogue counts from 1, so Weapon_5 with Slot 5 goes
// to index 4. Requests for a slot or weapon that does not exist must leave the loadout as it is.
TEST_F(OwnedItemsTest, TheLoadoutChangesOnlyRealSlots)
{
    WeaponData& loadout = WeaponData::Instance();
    EXPECT_FALSE(WeaponData::UnEquip(2, false));
    // The error has to be announced before the call that logs it. Index 5 is one past the last
    // slot.
    ExpectError("no slot");
    EXPECT_FALSE(WeaponData::UnEquip(5, true));
    WeaponData::Equip("Weapon_77");
    EXPECT_FALSE(WeaponData::IsWaitUpdate);

    WeaponData::Equip("Weapon_5");
    EXPECT_TRUE(WeaponData::UnEquip(0, true));
    // Slot 0 is empty now. Empty slots are left out of the upload, which lists plain ids in slot
    // order.
    EXPECT_EQ(Uploaded("WeaponData"), R"({"lastSlot":1,"lastBuy":99,"lastBuySlot":0,"currentWeapons":[14,1,5]})");

    Tracked bar;
    int selected = -1;
    InventorySlot::onSelect.Subscribe(&bar, [&](int slot) { selected = slot; });
    // Weapon_1 itself sits at index 2, and the slot that gets selected is 1, where Weapon_14 is.
    loadout.CheckAutoChangeWeapon("Weapon_1");
    EXPECT_EQ(selected, 1);

    // The order in the list does not decide the slots. Gun 5 comes first here but lands in the
    // last slot, and 23 in the first, as the catalogue says. The scene load is what brings the
    // download into the live loadout.
    Download("WeaponData", R"({"lastBuy":5,"currentWeapons":[5,23]})");
    LoadEmptyScene("Anywhere");
    EXPECT_THAT(loadout.currentWeapons, ElementsAre("Weapon_23", "None", "None", "None", "Weapon_5"));
    // Id 0 is a real weapon and must not be taken for an empty slot on the way in or out.
    Download("WeaponData", R"({"currentWeapons":[0]})");
    EXPECT_EQ(Json::Parse(Uploaded("WeaponData"))["currentWeapons"], Json::Array({0}));

    // Slots that the stored loadout lacks hold empty texts: not empty slots, but no weapons either.
    Preferences::SetString("WeaponData", R"({"lastSlot":2,"currentWeapons":["Weapon_23","None","Weapon_1"]})");
    LoadEmptyScene("Anywhere");
    EXPECT_THAT(loadout.currentWeapons, ElementsAre("Weapon_23", "None", "Weapon_1", "", ""));
    EXPECT_FALSE(WeaponData::IsSlotEmpty(3));
    EXPECT_THAT(loadout.GetAllActiveWeapons(), ElementsAre("Weapon_23", "Weapon_1"));
    EXPECT_TRUE(loadout.HaveDefaultEquipedGun());

    // In the training scene the loadout starts out empty and Equip changes only the live copy. The
    // stored text is kept to prove that the player's real loadout outlasts the training.
    const std::string stored = Preferences::GetString("WeaponData");
    LoadEmptyScene("Training");
    EXPECT_THAT(loadout.currentWeapons, ElementsAre("None", "None", "None", "None", "None"));
    WeaponData::Equip("Weapon_14");
    EXPECT_EQ(loadout.currentWeapons[1], "Weapon_14");
    EXPECT_EQ(Preferences::GetString("WeaponData"), stored);
}

TEST_F(OwnedItemsTest, ABattleRoyaleKeepsItsThingsToItself)
{
    UserConsumables::Instance().AddItem(1, 3);
    // Called for its effect alone: the loadout is created before its stored form is noted down.
    WeaponData::Instance();
    const std::string loadout = Uploaded("WeaponData");

    // The mode has to be set before the scene is loaded, because the load is when the collections
    // change over to the battle's own empty ones.
    ModeController::SetModeGame(GameMode::BattleRoyale);
    LoadEmptyScene("Island");
    EXPECT_THAT(WeaponData::Instance().GetAllActiveWeapons(), testing::IsEmpty());
    EXPECT_FALSE(UserConsumables::Instance().Has(1));
    WeaponData::Equip("Weapon_5");
    // These nine belong to the battle. They are gone after the reset, and the upload at the end
    // still shows the three from before.
    UserConsumables::Instance().AddItem(1, 9);
    EXPECT_EQ(Uploaded("WeaponData"), loadout);
    UserConsumables::ResetBattleRoyal();
    EXPECT_FALSE(UserConsumables::Instance().Has(1));

    // Leaving takes both steps, first the mode and then a scene load, after which the ordinary
    // guns are back.
    ModeController::Reset();
    LoadEmptyScene("Home");
    EXPECT_THAT(WeaponData::Instance().GetAllActiveWeapons(), ElementsAre("Weapon_23", "Weapon_14", "Weapon_1"));
    EXPECT_EQ(Uploaded("Consumables"), R"([{"Id":1,"Level":0,"Chance":5,"Amount":3}])");
}

// Id 82 is not in the catalogue and is ignored. The power of 35 is the better head, 20, plus the
// body, 15: the other head's 12 is not added, and the arms have no AP.
TEST_F(OwnedItemsTest, ArmourAnswersForPowerAndSets)
{
    UserArmors& armors = UserArmors::Instance();
    for (const int id : {57, 60, 53, 82, 59})
        armors.AddArmor(id, 0, 0, 13);
    EXPECT_EQ(UserArmors::Instance().GetPower(), 35);
    EXPECT_FALSE(armors.HaveAnyFullSet());
    // The legs were the one piece missing from Panda. The set has level 3 and rank 1, so it meets
    // a demand for level 3, even with the flag set, but not for level 4.
    armors.AddArmor(58, 0, 0, 0);
    EXPECT_TRUE(armors.HaveAnyFullSet() && armors.HaveArmorSetOfLevel(3, true));
    EXPECT_FALSE(armors.HaveArmorSetOfLevel(4, false));

    armors.GetArmorByName("Head_Bear")->SaveToPrefs();
    EXPECT_EQ(UserArmors::Instance().ArmorsArray().front(), "Head_Bear");
    EXPECT_EQ(armors.GetArmorByName("Head_Bear")->equipBattleCnt, 0);
    // The argument is one above the stored level: five pieces at 0 answer to 1. Step 3 of three is
    // stored as 8 and therefore answers to 9.
    EXPECT_EQ(armors.CountUserArmorOfLevelUpgrade(1), 5);
    EXPECT_EQ(armors.CountUserArmorOfLevelUpgrade(9), 0);
    armors.SetArmor(57, 3, 0);
    EXPECT_EQ(armors.CountUserArmorOfLevelUpgrade(9), 1) << "the last of three steps is 8 when stored";
}

// The flag in the second argument admits rank 1 alone. Without it a rank counts if it lies
// strictly between -1000 and 1000, so 999 passes while 1000 and -1000 do not.
TEST_F(OwnedItemsTest, AFullSetOfLevelCountsOnlyRanksInRange)
{
    for (const auto& [rank, ofAnyRank, legendary] : {std::tuple{1, true, true}, {2, true, false}, {999, true, false},
             {1000, false, false}, {-1000, false, false}, {0, true, false}}) {
        GameData::Initialize(FormatText(R"(<GameData><Armor SetName="Panda" Level="3" Rank="{0}">
              <Head_Panda/><Body_Panda/><Arms_Panda/><Legs_Panda/></Armor><ArmorSets><Panda/></ArmorSets></GameData>)",
            rank));
        // Empties the collection, which outlives the pass, so that the four pieces are added
        // afresh under the catalogue with the new rank.
        UserArmors::Instance().SetFromJson(Json::Array());
        for (const int id : {57, 58, 59, 60})
            UserArmors::Instance().AddArmor(id, 0, 0, 0);
        EXPECT_EQ(UserArmors::Instance().HaveArmorSetOfLevel(3, false), ofAnyRank) << rank;
        EXPECT_EQ(UserArmors::Instance().HaveArmorSetOfLevel(3, true), legendary) << rank;
        EXPECT_FALSE(UserArmors::Instance().HaveArmorSetOfLevel(4, false)) << rank;
    }
}

// Id 3 is sent twice and the first entry wins, so adding 2 to its 4 gives 6 and the 50 is ignored.
// In the second item a missing chance becomes 0, and level 8 comes back as 0, while the 4 of the
// first is kept.
TEST_F(OwnedItemsTest, ConsumablesAreCountedAndEquippedOneOfAType)
{
    Download("Consumables",
        R"([{"Id":3,"Level":4,"Chance":7,"Amount":4},{"Id":3,"Amount":50},{"Id":2,"Level":8,"Amount":1}])");
    UserConsumables& owned = UserConsumables::Instance();
    Tracked listener;
    std::vector<int> added;
    owned.onAddItem.Subscribe(&listener, [&](int id) { added.push_back(id); });
    owned.AddItem(3, 2);
    EXPECT_THAT(added, ElementsAre(3));
    EXPECT_EQ(Uploaded("Consumables"),
        R"([{"Id":3,"Level":4,"Chance":7,"Amount":6},{"Id":2,"Level":0,"Chance":0,"Amount":1}])");
    // Spending 7 of 6 succeeds and uses up the rest; the next attempt finds nothing and fails. No
    // other grenade is owned, and item 2 is Health, so the type has nothing left to offer.
    EXPECT_TRUE(owned.SpendItem(3, 7));
    EXPECT_FALSE(owned.SpendItem(3, 1));
    EXPECT_FALSE(owned.GetNotEmpty(CONSUMABLE_TYPE::Grenades));

    UserConsumableData::ConsumableInTrainingFinish();
    EXPECT_EQ(owned.GetAmount(1), 2);
    EXPECT_TRUE(Postpone::PostponeController::HoldsField("ConsumableData"));
    // Items 1 and 3 are both grenades, and just one item of a type can be equipped. Afterwards the
    // stored list has 3 beside the Health item 2, and no 1.
    UserConsumableData::Instance().Equip(3);
    EXPECT_EQ(owned.GetByType(CONSUMABLE_TYPE::Grenades), owned.Get(3));
    EXPECT_EQ(Preferences::GetString("ConsumableData"), R"({"used":[ 2, 3 ]})");

    // Item 9 is not owned, so the call reports an error and must leave the key unwritten.
    ExpectError("Unable to set active consumable id:9. User have not this item.");
    owned.SetActiveConsumable(9);
    EXPECT_FALSE(Preferences::HasKey("ActiveConsumable"));
    owned.SetActiveConsumable(2);
    EXPECT_EQ(Preferences::GetInt("ActiveConsumable"), 2);

    LoadEmptyScene("Training");
    int updates = 0;
    UserConsumableData::Instance().onEquipItemUpdated.Subscribe(&listener, [&] { ++updates; });
    // In training the item comes off the live list and listeners are told once, but the stored
    // list still has it.
    UserConsumableData::Instance().UnEquip(2);
    EXPECT_FALSE(UserConsumableData::Instance().IsEquipped(2));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Preferences::GetString("ConsumableData"), R"({"used":[ 2, 3 ]})");
}

TEST_F(OwnedItemsTest, LooksKeepTheirStoredForms)
{
    // A leftover in slot 3. The download has two skins, so this one must be removed, not merely
    // left alone.
    Preferences::SetString("CustomSkin3", "stale");
    // Slots are numbered anew by position: the skin sent for slot 7 is stored in slot 1.
    Download("CustomSkins", R"([{"Slot":7,"Data":"a"},{"Slot":2,"Data":"b"}])");
    EXPECT_EQ(Uploaded("CustomSkins"), R"([{"Slot":1,"Data":"a"},{"Slot":2,"Data":"b"}])");
    EXPECT_EQ(Preferences::GetString("CustomSkin2"), "b");
    EXPECT_FALSE(Preferences::HasKey("CustomSkin3"));
    Download("Skin", "3");
    EXPECT_EQ(Preferences::GetString("Skin"), "skin3");
    // A custom skin and an ordinary one exclude each other, so equipping the ordinary one below
    // takes this one off. Both have number 12 here, which shows that the two kinds are told apart
    // by more than the number.
    UserSkinsCustom::SetCustomSkinApply("CustomSkin12");
    EXPECT_EQ(UserSkinsCustom::GetCustomSkinApplyNumber(), 12);
    UserSkins::Equip("skin12");
    EXPECT_FALSE(UserSkinsCustom::IsEquiped("CustomSkin12"));
    EXPECT_EQ(Uploaded("Skin"), "12");
    // A name without a readable number is uploaded as skin 1.
    Preferences::SetString("Skin", "skinny");
    EXPECT_EQ(Uploaded("Skin"), "1");
    // There are 34 skins, so 35 is dropped, and the rest go up sorted.
    Download("Skins", "[4,35,1]");
    EXPECT_EQ(Uploaded("Skins"), "[1,4]");

    // The double space and the unknown word vanish on the next write, and emotion 5 is not added
    // twice. Each call below uses a new temporary object, so the list must survive in the
    // preferences. The trailing space belongs to the stored form.
    Preferences::SetString("myEmotions", "Emotion1  junk Emotion5");
    UserEmotions().AddEmotion(5);
    UserEmotions().AddEmotion(7);
    EXPECT_EQ(Preferences::GetString("myEmotions"), "Emotion1 Emotion5 Emotion7 ");
    UserEmotions emotions;
    // Unlike the skins, emotions keep the order in which they arrive.
    emotions.SetFromJsonText(R"({"Emotions":[4,2]})");
    EXPECT_EQ(emotions.GetJson().ToString(), R"({"Emotions":[ 4, 2 ]})");

    // With neither key stored, no look counts as equipped, although the current skin's name falls
    // back to skin1.
    Preferences::DeleteKey("Skin");
    Preferences::DeleteKey("CustomSkinApply");
    EXPECT_FALSE(UserSkins::IsEquiped("skin1") || UserSkinsCustom::IsEquiped("CustomSkin2"));
    EXPECT_EQ(UserSkins::CurrentSkinName(), "skin1");
    EXPECT_EQ(UserSkinsCustom::GetCustomSkinApplyNumber(), 0);
}

// At level 3, mode 5 offers A but not B, which needs level 5. Mode -3 offers both, so the level
// does not count there. Mode 0 is in no Modes list and still gives A. An unknown map has the
// height -10.
TEST_F(OwnedItemsTest, MapsAreOfferedByModeAndLevel)
{
    Preferences::SetInt("Level", 3);
    EXPECT_THAT(Maps::GetMapsAvailable(5), ElementsAre("A"));
    EXPECT_THAT(Maps::GetMapsAvailable(-3), ElementsAre("A", "B"));
    EXPECT_THAT(Maps::GetMapsAvailable(0), ElementsAre("A"));
    EXPECT_EQ(Maps::GetHeight("A"), -4);
    for (const char* unknown : {"Nowhere", "", " "})
        EXPECT_EQ(Maps::GetHeight(unknown), -10) << '"' << unknown << '"';
    EXPECT_EQ(UserMaps::GetMapRawData(1), "");

    const auto own = std::make_shared<Tessarin::Gorvash::Legacy::BuildedMapData>();
    // Hands the player's own map over, and it is offered as Builder after the catalogue's maps.
    // Mode 6 wants a CapturePoint on it, so Builder appears there once the spec has one.
    UserMaps::GetUserMaps("{}", own);
    EXPECT_THAT(Maps::GetMapsAvailable(4), ElementsAre("A", "Builder"));
    EXPECT_THAT(Maps::GetMapsAvailable(6), testing::IsEmpty());
    own->spec.emplace_back().SetName("CapturePoint");
    EXPECT_THAT(Maps::GetMapsAvailable(6), ElementsAre("Builder"));

    const Pixel red[] = {{255, 0, 0}};
    const Texture preview(1, 1, red);
    UserMaps::UpdateMapData(1, own, preview);
    // Compares shared pointers: the cache has to hold this very map, while the raw data is its
    // text form.
    EXPECT_EQ(UserMaps::GetMapData(1), own);
    EXPECT_EQ(UserMaps::GetMapRawData(1), own->ToString());
    EXPECT_EQ(UserMaps::GetMapPreview(1)->Width(), 1);
    EXPECT_EQ(UserMaps::GetMapPreview(1)->GetPixels().front(), red[0]);

    UserMaps::Forget();
    // The first update stored a preview. Unless it is removed, the check for the key below could
    // not show that the second update writes none.
    Preferences::DeleteKey("BuildedMapPreview_1");
    ExpectError("No user in go DAL"); // the load that it starts, offline
    // After Forget there is nothing loaded to update, so the map is not kept, and the preview
    // asked for next is a black substitute.
    UserMaps::UpdateMapData(1, own, preview);
    EXPECT_EQ(UserMaps::GetMapData(1), nullptr);
    EXPECT_FALSE(Preferences::HasKey("BuildedMapPreview_1"));
    EXPECT_EQ(UserMaps::GetMapPreview(1)->GetPixels().front(), (Pixel{0, 0, 0}));
}

TEST_F(OwnedItemsTest, TheStartFollowsTheAccountAndTheServerNumbers)
{
    // The comma runs the initialisation first and then returns the mode it has set.
    const auto mode = [] { return UserData::InitStartMode(), UserData::CurrentStartMode; };
    EXPECT_EQ(mode(), StartMode::Normal);
    // From here on conditions pile up and none is withdrawn, so the results show the precedence: a
    // new user comes before training, and training before a missing level.
    Preferences::DeleteKey("Level");
    EXPECT_EQ(mode(), StartMode::FromClearPrefs);
    User::SetFieldInt("TrainingState", 1);
    EXPECT_EQ(mode(), StartMode::Training);
    UserData::IsNewUser = true;
    EXPECT_EQ(mode(), StartMode::First);

    SetConfig("ipv6AdressServer", "legacy");
    SetConfig("AdressServerDAL4", "fourth");
    // Session server 2 has no address configured here, and one missing address is enough for a
    // false result. Number 200 takes the session address from the application settings instead, so
    // the second attempt succeeds.
    ServerConfigHelper::SetWebAdresses(4, 0, 2);
    EXPECT_FALSE(ServerConfigHelper::InitServerAdress());
    ServerConfigHelper::SetWebAdresses(4, 0, 200);
    EXPECT_TRUE(ServerConfigHelper::InitServerAdress());
    EXPECT_EQ(Transport::Settings::WebHost() + " " + Transport::Settings::Go::WebHost(), "fourth legacy");
}

TEST_F(OwnedItemsTest, EachServerNumberReadsItsAddress)
{
    namespace Settings = Transport::Settings;
    // Each key has its own name as its value, so the resulting address tells which key was read.
    for (const char* key : {"ipv6AdressServer", "ipv6AdressServer2", "ipv6AdressServer3", "AdressServerDAL",
             "AdressServerDAL2", "AdressServerDAL3", "AdressServerDAL4", "AdressServerSession", "AdressServerSession2"})
        SetConfig(key, key);
    const struct {
        int main, legacy, session;
        const char* addresses; ///< Main, legacy, the legacy one's IPv6 form and session.
    } cases[] = {
        {1, 1, 1, "AdressServerDAL ipv6AdressServer ipv6AdressServer AdressServerSession"},
        {2, 2, 2, "AdressServerDAL2 ipv6AdressServer2 ipv6AdressServer2 AdressServerSession2"},
        {3, 3, 3, "AdressServerDAL3 ipv6AdressServer3 ipv6AdressServer3 AdressServerSession"},
        {4, 4, 4, "AdressServerDAL4 ipv6AdressServer unchanged AdressServerSession"},
        {0, 0, 0, "AdressServerDAL ipv6AdressServer unchanged AdressServerSession"},
        {5, 201, 3, "AdressServerDAL ipv6AdressServer unchanged AdressServerSession"},
    };
    for (const auto& test : cases) {
        // The marker is set again for every case. Without it, a case that does not write the IPv6
        // host would show the value of the one before.
        Settings::Go::SetWebHostGoIPv6("unchanged");
        ServerConfigHelper::SetWebAdresses(test.main, test.legacy, test.session);
        EXPECT_TRUE(ServerConfigHelper::InitServerAdress());
        EXPECT_EQ(Settings::WebHost() + " " + Settings::Go::WebHost() + " " + Settings::Go::WebHostGoIPv6() + " "
                + Settings::SessionServerHost(),
            test.addresses)
            << test.main << " " << test.legacy << " " << test.session;
    }
    Settings::Go::SetWebHostGoIPv6("unchanged");
    // Number 200 selects the development servers, whose addresses come from the application
    // settings and not from the configuration filled above.
    ServerConfigHelper::SetWebAdresses(200, 200, 200);
    EXPECT_TRUE(ServerConfigHelper::InitServerAdress());
    EXPECT_EQ(Settings::WebHost() + " " + Settings::Go::WebHost() + " " + Settings::Go::WebHostGoIPv6() + " "
            + Settings::SessionServerHost(),
        AppSettings::Get("developMainServer") + " " + AppSettings::Get("developLegacyServer") + " unchanged "
            + AppSettings::Get("developSessionServer"));
}

} // namespace
