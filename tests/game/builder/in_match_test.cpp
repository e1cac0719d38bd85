/*
 * Checks building during a match: reading a block's data, filling the build slots by game mode,
 * boosting hit points by tier and removing a built object when hits use up its life. The fixture
 * switches to offline mode before each test body. In the removal test the instantiater holds the
 * object under an id, and the damage component ends that registration.
 */
#include "game/builder/in_match/build_in_game_controller.h"
#include "game/builder/in_match/build_in_game_damage.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/core/mode_controller.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

namespace {

using MapCraft::BlocksParamsData;

class InMatch : public GameTest {
protected:
    InMatch() { RoomClient::SetOfflineMode(true); }

    // Both references are ".", as the test using this registers its own object and needs no
    // separate places or prefab.
    Ref<SceneObjectInstantiater> Objects()
    {
        return BuildFromXml(R"(<Object name="Objects"><NetworkView id="40"/>
            <SceneObjectInstantiater BonusPlaces="." sectorPrefab="."/></Object>)")
            ->Get<SceneObjectInstantiater>();
    }
};

TEST_F(InMatch, ModulesAreReadFromTheGameData)
{
    const MapCraft::BlocksParamsItem* wall = BlocksParamsData::GetItem(911);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->key, "BuildElement_911");
    EXPECT_EQ(wall->slot, 0);
    EXPECT_EQ(wall->set, MapCraft::BuildElementSet::STONE);
    EXPECT_EQ(wall->hp, 1500);
    EXPECT_TRUE(wall->IsInfiniteCount());
    EXPECT_EQ(wall->price.Value, 240);
    EXPECT_EQ(wall->price.Currency, &Currency::Modules);
    EXPECT_FALSE(BlocksParamsData::GetItem(-4));
}

TEST_F(InMatch, SlotsTakeWoodInBattleRoyaleAndTheChoiceElsewhere)
{
    Preferences::SetInt("SelectedElement_2", 923);
    ModeController::SetModeGame(GameMode::TeamBattle);
    EXPECT_EQ(BuildInGameController::GetInGameElement(2), 923);
    EXPECT_EQ(BuildInGameController::GetInGameElement(4), 0);
    // The stored 923 is still there, but this mode passes over it: slot 2 gives 903 and slot 3
    // gives 904.
    ModeController::SetModeGame(GameMode::BattleRoyale);
    const auto slots = BuildInGameController::GetElements();
    EXPECT_EQ(slots[2].id, 903);
    EXPECT_EQ(slots[3].id, 904);
    EXPECT_EQ(slots[3].needResources.at(BuildInGameController::WOOD), 5);
}

TEST_F(InMatch, TheHitPointBoostTakesTheTiersEntryOrTheLast)
{
    struct Case {
        const char* factors;
        int tier;
        float factor;
    };
    // The tier counts from zero: in "1,1.5,2" tier 1 gives 1.5, while tier 9 is past the end and
    // takes the last entry, 2. An empty list, an unreadable entry or a negative one gives the
    // neutral 1.
    const Case cases[] = {{"1,1.5,2", 1, 1.5f}, {"1,1.5,2", 2, 2}, {"1,1.5,2", 9, 2}, {"", 1, 1}, {"1,x", 1, 1},
        {"1,-3", 1, 1}, {"3", 1, 3}};
    for (const Case& test : cases)
        EXPECT_FLOAT_EQ(BuildInGameDamage::HpBoost(test.factors, test.tier), test.factor) << test.factors << test.tier;
}

TEST_F(InMatch, ABuiltObjectGoesAtTheHitThatEndsItsLifeAndOnlyOnce)
{
    const auto objects = Objects();
    const auto built = BuildFromXml(R"(<Object name="BuildInGameElement_901">
        <Object name="BuildElement_901"><BuildInGameDamage hitScaleTransform=".."/></Object></Object>)");
    objects->RegisterObj(7, built);
    Step();
    const auto damage = built->GetInChildren<BuildInGameDamage>();
    EXPECT_EQ(damage->SceneObjectId(), 7);
    EXPECT_FLOAT_EQ(damage->MaxLife(), 300);
    // Two hits leave 100 of 300, so the object stays registered and its root, reached through
    // "..", has grown 0.1 seconds later.
    damage->TakeDamage(100, nullptr, {}, "Weapon_1");
    damage->TakeDamage(100, nullptr, {}, "Weapon_1");
    RunFor(0.1f);
    EXPECT_GT(built->LocalScale().x, 1.01f);
    EXPECT_TRUE(objects->IsRegistered(7));
    damage->TakeDamage(100, nullptr, {}, "Weapon_1");
    EXPECT_FALSE(objects->IsRegistered(7));
    // Another object now holds id 7. A further hit on the dead one must not remove it, so the
    // removal has to run once per component.
    objects->RegisterObj(7, SceneObject::Create("Another"));
    damage->TakeDamage(100, nullptr, {}, "Weapon_1");
    EXPECT_TRUE(objects->IsRegistered(7));
}

TEST_F(InMatch, AnObjectWithoutHitPointsHasTheBattleRoyaleDefault)
{
    const auto damage = SceneObject::Create("Crate")->Add<BuildInGameDamage>();
    Step();
    EXPECT_FLOAT_EQ(damage->life, BuildInGameDamage::HP_IN_BATTLE_ROYALE);
}

} // namespace
