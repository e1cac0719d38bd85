/*
 * Puts the local player and a simulated peer in one room and checks what each side decides and
 * what it merely shows. Several tests run in two halves: a projectile of the local player acts and
 * the message it sends is caught with PeerHears, then the peer launches the same projectile and
 * that message is played back on the local copy. Projectiles are found by searching the whole
 * scene, so leftovers of the first half must be gone before the second begins. The peer's team, 1
 * for a mate and 2 for an enemy, decides who may be hurt.
 */
#include "combat_test.h"
#include "game/character/remote_character.h"
#include "game/combat/perks/perk.h"
#include "game/combat/projectiles/arrow.h"
#include "game/combat/projectiles/velcro_grenade.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/body.h"

#include <algorithm>

namespace {

constexpr int peerShot = 1; ///< Added to `peerView`.

class OnlineCombat : public RemoteCharacter {
protected:
    void EnterTeamBattle(int peerTeam)
    {
        // Done before entering, so that the types which messages carry, such as VectorData, are
        // known once the room is in use.
        NetworkTypes::Register();
        EnterWithPeer(GameMode::TeamBattle, {{"Team", peerTeam}});
    }

    Ref<SceneObject> PeerLaunches(const std::string& name)
    {
        // The sum is the view id of the peer's projectile. Later calls and streams must use the
        // same sum to reach this object.
        peer.Send(RoomRequests::Spawn(peerView + peerShot, peerNumber, "Whizzbangs/" + name));
        // Any Whizzbang ends this wait, and the first one found is returned, so none of the
        // player's own may be left in the scene.
        EXPECT_TRUE(RunUntil([] { return !!SceneObject::FindComponent<Whizzbang>(); }));
        Step(2);
        return &SceneObject::FindComponent<Whizzbang>()->Object();
    }

    static Ref<Whizzbang> Drop(const std::string& name, Vec3 place)
    {
        // Launched by the local player, who therefore owns it. It starts without a direction, and
        // a test that needs speed sets the velocity afterwards.
        return Whizzbang::Launch("Whizzbangs/" + name, place, {})->Get<Whizzbang>();
    }

