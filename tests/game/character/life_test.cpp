/*
 * Exercises the local character's life through the calls the game itself makes: damage, death,
 * rebirth, suits, poison, hazards, the hit indicator and sounds, along with a few small helpers
 * around them. Tests of the character enter the game first, act on `me` or send a broadcast, let
 * frames pass with RunFor or Step, and read the result back. Health, armour, mode and the followed
 * player are globals, so a test sets the ones it depends on before acting. Waits are chosen to
 * land just before or just after a limit, so changing a duration in the game means changing them
 * too.
 */
#include "character_test.h"

#include "game/character/damage/damage_getter.h"
#include "game/character/damage/dead_controller.h"
#include "game/character/damage/is_hit.h"
#include "game/character/player/player_effects.h"
#include "game/character/player/player_name_generator.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/player/player_suit.h"
#include "game/character/view/follow_killer.h"
#include "game/character/view/show_bloody_angle.h"
#include "game/combat/perks/perk.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/events.h"
#include "game/player_data/items/user_suits.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"
#include "platform/widgets/widget.h"

namespace {

using GlobalVariables::playerHealth;
using CharacterLife = CharacterTest;

// The name carries the number 7 that the tests pass to GetDamage as the attacker, and that match
// is what lets the game find this object. Change one and the other must follow.
Ref<SceneObject> Attacker(Vec3 position)
{
    const Ref<SceneObject> attacker = SceneObject::Create("Player7");
    attacker->SetPosition(position);
    return attacker;
}

TEST_F(CharacterLife, ArmourAbsorbsFirstAndHealingStopsAtTheMaximum)
{
    // A rebirth shield would swallow the damage, so the vitals are tested without one.
    EnterUnprotected();
    GlobalVariables::maxPlayerHealth = 50;
    // Armour is spent before health: 30 damage against 20 armour leaves 10, so 50 health becomes
    // 40. Healing passes armour by and is capped, so 40 + 30 gives 50, and NAN changes nothing.
    // The deadly row has to stay last, because the lines after the loop need a dead character.
    const struct {
        float health, armor, damage, healthAfter, armorAfter;
    } cases[] = {{50, 20, 30, 40, 0}, {50, 20, 20, 50, 0}, {50, 20, 5, 50, 15}, {40, 10, -30, 50, 10},
        {50, 0, NAN, 50, 0}, {10, 0, 25, 0, 0}};
    for (const auto& c : cases) {
        SetVitals(c.health, c.armor);
        me->GetDamage(c.damage, 7, "TestGun");
        EXPECT_EQ(playerHealth(), c.healthAfter) << c.damage;
        EXPECT_EQ(GlobalVariables::playerArmor(), c.armorAfter) << c.damage;
    }
    // Healing must not raise the dead; only a rebirth does.
    me->GetDamage(-30, 7, "TestGun");
    EXPECT_TRUE(me->dead);
    EXPECT_EQ(playerHealth(), 0);
}

TEST_F(CharacterLife, ShieldLastsThreeSecondsAloneAndFiveInATeam)
{
    EnterUnprotected();
    for (const auto& [teams, seconds] : {std::pair{false, 3.f}, {true, 5.f}}) {
        ModeController::isTeamMode = teams;
        me->Rebirth(false);
        // Read anew in each round, so the point lost in the first does not upset the second.
        const float full = playerHealth();
        // The two waits bracket the limit: for three seconds the hits fall at 2.9 and 3.1.
        RunFor(seconds - 0.1f);
        me->GetDamage(1, 7, "TestGun");
        EXPECT_EQ(playerHealth(), full);
        EXPECT_TRUE(me->playerShield->IsActive());
        RunFor(0.2f);
        me->GetDamage(1, 7, "TestGun");
        EXPECT_EQ(playerHealth(), full - 1);
        EXPECT_FALSE(me->playerShield->IsActive());
    }
}

TEST_F(CharacterLife, FallsAwayFromTheKillerWatchesHimAndStandsUpAgain)
{
    EnterUnprotected();
    // The killer stands towards positive z, so falling away from him means that the hips end at a
    // smaller z than the spawn point.
    const Ref<SceneObject> killer = Attacker(spawn + Vec3(0, 0, 10));
    const Ref<SceneObject> hips = me->Object().FindDescendant("Hips");
    me->GetDamage(1000, 7, "TestGun");
    RunFor(2.5f);
    EXPECT_LT(hips->Position().z, spawn.z - 0.5f);
    EXPECT_NEAR(hips->Position().y, 0.2f, 0.3f);
    // After 2.5 seconds the view is still on the dead player and after 3.2 on the killer, so the
    // switch has to happen between the two.
    EXPECT_EQ(GlobalVariables::currentPlayer, GlobalVariables::myPlayer);
    RunFor(0.7f);
    EXPECT_EQ(GlobalVariables::currentPlayer, killer);
    EXPECT_TRUE(Camera::Main()->Object().IsUnder(&FollowKiller::instance->Object()));

    Events::BroadcastString("Replay");
    RunFor(0.2f);
    EXPECT_FALSE(me->dead);
    EXPECT_EQ(Camera::Main(), me->cam_fps);
    // The hips were moved by the fall, so rebirth has to put the skeleton back in its standing
    // pose as well as move the character.
    EXPECT_TRUE(IsNear(hips->Position(), spawn + Vec3(0, 0.6f, 0), 0.05f));
    EXPECT_EQ(me->anim()->CurrentState(0), "Idle");
}

TEST_F(CharacterLife, ExplosionLeavesPiecesAndAnEarlyRebirthKeepsTheCameras)
{
    EnterUnprotected();
    me->GetDamage(1000, 99, "TestBomb");
    EXPECT_FALSE(me->playerSuit->Object().IsActive());
    EXPECT_TRUE(SceneObject::Find("ExplosionDead(Clone)"));
    // Rebirth comes after one second, before the killer camera is due. The three seconds that
    // follow run past that moment, so a switch left pending would show up as the wrong main
    // camera.
    RunFor(1);
    me->Rebirth(true);
    RunFor(3);
    EXPECT_TRUE(me->playerSuit->Object().IsActive());
    EXPECT_EQ(Camera::Main(), me->cam_fps);
}

TEST_F(CharacterLife, SuitChosenWhileDeadIsWornAtRebirthWithTheWeaponInHand)
{
    EnterUnprotected();
    me->WeaponName("Weapon_1");
    me->GetDamage(1000, 7, "TestGun");
    // The choice is made between death and rebirth, so the suit is changed by the rebirth and the
    // weapon has to move over to the new hand.
    UserSuits::Instance().CurrentSuit = 2;
    Events::BroadcastString("Replay");
    // Long enough to outlast the three-second shield of a rebirth outside team mode; otherwise the
    // last hit would not kill.
    RunFor(3.2f);
    EXPECT_EQ(me->playerSuit->suitId, 2);
    EXPECT_EQ(me->currWeapon->Object().Parent(), me->wpn_right());
    EXPECT_FLOAT_EQ(me->rotator_head()->LocalScale().x, 0.01f);
    me->GetDamage(1000, 7, "TestGun");
    // A body that is not kinematic is moved by physics. This shows that the second death reaches
    // the skeleton of the new suit, not the one that was replaced.
    EXPECT_FALSE(me->Object().FindDescendant("Hips")->Get<Body>()->IsKinematic());
}

TEST_F(CharacterLife, PoisonSlowsAndTicksIsNotRenewedAndEndsWithAFallOffTheMap)
{
    EnterUnprotected();
    // Value is the slowdown in percent: 25 leaves 0.75 of the speed.
    GameData::Define(R"(<GameData><Perks><ItemPerk_2 Value="25" ExtraValue="2" Time="2.5"/></Perks></GameData>)");
    GlobalVariables::maxPlayerHealth = 100;
    GlobalVariables::maxPlayerArmor = 50;
    SetVitals(100, 0);
    const float speed = PlayerSpeedController::GetPlayerSpeed();
    me->GetDamage(10, 7, "TestVenom");
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), speed * 0.75f);
    // The second hit lands while the first poison still runs. It costs its own 10 points but
    // starts no new term, so the total is two hits of 10 and three ticks of 3, leaving 71.
    RunFor(1.5f);
    me->GetDamage(10, 7, "TestVenom");
    RunFor(4);
    EXPECT_EQ(playerHealth(), 100 - 20 - 3 * 3);
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), speed);

    me->GetDamage(10, 7, "TestVenom");
    me->Object().SetPosition({0, -50, 0});
    // A tenth of a second is far less than the poison lasts, so the restored speed can only come
    // from the fall.
    RunFor(0.1f);
    EXPECT_TRUE(IsNear(Position(), spawn, 0.05f));
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), speed);
    EXPECT_FALSE(me->Object().FindDescendant("Poison")->IsActive());
}

