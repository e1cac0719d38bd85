/*
 * Covers what a player meets on the royale map: resources and the popup that lists them, loot
 * places and draws, pickups, breakable containers, dropped equipment, the loot glow and the storm
 * line. Most tests build a small scene from XML, step a frame so that its components start, call
 * one of them and read the shared store, the popup's entries or the created objects. The resource
 * store, the loot caches and the storm state outlast a single test, so the fixture puts them back.
 */
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/loot/battle_royale_boxes.h"
#include "game/battle_royale/loot/loot_places.h"
#include "game/battle_royale/loot/pickup_holder.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/battle_royale/resources/gained_resources.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/player_data/items/weapon_data.h"
#include "platform/base/resources.h"
#include "platform/physics/physics.h"
#include "platform/realtime/room_client.h"
#include "platform/render/content/picture.h"
#include "platform/render/material.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "support/game_test.h"

namespace {

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::BattleRoyaleObject;
using BattleRoyale::BattleRoyalePanel;
using BattleRoyale::BonusObject;
using BattleRoyale::BR_ResourceAwake;
using BattleRoyale::GainedResources;
using BattleRoyale::PickupHolder;
using BattleRoyale::ShowBox;
using BattleRoyale::StormController;
using BattleRoyale::StormState;
using Kind = BattleRoyaleResources::ResType;
using State = GainedResources::State;

class Field : public GameTest {
protected:
    // The store and the caches are reset before and after each test: before, against what another
    // fixture left behind, and after, so that nothing reaches the next one.
    Field()
    {
        Resources().InitResources();
        BattleRoyaleObject::ResetCaches();
    }
    ~Field() override
    {
        Resources().InitResources();
        BattleRoyaleObject::ResetCaches();
        // Only the storm tests change this static state, but it is put back after each test, even
        // one that stopped at a failed assertion.
        StormController::stormState = StormState::WAITPLAYERS;
    }

    static BattleRoyaleResources& Resources() { return BattleRoyaleController::Resource(); }

    /// The HUD's popup of gained resources, alone.
    GainedResources& Popup()
    {
        // The Entry object and the Info line start inactive and are shown by the popup when it
        // needs them. The step afterwards lets the component register itself, because the instance
        // is dereferenced right away.
        BuildFromXml(R"(<Use template="Skin/Root"><Object name="Gained">
            <Widget size="300 150"/>
            <BattleRoyale.GainedResources infoLabel="Info" mainWidget="." resBlock="Entry" grid="Grid"/>
            <Object name="Grid"><Grid cell="96 64" columns="3"/></Object>
            <Object name="Info" active="false"><Label/></Object>
            <Object name="Entry" active="false"><TextureWidget size="44"/><Object name="Amount"><Label/></Object></Object>
          </Object></Use>)");
        Step();
        return *GainedResources::instance;
    }

