/*
 * Rigid bodies, triggers, joints and wheels are run through short scenes and judged by their
 * positions, velocities and callbacks. A Witness on an object writes each callback as one
 * character, so a string compare checks both which events came and in what order. Frames last 1/60
 * second and physics steps 0.02, so the two do not line up; tests that care about single steps use
 * PhysicsStep, the others count frames or seconds.
 */
#include "physics_test.h"

#include "platform/physics/body.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/contacts.h"
#include "platform/physics/physics.h"

namespace {

/// Writes "p" for a physics step, "(" "=" ")" for a trigger's enter, stay and exit, and "!" for a collision.
class Witness final : public Component, public TriggerListener, public CollisionListener {
public:
    void OnPhysicsStep() override { log += "p"; }
    void OnTriggerStay(Collider&) override { log += "="; }
    void OnTriggerExit(Collider&) override { log += ")"; }

    void OnTriggerEnter(Collider&) override
    {
        log += "(";
        // Switches the object off from inside its own callback, while other contacts of the same
        // step may still be waiting.
        if (usedUp)
            Object().SetActive(false);
    }

    void OnCollisionEnter(const Collision& collision) override
    {
        log += "!";
        normal = collision.normal;
    }

    // Empties the log as it hands it over, so each check sees just what came since the last one.
    std::string Take() { return std::exchange(log, {}); }
    long Count(char sign) const { return std::count(log.begin(), log.end(), sign); }

    bool usedUp = false;
    Vec3 normal;

private:
    std::string log;
};

class Bodies : public PhysicsTest {
protected:
    static Ref<Body> Crate(Vec3 position, float size = 1)
    {
        // The size is taken off and added on every axis, which makes a cube centred on the
        // position.
        return Block(position - size / 2, position + size / 2)->Add<Body>();
    }

    static Ref<Witness> Trigger()
    {
        return BuildFromXml(R"(<Object name="T"><BoxCollider size="2 2 2" trigger="true"/></Object>)")->Add<Witness>();
    }