TEST_F(CharacterLife, HazardHurtsAtOnceThenAtItsIntervalUntilItIsLeft)
{
    EnterUnprotected();
    SetVitals(100, 0);
    BuildFromXml(R"(<Object name="Acid" position="2 1 3">
        <BoxCollider size="2" trigger="true"/><DamageCollider time="2" weaponName="Water"/></Object>)");
    // The first wait is much shorter than the interval of 2, so the first loss comes from contact
    // alone; the second wait passes the interval once.
    RunFor(0.1f);
    EXPECT_EQ(playerHealth(), 90);
    RunFor(2.1f);
    EXPECT_EQ(playerHealth(), 80);
    me->Object().SetPosition({20, 0, 20});
    // Longer than one interval, so a hazard that kept hold of the character would have hurt him
    // again.
    RunFor(3);
    EXPECT_EQ(playerHealth(), 80);
}

TEST_F(CharacterLife, IndicatorPointsAtTheAttacker)
{
    EnterUnprotected();
    const Ref<SceneObject> attacker = Attacker({});
    const SceneObject& mark = ShowBloodyAngle::instance->Object();
    // The mark's angle is 0 for an attacker behind, 90 for one on the right, 180 for one in front
    // and 270 for one on the left.
    for (const auto& [side, turn] :
        {std::pair{-Axis::forward, 0.f}, {Axis::right, 90.f}, {Axis::forward, 180.f}, {-Axis::right, 270.f}}) {
        attacker->SetPosition(spawn + side * 5);
        me->GetDamage(1, 7, "TestGun");
        // Compared as a difference of angles, since 270 and -90 are the same direction.
        EXPECT_NEAR(DeltaAngle(mark.LocalEuler().z, turn), 0, 1);
        EXPECT_EQ(mark.Get<Widget>()->GetColor(), Colors::black);
    }
    RunFor(0.15f);
    EXPECT_EQ(mark.Get<Widget>()->GetColor(), Colors::clear) << "over after a tenth of a second";
    EXPECT_EQ(mark.LocalEuler(), Vec3());
    // Attacker number 0 belongs to nobody, so there is no direction to show and the mark stays
    // clear.
    me->GetDamage(1, 0, "TestGun");
    EXPECT_EQ(mark.Get<Widget>()->GetColor(), Colors::clear);
}