    static std::vector<std::string> Entries()
    {
        std::vector<std::string> texts;
        // Each entry keeps its amount as the first child, as in the layout above. The texts come
        // in the order of the entries, so a comparison also checks that order.
        for (const Ref<SceneObject>& entry : GainedResources::instance->Entries()->Children())
            texts.push_back(entry->Child(0)->Get<Label>()->Text());
        return texts;
    }
};

TEST_F(Field, PickupsAndContainersAddTheirResourcesAndTheSpendingPathsCheckFirst)
{
    // The popup has to exist first, because the entries are read through its static instance.
    Popup();
    BattleRoyaleResources::Counts pickup{};
    pickup[static_cast<int>(Kind::STEEL)] = 3;
    pickup[static_cast<int>(Kind::PLASTIC)] = 2;
    Resources().AddResPickup(pickup);
    Step();
    EXPECT_EQ(Resources().GetResByResType(Kind::STEEL), 3);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"+3", "+2"}));

    // The container's 20 wood replaces the earlier +3 and +2 in the list, while the store keeps
    // the steel and plastic for the checks further down.
    Resources().AddResByBox("WoodBox_R");
    Step();
    EXPECT_EQ(Resources().GetResByResType(Kind::WOOD), 20);
    EXPECT_EQ(Entries(), std::vector<std::string>{"+20"}) << "a container that gives only wood lists only wood";
    EXPECT_EQ(GainedResources::instance->Entries()->Child(0)->Get<TextureWidget>()->GetTexture(),
        FindPicture("BuildElements/BattleRoyale/res_6"));
    // The wood stays at 20 and the list is emptied, yet the popup remains in its common state.
    Resources().AddResByBox("NoSuchBox");
    Step();
    EXPECT_EQ(Resources().GetResByResType(Kind::WOOD), 20);
    EXPECT_TRUE(Entries().empty()) << "an unknown container lists nothing";
    EXPECT_EQ(GainedResources::instance->CurrentState(), State::COMMON);

    EXPECT_TRUE(Resources().EnoughRes({})) << "nothing to pay";
    // Exactly the amount held is enough: 20 of 20 passes and 21 does not. Spending 15 then leaves
    // 5.
    EXPECT_TRUE(Resources().EnoughRes({{static_cast<int>(Kind::WOOD), 20}}));
    EXPECT_FALSE(Resources().EnoughRes({{static_cast<int>(Kind::WOOD), 21}}));
    EXPECT_FALSE(Resources().EnoughRes({{42, 1}})) << "an unknown kind is never covered";
    Resources().SpendingRes({{static_cast<int>(Kind::WOOD), 15}});
    EXPECT_EQ(Resources().GetResByResType(Kind::WOOD), 5);

    // "res1" is steel and "res4" plastic: the pairing that making an item checks.
    GameData::Define(
        R"(<GameData><BR_Guns><Test_Gun ItemID="999" Slot="1" Rank="1" res1="2" res4="1"/></BR_Guns></GameData>)");
    // Steel goes from 3 to 1 and plastic from 2 to 1, so each attribute is taken from its own kind
    // and the wood is not touched.
    Resources().ConsumeResByItem("Test_Gun");
    EXPECT_EQ(Resources().GetResByResType(Kind::STEEL), 1);
    EXPECT_EQ(Resources().GetResByResType(Kind::PLASTIC), 1);

    Resources().InitResources();
    // The store accepts a negative amount and does not stop at 0. From -2, adding 3 gives 1, the
    // first count that means something is held.
    Resources().AddResByResType(Kind::GLASS, -2);
    EXPECT_FALSE(Resources().HaveResources()) << "all counts at or below 0";
    Resources().AddResByResType(Kind::GLASS, 3);
    EXPECT_TRUE(Resources().HaveResources());
    EXPECT_EQ(Resources().GetInfoResources()[static_cast<int>(Kind::GLASS)], 1);
}

