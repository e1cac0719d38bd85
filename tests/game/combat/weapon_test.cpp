/*
 * Runs the guns, their ammunition, the sights and the aiming aids in the scene, mostly by holding
 * a weapon, firing for a set time and reading the dummies' hits, the HUD text or the gun's own
 * state. Tests of the saved loadout and of the aim arithmetic need no gun and call their classes
 * directly. Hold makes a weapon current, and Gun() then gives that one, so values set through it
 * belong to the weapon in hand. Clips, pockets, saved settings and wall marks outlive a single
 * gun, which is why several tests switch weapons or wait and then look again.
 */
#include "combat_test.h"

#include "game/character/player/player_speed_controller.h"
#include "game/combat/aim/auto_aim.h"
#include "game/combat/aim/autofire_controller.h"
#include "game/combat/aim/targetable_object.h"
#include "game/combat/effects/blocks_container.h"
#include "game/combat/hud/sight_controller.h"
#include "game/combat/perks/perk.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/combat/weapons/advanced_weapon_data.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/content/picture.h"
#include "platform/render/lines.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using Weapons = CombatTest;
using Aiming = CombatTest;

TEST_F(Weapons, EveryGunOfTheShopHurtsATargetAndEveryPerkIsOnOne)
{
    Enter();
    std::set<ItemPerks::Perk::Type> perks;
    for (const std::string& key : GameData::Keys("PlayerGuns")) {
        SCOPED_TRACE(key);
        Hold(key);
        EXPECT_TRUE(FindPicture(key));
        // The perk is noted before the sphere launchers are skipped, so their perks count towards
        // the 21 as well.
        perks.insert(Gun().MyPerk()->type());
        if (Gun().Controller->WhizzbangPath.ends_with("Sphere"))
            continue;
        Dummy& dummy = AddDummy({0, 1.5f, 2.4f});
        Fire(0.6f);
        RunFor(0.3f);
        ASSERT_FALSE(dummy.hits.empty());
        EXPECT_GT(dummy.hits[0], 0);
        // The next gun gets its own dummy on the same spot, so its first hit is not mixed with an
        // earlier gun's.
        dummy.object->DestroyNow();
    }
    // This counts different perk types, not guns. A new type needs a gun that carries it and a
    // higher number here.
    EXPECT_EQ(perks.size(), 21u);
}

TEST_F(Weapons, NumberingTheLoadoutWritesNoneIntoItsEmptySlots)
{
    Preferences::SetString(WeaponData::FIELD_NAME,
        R"({"lastSlot":0,"lastBuy":"None","lastBuySlot":0,"currentWeapons":["Weapon_23","","Weapon_1"]})");
    AdvancedWeaponData loadout;
    loadout.LoadFromPrefs();
    // Loading turns the empty second name into "None" and fills the list up to five slots.
    EXPECT_THAT(loadout.currentWeapons, testing::ElementsAre("Weapon_23", "None", "Weapon_1", "None", "None"));

    loadout.currentWeapons[2] = "";
    // Writing gives the weapons as numbers and leaves out the empty slots, so only 23 remains. It
    // also changes the loadout: the slot just blanked is "None" afterwards.
    EXPECT_EQ(loadout.GetJson()["currentWeapons"], Json::Array({23}));
    EXPECT_EQ(loadout.currentWeapons[2], "None");
}

TEST_F(Weapons, AnAnswerWithoutWeaponsSlotsTheLastNumbersByTheirGameData)
{
    Preferences::SetString(WeaponData::FIELD_NAME,
        R"({"lastSlot":0,"lastBuy":"Weapon_7","lastBuySlot":0,"currentWeapons":["Weapon_1","Weapon_14","Weapon_23"]})");
    AdvancedWeaponData loadout;
    loadout.LoadFromPrefs();
    // The numbers keep the order in which the weapons were saved, 1, 14, 23; the slots they later
    // fall into come from the game data.
    EXPECT_THAT(loadout.numericLastWeapons, testing::ElementsAre(1, 14, 23));
    EXPECT_EQ(loadout.numericLastBuy, 7);
    // An empty list and a value that is no list at all are treated alike: the remembered numbers
    // fill the slots, with 23 first, 14 second and 1 third. The second pass works because the
    // first leaves those numbers in place.
    for (const char* listed : {"[]", "7"}) {
        loadout.SetFromJson(Json::Parse(std::string(R"({"lastBuy":99,"currentWeapons":)") + listed + "}"));
        EXPECT_THAT(loadout.currentWeapons, testing::ElementsAre("Weapon_23", "Weapon_14", "Weapon_1", "None", "None"))
            << listed;
        EXPECT_EQ(loadout.lastBuy, "None");
    }
}