TEST_F(CharacterLife, HitSoundFollowsTheCauseAndMayBeMissing)
{
    const auto sounds = BuildFromXml(R"(<Object name="Ears">
        <SoundEffectsOnPlayer bulletHits="a" meleeHits="b" stormHits="c"/></Object>)")
                            ->Get<SoundEffectsOnPlayer>();
    for (const auto& [weapon, sound] : {std::pair{"TestGun", "a"}, {"TestKnife", "b"}, {"Stupidity", "c"}})
        EXPECT_EQ(sounds->SoundsFor(weapon).at(0), sound);
    // No sound list is given for this cause. The call has no expectation of its own and passes by
    // returning normally.
    sounds->Damage("Water");
}

TEST_F(CharacterLife, APlainDeathPlaysOneOfSevenFallsOnBothLayers)
{
    EnterUnprotected();
    std::set<std::string> seen;
    for (int death = 0; death < 40; ++death) {
        // The effect is started directly, without killing the character, so it can be drawn forty
        // times with no rebirth in between.
        me->deadController->StartDeadEffect(me->anim(), "none");
        RunFor(0.3f);
        const std::string state = me->anim()->CurrentState(0);
        EXPECT_EQ(me->anim()->CurrentState(1), state);
        EXPECT_TRUE(me->anim()->GetBool("is_dead"));
        seen.insert(state);
    }
    // The bound is loose because the draw is random; forty draws from seven falls practically
    // never give fewer than three.
    EXPECT_GE(seen.size(), 3u);
    for (const std::string& state : seen)
        EXPECT_TRUE(state.size() == 5 && state.starts_with("Dead") && state[4] >= '0' && state[4] <= '6') << state;
}