TEST_F(Field, ThePopupFadesGainsAndKeepsTheWarningAboveTheBuildCost)
{
    GainedResources& popup = Popup();
    // A gain of nothing still opens the popup in its common state, so the fade has to end it even
    // with no entry to show.
    popup.GainResources({{0, 0}, {1, 0}});
    Step();
    EXPECT_EQ(popup.CurrentState(), State::COMMON);
    EXPECT_TRUE(Entries().empty()) << "zero amounts are not listed";
    RunFor(5);
    EXPECT_EQ(popup.CurrentState(), State::NONE) << "the fade ends in about four seconds";

    const BattleRoyaleResources::CostTable cost{{static_cast<int>(Kind::WOOD), 10}};
    Resources().AddResByResType(Kind::WOOD, 3);
    // Passing true marks the cost as not covered. The entry then shows the price in red with the
    // amount held behind it: 10 needed, 3 held.
    popup.CostBuilding(cost, true);
    EXPECT_EQ(popup.CurrentState(), State::RED);
    EXPECT_EQ(Entries(), std::vector<std::string>{"[ff0000]10 (3)"});
    const Ref<SceneObject> info = SceneObject::Find("Gained")->FindDescendant("Info");
    EXPECT_TRUE(info->IsActiveSelf());
    EXPECT_EQ(info->Get<Label>()->Text(), "[ff0000]" + Texts::Get("1052"));
    // Keeps the entry itself, so the next check compares objects and not texts. A rebuilt entry
    // could read the same and would go unnoticed.
    const Ref<SceneObject> shown = popup.Entries()->Child(0);
    popup.CostBuilding(cost, true);
    EXPECT_EQ(popup.Entries()->Child(0), shown) << "the same cost and count rebuild nothing";
    Resources().AddResByResType(Kind::WOOD, 1);
    popup.CostBuilding(cost, true);
    // No frame has passed since the rebuild, so only the last entry is compared and not the whole
    // list.
    EXPECT_EQ(Entries().back(), "[ff0000]10 (4)") << "a new count rebuilds the entry";

    // Three things compete for the popup: an uncovered cost comes first, then this warning, then a
    // covered cost. The checks from here on go through that order.
    popup.ShowMessageHigh();
    EXPECT_EQ(popup.CurrentState(), State::RED) << "a red cost keeps the warning away";
    // A cost lasts only while CostBuilding keeps being called. Two frames without a call drop it
    // and hide the info line.
    Step(2);
    EXPECT_EQ(popup.CurrentState(), State::NONE) << "not building: the cost goes";
    EXPECT_FALSE(info->IsActiveSelf());
    popup.ShowMessageHigh();
    EXPECT_EQ(popup.CurrentState(), State::MESSAGE);
    EXPECT_EQ(info->Get<Label>()->Text(), "[ff0000]" + Texts::Get("1053"));
    popup.CostBuilding(cost, false);
    EXPECT_EQ(popup.CurrentState(), State::MESSAGE) << "the warning wins over the cost";
    popup.HideMessageHigh();
    EXPECT_EQ(popup.CurrentState(), State::NONE);
}

TEST_F(Field, DrawsFollowTheWeightsAndTheConsumableShares)
{
    const std::array<int, 5> weights{10, 20, 30, 25, 15};
    struct Case {
        int roll, level;
    };
    // The weights are added up to the limits 10, 30, 60, 85 and 100, and a roll belongs to the
    // first limit above it. So 9 gives level 1, 10 already gives level 2, 59 is the last roll of
    // level 3, and 99 falls to level 5.
    for (const Case& draw : {Case{0, 1}, {9, 1}, {10, 2}, {35, 3}, {59, 3}, {60, 4}, {99, 5}})
        EXPECT_EQ(BattleRoyaleObject::LevelForRoll(weights, draw.roll), draw.level) << draw.roll;
    // These weights reach only 50, so a roll of 70 lies past the last limit and gives level 0,
    // which stands for no level.
    EXPECT_EQ(BattleRoyaleObject::LevelForRoll({10, 10, 10, 10, 10}, 70), 0) << "weights below 100";

    struct Consumable {
        float first, second;
        int id;
    };
    // Below 0.5 the first number gives 55, and from there to below 0.7 it gives 56, whatever the
    // second number is. Only from 0.7 on does the second decide, with 57 below 0.3 and 58 from
    // there. The shares come to 50, 20, 9 and 21 percent.
    for (const Consumable& draw : {Consumable{0.f, 0.f, 55}, {0.49f, 0.9f, 55}, {0.5f, 0.f, 56}, {0.69f, 0.f, 56},
             {0.7f, 0.29f, 57}, {0.7f, 0.3f, 58}, {0.99f, 0.99f, 58}})
        EXPECT_EQ(BonusObject::ConsumableFor(draw.first, draw.second), draw.id) << draw.first << " " << draw.second;
}