TEST_F(Weapons, TheStartingGunsTakeOneToTwoSecondsToKill)
{
    Enter();
    for (const char* key : {"Weapon_23", "Weapon_1"}) {
        Hold(key);
        // The first shot costs no waiting, so the time is one interval fewer than the shots. A
        // damage of 12, say, would need five shots for 50 and therefore four intervals.
        const float seconds = (std::ceil(50 / Gun().ModifiedDamage()) - 1) * Gun().Controller->FireRate;
        EXPECT_TRUE(seconds >= 1 && seconds <= 2) << key << " " << seconds;
    }
}

TEST_F(Weapons, AnEmptyClipReloadsByItselfAndADryGunGivesWayToThePistol)
{
    EnterWith("Weapon_1");
    Gun().SetAmmoInClip(1);
    Gun().SetAmmoAll(5);
    Fire();
    ASSERT_TRUE(RunUntil([] { return Gun().IsReload; }, 1));
    // The bullets arrive between 1.35 and 1.5 seconds, before the reload is over, so the label
    // already reads 5/0 while the gun still counts as reloading.
    RunFor(1.35f);
    EXPECT_EQ(TextOf(InHud("AmmoLabel")), "0/5");
    RunFor(0.15f);
    EXPECT_EQ(TextOf(InHud("AmmoLabel")), "5/0");
    EXPECT_TRUE(Gun().IsReload);
    // Written behind the gun's back, this does not reach the label until something refreshes it.
    Ammo::Pockets()["Weapon_1"] = 7;
    ASSERT_TRUE(RunUntil([] { return !Gun().IsReload; }, 1));
    EXPECT_EQ(TextOf(InHud("AmmoLabel")), "5/7") << "the end of a reload shows the ammunition anew";
    Ammo::Pockets()["Weapon_1"] = 0;
    // With the pocket empty, the five bullets left in the clip are shot off and no reload can
    // follow, so the pistol takes over.
    Fire(1.5f);
    EXPECT_EQ(Gun().Name(), "Weapon_23");
}

TEST_F(Weapons, PuttingAGunAwayCancelsItsReloadAndKeepsItsBullets)
{
    EnterWith("Weapon_1");
    Gun().SetAmmoInClip(2);
    Tap(KeyCode::R);
    ASSERT_TRUE(Gun().IsReload);
    Hold("Weapon_23");
    Hold("Weapon_1");
    // Long enough for the broken-off reload to have finished had it gone on; the clip must still
    // hold its 2.
    RunFor(2);
    EXPECT_FALSE(Gun().IsReload);
    EXPECT_EQ(Gun().AmmoInClip(), 2);
    // A replay fills the clip again through the broadcast alone, without a reload.
    Events::BroadcastString("Replay");
    EXPECT_EQ(Ammo::CurrentInClip("Weapon_1"), 30);
}

TEST_F(Weapons, AFasterReloadBringsTheBulletsAtNineTenthsOfItsShorterClip)
{
    EnterWith("Weapon_1");
    Gun().SetAmmoInClip(2);
    Gun().SetAmmoAll(5);
    Gun().Controller->ReloadSpeed = 2;
    const float seconds = Gun().GunAnim->Length("reload") / 2;
    // The checks below look 0.03 seconds after the bullets arrive and still expect a reload. The
    // last tenth of the clip must be longer than that, and with 0.4 seconds it is over 0.04.
    ASSERT_GT(seconds, 0.4f);
    Gun().Reload();
    // Stops 0.05 seconds before nine tenths of the shortened clip; the next 0.08 carry it just
    // past that point, where the 5 spare bullets join the 2 in the clip.
    RunFor(0.9f * seconds - 0.05f);
    EXPECT_EQ(Gun().AmmoInClip(), 2);
    RunFor(0.08f);
    EXPECT_EQ(Gun().AmmoInClip(), 7);
    EXPECT_EQ(Gun().AmmoAll(), 0);
    EXPECT_TRUE(Gun().IsReload);
    RunFor(0.1f * seconds + 0.05f);
    EXPECT_FALSE(Gun().IsReload);
}

