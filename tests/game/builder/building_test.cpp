/*
 * Checks building during a match, from the element in the character's hand to the wall that
 * stands. Each scene test loads a small floor, lets the character appear, picks an element through
 * BuildInGameController and holds the static fire flag while frames run. A finished element lands
 * under the object named Built, is registered with SceneObjectInstantiater and is replaced in hand
 * by a new one. Refusals are checked the same way: fire is held and the number of built objects
 * must not change. The last test plays the receiving side of another player's wall.
 */
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/builder/in_match/build_in_game_controller.h"
#include "game/builder/in_match/build_in_game_damage.h"
#include "game/builder/in_match/build_in_game_element.h"
#include "game/builder/modules/dont_build_here.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/character/player_manager_2.h"
#include "game/combat/hud/inventory.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/story/training.h"
#include "platform/base/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

namespace {

using Element = BuildInGameElement;

/// The local character on a bare floor, where it can build.
class Building : public GameTest {
protected:
    Building()
    {
        Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(TrainingState::CRAFT_IN_BATTLE_DONE));
        // The ground box is 1 high and centred at -0.5, so its top is at height 0, where the
        // elements stand. The placeholder is inactive, and so are the copies made from it until
        // something switches them on.
        Resources::Define("scenes", "BuildFloor", R"(<Scene>
            <Object name="Ground" position="0 -0.5 0"><BoxCollider size="80 1 80"/></Object>
            <Object name="Respawn" position="2 0 3"/><Object name="RespawnWarmUp"><Object position="2 0 3"/></Object>
            <Use template="UI/Hud"/>
            <Use template="Combat/Battle"/>
            <Object name="Network"><NetworkController/></Object>
            <Object name="SceneObjects"><NetworkView id="42"/>
              <SceneObjectInstantiater BonusPlaces="Built" sectorPrefab="Placeholder"/><BuildInGameController/>
              <Object name="Built"/><Object name="Placeholder" active="false"><SectorObject/></Object></Object>
            </Scene>)");
        // The editor's tint material, as the editor ships it.
        Resources::Define("materials", "BuildElements/Materials/SourceLightMaterial",
            R"(<Material shader="diffuse" emission="#30303000"/>)");
    }

    // The mode has to be set before the scene loads. An ASSERT that fails in here returns from
    // Enter only, not from the test that called it.
    void Enter(GameMode mode)
    {
        ModeController::SetModeGame(mode);
        ModeController::IsInBattle = true;
        LoadScene("BuildFloor");
        RunFor(0.7f);
        ASSERT_TRUE(GlobalVariables::myPlayer);
        ASSERT_TRUE(BuildInGameController::instance);
    }

    /// Holds fire until the element in hand has been built.
    Ref<Element> BuildOnce()
    {
        // The element is kept before firing, because the controller puts a new one in hand as soon
        // as this one is built. The fire flag dropping by itself is the sign that the building is
        // done.
        const Ref<Element> held = BuildInGameController::instance->currentElement;
        GlobalVariables::isFire = true;
        EXPECT_TRUE(RunUntil([&] { return !GlobalVariables::isFire; }, 2));
        return held;
    }