TEST_F(Field, PathsOfLootIdsByKind)
{
    struct Case {
        int id, type;
        std::string path;
    };
    // The type picks the table in which the id is looked up: 61 is a container under -1 and
    // nothing under 7. An unknown id or type gives an empty path.
    for (const Case& entry : {Case{901, -2, "BuildInGameElements/BuildInGameElement_901"},
             {61, -1, "BattleRoyalRes/Objects/WoodBox_R"}, {82, 1, "BR_Weapon_82"}, {55, 2, "Consumbles/box_weapon"},
             {59, 3, "Consumbles/ResourcePack"}, {12345, 1, ""}, {61, 7, ""}})
        EXPECT_EQ(BattleRoyaleObject::GetPathByID(entry.id, entry.type), entry.path) << entry.id << " " << entry.type;
    EXPECT_EQ(
        (BattleRoyaleObject::GDEObject{"WoodBox_R", {9, 3}, 61}.ToString()), "<name:WoodBox_R ID: 61 groups: 9 3>");
    // Each group is written with a space before it, so an empty list leaves nothing between the
    // colon and the bracket.
    EXPECT_EQ((BattleRoyaleObject::GDEObject{"Empty", {}, 0}.ToString()), "<name:Empty ID: 0 groups:>");

    struct Name {
        std::string written;
        PickupHolder::GroupBonus type;
        std::string name;
    };
    using Group = PickupHolder::GroupBonus;
    // For armour the body part at the end moves to the front in its catalogue form, so
    // Scout_hand_l becomes Arms_Scout. Consumables lose their folder. A name without a known part
    // comes back as written, even when its type says armour.
    for (const Name& entry :
        {Name{"Scout_hand_l", Group::ARMOR, "Arms_Scout"}, {"Scout_head", Group::ARMOR, "Head_Scout"},
            {"Titan_leg_l", Group::ARMOR, "Legs_Titan"}, {"Consumbles/HealthPack", Group::CONSUMBLES, "HealthPack"},
            {"BR_Weapon_90", Group::GUNS, "BR_Weapon_90"}, {"BR_Weapon_2", Group::ARMOR, "BR_Weapon_2"}})
        EXPECT_EQ(PickupHolder::HolderName(entry.written, entry.type), entry.name) << entry.written;

    // The arguments are the gun held, its rank and the rank offered. With no gun in the slot the
    // ranks do not matter, so even 1 against 5 is taken.
    EXPECT_TRUE(PickupHolder::GunAllowed("None", 5, 1)) << "an empty slot takes any gun";
    EXPECT_TRUE(PickupHolder::GunAllowed("BR_Weapon_90", 2, 2)) << "an equal rank replaces";
    EXPECT_FALSE(PickupHolder::GunAllowed("BR_Weapon_90", 2, 1)) << "a lower rank is refused";
}