    static std::vector<Vec3> TakeFan()
    {
        std::vector<Vec3> directions;
        for (const Ref<FlackArrow>& flak : SceneObject::FindComponents<FlackArrow>()) {
            directions.push_back(flak->Object().Up());
            // The pieces are removed at once, so that the next search finds just those of the
            // other fan.
            flak->Object().DestroyNow();
        }
        return directions;
    }
};

TEST_F(OnlineCombat, AnotherPlayersWeaponsLeaveMyTriggerAndMyPerkAlone)
{
    EnterTeamBattle(2);
    me->WeaponName("Weapon_64");
    Weapon::InHand()->MyPerk()->infiniteBullets = true;
    PeerCalls("WeaponName", "Weapon_64");
    GlobalVariables::isFire = GlobalVariables::isFireAuto = true;
    other->WeaponName("Weapon_18");
    // The exchange reads the flag and also releases the trigger, so no shot follows from a flag
    // left set.
    EXPECT_TRUE(std::exchange(GlobalVariables::isFire, false));
    EXPECT_TRUE(std::exchange(GlobalVariables::isFireAuto, false));
    other->Object().DestroyNow();
    EXPECT_TRUE(Weapon::InHand()->MyPerk()->infiniteBullets);
}

TEST_F(OnlineCombat, ACopyShowsTheBeamsWindUpAndSpendsNothing)
{
    EnterTeamBattle(2);
    PeerCalls("WeaponName", "Weapon_11");
    other->isShoot = true;
    Step(2);
    // Two frames after the trigger the beam is still winding up. The flare appears later, and it
    // does so with an empty clip, because a copy does not depend on ammunition.
    EXPECT_FALSE(other->currWeapon->Flare()->IsActive());
    ASSERT_TRUE(RunUntil([&] { return other->currWeapon->Flare()->IsActive(); }));
    EXPECT_EQ(other->currWeapon->AmmoInClip(), 0);
    other->isShoot = false;
    Step(2);
    EXPECT_FALSE(other->currWeapon->Flare()->IsActive());
}

TEST_F(OnlineCombat, OnlyAMineObeysAnotherPlayersBoom)
{
    EnterTeamBattle(2);
    const Ref<Whizzbang> grenade = Drop("Grenade_1", {20, 5, 20}), mine = Drop("Mine", {-20, 5, 20});
    for (const Ref<Whizzbang>& projectile : {grenade, mine}) {
        // A long life and no gravity keep both from ending by themselves, so whatever disappears
        // does so because of the message.
        projectile->life = 1000;
        projectile->Get<Body>()->useGravity = false;
        PeerCallsOn(projectile->View()->Id(), "Boom", Vec3());
    }
    Step();
    EXPECT_TRUE(grenade);
    EXPECT_FALSE(mine);
}

TEST_F(OnlineCombat, AMineOfMineIgnoresATeamMate)
{
    EnterTeamBattle(1);
    const Ref<Whizzbang> mine = Drop("Mine", other->Object().Position() + Vec3(1, 0.3f, 0));
    mine->life = 1000;
    // An enabled collider means that the mine has finished its delay. Only from then on does its
    // survival next to the mate say anything.
    ASSERT_TRUE(RunUntil([&] { return mine->Get<Collider>()->Enabled(); }));
    RunFor(0.2f);
    EXPECT_TRUE(mine);
}

TEST_F(OnlineCombat, ACopyOfAMineIsNeverArmedButCanBeShot)
{
    EnterTeamBattle(2);
    const Ref<SceneObject> mine = PeerLaunches("Mine");
    // Moves the copy onto the peer, who is an enemy of the local player. Contact must still do
    // nothing here, since the copy leaves that decision to its owner.
    peer.Send(RoomRequests::Stream(peerView + peerShot, other->Object().Position(), Quat(), true));
    ASSERT_TRUE(RunUntil([&] { return mine->Get<Collider>()->Enabled(); }));
    RunFor(0.2f);
    EXPECT_EQ(Count("ExplosionGrenade"), 0) << "its owner, my enemy, stands on it";
    // A shot by the local player does set the copy off, and the peer must be told so that its own
    // mine bursts too.
    mine->Get<DamageGetter>()->TakeDeflectDamage(1, RoomClient::LocalPlayer(), {}, "Weapon_1");
    EXPECT_EQ(Count("ExplosionGrenade"), 1);
    PeerHears<Vec3>("Boom");
}

TEST_F(OnlineCombat, AnArrowNamesTheLimbThatItStaysIn)
{
    EnterTeamBattle(2);
    const Ref<Whizzbang> arrow = Drop("Arrow", other->Object().Position() + Vec3(0, 1.5f, -2));
    // At 30 units a second the two units to the character take about 0.07 seconds.
    arrow->Get<Body>()->velocity = {0, 0, 30};
    const auto [place, angles, player, limb] = PeerHears<Vec3, Vec3, std::string, std::string>("SetArrowPosition");
    EXPECT_EQ(player + "/" + limb, "Player2/Head_Rotate");
    Step(2);

    PeerLaunches("Arrow");
    // The message is delivered twice, and the second delivery must not move the bolt. The place is
    // relative to the limb, so it can be compared with the local position under the head.
    for (int repeated = 0; repeated < 2; ++repeated)
        PeerCallsOn(peerView + peerShot, "SetArrowPosition", place, angles, "Player1", limb);
    EXPECT_TRUE(IsNear(me->rotator_head()->FindChild("Bolt")->LocalPosition(), place));
}

TEST_F(OnlineCombat, AStickyBombNamesTheLimbThatItRides)
{
    EnterTeamBattle(2);
    Drop("StickyGrenade", other->Object().Position() + Vec3(0, 1.5f, -1))->Get<Body>()->velocity = {0, 0, 30};
    const auto [place, angles, player, limb] = PeerHears<Vec3, Vec3, std::string, std::string>("SetOnPlayer");
    EXPECT_EQ(player + "/" + limb, "Player2/Head_Rotate");
    // The first bomb rides on the other character and would otherwise be the one that PeerLaunches
    // finds.
    Whizzbang::DestroyAll();
    Step(2);

    PeerLaunches("StickyGrenade");
    PeerCallsOn(peerView + peerShot, "SetOnPlayer", place, angles, "Player1", limb);
    EXPECT_TRUE(IsNear(me->rotator_head()->FindChild("Look")->LocalPosition(), place));
}

TEST_F(OnlineCombat, AHealingSphereReachesATeamMate)
{
    EnterTeamBattle(1);
    const Ref<Whizzbang> sphere = Drop("HealingSphere", other->Object().Position() + Vec3(1, 0.3f, 0));
    sphere->nameWeapon = "Weapon_22";
    sphere->damage = 1;
    // Healing travels as negative damage: a sphere of strength 1 sends -1 to the mate.
    EXPECT_EQ(std::get<0>(PeerHears<float, int, std::string>("GetDamage")), -1);
}

TEST_F(OnlineCombat, AReloadIsSeenByTheOthers)
{
    EnterTeamBattle(2);
    Weapon::InHand()->SetAmmoInClip(0);
    PeerHears<>("Reloading");
    PeerCalls("WeaponName", "Weapon_41");
    PeerCalls("Reloading");
    EXPECT_TRUE(other->currWeapon->GunAnim->IsPlaying("reload"));

    // Should a copy run a reload of its own, it ends a tenth of a second later than the owner's.
    const Ref<Weapon> copy = other->currWeapon;
    // The clip is played faster by the reload speed. A clip of 2 seconds at a speed of 2 takes 1
    // second.
    const double length = copy->GunAnim->Length("reload") / copy->Controller->ReloadSpeed;
    const double start = Time::Now();
    copy->Run(copy->Reloading());
    ASSERT_TRUE(copy->IsReload);
    // In a room frames follow the wall clock, so on a busy machine one may be longer than a sixtieth.
    double longestFrame = 1 / 60.0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition is run as the frames pass, which makes it the place to note the
            // longest one for the upper bound below.
            longestFrame = std::max(longestFrame, static_cast<double>(Time::Delta()));
            return !copy->IsReload;
        },
        5));
    // Each of its three waits ends on a frame.
    EXPECT_GT(Time::Now() - start, length + 0.095);
    // With even frames of a sixtieth the upper limit is the length plus 0.1 + 0.05 seconds. A
    // slower frame widens it to match.
    EXPECT_LT(Time::Now() - start, length + 0.1 + 3 * longestFrame);
}