    /// Runs frames until exactly one more physics step has been made.
    void PhysicsStep()
    {
        // A fresh witness starts with an empty log, so the first "p" in it marks the next step.
        // Some frames contain no step, so running one frame would not do.
        const Ref<Witness> clock = SceneObject::Create("Clock")->Add<Witness>();
        ASSERT_TRUE(RunUntil([&] { return clock->Count('p') > 0; }));
    }
};

TEST_F(Bodies, TriggersReportAfterTheStepHookAndExitWhenASideIsDisabled)
{
    const Ref<Witness> trigger = Trigger();
    Ground();
    const Ref<CharacterController> walker = SceneObject::Create("Walker")->Add<CharacterController>();
    const Ref<Witness> visitor = walker->Object().Add<Witness>();
    const auto expectNext = [&](const char* log) {
        PhysicsStep();
        EXPECT_EQ(trigger->Take(), log);
        EXPECT_EQ(visitor->Take(), log);
    };
    // Enter and the first stay come in the same step, after the step hook.
    expectNext("p(=");
    expectNext("p=");
    // The trigger reaches to 1 on both axes. Its corner is 0.35 * 1.41 = 0.49 away from the
    // walker's axis, more than the radius of 0.4, though the bounding boxes overlap. On the next
    // move the side is 0.35 away, which is inside.
    walker->Object().SetPosition({1.35f, 0, 1.35f});
    expectNext("p)");
    walker->Object().SetPosition({1.35f, 0, 0});
    expectNext("p(=");
    walker->SetEnabled(false);
    expectNext("p)");
    walker->SetEnabled(true);
    expectNext("p(=");
    walker->Object().DestroyNow();
    PhysicsStep();
    // A visitor that is destroyed leaves no exit in the trigger's log, unlike one that is
    // disabled.
    EXPECT_EQ(trigger->Take(), "p");
}

TEST_F(Bodies, APickupThatSwitchesItselfOffIsTakenOnceAndTheBodyAboveTheColliderHearsOfIt)
{
    const Ref<Witness> pickup = Trigger();
    pickup->usedUp = true;
    // The collider sits on a child while the witness is added to the object with the body, so
    // events must climb to the body.
    const char* taker =
        R"(<Object name="A"><Body kinematic="true"/><Object name="Zone"><SphereCollider/></Object></Object>)";
    const Ref<Witness> first = BuildFromXml(taker)->Add<Witness>(), second = BuildFromXml(taker)->Add<Witness>();
    PhysicsStep();
    PhysicsStep();
    EXPECT_EQ(pickup->Count('('), 1);
    // The pickup is off after the enter, so no stay follows and the exit comes with the next step.
    // The second taker stands on the same spot in the same step and must hear nothing.
    EXPECT_EQ(first->Take(), "p(p)");
    EXPECT_EQ(second->Take(), "pp");
}

TEST_F(Bodies, ACrateLandsOnceSleepsAndFallsWhenItsFloorGoes)
{
    const Ref<SceneObject> ground = Ground();
    const Ref<Body> crate = Crate({0, 3, 0});
    const Ref<Witness> witness = crate->Object().Add<Witness>();
    ASSERT_TRUE(RunUntil([&] { return crate->IsAsleep(); }, 6));
    EXPECT_TRUE(IsNear(crate->Object().Position(), {0, 0.5f, 0}, 0.06f));
    // Settling on the floor must not report a second collision.
    EXPECT_EQ(witness->Count('!'), 1);
    EXPECT_TRUE(IsNear(witness->normal, Axis::up, 0.01f));

    ground->Destroy();
    RunFor(1);
    // A sleeping crate has to wake when its support goes. Gravity adds 0.4 of speed in each step,
    // so 0.9 leaves room for about two steps of delay.
    EXPECT_NEAR(crate->velocity.y, -20, 0.9);
}

TEST_F(Bodies, ForcesActByTheirMode)
{
    Physics::SetGravity({});
    // With mass 4 and a step of 0.02, a force of 100 gives 100 / 4 * 0.02 = 0.5, an acceleration
    // 100 * 0.02 = 2, an impulse 100 / 4 = 25 and a velocity change the full 100. Six frames hold
    // several steps, so these numbers also show that the push acts in one step only.
    const std::pair<ForceMode, float> cases[] = {{ForceMode::Force, 0.5f}, {ForceMode::Acceleration, 2.f},
        {ForceMode::Impulse, 25.f}, {ForceMode::VelocityChange, 100.f}};
    for (const auto& [mode, speed] : cases) {
        // The height grows with the speed, which keeps the crates of the four cases from touching.
        const Ref<Body> crate = Crate({0, speed * 5, 0});
        crate->mass = 4;
        crate->AddForce({100, 0, 0}, mode);
        Step(6);
        EXPECT_TRUE(IsNear(crate->velocity, {speed, 0, 0}));
    }

    const Ref<Body> near = Crate({3, -9, 0}), far = Crate({9, -9, 0});
    for (const Ref<Body>& crate : {near, far})
        crate->AddExplosionForce(10, {0, -9, 0}, 5, 4, ForceMode::Impulse);
    // The push points away from a centre lowered by 4: 3 across and 4 up. The other crate is 9
    // away, beyond the radius of 5. No frame runs in between, so the impulse must show in the
    // velocity at once.
    EXPECT_TRUE(IsNear(near->velocity, {3, 4, 0}));
    EXPECT_TRUE(IsNear(far->velocity, {}));
}

TEST_F(Bodies, ItMovesEvenlyInEveryFrameAndObeysGameCode)
{
    const Ref<Body> crate = Crate({});
    SceneObject& object = crate->Object();
    crate->useGravity = false;
    crate->velocity = {6, 0, 0};
    Step(12);
    for (int frame = 0; frame < 12; ++frame) {
        const float before = object.Position().x;
        object.SetEuler({0, frame * 10.f, 0});
        Step();
        // The body itself moves 0.12 in each physics step, so without smoothing a frame would show
        // 0.12 or nothing instead of an even 0.1.
        EXPECT_NEAR(object.Position().x - before, 0.1f, 0.002);
    }
    EXPECT_NEAR(object.Euler().y, 110, 0.1);

    // Placing the object moves the body but keeps its velocity, hence 6 further along after one
    // second.
    object.SetPosition({0, 50, 0});
    RunFor(1);
    EXPECT_TRUE(IsNear(object.Position(), {6, 50, 0}, 0.25f));
    crate->SetKinematic(true);
    const Vec3 held = object.Position();
    RunFor(1);
    EXPECT_TRUE(IsNear(object.Position(), held));
}

TEST_F(Bodies, AFastBodyStopsAtAThinWallUnlessItsLayerPasses)
{
    const Ref<SceneObject> map = SceneObject::Create("Map");
    Block({10, -20, -20}, {10.05f, 20, 20}, map);
    TurnIntoMesh(map);
    const Ref<Body> stone = Crate({}, 0.2f), projectile = Crate({0, 0, 3}, 0.2f);
    projectile->Object().SetLayer(Layers::Find("Projectile"));
    // At 150 a body covers 3 in one step, far more than the wall's 0.05, so the stone is stopped
    // only if the way between two steps is tested too.
    stone->velocity = projectile->velocity = {150, 0, 0};
    RunFor(0.5f);
    EXPECT_LT(stone->Object().Position().x, 10);
    EXPECT_GT(projectile->Object().Position().x, 60);
}

TEST_F(Bodies, ARagdollFallsOverHoldsTogetherAndComesToRest)
{
    const Ref<SceneObject> map = SceneObject::Create("Map");
    Ground(map);
    TurnIntoMesh(map);
    const Ref<SceneObject> doll = BuildFromXml(R"(<Object name="Hips" position="0 0.7 0" layer="SelfCollideOnly">
        <Body mass="6" kinematic="true"/><BoxCollider center="0 0.3 0" size="0.5 0.6 0.3"/>
        <Object name="Head" position="0 0.6 0">
          <Body mass="2" kinematic="true"/><Joint swing="30"/><BoxCollider center="0 0.25 0" size="0.5 0.5 0.5"/>
        </Object>
        <Repeat count="4" as="i" ><Object name="Limb" position="${i * 0.2 - 0.3} 0 0">
          <Body kinematic="true"/><Joint/><BoxCollider center="0 -0.35 0" size="0.25 0.7 0.25"/>
        </Object></Repeat></Object>)");
    // The first and last limb become arms at the shoulders; the middle two stay below the hips as
    // legs. All bodies are still kinematic here, so nothing pulls on the joints while they are
    // moved.
    doll->Child(1)->SetLocalPosition({-0.38f, 0.55f, 0});
    doll->Child(4)->SetLocalPosition({0.38f, 0.55f, 0});
    const std::vector<Ref<Body>> bodies = doll->GetAllInChildren<Body>();
    for (const Ref<Body>& body : bodies)
        body->SetKinematic(false);
    bodies[0]->AddForce({0, 0, 40}, ForceMode::Impulse);

    ASSERT_TRUE(RunUntil([&] { return bodies[0]->IsAsleep(); }, 8));
    EXPECT_GT(doll->Position().z, 0.5f);
    EXPECT_LT(doll->Child(0)->Position().y, 0.5f);
    EXPECT_TRUE(IsNear(doll->Child(0)->LocalPosition(), {0, 0.6f, 0}, 0.03f));
    // The joint allows a swing of 30 degrees; the other 5 are slack for the solver.
    EXPECT_LT(Angle(doll->Child(0)->Up(), doll->Up()), 35);
    for (const Ref<Body>& body : bodies)
        EXPECT_GT(body->Get<Collider>()->WorldBounds().min.y, -0.05f);

    bodies[0]->DestroyComponent();
    bodies[1]->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    RunFor(0.4f);
    // Thrown up at 10, a free head rises 10 * 0.4 - 10 * 0.16 = 2.4, while one still tied down
    // could not get above 1.
    EXPECT_GT(doll->Child(0)->Position().y, 1) << "the joint went with the body that it held on to";
}

TEST_F(Bodies, AWheelDrivesAlongItsObjectAndBrakes)
{
    Ground();
    const Ref<SceneObject> runner = BuildFromXml(R"(<Object name="Runner" position="0 0.5 0" rotation="0 90 0">
        <Body mass="20" freezeRotation="true"/><WheelCollider motorTorque="50"/></Object>)");
    RunFor(1);
    // The object is turned by 90 degrees, so its forward is the world's x.
    EXPECT_TRUE(IsNear(runner->Get<Body>()->velocity, {5, 0, 0}, 0.3f));
    runner->Get<WheelCollider>()->motorTorque = 0;
    runner->Get<WheelCollider>()->brakeTorque = 100;
    RunFor(1);
    // The brake must bring it to a stand and hold it there, not drive it backwards.
    EXPECT_TRUE(IsNear(runner->Get<Body>()->velocity, {}, 0.05f));
}

} // namespace