TEST_F(Field, PlacesAreFoundByIndexAndFilledByTheirChances)
{
    // At 100 the roll for creating anything cannot leave a place empty, so the results below
    // depend on the draw of the item alone.
    SetExactConfig("ChanceToBonusCreateInBattleRoyal", "100");
    SetExactConfig("ChanceToResourceCreateInBattleRoyal", "100");
    BuildFromXml(R"(<Object name="Loot"><SetIndexBRObjectsInEditor/><ShowBox/>
        <Object name="equip"><BonusObject/></Object><Object name="Bonus"><BonusObject/></Object>
        <Object name="Crate"><BR_ResourceAwake type="BARREL_BOX"/></Object>
        <Object name="Nothing"><BR_ResourceAwake type="SOFA"/></Object></Object>)");
    Step();
    // Both loot places and both resource places register, including the one of a type without a
    // container, and they are numbered in the order of the scene from 0. That puts Crate at 2.
    ASSERT_EQ(ShowBox::battleRoyaleObjects.size(), 4u);
    EXPECT_EQ(ShowBox::GetGameObjectByIndex(2)->Name(), "Crate");
    EXPECT_FALSE(ShowBox::GetGameObjectByIndex(4));
    EXPECT_FALSE(ShowBox::GetGameObjectByIndex(-1));
    // After the removal Crate stands second in the list but keeps index 2. Looking up 1 must find
    // nothing, which shows that places are matched by their own index and not by position.
    ShowBox::battleRoyaleObjects.erase(ShowBox::battleRoyaleObjects.begin() + 1);
    EXPECT_FALSE(ShowBox::GetGameObjectByIndex(1)) << "between two registered places";

    // The draw is random and is therefore repeated. The place is asked for armour but may change
    // its own type to a gun, so the type is read again after each draw.
    for (int draw = 0; draw < 20; ++draw) {
        const Ref<BonusObject> equip = SceneObject::Find("Loot/equip")->Get<BonusObject>();
        const int id = equip->GetObjectID(static_cast<int>(BattleRoyaleObject::GroupBonus::ARMOR));
        if (equip->typeBonus == BattleRoyaleObject::GroupBonus::GUNS && id != 0)
            EXPECT_NE(BattleRoyaleObject::GetPathByID(id, 1), "BR_Weapon_82") << "the start gun is never loot";
        EXPECT_TRUE(equip->typeBonus == BattleRoyaleObject::GroupBonus::ARMOR
            || equip->typeBonus == BattleRoyaleObject::GroupBonus::GUNS);
    }
    const Ref<SceneObject> crate = SceneObject::Find("Loot/Crate");
    // Two containers belong to group 9, and either is a valid result. Group 10 has none, and the
    // id is then 0.
    const int barrelOrBox = crate->Get<BR_ResourceAwake>()->GetObjectID(9);
    EXPECT_TRUE(barrelOrBox == 61 || barrelOrBox == 62) << barrelOrBox;
    EXPECT_EQ(crate->Get<BR_ResourceAwake>()->GetObjectID(10), 0) << "no container of that group";
    crate->Get<BR_ResourceAwake>()->CreateObject();
    EXPECT_FALSE(crate->IsActiveSelf()) << "a decided place deactivates itself";
}

TEST_F(Field, AGunOfALowerRankIsRefusedAndTheSlotTwoWeaponIsKept)
{
    // The refusal is reported through the global message, so that part of the interface has to be
    // in the scene.
    BuildFromXml(R"(<Use template="Skin/Root"><Use template="UI/GlobalMessage"/></Use>)");
    WeaponData& loadout = WeaponData::Instance();
    // The list is indexed from 0, so the weapon that the messages call slot 2 is at index 1.
    loadout.currentWeapons = {"BR_Weapon_81", "BR_Weapon_82", "None", "None", "None"};
    // The object's name tells the holder which weapon it is, so the helper needs nothing but the
    // name. The reference it returns turns false once the object is gone, which is how the checks
    // see whether a pickup was taken.
    const auto pickup = [this](const std::string& name) {
        const Ref<SceneObject> holder =
            BuildFromXml("<Object name='" + name + "'><BattleRoyale.PickupHolder type='GUNS'/></Object>");
        Step();
        return holder;
    };
    const Ref<SceneObject> lower = pickup("BR_Weapon_80");
    lower->Get<PickupHolder>()->UseItem();
    // Waits a while before looking, so that a removal spread over several frames would also be
    // seen.
    RunFor(0.5f);
    EXPECT_TRUE(lower) << "refused, it stays on the ground";
    EXPECT_EQ(SceneObject::Find("GlobalMessage")->FindDescendant("Text")->Get<Label>()->Text(), Texts::Get("0945"));
    EXPECT_EQ(loadout.currentWeapons[0], "BR_Weapon_81");

    const Ref<SceneObject> same = pickup("BR_Weapon_82");
    same->Get<PickupHolder>()->UseItem();
    Step();
    EXPECT_TRUE(same) << "the slot-2 weapon already in hand is left lying";
}

