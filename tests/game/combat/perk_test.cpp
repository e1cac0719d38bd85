/*
 * Checks the perks of guns and armour sets by causing their conditions and reading the result as
 * damage, attack coefficient, speed, health or ammunition. Shots go at dummies that record their
 * hits, while kills and deaths are raised as events without a real opponent. A gun's perk follows
 * the weapon in hand and an armour perk follows the set that is worn, so each case starts with
 * Hold or Wear. Perks with a delay in server time are brought forward by moving that clock, and
 * those that depend on chance are tested with wide margins.
 */
#include "combat_test.h"

#include "game/character/armor/armor_controller.h"
#include "game/character/player/player_speed_controller.h"
#include "game/character/view/name_tags.h"
#include "game/combat/hud/inventory.h"
#include "game/combat/perks/armor_perks.h"
#include "game/combat/weapons/player_attack_controller.h"
#include "game/core/events.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/match/virtual_player.h"
#include "platform/base/numbers.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

using namespace ItemPerks;
using PlayerAttackController::GetAttackCoef;

namespace {

class Perks : public CombatTest {
protected:
    Perks() { Enter(); }

    // The id -1 stands for the local player. Any other killer makes it a kill that must not count
    // for the player's perks.
    static void KillWith(const std::string& weapon, const std::string& killer = "-1")
    {
        Events::PlayerKill(std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = killer}),
            std::make_shared<VirtualPlayer>(VirtualPlayer{.Id = "77", .PlayerType = PlayerType::Bot}), weapon);
    }

    /// The first two or all four pieces of a set.
    static void Wear(const std::string& set, bool full)
    {
        // Half a set leaves the last two pieces at None. The bonus is worked out after the pieces
        // are replaced, otherwise it would still describe the former set.
        const std::string limbs = full ? set : "None";
        ArmorSystem::ArmorController& armor = *ArmorSystem::ArmorController::Instance();
        armor.ReplaceCurrentSet({set, set, limbs, limbs});
        armor.CalculateArmorBonus();
    }

    static float Glow() { return Gun().Object().GetInChildren<MeshRenderer>()->material->vfxValue; }
};

TEST_F(Perks, EachHasAnIconAndTextsAndTheWrongFamilyDoesNothing)
{
    EXPECT_EQ(PerkList::All().size(), 34u);
    for (const auto& [type, perk] : PerkList::All()) {
        if (type == Perk::Type::None)
            continue;
        EXPECT_TRUE(perk->Icon());
        EXPECT_FALSE(perk->GetLocalizedTitle().ends_with("Title"));
        EXPECT_FALSE(perk->GetLocalizedDescription().ends_with("Description"));
    }
    // Perk 105 belongs to armour. Asked for as a gun perk it must yield None, while the armour
    // lookup on the same entry finds FastOrDead.
    GameData::Define(R"(<GameData><Odd><OddGun Perk="105"/></Odd></GameData>)");
    EXPECT_EQ(GunPerk::GetByGunName("OddGun")->type(), Perk::Type::None);
    EXPECT_EQ(ArmorPerk::GetBySetName("OddGun")->type(), Perk::Type::FastOrDead);
}

TEST_F(Perks, RageClimbsOnOneTargetAndEndsAtAWallOrASlotChange)
{
    Hold("Weapon_9");
    const Dummy& dummy = AddDummy({0, 1.5f, 3});
    Fire(1.2f);
    // Damage climbs by 0.25 a hit, from 5.25 to 5.5 and on to 7.5, where the glow is full.
    EXPECT_FLOAT_EQ(dummy.hits.at(0), 5.25f);
    EXPECT_FLOAT_EQ(dummy.hits.at(1), 5.5f);
    EXPECT_FLOAT_EQ(dummy.hits.back(), 7.5f);
    EXPECT_EQ(Glow(), 1);
    // Stands between the player and the dummy, so the next shots strike it and the streak is lost.
    const Ref<SceneObject> wall = Wall({0, 2, 2});
    Fire(0.1f);
    EXPECT_EQ(GetAttackCoef(), 1);
    EXPECT_EQ(Glow(), 0);
    wall->DestroyNow();
    Fire(0.3f);
    EXPECT_GT(GetAttackCoef(), 1);
    Tap(KeyCode::Alpha1);
    EXPECT_EQ(GetAttackCoef(), 1);
}

TEST_F(Perks, TheGlowLeavesWhatShowsTheShotsAlone)
{
    Hold("Weapon_9");
    const std::shared_ptr<GunPerk> rage = Gun().MyPerk();
    // Undoes the arming done by Hold, so that the next OnArmed meets the flare that is added here.
    rage->OnDisarmed();
    const Ref<SceneObject> flare = SceneObject::Create("Flare0", &Gun().Object());
    const Ref<MeshRenderer> spark = SceneObject::Create("Spark", flare)->Add<MeshRenderer>();
    rage->OnArmed();
    EXPECT_TRUE(Gun().Object().GetInChildren<MeshRenderer>()->material);
    // The glow is put on the gun's own renderer but skips what hangs below the flare.
    EXPECT_FALSE(spark->material);
    rage->OnDisarmed();
    EXPECT_FALSE(Gun().Object().GetInChildren<MeshRenderer>()->material);
}