TEST_F(Weapons, SwitchingInMidFireDoesNotLeaveTheOthersSeeingShots)
{
    EnterWith("Weapon_1");
    Fire();
    ASSERT_TRUE(me->isShoot);
    // Nothing steps between the shot and the switch, so the switch itself has to clear the flag.
    Hold("Weapon_11");
    EXPECT_FALSE(me->isShoot);
}

TEST_F(Weapons, GrantsFillTheClipFirstAndNeverLeaveANegativePocket)
{
    // The clip size is given as 30.9 and counts as 30. Both weapons share it, along with the
    // pocket limit of 90.
    GameData::Define(
        R"(<GameData><Sizes AmmoClip="30.9" AmmoMax="90"><Big AmmoAtStart="60"/><Small AmmoAtStart="10"/></Sizes></GameData>)");
    Enter();
    const struct {
        int clip, pocket, added, clipAfter, pocketAfter;
    } cases[] = {{0, 0, 0, 30, 30}, {25, 7, 10, 30, 12}, {5, 7, 10, 15, 7}, {30, 80, 0, 30, 90}};
    for (const auto& c : cases) {
        Ammo::Clips()["Big"] = c.clip;
        Ammo::Pockets()["Big"] = c.pocket;
        Ammo::AddAmmo("Big", c.added);
        EXPECT_EQ(Ammo::CurrentInClip("Big"), c.clipAfter);
        EXPECT_EQ(Ammo::CurrentInPocket("Big"), c.pocketAfter);
    }
    // Even the whole starting amount of 10 is less than one clip, so nothing is left over for the
    // pocket. Taking a full clip of 30 off the grant would push it below zero.
    Ammo::AddHalfAmmo("Small");
    EXPECT_EQ(Ammo::CurrentInPocket("Small"), 0);
}

TEST_F(Weapons, WallHitsComeFromThePoolAndGoBackToIt)
{
    EnterWith("Weapon_1");
    const Ref<SceneObject> wall = Wall({0, 2, 12});
    const int stock = BlocksContainer::blocksContainer->ChildCount();
    EXPECT_EQ(stock, 330);
    Fire(1);
    // A mark hangs on the wall while it shows, one for each bullet spent from the clip of 30.
    EXPECT_EQ(Count("bullet_hole", wall), 30 - Gun().AmmoInClip());
    RunFor(7);
    // The container has as many children as before, so marks are returned after their time rather
    // than destroyed or made in addition.
    EXPECT_EQ(BlocksContainer::blocksContainer->ChildCount(), stock);
}

TEST_F(Weapons, AShotgunSpendsOneBulletOnEightRays)
{
    EnterWith("Weapon_41");
    const Dummy& dummy = AddDummy({0, 1.5f, 4});
    Fire();
    // Eight hits of 6 come from a single shot, one for each ray, while the clip goes down by one
    // bullet.
    EXPECT_EQ(dummy.hits, Hits(8, 6));
    EXPECT_EQ(Gun().AmmoInClip(), 4);
}

TEST_F(Weapons, ABurstEndsWithTheClipUnlessAmmunitionIsUnlimited)
{
    EnterWith("Weapon_8");
    const Dummy& dummy = AddDummy({0, 1.5f, 4});
    Gun().SetAmmoAll(0);
    Gun().SetAmmoInClip(2);
    Fire();
    RunFor(1);
    EXPECT_EQ(dummy.hits.size(), 2u);
    // The clip and the pocket are empty by now, yet with this limit a full burst of three follows,
    // bringing the two earlier hits to five.
    Gun().Controller->AmmoMax = WeaponController::unlimitedAmmo;
    Fire();
    RunFor(1);
    EXPECT_EQ(dummy.hits.size(), 5u);
}