TEST_F(Field, OnlyTheSlotTwoWeaponBreaksAContainerWhichPaysItsBreaker)
{
    // Breaking the container reports a gain, and the last check reads the popup's entries.
    Popup();
    const Ref<SceneObject> box = Instantiate(LoadTemplate("BattleRoyalRes/Objects/WoodBox_R"));
    Step();
    BattleRoyaleBoxes& container = *box->Get<BattleRoyaleBoxes>();
    EXPECT_FLOAT_EQ(container.life, 150) << "the record's HP";
    container.TakeDamage(40, nullptr, RayHit{}, "BR_Weapon_90");
    EXPECT_FLOAT_EQ(container.life, 150) << "a gun of slot 3 does nothing";
    // A weapon of the right slot takes its full damage: 150 - 40 = 110. The 200 that follows is
    // more than what is left and breaks the container.
    container.TakeDamage(40, nullptr, RayHit{}, "BR_Weapon_85");
    EXPECT_FLOAT_EQ(container.life, 110);
    container.TakeDamage(200, nullptr, RayHit{}, "BR_Weapon_82");
    // Arrives before the next frame, when the broken container may still be there. Without a guard
    // the wood would be paid a second time and come to 40.
    container.TakeDamage(200, nullptr, RayHit{}, "BR_Weapon_82");
    Step();
    EXPECT_EQ(Resources().GetResByResType(Kind::WOOD), 20) << "paid once, for the last hit";
    EXPECT_EQ(Entries(), std::vector<std::string>{"+20"});
}

TEST_F(Field, TheLootHolderOfTheMapBecomesTheParentOfCreatedLoot)
{
    // The instantiater in the scene names no holder of its own, so it can only get one from this
    // template.
    Resources::Define("templates", "BattleRoyalRes/BonusPlaces BR Variant", R"(<Object name="BonusPlaces"/>)");
    BuildFromXml(
        R"(<Object name="SceneObjects"><NetworkView id="42"/><SceneObjectInstantiater/><BlinkInstancer/></Object>)");
    Step();
    const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance();
    ASSERT_TRUE(instantiater && instantiater->BonusPlaces);
    EXPECT_TRUE(instantiater->BonusPlaces->Name().starts_with("BonusPlaces"));
}

TEST_F(Field, AFallenPlayersGunLiesBesideWhereItFellAndItsResourcesWhereItFellOrBesideIt)
{
    BuildFromXml(R"(<Object name="SceneObjects"><NetworkView id="42"/>
        <SceneObjectInstantiater BonusPlaces="Loot" sectorPrefab="Placeholder"/>
        <Object name="Loot"/><Object name="Placeholder" active="false"><SectorObject/></Object></Object>)");
    const Ref<BattleRoyaleScene> scene =
        BuildFromXml(R"(<Object name="Island"><BattleRoyaleScene/></Object>)")->Get<BattleRoyaleScene>();
    Step();
    const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance();
    using Kind = SceneObjectInstantiater::TYPEOBJECT;
    struct Dropped {
        Kind kind;
        Vec3 at;
    };
    // Drops the equipment at a fixed point, collects what was created and clears it again. The
    // clearing keeps the entries of one drop out of the next.
    const auto drop = [&](const std::string& gun, const std::vector<int>& resources) {
        scene->CreateFallEquip({10, 2, 10}, gun, resources);
        std::vector<Dropped> dropped;
        // Created objects are found through ids built from the local player's number and a running
        // count. Going through the first 100 counts returns them in the order they were made, so
        // the gun comes before the resources.
        for (int count = 0; count < 100; ++count) {
            const auto id = SceneObjectInstantiater::GeneratedId(RoomClient::LocalPlayer()->number, count);
            if (const SceneObjectInstantiater::SceneObject* entry = id ? instantiater->Find(*id) : nullptr)
                dropped.push_back({entry->_typeObject, entry->_position});
        }
        instantiater->ResetMode();
        return dropped;
    };
    // Amounts are listed by kind: two of kind 1 and one of kind 3.
    const std::vector<int> held{0, 2, 0, 1, 0, 0, 0, 0, 0};

    std::vector<Dropped> both = drop("BR_Weapon_89", held);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].kind, Kind::GUNS);
    // The gun is moved by 0.7 along x, from 10 to 10.7, so it does not lie inside the resources,
    // which stay at the point itself.
    EXPECT_TRUE(IsNear(both[0].at, {10.7f, 2, 10}));
    EXPECT_EQ(both[1].kind, Kind::RESOURCE_PICKUPS);
    EXPECT_TRUE(IsNear(both[1].at, {10, 2, 10})) << "where it fell";

    std::vector<Dropped> resourcesOnly = drop("", held);
    ASSERT_EQ(resourcesOnly.size(), 1u);
    // Without a gun the resources move the other way, from 10 to 9.3.
    EXPECT_TRUE(IsNear(resourcesOnly[0].at, {9.3f, 2, 10})) << "beside where it fell";
    EXPECT_TRUE(drop("", {}).empty());
}