TEST_F(Perks, KillBonusesNeedMyKillWithThatPerkAndLastTheirTime)
{
    const float speed = PlayerSpeedController::GetPlayerSpeed();
    const struct {
        const char* weapon;
        std::function<bool()> active;
        float seconds;
    } cases[] = {
        {"Weapon_3", [&] { return PlayerSpeedController::GetPlayerSpeed() > speed; }, 5},
        {"Weapon_18", [] { return GetAttackCoef() > 1; }, 6},
        {"Weapon_13", [] { return NameController::AlwaysSeeEnemies; }, 8},
        {"Weapon_64", [] { return Gun().MyPerk()->infiniteBullets; }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        Hold(c.weapon);
        KillWith("Weapon_1");
        // Neither a kill with another weapon nor another player's kill with the right one may
        // start the bonus.
        KillWith(c.weapon, "3");
        EXPECT_FALSE(c.active());
        KillWith(c.weapon);
        RunFor(1);
        KillWith(c.weapon);
        // Counted from the second kill, which renews the time without adding to it. For 5 seconds
        // the bonus still holds 4.8 seconds after that kill, 5.8 after the first, and is gone at
        // 5.2.
        RunFor(c.seconds - 0.2f);
        EXPECT_TRUE(c.active());
        RunFor(0.4f);
        EXPECT_FALSE(c.active());
    }
}

TEST_F(Perks, ConditionalBonusesFollowTheirConditions)
{
    const struct {
        const char* weapon;
        std::function<void()> cause;
        float before, after;
    } cases[] = {
        {"Weapon_44", [] { Gun().Scope(); }, 1, 1.2f},
        {"Weapon_16", [] { InputFeed::Press(KeyCode::W); }, 1.3f, 1},
        {"Weapon_8", [] { Gun().SetAmmoInClip(0); }, 1, 1.25f},
        {"Weapon_5", [] { SetVitals(5, 0); }, 1, 1.4f},
        {"Weapon_6", [] {}, 1.2f, 1.2f},
    };
    for (const auto& c : cases) {
        Inventory::UpdateData();
        Hold(c.weapon);
        RunFor(0.2f);
        EXPECT_FLOAT_EQ(GetAttackCoef(), c.before) << c.weapon;
        c.cause();
        RunFor(2);
        EXPECT_FLOAT_EQ(GetAttackCoef(), c.after) << c.weapon;
        // The key would otherwise stay down for the following rows. Releasing it does nothing for
        // those that never pressed it.
        InputFeed::Release(KeyCode::W);
    }
}

TEST_F(Perks, HealingAndAmmunitionPerks)
{
    const Dummy& dummy = AddDummy({0, 1.5f, 3});
    const float full = GlobalVariables::maxPlayerHealth;
    Hold("Weapon_35");
    SetVitals(20, 0);
    Fire();
    // The shot deals 4.6, of which 15 percent returns as health: 20 + 0.69.
    EXPECT_FLOAT_EQ(GlobalVariables::playerHealth(), 20 + 0.15f * 4.6f);

    Hold("Weapon_7");
    // One point below the maximum, so that the healing has to be cut off at full health.
    SetVitals(full - 1, 0);
    KillWith("Weapon_7");
    EXPECT_EQ(GlobalVariables::playerHealth(), full);

    Hold("Weapon_41");
    Gun().SetAmmoInClip(1);
    KillWith("Weapon_41");
    EXPECT_EQ(Gun().AmmoInClip(), 5);
    EXPECT_EQ(Gun().AmmoAll(), 16);

    Hold("Weapon_2");
    Gun().SetAmmoInClip(2);
    Fire(0.7f);
    // The 4.6 is left from the first gun. With two bullets in the clip the first deals 24 and the
    // last one doubles to 48.
    EXPECT_EQ(dummy.hits, (Hits{4.6f, 24, 48}));

    Hold("Weapon_11");
    for (int shot = 0; shot < 40; ++shot) {
        Gun().SetAmmoInClip(Gun().AmmoInClip() - 1);
        // Compared without a step in between, so the label has to follow within the call that sets
        // the clip.
        ASSERT_EQ(TextOf(InHud("AmmoLabel")), ToText(Gun().AmmoInClip()) + "/" + ToText(Gun().AmmoAll()));
    }
    // Forty single bullets were taken, but the perk gives some back by chance. The margin of 8
    // allows for that, and the seed set by the fixture makes the outcome repeatable.
    EXPECT_NEAR(Gun().AmmoInClip(), 20, 8);

    Hold("Weapon_17");
    EXPECT_FLOAT_EQ(Gun().ScopeSpeedCoef, 0.9f);
}

TEST_F(Perks, ExplosiveAmmoBurstsOnWalls)
{
    Hold("Weapon_10");
    Wall({0, 2, 3});
    // A small target to the side of the line of fire, which the bullet itself misses. Its one hit
    // of 4 can only come from the burst on the wall.
    const Dummy& beside = AddDummy({0.6f, 1.6f, 2.8f}, Vec3(0.2f));
    Fire();
    Step(4);
    EXPECT_EQ(beside.hits, Hits{4});
    EXPECT_EQ(Count("Explosion_Ball_Small"), 1);
}

TEST_F(Perks, AnAftershockComesOnceAndSparesAZoneThatIsGone)
{
    DateManager::Instance()->Init();
    Hold("Weapon_15");
    const Dummy &stays = AddDummy({0, 1.5f, 3}), &goes = AddDummy({5, 1.5f, 3});
    for (const Dummy* dummy : {&stays, &stays, &goes})
        Gun().MyPerk()->OnDealDamage({}, 10, dummy->zone);
    // Destroyed while its aftershock is pending, so the perk has to notice a zone that no longer
    // exists.
    goes.object->DestroyNow();
    // Moves the server clock past the delay instead of waiting for it. The second that follows
    // gives the pending call its turn.
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddSeconds(10);
    RunFor(1);
    // Two hits of 10 on the same zone still lead to one aftershock of 3.
    EXPECT_EQ(stays.hits, Hits{3});
}

TEST_F(Perks, RegenerationHealsEachSecondAfterAPauseAndMoreWithTheFullSet)
{
    for (const auto& [full, percent] : {std::pair{false, 2.f}, std::pair{true, 4.f}}) {
        Wear("Doctor", full);
        SetVitals(10, 0);
        Events::onMyPlayerDamaged.Raise(1);
        // Damage starts the pause, and 3.9 seconds later nothing has been healed. By 7.1 seconds
        // three portions have come: with a maximum of 100, half a set gives 10 + 6 and the full
        // one 10 + 12.
        RunFor(3.9f);
        EXPECT_EQ(GlobalVariables::playerHealth(), 10);
        RunFor(3.2f);
        EXPECT_FLOAT_EQ(GlobalVariables::playerHealth(), 10 + 3 * GlobalVariables::maxPlayerHealth * percent / 100);
    }
}

TEST_F(Perks, ArmorPerksActOnlyWhileTheirSetIsWorn)
{
    Wear("Meteor", true);
    EXPECT_FLOAT_EQ(ArmorPerk::GetFullDamageCoef("Weapon_260"), 0.6f);
    EXPECT_EQ(ArmorPerk::GetFullDamageCoef("Weapon_1"), 1);

    Wear("Paladin", true);
    // The armour must go from something to nothing, since the bonus starts when it breaks.
    SetVitals(20, 1);
    SetVitals(20, 0);
    EXPECT_EQ(GetAttackCoef(), 1.25f);
    Wear("Bone", false);
    Hold("Weapon_14");
    EXPECT_FLOAT_EQ(Gun().ModifiedDamage(), 26 * 1.2f);

    Wear("Nitro", true);
    SetVitals(20, 1);
    // Measured with the set on and a point of armour left, so the quarter gained below is due to
    // the break alone.
    const float speed = PlayerSpeedController::GetPlayerSpeed();
    SetVitals(20, 0);
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), speed * 1.25f);

    Wear("Gold", true);
    for (const auto& [weapon, pocket] : {std::pair{"Weapon_23", 22}, std::pair{"Weapon_2", 14}}) {
        Hold(weapon);
        // Emptied first, so that what is found afterwards is the gift alone. With 90 as the most,
        // a quarter is 22.5, which goes to 22, while 13.5 would go to 14. The kill need not be
        // made with the gun in hand.
        Gun().SetAmmoAll(0);
        KillWith("Weapon_1");
        EXPECT_EQ(Gun().AmmoAll(), pocket) << "a quarter of its most, halves to the even neighbour";
    }

    Wear("Military", true);
    SetVitals(20, 0);
    KillWith("Weapon_1");
    EXPECT_FLOAT_EQ(GlobalVariables::playerArmor(), GlobalVariables::maxPlayerArmor * 0.2f);

    Wear("Crystal", true);
    int deflected = 0;
    // A coefficient of 0 is a deflected hit. About 120 in 1000, or 12 percent, are expected, with
    // room for chance.
    for (int hit = 0; hit < 1000; ++hit)
        deflected += ArmorPerk::GetFullDamageCoef("Weapon_1") == 0;
    EXPECT_NEAR(deflected, 120, 40);
}

TEST_F(Perks, APartingGiftExplodesUnlessTheSceneIsGone)
{
    DateManager::Instance()->Init();
    Wear("Guardian", true);
    const Dummy& near = AddDummy({0, 0.5f, 0.8f}, Vec3(0.2f));
    // The order matters: the first pass leaves one hit on the dummy, and the second, after the
    // scene has changed, must not add another. The record outlives the dummy's object because the
    // fixture holds it.
    for (const bool leaves : {false, true}) {
        ArmorPerk::GetBySetName("Guardian")->OnPlayerDeath();
        if (leaves)
            LoadEmptyScene("Elsewhere");
        GetServerDateTime::dtm = GetServerDateTime::dtm.AddSeconds(10);
        RunFor(1);
        EXPECT_EQ(near.hits, Hits{std::round(GlobalVariables::maxPlayerArmor)});
    }
}

} // namespace
