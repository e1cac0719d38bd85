/*
 * Checks both directions of play between the local character and another player: what the game
 * tells the peer, and how the copy of that peer reacts to what he sends. Each test starts with
 * EnterWithPeer, then either acts locally and reads the peer's side, or sends as the peer and
 * looks at `other`. Calls that ought not to be sent are mostly proved by order: the next one heard
 * is already the later, permitted one. Numbers travel as small integers, so many expectations are
 * the scaled or cut-off form of a value.
 */
#include "remote_character.h"

#include <algorithm>

#include "game/character/armor/armor_on_player.h"
#include "game/character/input/move_controller.h"
#include "game/character/player/player_suit.h"
#include "game/character/player/player_team.h"
#include "game/character/view/camera_controller.h"
#include "game/character/view/name_tags.h"
#include "game/combat/weapons/weapon.h"
#include "game/core/events.h"
#include "game/ui/hud/name_tags.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/physics/character_motor.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/layers.h"

namespace {

TEST_F(RemoteCharacter, JoinerIsToldWeaponAndPlaceAndHisStreamDrivesHisCopy)
{
    EnterWithPeer(GameMode::DeathMatch, {{"Skin", "skin3"}});
    EXPECT_EQ(std::get<0>(PeerHears<std::string>("WeaponName")), "Weapon_1");
    EXPECT_TRUE(IsNear(std::get<0>(PeerHears<Vec3, Vec3>("CorrectPosition")), spawn, 0.05f));
    EXPECT_EQ(other->playerSuit->renderers[0]->material, Material::Load("Skins/skin3"));

    EXPECT_EQ(other->rotator_head()->Layer(), Layers::Find("Player")) << "on a scenery layer it would stop cameras";

    // After the position come yaw, the two move axes, pitch and speed, then a list of effects and
    // two flags. Angles and speed are in tenths, so 305 is a pitch of 30.5 degrees.
    const auto stream = [&](Vec3 position) {
        peer.Send(RoomRequests::Stream(peerView, position, std::int16_t{0}, std::uint8_t{100}, std::uint8_t{200},
            std::int16_t{305}, std::int16_t{60}, NetBytes{2}, true, false));
    };
    stream({8, 0, 9});
    // Sent after the good packet: had its NAN been taken over, the copy could never be found near
    // the place awaited below.
    stream({NAN, 0, 9});
    ASSERT_TRUE(RunUntil([&] { return Distance(other->Object().Position(), {8, 0, 9}) < 0.1f; }));
    EXPECT_NEAR(other->rotator_head()->LocalEuler().x, 30.5f, 0.1f);
    // An axis byte of 100 means 0 and 200 means 1, so this 1 comes from the second byte, the one
    // sent as moveZ.
    EXPECT_FLOAT_EQ(other->anim()->GetFloat("moveX"), 1);
    // The first flag is the trigger, and the 2 in the effect list turns Poison on.
    EXPECT_TRUE(other->isShoot && other->Object().FindDescendant("Poison")->IsActive());
}

TEST_F(RemoteCharacter, TheStreamCarriesAnglesInTenthsAndTheMoveAxesInHundredths)
{
    EnterWithPeer(GameMode::DeathMatch, {});
    // Switched off so that it does not overwrite the move direction set by hand below.
    SceneObject::FindComponent<CrossPlatformMoveController>()->SetEnabled(false);
    const int myView = me->View()->Id();
    // Angles are multiplied by ten and cut, not rounded: 359.95 gives 3599, which also keeps a
    // full turn of 3600 from being sent. An axis is held within -1 and 1, then sent as (axis + 1)
    // * 100, so 1.7 gives 200, 0.004 gives 100 and -0.5 gives 50.
    const struct {
        float yaw, pitch, moveX, moveZ;
        std::int16_t yawSent, pitchSent;
        std::uint8_t moveXSent, moveZSent;
    } sent[] = {{359.95f, 30.55f, -1, 1.7f, 3599, 305, 0, 200}, {90, 0, 0.004f, -0.5f, 900, 0, 100, 50}};
    for (const auto& c : sent) {
        CameraController::OfPlayer()->SetRotation({c.pitch, c.yaw, 0});
        me->motor->inputMoveDirection = {c.moveX, 0, c.moveZ};
        // The first packet is dropped because it may have been written before the new values were
        // set.
        PeerHearsStream<Vec3, std::int16_t, std::uint8_t, std::uint8_t, std::int16_t>(myView);
        const auto [position, yaw, moveX, moveZ, pitch] =
            PeerHearsStream<Vec3, std::int16_t, std::uint8_t, std::uint8_t, std::int16_t>(myView);
        EXPECT_EQ(yaw, c.yawSent) << c.yaw;
        EXPECT_EQ(pitch, c.pitchSent) << c.pitch;
        EXPECT_EQ(moveX, c.moveXSent) << c.moveX;
        EXPECT_EQ(moveZ, c.moveZSent) << c.moveZ;
    }

    // The copy's head keeps its own turn; only its pitch is received.
    other->rotator_head()->SetLocalEuler({0, 20, 0});
    peer.Send(RoomRequests::Stream(peerView, Vec3(2, 0, 9), std::int16_t{3599}, std::uint8_t{0}, std::uint8_t{100},
        std::int16_t{-150}, std::int16_t{32000}, NetBytes{}, false, false));
    // The odd speed serves as a marker that this very packet has been handled; 32000 in tenths is
    // 3200.
    ASSERT_TRUE(RunUntil([&] { return other->speedForStepsSound == 3200; }));
    RunFor(0.5f);
    EXPECT_NEAR(other->Object().Euler().y, 359.9f, 0.05f);
    // A pitch of -15 reads back as 345, and the 20 degrees of turn given above must survive.
    EXPECT_TRUE(IsNear(other->rotator_head()->LocalEuler(), {345, 20, 0}, 0.05f));
    // The copy walks although its position has not changed, so walking follows from the values
    // sent, not from distance covered.
    EXPECT_TRUE(other->anim()->GetBool("Walk"));
}

TEST_F(RemoteCharacter, ACopyStepsEveryOneAndAHalfUnitsOnlyAboveASpeedOfOne)
{
    EnterWithPeer(GameMode::DeathMatch, {});
    const auto stepsHeard = [] {
        return std::ranges::count_if(Sound::Recent(60), [](const Sound::Heard& heard) {
            // The distance keeps out steps made elsewhere, such as those of the local character.
            return heard.clip.starts_with("step") && Distance(heard.point, {2, 0, 9}) < 0.5f;
        });
    };
    const auto stepsIn = [&](std::int16_t speedInTenths) {
        // Counted as a difference, because earlier steps are still among the recent sounds.
        const auto before = stepsHeard();
        peer.Send(RoomRequests::Stream(peerView, Vec3(2, 0, 9), std::int16_t{0}, std::uint8_t{100}, std::uint8_t{100},
            std::int16_t{0}, speedInTenths, NetBytes{}, false, false));
        EXPECT_TRUE(RunUntil([&] { return other->speedForStepsSound == speedInTenths / 10.f; }));
        RunFor(3);
        return stepsHeard() - before;
    };
    // 1.1 * 3 is 3.3 units, enough for two steps of 1.5. At a speed of exactly 1 the 3 units would
    // also make two, yet none may sound, since the speed has to be above one.
    EXPECT_EQ(stepsIn(11), 2) << "1.1 units a second for 3 seconds";
    EXPECT_EQ(stepsIn(10), 0);
}

TEST_F(RemoteCharacter, AJoinerHearsOfNoWeaponThatIsPutAway)
{
    // Has to be set first, as EnterWithPeer reads it before the peer joins.
    putAwayBeforeJoin = true;
    EnterWithPeer(GameMode::DeathMatch, {});
    // The whole list is compared, so a WeaponName anywhere before the position would fail.
    EXPECT_EQ(PeerHearsUntil("CorrectPosition"), (std::vector<std::string>{"WearClones", "CorrectPosition"}));
}

TEST_F(RemoteCharacter, NonsenseFromAPeerIsIgnored)
{
    // One value points out of the skin folder and the other names no suit; both fall back to the
    // default.
    EnterWithPeer(GameMode::DeathMatch, {{"Skin", "../Sky/Day"}, {"Suits", 77}});
    EXPECT_EQ(other->playerSuit->suitId, 0);
    EXPECT_EQ(other->playerSuit->renderers[0]->material, Material::Load("Skins/skin1"));

    // A valid weapon goes first, so there is something that the bad names could wrongly replace.
    PeerCalls("WeaponName", "Weapon_23");
    for (const char* name : {"Nothing", "Player", "../Suit"})
        PeerCalls("WeaponName", name);
    EXPECT_EQ(other->wpn_right()->Child(0)->Name(), "Weapon_23");
    PeerCalls("StartAnimation", "Floating");
    EXPECT_FALSE(other->emotionEnabled);

    const float health = GlobalVariables::playerHealth();
    PeerCallsOn(me->View()->Id(), "GetDamage", NAN, peerNumber, "TestGun");
    // The peer reports a death for a view that is not his. PeerCallsOn waits until the game has
    // handled the call, so unchanged health means it was refused, not that it was still on its
    // way.
    PeerCallsOn(me->View()->Id(), "Death", "Bob", RoomClient::LocalPlayer(), "TestGun", Vec3());
    EXPECT_EQ(GlobalVariables::playerHealth(), health);
    EXPECT_FALSE(me->dead);
}

TEST_F(RemoteCharacter, HitsAreScaledAndOnlyHealingReachesATeamMate)
{
    // Set before entering, so the factors are in place when the game starts.
    SetConfig("DamageHeadshotMod_", "2");
    SetConfig("DamageAreaMod_", "0.5");
    EnterWithPeer(GameMode::TeamBattle, {{"Team", 2}});
    const auto damageHeard = [&] { return std::get<0>(PeerHears<float, int, std::string>("GetDamage")); };
    // Healing an enemy is not sent, so the first damage heard is already the 10 of the next shot.
    Shoot("Body_Rotate", -5, "TestGun");
    Shoot("Body_Rotate", 10, "TestGun");
    Shoot("Head_Rotate", 10, "TestGun");
    Shoot("Head_Rotate", 10, "TestBomb");
    // The body takes 10 as it is and the head 10 * 2 = 20. The bomb gives 10 * 0.5 = 5 even on the
    // head, so the two factors do not combine.
    for (const float expected : {10.f, 20.f, 5.f})
        EXPECT_EQ(damageHeard(), expected);

    const auto tag = other->nickNameGO->Get<UIFollowTargetNameOnGUI>();
    EXPECT_TRUE(RunUntil([&] { return tag->isActive; })) << "under the sight";
    PeerCalls("CorrectPosition", Vec3(20, 0, 9), Vec3());
    EXPECT_TRUE(RunUntil([&] { return !tag->isActive; }));

    // The new team goes ahead of the call that announces it, so the copy finds it when it reacts.
    // Both players are then in team 1, and the tag shows even away from the sight.
    peer.Send(RoomRequests::SetProperties(peerNumber, {{"Team", 1}}));
    PeerCalls("PlayerChangedTeam");
    Step();
    EXPECT_TRUE(tag->isActive);
    // Not sent to a team mate, so the next damage heard is the -7.
    Shoot("Body_Rotate", 10, "TestGun");
    Shoot("Body_Rotate", -7, "TestGun");
    EXPECT_EQ(damageHeard(), -7);
}

TEST_F(RemoteCharacter, InADeathMatchHealingHealsOnlyOneselfAndAHitScaledToNothingIsSentWithoutALabel)
{
    SetConfig("DamageHeadshotMod_", "0");
    EnterWithPeer(GameMode::DeathMatch, {});
    std::vector<float> labels;
    Events::onAddHitLabel.Subscribe(me, [&](Vec3, float damage, bool) { labels.push_back(damage); });
    Shoot("Body_Rotate", -5, "TestGun");
    Shoot("Head_Rotate", 10, "TestGun");
    Shoot("Body_Rotate", 7, "TestGun");
    // The hit scaled to 0 is still sent, while the healing before it is not. Only the 7 gets a
    // label.
    for (const float expected : {0.f, 7.f})
        EXPECT_EQ(std::get<0>(PeerHears<float, int, std::string>("GetDamage")), expected);
    EXPECT_EQ(labels, std::vector<float>{7});

    RunFor(2.5f);
    SetVitals(50, 0);
    const auto mine = me->Object().FindDescendant("Body_Rotate")->Get<DamageGetter>();
    mine->TakeDeflectDamage(10, RoomClient::LocalPlayer(), {}, "TestGun");
    mine->TakeDeflectDamage(-10, RoomClient::LocalPlayer(), {}, "TestGun");
    // Only 60 will do: had the own hit counted, 50 - 10 + 10 would end at 50.
    EXPECT_TRUE(RunUntil([] { return GlobalVariables::playerHealth() == 60; }));
    RunFor(0.5f);
    EXPECT_EQ(GlobalVariables::playerHealth(), 60) << "his own hit never hurts him";
}

TEST_F(RemoteCharacter, OnlyTheNamedKillerIsCreditedAndTheTagIsNotDoubled)
{
    EnterWithPeer(GameMode::DeathMatch, {});
    int kills = 0;
    Events::OnPlayerKill.Subscribe(me, [&] { ++kills; });
    // Ann is the local nickname, so only the first of the three deaths counts as a kill. The
    // rebirth in each round makes the next death a new one and would also add a second tag if the
    // old one were kept.
    for (const char* killer : {"Ann", "Carl", ""}) {
        PeerCalls("Death", killer, RoomClient::FindPlayer(peerNumber), "TestGun", Vec3(0, 0, 40));
        EXPECT_TRUE(other->dead);
        PeerCalls("Rebirth", false);
        EXPECT_FALSE(other->dead);
    }
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(ChangeCameraNames::instance->Object().ChildCount(), 1);
}

TEST_F(RemoteCharacter, DeathByAnAttackerWhoLeftIsReportedWithoutAName)
{
    EnterWithPeer(GameMode::DeathMatch, {});
    // Nobody in the room has number 9, so no name can be looked up, yet the death must still be
    // reported.
    PeerCallsOn(me->View()->Id(), "GetDamage", 1000.f, 9, "TestGun");
    EXPECT_TRUE(me->dead);
    EXPECT_EQ(std::get<0>(PeerHears<std::string, RoomPlayerPtr, std::string, Vec3>("Death")), "");
}

TEST_F(RemoteCharacter, KillerCameraPassesOverAPlayerWhoHasNoPlaceYet)
{
    EnterWithPeer(GameMode::DeathMatch, {});
    // Puts the copy back where a player stands who has not been given a place.
    PeerCalls("CorrectPosition", PlayerManager_2::WAITING_PLACE, Vec3());
    me->GetDamage(1000, 9, "TestGun");
    const auto followNext = [&] {
        Events::BroadcastString("NextPlayerKillerCam");
        Step();
        return GlobalVariables::currentPlayer;
    };
    Step();
    // With the peer passed over, the search comes round to the local player himself.
    EXPECT_EQ(followNext(), GlobalVariables::myPlayer);
    PeerCalls("CorrectPosition", Vec3(5, 0, 5), Vec3());
    EXPECT_EQ(followNext().Pointer(), &other->Object());
}

TEST_F(RemoteCharacter, ChangingTeamIsARebirthThatTheOthersHearOf)
{
    EnterWithPeer(GameMode::TeamBattle, {});
    me->Get<PlayerTeam>()->ChangeTeam();
    // EnterWithPeer put the local player in team 1, so the change leads to 2.
    EXPECT_EQ(me->Get<PlayerTeam>()->GetTeam(), 2);
    EXPECT_EQ(GlobalVariables::myTeam, 2);
    EXPECT_FALSE(std::get<0>(PeerHears<bool>("Rebirth")));
    // Takes no arguments and checks only that the call arrives, after the Rebirth, since an
    // earlier one would have been thrown away.
    PeerHears<>("PlayerChangedTeam");
}

TEST_F(RemoteCharacter, ACopyWearsWhatItsPlayerSendsAndNoneOfTheLocalBroadcasts)
{
    EnterWithPeer(GameMode::DeathMatch, {});
    PeerCalls("WearClones", "Guardian", "", "", "");
    const Ref<SceneObject> helmet = other->Object().FindDescendant("ARMOR_HEAD");
    ASSERT_EQ(helmet->ChildCount(), 1);
    // These broadcasts are meant for the local player's armour but reach the whole scene, so a
    // copy that listened would lose or hide the helmet its own player sent.
    for (const char* broadcast : {"ClearArmor", "WearArmor", "WearArmorNow", "HideHelmet"}) {
        Events::BroadcastString(broadcast);
        Step();
        EXPECT_EQ(helmet->ChildCount(), 1) << broadcast;
        EXPECT_TRUE(helmet->IsActive()) << broadcast;
    }
    EXPECT_EQ(other->myArmor()->CurSet.setHead, "Guardian");
}

} // namespace