TEST_F(Field, TheLootGlowPulsesBetweenItsColoursAndIsWhiteAgainWhenTheMapGoes)
{
    const Ref<SceneObject> root = BuildFromXml(R"(<Object name="Loot">
        <ShowBox material="BattleRoyale/LootGlow" startColor="#000000" endColor="#ffffff" period="1" tickRate="30"/></Object>)");
    // Loading the material by name gives the one that the glow writes to, so its colour can be
    // watched from here.
    const std::shared_ptr<Material> glow = Material::Load("BattleRoyale/LootGlow");
    RunFor(0.5f);
    EXPECT_NEAR(glow->color.r, 0.5f, 0.1f) << "half way after half the period";
    // The time is now 1.25 periods. The colour reached white at 1 and has gone a quarter of the
    // way back, which gives 0.75. The tolerance covers a colour that changes in 30 steps a second.
    RunFor(0.75f);
    EXPECT_NEAR(glow->color.r, 0.75f, 0.1f) << "and back down after the top";
    root->Destroy();
    Step();
    // The material is shared and outlives the map, so the last tint would stay on it if it were
    // not set back to white.
    EXPECT_EQ(glow->color, (Color{1, 1, 1, 1}));
}

TEST_F(Field, TheStormLineFormatsItsTime)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, of which only the minutes and seconds are
    // shown.
    EXPECT_EQ(BattleRoyalePanel::TimeText(3725), "02:05") << "hours are dropped";
    EXPECT_EQ(BattleRoyalePanel::TimeText(59), "00:59");
    EXPECT_EQ(BattleRoyalePanel::StateText(StormState::WAITREDUCE, 3725), "The storm closes in 02:05");
    EXPECT_EQ(BattleRoyalePanel::StateText(StormState::WAITFORSHOWSTORM, 65), "The storm comes in 01:05");
    // Waiting for players and a closing storm have no countdown, so the 10 seconds passed in do
    // not appear in either text.
    EXPECT_EQ(BattleRoyalePanel::StateText(StormState::WAITPLAYERS, 10), "Waiting for opponents...");
    EXPECT_EQ(BattleRoyalePanel::StateText(StormState::REDUCE, 10), "The storm is closing in!");

    // The line that stands between two states follows a switch of the language at once.
    const Ref<BattleRoyalePanel> panel =
        BuildFromXml(R"(<Object name="Panel"><BattleRoyale.BattleRoyalePanel _stateLabel="Line"/>
            <Object name="Line"><Label/></Object></Object>)")
            ->Get<BattleRoyalePanel>();
    Step();
    StormController::stormState = StormState::REDUCE;
    panel->UpdateState(0);
    const Ref<Label> line = panel->Object().FindChild("Line")->Get<Label>();
    EXPECT_EQ(line->Text(), "The storm is closing in!");
    // The panel is not updated after the switch, so the label has to change its text by itself.
    // The check that it differs from the English line rules out a text that merely stayed.
    Texts::SetLanguage("Chinese");
    EXPECT_EQ(line->Text(), BattleRoyalePanel::StateText(StormState::REDUCE, 0));
    EXPECT_NE(line->Text(), "The storm is closing in!");
    // The language and the storm state are shared by all tests, so both are put back.
    Texts::SetLanguage("English");
    StormController::stormState = StormState::WAITPLAYERS;
}

} // namespace
