/*
 * Plays out grenades, flasks, cannon balls, spheres, mines and other projectiles in a running
 * scene and checks whom they hurt, where they burst and what they leave behind. A test usually
 * places dummies relative to spawn, sends a projectile off, lets simulated time run and then
 * compares the hits the dummies recorded. Launch sets most projectiles flying without a gun, while
 * the ball tests go through the real weapon and its slot. A Ref that has turned false is the sign
 * that its object is gone. Fields are set on a new projectile before the next step, and loops
 * destroy what they found before they search again.
 */
#include "combat_test.h"

#include "game/battle_royale/loot/loot_places.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/effects/explosion_effects.h"
#include "game/combat/projectiles/arrow.h"
#include "game/combat/projectiles/velcro_grenade.h"
#include "game/core/events.h"
#include "game/player_data/items/weapon_data.h"
#include "game/progression/quests/soft_task_controller.h"
#include "platform/base/record.h"

namespace {

class Projectiles : public CombatTest {
protected:
    Projectiles() { Enter(); }

    // The weapon name, damage and velocity are written after the object exists but before time
    // moves on, so call this and only then step. The start is relative to spawn, and the default
    // velocity drops the projectile straight down, which suits things that work from the floor.
    static Ref<Whizzbang> Launch(
        const std::string& name, const std::string& weapon, float damage, Vec3 from, Vec3 velocity = {0, -10, 0})
    {
        const Ref<SceneObject> object = Whizzbang::Launch("Whizzbangs/" + name, spawn + from, Quat::Look(velocity));
        const Ref<Whizzbang> projectile = object->Get<Whizzbang>();
        projectile->nameWeapon = weapon;
        projectile->damage = damage;
        object->Get<Body>()->velocity = velocity;
        return projectile;
    }
};

TEST_F(Projectiles, ABlastFallsOffWithDistanceAndRoundsHalvesToEven)
{
    // The expected hits fit 100 divided by the distance and held to 100: at 0.5 the full 100, at 3
    // it is 33.3 and gives 33, at 8 it is 12.5 and gives the even 12. Rounding halves up would
    // make that last one 13.
    const Vec3 small(0.2f);
    // Several dummies are held by reference at once, so adding another one must not move those
    // already handed out.
    const Dummy &near = AddDummy({0.5f, 1, 20}, small), &middle = AddDummy({3, 1, 20}, small);
    const Dummy &far = AddDummy({8, 1, 20}, small), &outside = AddDummy({10, 1, 20}, small);
    const Ref<Grenade> blast = Grenade::SpawnGrenade("Whizzbangs/InstantExplosion", spawn + Vec3(0, 1, 20));
    // A radius of 9 separates the last two dummies: the one at 8 is still hurt, the one at 10 is
    // not.
    blast->blastRadius = 9;
    Step(4);
    EXPECT_EQ(near.hits, Hits{100});
    EXPECT_EQ(middle.hits, Hits{33});
    EXPECT_EQ(far.hits, Hits{12});
    EXPECT_EQ(outside.hits, Hits{});
    EXPECT_FALSE(blast);
}

TEST_F(Projectiles, AStickyBombPassesItsThrowerRidesItsVictimAndExplodesWhereItHit)
{
    const Dummy &victim = AddDummy({0, 1, 4}, {1, 2, 1}), &bystander = AddDummy({1, 1, 3}, Vec3(0.2f));
    // It starts two units behind the thrower and flies forward through him, so a bomb that stuck
    // to its own thrower would never reach the victim at 4.
    const Ref<Whizzbang> bomb = Launch("StickyGrenade", "Weapon_264", 90, {0, 1, -2}, {0, 1, 30});
    RunFor(0.5f);
    EXPECT_EQ(Count("Look", victim.object), 1);
    // The victim is carried 20 units aside with the bomb's look still on it. The blast must then
    // miss it and hit the bystander, who stands near the place of the first contact.
    victim.object->Translate({20, 0, 0});
    RunFor(2);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(victim.hits, Hits{});
    EXPECT_EQ(bystander.hits.size(), 1u);
    EXPECT_EQ(Count("Look", victim.object), 0);
}

TEST_F(Projectiles, AcidKeepsHurtingOnceAnEnemyHasSteppedInAndThenDriesUp)
{
    const Ref<Whizzbang> acid = Launch("AcidFlask", "Weapon_266", 5, {0, 1, 10});
    const Dummy& dummy = AddDummy({5, 0.5f, 10}, Vec3(1));
    RunFor(1);
    dummy.object->Translate({-4, 0, 0});
    RunFor(1.3f);
    // Parentheses matter here: Hits(3, 5) is three hits of 5, while braces would mean one hit of 3
    // and one of 5.
    EXPECT_EQ(dummy.hits, Hits(3, 5));
    RunFor(5);
    EXPECT_FALSE(acid);
    EXPECT_EQ(Count("ExplosionGrenade"), 0);
}

TEST_F(Projectiles, AnotherEnemySteppingInStartsThePuddlesPulsesAfresh)
{
    Launch("AcidFlask", "Weapon_266", 5, {0, 1, 10});
    const Dummy &first = AddDummy({5, 0.5f, 10}, Vec3(1)), &second = AddDummy({-5, 0.5f, 10}, Vec3(1));
    RunFor(1);
    first.object->Translate({-4, 0, 0});
    RunFor(0.2f);
    EXPECT_EQ(first.hits, Hits{5});
    second.object->Translate({4, 0, 0});
    // Pulses that land only three times in 1.3 seconds, as in the test above, could not reach
    // their second within 0.4 seconds of the first one's entry. The second hit on the first dummy
    // therefore shows that the newcomer restarted the series for both.
    RunFor(0.2f);
    EXPECT_EQ(first.hits, (Hits{5, 5}));
    EXPECT_EQ(second.hits, Hits{5});
}

TEST_F(Projectiles, ALeechDrainsEachSecondAndOneThatMissesEnds)
{
    const Dummy& dummy = AddDummy({0, 1.5f, 4});
    Launch("Leech", "Weapon_15", 40, {0, 1.5f, 1}, {0, 0, 40});
    // This one drops far from the dummy and finds nobody to drain, so it has to end by itself.
    const Ref<Whizzbang> stray = Launch("Leech", "Weapon_15", 40, {100, 1, 0});
    RunFor(3.5f);
    // The check on the size must stop the test, because the next line takes an iterator four
    // places in. Only the first four hits are compared, the strike of 40 and three drains of 2, so
    // a later drain does no harm.
    ASSERT_GE(dummy.hits.size(), 4u);
    EXPECT_EQ(Hits(dummy.hits.begin(), dummy.hits.begin() + 4), (Hits{40, 2, 2, 2}));
    EXPECT_FALSE(stray);
}

TEST_F(Projectiles, ACannonBallsFanWidensWithItsFlight)
{
    // Drops a ball from the given height, waits for it to burst and returns the widest angle
    // between a flak's velocity and straight up. It uses EXPECT because ASSERT cannot stand in a
    // lambda that returns a value.
    const auto widthAfterFalling = [&](float height) {
        const Ref<Whizzbang> ball = Launch("CannonBall", "Weapon_64", 10, {0, height, 20});
        EXPECT_TRUE(RunUntil([&] { return !ball; }, 3));
        const std::vector<Ref<FlackArrow>> fan = SceneObject::FindComponents<FlackArrow>();
        EXPECT_EQ(fan.size(), 9u);
        float widest = 0;
        for (const Ref<FlackArrow>& flak : fan) {
            widest = std::max(widest, Angle(flak->Get<Body>()->velocity, Axis::up));
            // Without this the second call would also find the first fan, and both the count of 9
            // and the widest angle would be wrong.
            flak->Object().DestroyNow();
        }
        return widest;
    };
    EXPECT_LT(widthAfterFalling(0.5f), 15);
    EXPECT_GT(widthAfterFalling(40), 30);
}

TEST_F(Projectiles, ACannonBallBurstsOnThroughWhatHasAHitZoneBelowItAndBackFromAWall)
{
    for (const bool living : {true, false}) {
        const Ref<SceneObject> wall = Wall({0, 1, 10}, {4, 4, 0.4f});
        // The hit zone sits on a child of the wall, not on the wall itself, so the ball has to
        // search below what it struck. With it the flak keeps flying forward; without it the flak
        // comes back towards the thrower.
        if (living)
            SceneObject::Create("Heart", wall)->Add<SpecialDamageGetter>();
        const Ref<Whizzbang> ball = Launch("CannonBall", "Weapon_64", 10, {0, 1, 6}, {0, 0, 20});
        ball->Get<Body>()->useGravity = false;
        ASSERT_TRUE(RunUntil([&] { return !ball; }, 3));
        const std::vector<Ref<FlackArrow>> fan = SceneObject::FindComponents<FlackArrow>();
        ASSERT_FALSE(fan.empty());
        for (const Ref<FlackArrow>& flak : fan) {
            EXPECT_EQ(flak->Get<Body>()->velocity.z > 0, living) << living;
            flak->Object().DestroyNow();
        }
        // The next pass builds its wall in the same place, so this one has to go first.
        wall->DestroyNow();
    }
}

TEST_F(Projectiles, AFansSpreadTermIsAppliedTwice)
{
    const Ref<Whizzbang> launched = Launch("CannonBall", "Weapon_64", 10, {0, 50, 0}, {});
    CannonGrenade& ball = dynamic_cast<CannonGrenade&>(*launched);
    // Held still high above the floor, the ball cannot fall and burst by itself; the only fans are
    // those asked for below.
    ball.Get<Body>()->SetKinematic(true);
    const Vec3 ahead = Axis::forward;
    // With w as the width over 180, the forward part is 1 + w and the scatter is weighted by w
    // squared. For 60, w is 1/3, giving 4/3 and 1/9; for 270 it is 1.5, giving 2.5 and 2.25. A
    // spread applied once would leave the scatter at w.
    for (const auto& [width, along, across] : {std::tuple{60, 4.f / 3, 1.f / 9}, std::tuple{270, 2.5f, 2.25f}}) {
        ball.angle = width;
        ball.CreateArrows(spawn + Vec3(0, 50, 0), ahead * 7, true, 2);
        // The generator starts afresh for each width, and one scatter is drawn per flak in the
        // order they are found. The comparison holds only while the arrows take their scatter from
        // the same series in that order.
        RandomGenerator draws(66);
        const std::vector<Ref<FlackArrow>> fan = SceneObject::FindComponents<FlackArrow>();
        ASSERT_FALSE(fan.empty());
        for (const Ref<FlackArrow>& flak : fan) {
            const Vec3 expected = Normalized(ahead * along + NextScatter(draws) * across);
            EXPECT_LT(Distance(Normalized(flak->Get<Body>()->velocity), expected), 1e-4f) << width;
            flak->Object().DestroyNow();
        }
    }
}

TEST_F(Projectiles, AStormSphereBouncesOffAWallAndPulsesOnTheFloor)
{
    Wall({0, 2, 12});
    const Dummy& dummy = AddDummy({1.5f, 1, 10}, Vec3(0.5f));
    // At 12 units a second the sphere covers the 2 units to the wall in under 0.2 seconds. Ending
    // short of 11.5 after 1.3 seconds therefore means that it was turned back.
    const Ref<Whizzbang> sphere = Launch("StormSphere", "Weapon_21", 18, {0, 1.5f, 10}, {0, 0, 12});
    RunFor(1.3f);
    EXPECT_NEAR(sphere->Object().Position().y, 0, 0.01f);
    EXPECT_LT(sphere->Object().Position().z, spawn.z + 11.5f);
    EXPECT_EQ(dummy.hits, Hits(2, 18));
}

TEST_F(Projectiles, AHealingSphereOfStrengthOneHealsItsThrowerButNoEnemy)
{
    RunFor(3);
    SetVitals(10, 0);
    const Dummy& enemy = AddDummy({1, 1, 2}, Vec3(0.5f));
    Launch("HealingSphere", "Weapon_22", 1, {0, 1, 1});
    RunFor(1.5f);
    EXPECT_GT(GlobalVariables::playerHealth(), 10);
    EXPECT_EQ(enemy.hits, Hits{});
}

TEST_F(Projectiles, AMineIgnoresItsThrowerAndGoesOffOnceForAnEnemy)
{
    const Ref<Whizzbang> mine = Launch("Mine", "Weapon_263", 70, {0, 1, 1});
    const Dummy& dummy = AddDummy({6, 0.5f, 1}, Vec3(1));
    RunFor(1);
    // The mine lies a second beside its thrower. If he had set it off, the rest would prove
    // nothing about the enemy, so the test stops here.
    ASSERT_TRUE(mine);
    dummy.object->Translate({-5, 0, 0});
    RunFor(0.2f);
    EXPECT_FALSE(mine);
    EXPECT_EQ(dummy.hits, Hits{70});
    EXPECT_EQ(Count("ExplosionGrenade"), 1);
}

TEST_F(Projectiles, AnEnemysGrenadeHurtsOnlyThePlayer)
{
    RunFor(3);
    SetVitals(50, 0);
    const Dummy& dummy = AddDummy({1, 1, 2}, Vec3(0.5f));
    BuildFromXml(R"(<Object position="2 0 5"><EvilGrenade life="0" damage="30" myPhotonID="5"/></Object>)");
    Step(4);
    // The player loses 15, half of the grenade's 30, while the dummy placed close to him records
    // nothing.
    EXPECT_EQ(GlobalVariables::playerHealth(), 35);
    EXPECT_EQ(dummy.hits, Hits{});
}

TEST_F(Projectiles, TheBallLeavesItsSlotAndIsGoneWhenItsThrowerTouchesIt)
{
    WeaponData::Equip("Weapon_25");
    Hold("Weapon_25");
    Fire();
    RunFor(0.6f);
    EXPECT_TRUE(WeaponData::IsSlotEmpty(1));
    EXPECT_FALSE(Weapon::InHand());
    const Ref<SceneObject> ball = SceneObject::Find("/Weapon_25");
    ASSERT_TRUE(ball);
    // Puts the ball onto the thrower, whose touch has to remove it within a few steps.
    ball->SetPosition(spawn + Axis::up);
    RunFor(0.1f);
    EXPECT_FALSE(ball);
}

TEST_F(Projectiles, OnlyAThrownBallThroughTheRingCountsForItsQuest)
{
    const SoftTasks::Quest quest = FromJson<SoftTasks::Quest>(
        fmt::format(R"({{"$type":"SoftTasks.BattleRoyaleSoftTask, Any","type":{},"progressWin":5}})",
            static_cast<int>(SoftTasks::SoftTask::Type::BattleRoyale_Ringing)));
    // The controller and this test share one quest object, so progress counted by the controller
    // can be read through the local handle.
    SoftTasks::SoftTaskController::Instance().data.mainTasks = {quest};
    const Ref<SceneObject> ring =
        BuildFromXml(R"(<Object><BoxCollider size="1 1 1" trigger="true"/><BasketbollRing/></Object>)");
    ring->SetPosition(spawn + Vec3(0, 6, 10));
    // Rests the object above the ring first and then moves it inside, with time to run after both
    // moves, so that the physics sees it enter the trigger rather than start in it.
    const auto passThrough = [&](const Ref<SceneObject>& object) {
        object->SetPosition(ring->Position() + Vec3(0, 3, 0));
        RunFor(0.1f);
        object->SetPosition(ring->Position());
        RunFor(0.1f);
    };
    passThrough(Wall({}, Vec3(0.3f)));
    EXPECT_EQ(quest->progressCurrent, 0) << "not a ball";

    WeaponData::Equip("Weapon_25");
    Hold("Weapon_25");
    Fire();
    RunFor(0.3f);
    const Ref<SceneObject> ball = SceneObject::Find("/Weapon_25");
    ASSERT_TRUE(ball);
    passThrough(ball);
    EXPECT_EQ(quest->progressCurrent, 1);
}

TEST_F(Projectiles, AnImpulseHurtsAndScorchesWhatItStrikesAndBurstsAStepBackFromWhereItGot)
{
    const Dummy& dummy = AddDummy({0, 1, 8}, {2, 2, 0.4f});
    const Ref<Whizzbang> shot = Launch("Impulse", "Weapon_5", 30, {0, 1, 0}, {0, 0, 30});
    Vec3 reached{0};
    // Notes where the body stands at the moment of the hit, as the shot is gone by the time the
    // burst is checked. The lambda writes to the local by reference, so that local must outlive
    // the shot.
    shot->Get<DontGoThroughThings>()->onCollisionHit.Subscribe(
        shot, [&reached, body = shot->Object().Get<Body>()](const RayHit&) { reached = body->Object().Position(); });
    RunFor(0.6f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(dummy.hits, Hits{30});
    EXPECT_EQ(Count("Scorch", dummy.object), 1);
    const std::vector<Ref<SceneObject>> roots = SceneObject::Roots();
    // Inactive objects are passed over, so that an idle burst of the same name is not taken for
    // the one just shown.
    const auto burst = std::ranges::find_if(
        roots, [](const Ref<SceneObject>& root) { return root->IsActive() && root->Name() == "ExplosionLighting"; });
    ASSERT_NE(burst, roots.end());
    EXPECT_LT(Distance((*burst)->Position(), reached - Axis::forward * 0.8f), 0.01f);
}

TEST_F(Projectiles, APooledBlastShowsWhereTheGrenadeIsAndANewOneWhereItIsTold)
{
    for (const bool pooled : {true, false}) {
        const Ref<Grenade> grenade = Grenade::SpawnGrenade("Whizzbangs/Grenade_1", spawn + Vec3(0, 3, 30));
        // A still grenade makes the two places differ by exactly 5 along x: it hangs at 0 and is
        // told to burst at 5. The pooled blast is expected at 0, the new one at 5.
        grenade->Get<Body>()->SetKinematic(true);
        grenade->useObjectPool = pooled;
        grenade->Boom(spawn + Vec3(5, 3, 30));
        Step();
        const Vec3 expected = spawn + Vec3(pooled ? 0 : 5, 3, 30);
        const std::vector<Ref<SceneObject>> roots = SceneObject::Roots();
        EXPECT_TRUE(std::ranges::any_of(roots, [&](const Ref<SceneObject>& root) {
            return root->IsActive() && root->Name().starts_with("ExplosionGrenade")
                && Distance(root->Position(), expected) < 0.01f;
        })) << pooled;
    }
}

TEST_F(Projectiles, AStuckGrenadesLookChangesOnlyAsItsSwitchesSay)
{
    for (const bool switched : {false, true}) {
        const std::string flag = switched ? "true" : "false";
        const Ref<SceneObject> grenade = BuildFromXml("<Object><GrenadeActivation isScaling=\"" + flag
            + "\" needReActivate=\"" + flag
            + "\" scalingObject=\"Look\" finalScale=\"1\" activationObjects=\"On\" "
              "deactivationObjects=\"Off\"/><Object name=\"Look\" scale=\"2\"/><Object name=\"On\" active=\"false\"/>"
              "<Object name=\"Off\"/></Object>");
        grenade->Get<GrenadeActivation>()->OnCrushGrenade(2);
        RunFor(1);
        EXPECT_EQ(grenade->FindChild("On")->IsActive(), switched);
        EXPECT_EQ(grenade->FindChild("Off")->IsActive(), !switched);
        // Scaling from 2 to 1 over the 2 passed above is half done after one second, hence 1.5.
        // With the switches off the scale stays 2, although a final scale is given.
        EXPECT_NEAR(grenade->FindChild("Look")->LocalScale().x, switched ? 1.5f : 2, 0.05f) << flag;
    }
}

TEST_F(Projectiles, TheEndOfAWarmUpClearsThemWithoutABang)
{
    const Ref<Whizzbang> rocket = Launch("Rocket", "Weapon_18", 60, {0, 2, 2}, {0, 0, 5});
    // The rocket is still in flight with nothing struck, so an explosion counted below could only
    // come from the clearing itself.
    Whizzbang::DestroyAll();
    Step();
    EXPECT_FALSE(rocket);
    EXPECT_EQ(Count("ExplosionGrenade"), 0);
}

TEST_F(Projectiles, EffectPartsThrowBodiesOutliveTheirRocketAndHideForTheScope)
{
    const Ref<SceneObject> burst = BuildFromXml(R"(<Object position="9 1 9">
        <ExplosionForce force="8" forceMode="VelocityChange"/><DetachOnDestroy/><GunSetPrefab disableOnAim="true"/>
        <Object name="Piece"><Body kinematic="true"/><SphereCollider radius="0.1"/></Object></Object>)");
    const Ref<SceneObject> piece = burst->Child(0);
    RunFor(0.2f);
    // The piece starts at height 1 with a kinematic body, which forces do not move. Rising past
    // 1.8 shows that the effect released it before throwing it.
    EXPECT_GT(piece->Position().y, 1.8f);
    Events::OnScopeActivated(true);
    EXPECT_FALSE(piece->IsActive());
    burst->DestroyNow();
    EXPECT_TRUE(BlocksContainer::blocksContainer->FindChild("Rockets"));
}

} // namespace