TEST_F(Weapons, HitsBeyondTheReachCountByChanceUpToTwiceIt)
{
    Enter();
    const struct {
        const char* chance;
        float distance;
        std::size_t hits;
    } cases[] = {{"", 35, 1}, {"rubbish", 48, 0}, {"1", 48, 1}, {"1", 85, 0}};
    // The 20 by 20 dummy cannot be missed through spread, so only distance and chance decide. 35
    // is a plain hit, 48 lies beyond the reach but within twice it, and 85 lies beyond even that,
    // where a chance of 1 no longer helps. An unreadable chance gives no hit.
    for (const auto& c : cases) {
        SetConfig("HitChanceAtBigDistance", c.chance);
        Hold("Weapon_23");
        const Dummy& dummy = AddDummy({0, 1.5f, c.distance}, {20, 20, 1});
        Fire();
        EXPECT_EQ(dummy.hits.size(), c.hits) << c.chance << " at " << c.distance;
        // Left standing, this dummy would catch the shots meant for the farther ones.
        dummy.object->DestroyNow();
    }
}

TEST_F(Weapons, BarrelsTakeTurnsOrFireTogether)
{
    EnterWith("Weapon_3");
    Wall({0, 2, 5});
    // The turn passes on before the shot, so the first one comes from barrel 1. The pause
    // afterwards lets the gun be ready for the next.
    for (const int barrel : {1, 0, 1}) {
        Fire();
        EXPECT_EQ(Gun().CurrentGun, barrel);
        RunFor(0.3f);
    }
    Gun().Controller->CurrnetRandomMode = RandomShootMode::SameTime;
    Fire();
    EXPECT_EQ(Count("Flare", &Gun().Object()), 2);
    // When both barrels fire together, callers that ask for one point get the first.
    EXPECT_EQ(Gun().FirePoint()->Name(), "FirePoint0");

    WeaponParamsHelper& points = *Gun().Get<WeaponParamsHelper>();
    points.firePoints.clear();
    // With no points listed, the weapon object itself serves, so a model without them can still
    // fire.
    EXPECT_EQ(Gun().FirePoint().Pointer(), &Gun().Object());
    const Ref<SceneObject> glow = SceneObject::Create("MuzzleFlareGlow", &Gun().Object());
    // The search fills both lists again from the model's children. The glow has "Flare" in its
    // name but must not count as a third one, and it is switched off.
    points.FindFlares();
    EXPECT_EQ(points.firePoints.size(), 2u);
    EXPECT_EQ(points.flares.size(), 2u);
    EXPECT_FALSE(glow->IsActive());
}

TEST_F(Weapons, AModelsRecordIsItsNameWithoutAnyCloneMark)
{
    Enter();
    // The mark is taken out as often and wherever it occurs, even from the middle of a name, and
    // not just cut from the end.
    for (const auto& [model, record] : {std::pair{"Weapon_1", "Weapon_1"}, std::pair{"Weapon_1(Clone)", "Weapon_1"},
             std::pair{"Weapon_1(Clone)(Clone)", "Weapon_1"}, std::pair{"Weapon(Clone)_1", "Weapon_1"}}) {
        EXPECT_EQ(SceneObject::Create(model)->Add<WeaponController>()->WeaponName(), record) << model;
    }
}

TEST_F(Weapons, AKnifeStrikesAfterItsDelayAndNotThroughAWall)
{
    EnterWith("Weapon_14");
    const Dummy& dummy = AddDummy({0, 1.5f, 1.8f});
    Fire();
    EXPECT_EQ(dummy.hits, Hits{});
    RunFor(1);
    EXPECT_EQ(dummy.hits, Hits{26});
    // The wall stands at 1.2, between the player and the dummy at 1.8, so the second strike must
    // leave the record at one hit of 26.
    Wall({0, 2, 1.2f});
    Fire();
    RunFor(1);
    EXPECT_EQ(dummy.hits, Hits{26});
}

TEST_F(Weapons, OnlyAnAreaWeaponStrikesEverybodyRoundItsTip)
{
    Enter();
    const Dummy &left = AddDummy({-0.8f, 1.5f, 1}, {1, 3, 2}), &right = AddDummy({0.8f, 1.5f, 1}, {1, 3, 2});
    // The totals add up over both weapons: the first strikes one of the two dummies, the second
    // both, which makes 3. Both get the same damage radius, so a radius alone does not turn a
    // weapon into an area weapon.
    for (const auto& [weapon, hitsSoFar] : {std::pair{"Weapon_14", 1u}, std::pair{"Weapon_6", 3u}}) {
        Hold(weapon);
        Gun().Controller->RadiusDamage = 2;
        Fire();
        RunFor(1);
        EXPECT_EQ(left.hits.size() + right.hits.size(), hitsSoFar) << weapon;
    }
}