    static int BuiltCount() { return SceneObject::Find("Built")->ChildCount(); }
};

TEST_F(Building, ElementsSnapToTheGridAndAQuarterTurn)
{
    struct Snap {
        float value, step, offset, snapped;
    };
    // The grid points are offset + n * step. With step 2 and offset 1 they are -1, 1, 3, so 2.8
    // goes to 3, while with offset 0 it goes to 2. A value halfway, 3 / 2 = 1.5 steps, goes to the
    // even count 2, which is 4.
    const Snap snaps[] = {
        {1.2f, 2, 1, 1}, {0.8f, 2, 1, 1}, {2.8f, 2, 1, 3}, {2.8f, 2, 0, 2}, {3, 2, 0, 4}, {-1, 3, 0, 0}};
    for (const Snap& test : snaps)
        EXPECT_FLOAT_EQ(Element::roundPrecisionWithOffset(test.value, test.step, test.offset), test.snapped)
            << test.value;
    // Halfway yaws also go to the even number of quarter turns: 45 gives 0, and both 135 and 225
    // give 180. The result is not wrapped, so 359 becomes 360 and not 0.
    const std::pair<float, float> yaws[] = {{44, 0}, {45, 0}, {46, 90}, {135, 180}, {225, 180}, {359, 360}};
    for (const auto& [yaw, snapped] : yaws)
        EXPECT_FLOAT_EQ(Element::SnapYaw(yaw), snapped) << yaw;
    EXPECT_EQ(Element::IdOfName("BuildInGameElement_913(Clone)"), 913);
    // The id is read only behind the in-match prefix; a name with another prefix gives 0 and no
    // error.
    EXPECT_EQ(Element::IdOfName("BuildElement_913"), 0);
}

TEST_F(Building, AWallIsBuiltAheadAfterItsDelayAndTheNextOneFollows)
{
    Preferences::SetInt("SelectedElement_0", 901);
    Enter(GameMode::BotDeathMatch);
    BuildInGameController::instance->SelectElement(0, true);
    const Ref<Element> first = BuildInGameController::instance->currentElement;
    ASSERT_TRUE(first);
    // One step of fire is not enough, since the element has to be held in place for its delay
    // first.
    GlobalVariables::isFire = true;
    Step();
    EXPECT_FALSE(first->setuped);
    EXPECT_TRUE(IsNear(first->Object().Position(), {1.5f, 0, 6}));

    EXPECT_TRUE(RunUntil([&] { return first->setuped; }, 1));
    EXPECT_FALSE(GlobalVariables::isFire);
    EXPECT_EQ(BuiltCount(), 1);
    EXPECT_TRUE(SceneObjectInstantiater::Instance()->IsRegistered(-1000));
    EXPECT_FLOAT_EQ(first->Object().FindChild("BuildElement_901")->Get<BuildInGameDamage>()->MaxLife(), 300);
    const Ref<Element> next = BuildInGameController::instance->currentElement;
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    EXPECT_FALSE(next->setuped);

    // The same place is taken now: the next wall stays red and firing builds nothing.
    Step(3);
    GlobalVariables::isFire = true;
    RunFor(0.5f);
    EXPECT_FALSE(next->setuped);
    EXPECT_EQ(BuiltCount(), 1);
}

TEST_F(Building, ALongFirstFrameBuildsNothingBeforeTheProbeHasLooked)
{
    Preferences::SetInt("SelectedElement_0", 901);
    Enter(GameMode::BotDeathMatch);
    // The crate stands where the wall would go. One frame of half a second could use up the whole
    // build delay before the overlap with the crate has been noticed, so building has to wait for
    // the probe's first answer, not for time alone.
    const Ref<SceneObject> crate = SceneObject::Create("Crate");
    crate->SetPosition({1.5f, 1.5f, 6});
    crate->Add<BoxCollider>();
    BuildInGameController::instance->SelectElement(0, true);
    const Ref<Element> wall = BuildInGameController::instance->currentElement;
    GlobalVariables::isFire = true;
    world.Step(0.5f);
    Step(3);
    EXPECT_FALSE(wall->setuped);
    EXPECT_EQ(BuiltCount(), 0);
}

TEST_F(Building, InBattleRoyaleWallsCostWood)
{
    Enter(GameMode::BotDeathMatch);
    // The character enters in bot death match, and the mode changes only afterwards, so from here
    // on walls have to be paid for.
    ModeController::SetModeGame(GameMode::BattleRoyale);
    BattleRoyaleResources& resources = BattleRoyale::BattleRoyaleController::Resource();
    resources.InitResources();
    Inventory::LastBuildSlot = 0;
    BuildInGameController::instance->SelectElement(0, true);
    RunFor(0.2f);
    GlobalVariables::isFire = true;
    RunFor(0.5f);
    EXPECT_EQ(BuiltCount(), 0);

    // Exactly the price of one wall: the stock is back at 0 after building.
    resources.AddResByResType(BattleRoyaleResources::ResType::WOOD, 10);
    EXPECT_TRUE(BuildInGameController::WeCanBuildSomething());
    const Ref<Element> wall = BuildOnce();
    EXPECT_TRUE(wall->setuped);
    EXPECT_EQ(resources.GetResByResType(BattleRoyaleResources::ResType::WOOD), 0);
    EXPECT_EQ(BuiltCount(), 1);
    RunFor(0.3f);
    EXPECT_TRUE(IsNear(wall->Object().LocalScale(), Vec3(1)));
}

TEST_F(Building, LosingTheCharacterDropsTheElementInHand)
{
    Enter(GameMode::BotDeathMatch);
    BuildInGameController::instance->SelectElement(1, true);
    BuildInGameController::instance->SelectElement("BuildInGameElement_902", true);
    const Ref<Element> floor = BuildInGameController::instance->currentElement;
    ASSERT_TRUE(floor);
    GlobalVariables::myPlayer->DestroyNow();
    Step(2);
    // A Ref does not keep its object alive. It turns empty once the object is destroyed, and that
    // is what this line tests.
    EXPECT_FALSE(floor);
}

} // namespace