TEST_F(CharacterLife, KeepingTheTriggerDownRestartsTheLaughCountEverySixSeconds)
{
    Enter();
    SpecialPhrasesLught laugh;
    // Returns the highest count seen rather than the last, because the count may have restarted by
    // the time firing ends.
    const auto fireFor = [&](float seconds) {
        float fired = 0, highest = 0;
        for (; fired < seconds; fired += Time::Delta()) {
            Step();
            me->isShoot = true; // The weapon, which holds none, lets go of it each frame.
            laugh.CheckLaugh(*me);
            highest = std::max(highest, laugh.laughTimer);
        }
        return highest;
    };
    EXPECT_NEAR(fireFor(6), 6, 0.05f);
    EXPECT_LT(laugh.laughTimer, 0.05f) << "past six seconds the count starts again";
    fireFor(3);
    me->isShoot = false;
    laugh.CheckLaugh(*me);
    EXPECT_EQ(laugh.laughTimer, 0);
    // Proves the reset: had the earlier three seconds been kept, the count would have climbed on
    // to about six instead of five.
    EXPECT_NEAR(fireFor(5), 5, 0.05f);
}

TEST(PlayerNameGenerator, NamesArePlayerAndANumberBelow999)
{
    std::set<std::string> names;
    for (int draw = 0; draw < 3000; ++draw) {
        const std::string name = PlayerNameGenerator::RandomName();
        ASSERT_TRUE(name.starts_with("玩家")) << name;
        // size() counts bytes, not characters, so the prefix is measured instead of being taken as
        // two.
        const std::string number = name.substr(std::string_view("玩家").size());
        ASSERT_TRUE(number == "0" || (number.size() <= 3 && number[0] != '0')) << name;
        ASSERT_LE(std::stoi(number), 998) << name;
        names.insert(name);
    }
    // There are 999 possible names. With even odds, 3000 draws miss about 50 of them, which leaves
    // room above 900.
    EXPECT_GT(names.size(), 900u);
    EXPECT_TRUE(PlayerNameGenerator::GetName().starts_with("玩家"));
}

TEST_F(CharacterLife, FlashSparesGlassAndExclusionsAndIsOverInATenthOfASecond)
{
    ModeController::IsInBattle = true;
    // Glass is spared only for itself, so its child Wiper still flashes, while an exclusion covers
    // everything below it, such as Crate.
    const Ref<SceneObject> car = BuildFromXml(R"(<Object name="Car">
        <isHit materialRed="unlit #ff0000" materialOrig="unlit #0000ff" exclusions="Cargo"/>
        <Object name="Glass"><MeshRenderer/><Object name="Wiper"><MeshRenderer/></Object></Object>
        <Object name="Cargo"><Object name="Crate"><MeshRenderer/></Object></Object></Object>)");
    const auto material = [&](const char* name) { return car->FindDescendant(name)->Get<Renderer>()->material; };
    Step();
    car->Send("DoSetMaterial");
    EXPECT_EQ(material("Wiper")->color, Colors::red);
    RunFor(0.15f);
    EXPECT_EQ(material("Wiper")->color, Colors::blue);
    // The renderers start with no material, so an empty one proves that neither colour was ever
    // assigned.
    EXPECT_FALSE(material("Glass") || material("Crate"));
}

TEST_F(CharacterLife, LooseBodyThatLeavesTheMapComesBackToASpawnPoint)
{
    Enter();
    // Without gravity the ball stays at its height, so it is brought back for being too high, not
    // for falling.
    const Ref<SceneObject> ball = BuildFromXml(
        R"(<Object name="Ball" position="9 600.5 9"><Body useGravity="false"/><CompareUnderground/></Object>)");
    Step(2);
    EXPECT_TRUE(IsNear(ball->Position(), spawn));
    // It is held still on arrival and handed back to physics a moment later.
    EXPECT_TRUE(ball->Get<Body>()->IsKinematic());
    RunFor(0.3f);
    EXPECT_FALSE(ball->Get<Body>()->IsKinematic());
}

} // namespace