TEST_F(Weapons, ABeamWindsUpAndGoesOutForAReload)
{
    EnterWith("Weapon_11");
    const Dummy& dummy = AddDummy({0, 1.5f, 6});
    Gun().SetAmmoInClip(3);
    Fire(0.35f);
    EXPECT_EQ(dummy.hits, Hits{});
    // The wind-up clip spans one fire interval.
    const ClipPlayer& clips = *Gun().GunAnim;
    EXPECT_FLOAT_EQ(clips.Speed("shoot_start"), clips.Length("shoot_start") / Gun().Controller->FireRate);
    // This goes on with the wind-up already begun: nothing is hit by 0.35 seconds in total, but
    // something is by 0.5.
    Fire(0.15f);
    EXPECT_FALSE(dummy.hits.empty());
    EXPECT_TRUE(Gun().Flare()->IsActive());
    // Keeps the trigger down while time runs, so the three bullets are used up and the reload
    // starts by itself. The beam has to go out although the trigger is still held.
    GlobalVariables::isFire = true;
    ASSERT_TRUE(RunUntil([] { return Gun().IsReload; }, 5));
    EXPECT_FALSE(Gun().Flare()->IsActive());
}

TEST_F(Weapons, ABeamThatMeetsNothingReachesItsDistanceFromTheMuzzle)
{
    EnterWith("Weapon_11");
    // Tilts the player 60 degrees upwards, where there is nothing for the beam to meet.
    me->Object().SetEuler({-60, 0, 0});
    Fire(Gun().GunAnim->Length("shoot_start") + 0.05f);
    const LineRenderer& line = *Gun().Flare()->Get<LineRenderer>();
    ASSERT_EQ(line.points.size(), 2u);
    // The end point is kept in the flare's own space and has to be turned into world space before
    // the distance is measured.
    EXPECT_NEAR(Distance(Gun().FirePoint()->Position(), Gun().Flare()->ToWorld(line.points[1])),
        Gun().Controller->AttackDistance, 0.01f);
}

TEST_F(Weapons, AFlameGoesOntoTheCameraWhereTheBarrelHeldItAndBackUnderTheGunWhenItGoesOut)
{
    EnterWith("Weapon_19");
    const Ref<SceneObject> emitter = Gun().Object().FindDescendant("Emitter");
    const Ref<SceneObject> holder = emitter->Parent();
    // These are read before the flame moves, because a new parent changes its local position; the
    // last part compares against the one noted here.
    const Vec3 place = emitter->Position(), ahead = emitter->Forward(), local = emitter->LocalPosition();
    // If the barrel looked exactly along the camera, the later check of the direction could not
    // tell a kept aim from a borrowed one.
    ASSERT_GT(Distance(ahead, me->cam_fps->Object().Forward()), 1e-3f) << "a held barrel looks a little off the view";

    Gun().UpdateFlares(true, 0);
    EXPECT_EQ(emitter->Parent(), Ref<SceneObject>(&me->cam_fps->Object()));
    EXPECT_TRUE(IsNear(emitter->Position(), place));
    EXPECT_TRUE(IsNear(emitter->Forward(), ahead)) << "the flame keeps the barrel's aim";

    Gun().UpdateFlares(false, 0);
    EXPECT_EQ(emitter->Parent(), holder);
    EXPECT_TRUE(IsNear(emitter->LocalPosition(), local));
}

TEST_F(Weapons, TheSightsArmsStandAtHalfTheSpreadWithinThreeTo999)
{
    EnterWith("Weapon_1");
    SightController& sight = *SightController::instance;
    // Half of 4 is 2 and is raised to 3, half of 10 is 5 and stays, and half of 3000 is 1500 and
    // is cut to 999. Only the arms are limited; the spread itself is kept as given.
    for (const auto& [spread, distance] : {std::pair{4.f, 3.f}, std::pair{10.f, 5.f}, std::pair{3000.f, 999.f}}) {
        sight.gunSpread = spread;
        Step();
        EXPECT_EQ(sight.currentSpread, spread);
        for (const char* side : {"Up", "Left", "Down", "Right"}) {
            const Ref<SceneObject> arm = sight.Object().FindChild(side)->FindChild("Arm");
            EXPECT_FLOAT_EQ(arm->LocalPosition().y, distance) << spread << " " << side;
        }
    }
}

