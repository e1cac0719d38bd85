/*
 * Builds small components from XML, or uses the gun of a character that already stands in a match,
 * and checks how they act on their surroundings. A test sets up its object, lets some frames or
 * seconds pass where the component needs them, then reads back a position, a parent, a flag or a
 * list. The target lists and the training flag are shared state, so the order of destroying,
 * loading scenes and resetting matters there.
 */
#include "combat_test.h"
#include "game/combat/aim/targetable_object.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/core/mode_controller.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"

namespace {

/// The small components that content may put on weapons, projectiles and targets.
class Attachments : public CombatTest {
protected:
    // Entering here puts a weapon in hand before a test body runs, which Gun() needs because it
    // dereferences Weapon::InHand().
    Attachments() { Enter(); }
};

TEST_F(Attachments, ALeftHandPartFollowsTheLeftMount)
{
    const Ref<SceneObject> part = BuildFromXml("<Object><LeftHandWeapon/></Object>", &Gun().Object());
    RunFor(0.5f);
    EXPECT_TRUE(IsNear(part->Position(), me->Object().FindDescendant("Weapon_Point_Left")->Position(), 0.05f));
}

TEST_F(Attachments, AFlameHangsOnTheCameraWhileItIsOn)
{
    const Ref<SceneObject> flame =
        BuildFromXml(R"(<Object position="0 0 1"><FlameParticleHelper/></Object>)", &Gun().Object());
    Step(3);
    EXPECT_EQ(flame->Parent().Pointer(), &Camera::Main()->Object());
    // Switching the flame off must bring it back under the gun, at the local place it was built
    // with, (0, 0, 1).
    flame->SetActive(false);
    Step(3);
    EXPECT_EQ(flame->Parent().Pointer(), &Gun().Object());
    EXPECT_EQ(flame->LocalPosition(), Axis::forward);
}

TEST_F(Attachments, ACopiedPoseBecomesTheScopedOne)
{
    // An angle of 350 has to come out as -10, that is 350 - 360.
    Gun().Object().SetLocalEuler({0, 350, 0});
    Gun().Object().Send("CopyParams");
    Gun().Object().Send("PasteParams");
    EXPECT_TRUE(IsNear(Gun().Controller->WeaponRotInScope, {0, -10, 0}));
}

TEST_F(Attachments, AnAimGetterTakesOnlyItsOwnAxis)
{
    // The getter starts at (0, 5, 0) and the proxy at (20, 40, 0). With VERTICAL the pitch of 20
    // is taken over and the yaw of 5 stays, which gives (20, 5, 0).
    const Ref<SceneObject> rig =
        BuildFromXml(R"(<Object><Object rotation="0 5 0"><AutoAimGetter type="VERTICAL"/></Object>
        <Object name="AutoAimProxy" rotation="20 40 0"><AutoAimProxy/></Object></Object>)");
    Step(2);
    EXPECT_TRUE(IsNear(rig->Child(0)->Forward(), Quat::Euler(20, 5, 0) * Axis::forward));
}

TEST_F(Attachments, AVehicleHasAFixedMarkButIsNeverATarget)
{
    const Ref<SceneObject> car =
        BuildFromXml(R"(<Object position="2 1 30"><TargetableObject type="BOT_CAR"/></Object>)");
    Step(2);
    EXPECT_FLOAT_EQ(car->Get<TargetableObject>()->GetScreenRectCar(200).width, 25);
    EXPECT_FALSE(car->Get<TargetableObject>()->isValid());
}

TEST_F(Attachments, TargetsGoneInTrainingStayListedUntilTheGarage)
{
    const Ref<SceneObject> bot =
        BuildFromXml(R"(<Object name="Bot" layer="Bot" position="3 0 13"><TargetableObject type="BOT_MAN"/>
        <CapsuleCollider center="0 0.9 0" radius="0.4" height="1.8"/></Object>)");
    Step(2);
    ASSERT_EQ(TeamController::enemyTargets().size(), 1u);
    // Taken while the bot still exists, because in training the list must keep this length after
    // the object is destroyed.
    const size_t listed = TeamController::allTargets().size();
    ModeController::isTraining = true;
    bot->DestroyNow();
    EXPECT_EQ(TeamController::allTargets().size(), listed);
    LoadEmptyScene("Elsewhere");
    EXPECT_FALSE(TeamController::allTargets().empty());
    // A scene load alone does not empty the lists: after "Elsewhere" the targets are still listed,
    // and this scene clears them.
    LoadEmptyScene("GaragePlayer");
    EXPECT_TRUE(TeamController::allTargets().empty());
    EXPECT_TRUE(TeamController::enemyTargets().empty());
    ModeController::isTraining = false;
}

TEST_F(Attachments, AGuardTellsWhatItHitAndMayLiftItsBody)
{
    // This guard starts disabled. The message that the stone sends on its hit enables it and lifts
    // the body from y = 0 to 0.5.
    const Ref<SceneObject> target = BuildFromXml(R"(<Object position="9 0 9"><BoxCollider/><Body kinematic="true"/>
        <DontGoThroughThings enabled="false"/><SetKinematicObject/></Object>)");
    const Ref<SceneObject> stone =
        BuildFromXml(R"(<Object position="9 4 9" layer="Projectile"><Body/><SphereCollider radius="0.05"/>
        <DontGoThroughThings sendMessageToHitted="SetKinematicTrue" destroyAfterCollision="true"/></Object>)");
    ASSERT_TRUE(RunUntil([&] { return !stone; }, 3));
    EXPECT_FLOAT_EQ(target->Position().y, 0.5f);
    EXPECT_TRUE(target->Get<DontGoThroughThings>()->Enabled());
}

TEST_F(Attachments, ABlocksButtonShowsOnlyWhileSomeAreOwned)
{
    GameData::Define(R"(<GameData><BlocksParams><Brick TypeBlockShop="2"/></BlocksParams></GameData>)");
    for (const int owned : {0, 3}) {
        // The key ends in the element name Brick, whose type 2 the button asks for. The count is
        // stored before the holder is built, and no step is run before the button is read.
        Preferences::SetInt("MaxCountBrick", owned);
        const Ref<SceneObject> holder = BuildFromXml(
            R"(<Object><IsContainBlocksButton blockType="2" button="Button"/><Object name="Button"/></Object>)");
        EXPECT_EQ(holder->Child(0)->IsActive(), owned > 0);
    }
}

} // namespace