namespace {

TEST_F(Building, NothingStandsInANoBuildZone)
{
    Preferences::SetInt("SelectedElement_0", 901);
    Enter(GameMode::BotDeathMatch);
    const auto zone = SceneObject::Create("NoBuild")->Add<MapCraft::DontBuildHere>();
    BuildInGameController::instance->SelectElement(0, true);
    const Ref<Element> wall = BuildInGameController::instance->currentElement;
    Step();
    // The trigger callback is called by hand with the wall's probe collider, so no real overlap of
    // shapes is needed.
    zone->OnTriggerStay(*wall->Object().FindChild("CrossCollider")->Get<Collider>());
    EXPECT_FALSE(wall->isCanSetup);

    // The wall is now made to look built and allowed again, so the second call has to act by
    // itself. A wall that already stands is not just marked: the next step removes it.
    wall->state = BuildElement::State::Setuped;
    wall->isCanSetup = true;
    zone->OnTriggerStay(*wall->Object().FindChild("BuildElement_901")->Get<Collider>());
    EXPECT_FALSE(wall->isCanSetup);
    Step();
    EXPECT_FALSE(wall);
}

} // namespace

namespace {

/// What another player's client makes of a wall that this one built: the copy must stop a character and take hits.
TEST_F(Building, AnotherPlayersWallStandsSolidAndTakesHits)
{
    Enter(GameMode::BotDeathMatch);
    const Vec3 at{1.5f, 0, 6};
    SceneObjectInstantiater::Instance()->CreateOnOthers(
        at, Quat{}, 901, 2001, static_cast<int>(SceneObjectInstantiater::TYPEOBJECT::BUILD), std::nullopt);
    Step(2);
    const Ref<SceneObject> placeholder = SceneObject::Find("Built")->Children().front();
    // The receiving side first gets only an inactive placeholder. Activating it is what makes the
    // real wall, as its child.
    placeholder->SetActive(true);
    Step(3);
    const Ref<Element> copy = placeholder->GetInChildren<Element>();
    ASSERT_TRUE(copy) << "the real wall is made under its placeholder";
    RunFor(0.5f);
    EXPECT_TRUE(copy->setuped);
    EXPECT_FALSE(copy->isMine);
    EXPECT_TRUE(IsNear(copy->Object().Scale(), Vec3(1)));
    for (const Ref<Collider>& collider : copy->Object().GetAllInChildren<Collider>()) {
        EXPECT_TRUE(collider->Enabled()) << collider->Object().Name();
        EXPECT_FALSE(collider->IsTrigger()) << collider->Object().Name();
        EXPECT_EQ(collider->Object().Layer(), 0) << collider->Object().Name();
    }
    const std::optional<RayHit> hit = Physics::CastRay({at + Vec3(0, 1.5f, -2), Axis::forward}, 5);
    ASSERT_TRUE(hit);
    const Ref<BuildInGameDamage> damage = hit->object->Get<BuildInGameDamage>();
    ASSERT_TRUE(damage) << hit->object->Name();
    EXPECT_EQ(damage->SceneObjectId(), 2001);
    const int player = GlobalVariables::myPlayer->Layer();
    // The box floats above the ground's top at height 0, so what it touches can only be the wall.
    // Triggers are skipped, since they would not stop a character.
    EXPECT_FALSE(Physics::OverlapBox(
        at + Vec3(0, 1, 0), Vec3(0.3f, 0.9f, 0.3f), {}, Physics::LayersBlocking(player), Triggers::Skip)
            .empty());

    // Its own hit points, and at their end it goes here and for the builder.
    EXPECT_FLOAT_EQ(damage->MaxLife(), 300);
    // The hit equals the full life of 300, so reaching zero is already enough to destroy the wall.
    damage->TakeDamage(300, nullptr, *hit, "Weapon_1");
    Step(2);
    EXPECT_FALSE(SceneObjectInstantiater::Instance()->IsRegistered(2001));
    EXPECT_FALSE(copy);
}

} // namespace