TEST_F(Weapons, AHandGrenadeIsLobbedAtEighteenAndARocketFiredAtThirty)
{
    Enter();
    for (const auto& [weapon, lift, speed] :
        {std::tuple{"Weapon_260", 0.3f, 18.f}, std::tuple{"Weapon_18", 0.f, 30.f}}) {
        Hold(weapon);
        Gun().SetAmmoInClip(1);
        Fire();
        ASSERT_TRUE(RunUntil([] { return !!SceneObject::FindComponent<Whizzbang>(); }, 1)) << weapon;
        const Ref<Whizzbang> projectile = SceneObject::FindComponent<Whizzbang>();
        // The aim decides the direction, which is of length 1 before the lift is added.
        const Vec3 velocity = projectile->Get<Body>()->velocity;
        EXPECT_NEAR(Length(velocity / speed - Axis::up * lift), 1, 0.02f) << weapon;
        // The search takes whatever projectile it finds, so the grenade has to be gone before the
        // rocket is fired.
        projectile->Object().DestroyNow();
    }
}

TEST_F(Weapons, QuickHitsAddUpToOneLabelAndAHeadShotShowsAtOnce)
{
    Enter();
    const Vec3 ahead = spawn + Vec3(0, 1, 5);
    // The three body hits come to 29.5, and the label shows 29: the fraction is dropped from the
    // sum.
    for (const float damage : {10.f, 12.5f, 7.f})
        Events::AddHitLabel(ahead, damage, false);
    Events::AddHitLabel(ahead, 0.3f, true);
    EXPECT_EQ(Count("HitLabel"), 1);
    // A head shot of 0.3 reads 1 and not 0. It is the only label so far, as the body hits are
    // still being gathered.
    EXPECT_EQ(TextOf(InHud("HitLabel(Clone)")), "[FF6666]1");
    // Both labels have the same name, so this one must go before the lookup below can find the
    // sum.
    InHud("HitLabel(Clone)")->DestroyNow();
    RunFor(0.45f);
    EXPECT_EQ(TextOf(InHud("HitLabel(Clone)")), "-29");
    RunFor(1);
    EXPECT_EQ(Count("HitLabel"), 0);
}

TEST_F(Aiming, ASniperRifleZoomsSlowsAndFiresByItselfOnlyAfterItsGauge)
{
    EnterWith("Weapon_44");
    const Dummy& dummy = AddDummy({0, 1.5f, 20});
    AutofireController::SaveStateToPrefs(true);
    const float speed = PlayerSpeedController::GetPlayerSpeed();
    RunFor(2);
    Gun().Scope();
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(me->cam_fps->fieldOfView, 85 / 4.f);
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), speed / 2);
    RunFor(0.65f);
    // This covers the two seconds without the scope as well as the 0.9 with it; the shot falls
    // between 0.9 and 1.2 seconds after scoping.
    EXPECT_EQ(dummy.hits, Hits{});
    RunFor(0.3f);
    EXPECT_EQ(dummy.hits.size(), 1u);
    Hold("Weapon_18");
    // Changing the weapon must end the zoom too, or the next gun would inherit the narrow view.
    EXPECT_EQ(me->cam_fps->fieldOfView, 85);
    EXPECT_EQ(Gun().AmmoInClip(), 1) << "a rocket never fires by itself";
}