TEST_F(OnlineCombat, ACannonsFanIsTheSameOnEveryClient)
{
    using VectorData = NetworkTypes::VectorData;
    EnterTeamBattle(2);
    const Ref<Whizzbang> ball = Drop("CannonBall", {20, 0.5f, 20});
    // Falls steeply from half a unit above the ground, so it bursts almost at once.
    ball->Get<Body>()->velocity = {5, -30, 0};
    ASSERT_TRUE(RunUntil([&] { return !ball; }));
    const std::vector<Vec3> mine = TakeFan();
    const auto [start, direction, width, life] =
        PeerHears<VectorData, VectorData, std::int16_t, std::int16_t>("CreateArrowsToOther");

    PeerLaunches("CannonBall");
    peer.Send(RoomRequests::Call(
        protocol::toOthers, peerView + peerShot, "CreateArrowsToOther", start, direction, width, life));
    ASSERT_TRUE(RunUntil([] { return !!SceneObject::FindComponent<FlackArrow>(); }));
    const std::vector<Vec3> theirs = TakeFan();
    // Stops before the loop could index past the shorter fan. At least one piece was found above,
    // so two empty fans cannot pass.
    ASSERT_EQ(theirs.size(), mine.size());
    for (std::size_t piece = 0; piece < mine.size(); ++piece)
        EXPECT_TRUE(IsNear(theirs[piece], mine[piece], 0.01f));
}

} // namespace