TEST_F(Aiming, AGunFiresByItselfAfterTheDelayUntilTheSightLeavesOrTheMenusGo)
{
    SetExactConfig("AutoFireDelay", "0.5");
    EnterWith("Weapon_1");
    AutofireController::SaveStateToPrefs(true);
    const Dummy& dummy = AddDummy({0, 1.5f, 20});
    RunFor(0.4f);
    EXPECT_FALSE(GlobalVariables::isFireAuto);
    RunFor(0.2f);
    EXPECT_TRUE(GlobalVariables::isFireAuto);
    // Six units aside is clear of the sight, and the same dummy comes back later to show that no
    // part of the first wait is kept.
    dummy.object->SetPosition(spawn + Vec3(6, 1.5f, 20));
    RunFor(0.15f);
    EXPECT_FALSE(GlobalVariables::isFireAuto) << "the sight has left it";
    dummy.object->SetPosition(spawn + Vec3(0, 1.5f, 20));
    RunFor(0.4f);
    EXPECT_FALSE(GlobalVariables::isFireAuto) << "the wait begins anew";
    RunFor(0.2f);
    ASSERT_TRUE(GlobalVariables::isFireAuto);
    MenuController::Instance->Object().Destroy();
    Step(2);
    EXPECT_FALSE(GlobalVariables::isFireAuto) << "no menus, no auto-fire";
}

TEST_F(Aiming, TheStepGoesFromTheSightToTheNearestEdgeOfTheNearestTarget)
{
    const Vec2 aim = AutoAim::GetAimPoint();
    EXPECT_EQ(aim, Vec2(Screen::Width() / 2, Screen::Height() / 2));
    const struct {
        Rect target;
        // The step is the gap from the sight to the target's nearer edge. A target from 30 to 20
        // left gives a yaw of -20, one from 40 to 30 on the lower side of y gives a pitch of -30,
        // and a target over the sight gives 0.
        Vec2 direction; ///< Pitch, yaw.
    } cases[] = {
        {{aim.x - 5, aim.y - 5, 10, 10}, {0, 0}},
        {{aim.x + 20, aim.y - 5, 10, 10}, {0, 20}},
        {{aim.x - 30, aim.y - 5, 10, 10}, {0, -20}},
        {{aim.x - 5, aim.y - 40, 10, 10}, {-30, 0}},
        {{aim.x + 20, aim.y + 15, 10, 10}, {15, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoAim::CalculateDirection(c.target), c.direction)
            << c.target.x - aim.x << " " << c.target.y - aim.y;

    const Rect left{aim.x - 30, aim.y, 10, 10}, right{aim.x + 20, aim.y, 10, 10}, far{aim.x + 100, aim.y, 4, 4};
    // Both near targets have an edge 20 away, so their order in the list decides; the far one
    // stands first and still loses.
    EXPECT_EQ(AutoAim::GetBestTarget({far, left, right}), left) << "the earlier of two at the same distance";
    EXPECT_EQ(AutoAim::GetBestTarget({}), std::nullopt);
}

TEST_F(Aiming, AssistancePullsTowardAVisibleEnemyOnly)
{
    Enter();
    const Ref<SceneObject> bot = BuildFromXml(R"(<Object name="Bot" layer="Bot" position="3 0.6 13">
        <TargetableObject type="BOT_MAN"/><CapsuleCollider center="0 0.9 0" radius="0.4" height="1.8"/></Object>)");
    // The bot needs these steps to become a known target before the aid is asked about it.
    Step(2);
    AutoAim aim({}, &me->Object());
    EXPECT_TRUE(IsNear(aim.CalculateAutoAim(1), {0, 0.35f, 0}));
    // Doubling the argument halves the pull, from 0.35 to 0.175.
    EXPECT_TRUE(IsNear(aim.CalculateAutoAim(2), {0, 0.175f, 0}));
    bot->SetPosition({2, 0.6f, 13});
    EXPECT_EQ(aim.CalculateAutoAim(1), Vec3(0)) << "under the sight";
    bot->SetPosition({6, 0.6f, 13});
    EXPECT_EQ(aim.CalculateAutoAim(1), Vec3(0)) << "outside the cone";
    bot->SetPosition({3, 0.6f, 13});
    // The bot is back where it was pulled towards before, so only the wall can explain the zero.
    // The wall stays, which is why this case comes after the others.
    Wall({0, 2, 5})->SetLayer(Layers::Find("Terrain"));
    EXPECT_EQ(aim.CalculateAutoAim(1), Vec3(0)) << "behind a wall";
    bot->DestroyNow();
    // A destroyed enemy must leave the shared list at once, or later aiming would go through a
    // dead entry.
    EXPECT_TRUE(TeamController::enemyTargets().empty());
}

} // namespace
