/*
 * Plays a jump from the transport through free fall, the open flier and the landing, by pressing
 * the panel's button and calling the landing directly. The fixture builds the scene that such a
 * jump reads: a character, a start point and a panel with its button. State, fall speed, wind,
 * camera switching and button faces are then read back from statics, the motor and the panel. Each
 * flying test must set IN_UFO before its first press, because the same button jumps or toggles
 * depending on that shared state. One test stays apart from this and checks shop scales and trail
 * points.
 */
#include "../character/character_test.h"
#include "game/battle_royale/flight/flight_objects.h"
#include "game/battle_royale/flight/player_flight_controller.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/character/player/player_speed_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/storage/game_data.h"

namespace {

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::BattleRoyalePanel;
using BattleRoyale::PlayerFlightController;
using BattleRoyale::StartPlayerState;

/// The local character high in the air, with the mode's panel and the transport's start point.
class Flight : public CharacterTest {
protected:
    Flight()
    {
        Enter();
        // The jump moves the character to this point, which is where the height of 300 in the
        // second-press test comes from.
        BuildFromXml(R"(<Object name="RespawnStart"><Object name="Point" position="0 300 0"/></Object>)");
        panel = BuildFromXml(R"(<Object name="Panel"><BattleRoyale.BattleRoyalePanel _buttonOut="Jump"/>
            <Object name="Jump"><Object name="Flier"/><Object name="Dive"/><Object name="Out"/></Object></Object>)")
                    ->Get<BattleRoyalePanel>();
        Step();
        PlayerFlightController::onLanding.Subscribe(panel, [this] { ++landings; });
    }
    ~Flight() override
    {
        // Both are statics that outlive a test. A test may end in free fall, where camera
        // switching is off, so without this the next one would inherit it.
        BattleRoyaleController::startPlayerState = StartPlayerState::WARM_UP;
        PlayerManager_2::canSwitchCameras = true;
    }

    // The motor's cap on fall speed tells the stages apart: 30 in free fall, 5 under the flier, 20
    // on the ground.
    static float MaxFall() { return GlobalVariables::myPlayerManager()->motor->maxFallSpeed; }
    bool Shown(const char* child) const
    {
        return panel->Object().FindChild(std::string("Jump/") + child)->IsActiveSelf();
    }

    Ref<BattleRoyalePanel> panel;
    int landings = 0;
};

TEST_F(Flight, TheJumpButtonTogglesFreeFallAndFlierAndTheLandingRestoresTheGround)
{
    BattleRoyaleController::startPlayerState = StartPlayerState::IN_UFO;
    panel->OnJumpOutClick();
    EXPECT_TRUE(panel->IsGliding());
    // The press only starts the camera's glide; free fall begins when it ends, and half a second
    // is enough for that.
    RunFor(0.5f);
    EXPECT_FALSE(panel->IsGliding());
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::FLY_FREE);
    EXPECT_TRUE(Shown("Flier") && !Shown("Dive"));
    EXPECT_FLOAT_EQ(MaxFall(), 30);
    EXPECT_TRUE(PlayerFlightController::CurrentWind());
    EXPECT_FALSE(PlayerManager_2::canSwitchCameras);

    // Already flying, so this press toggles to the flier and the button now offers the dive back.
    panel->OnJumpOutClick();
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::FLY_PARASHUTE);
    EXPECT_TRUE(Shown("Dive") && !Shown("Flier"));
    EXPECT_FLOAT_EQ(MaxFall(), 5);
    EXPECT_FALSE(PlayerFlightController::CurrentWind()) << "the wind goes with free fall";
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), PlayerSpeedController::SPEED_DEFAULT * 8);

    panel->OnJumpOutClick();
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::FLY_FREE);
    EXPECT_TRUE(Shown("Flier"));

    PlayerFlightController::Landing();
    Step();
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::INBATTLE);
    EXPECT_FLOAT_EQ(MaxFall(), 20);
    EXPECT_FALSE(PlayerFlightController::CurrentWind());
    EXPECT_TRUE(PlayerManager_2::canSwitchCameras);
    EXPECT_FLOAT_EQ(PlayerSpeedController::GetPlayerSpeed(), PlayerSpeedController::SPEED_DEFAULT);
}

TEST_F(Flight, TheShopPreviewScaleFollowsTheScreenAndATrailMayKeepToTheHands)
{
    const BattleRoyale::Parashute::SetupForShop setup{.scaleSquareScreen = 2, .scaleWidthScreen = 3};
    // The bound belongs to the square side: 1.33 and 1.5 give 2, while 1.51 and 2.33 give 3.
    for (const auto [aspect, scale] : {std::pair{4 / 3.f, 2.f}, {1.5f, 2.f}, {1.51f, 3.f}, {21 / 9.f, 3.f}})
        EXPECT_FLOAT_EQ(setup.ScaleFor(aspect), scale) << aspect;

    GameData::Define(
        R"(<GameData><EquipSkins><Arms_Line OnlyArms="1" Slot="Lines"/><Zero_Line OnlyArms="0" Slot="Lines"/>
        <Two_Line OnlyArms="2" Slot="Lines"/></EquipSkins></GameData>)");
    using Names = std::vector<std::string>;
    const Names hands{"Trail_Hand_Right", "Trail_Hand_Left"},
        all{"Trail_Hand_Right", "Trail_Hand_Left", "Trail_Leg_Right", "Trail_Leg_Left"};
    // Only the value 1 limits a trail to the hands; 0, 2 and a key that is not defined give all
    // four points. Vectors compare in order, so the hands must come first.
    for (const auto& [key, names] :
        {std::pair{"Arms_Line", hands}, {"Zero_Line", all}, {"Two_Line", all}, {"None", all}})
        EXPECT_EQ(BattleRoyale::TrailPlayer::PointNames(key), names) << key;
}

TEST_F(Flight, ASecondPressWhileTheCameraGlidesDoesNotJumpAgain)
{
    BattleRoyaleController::startPlayerState = StartPlayerState::IN_UFO;
    panel->OnJumpOutClick();
    const Ref<SceneObject> me = GlobalVariables::myPlayer;
    EXPECT_NEAR(me->Position().y, 300, 0.01f) << "off at the transport's start point";
    // Moved off the start point, so that a second teleport would show as a jump back from 250 to
    // 300.
    me->SetPosition({0, 250, 0});
    panel->OnJumpOutClick();
    EXPECT_NEAR(me->Position().y, 250, 0.01f) << "no second teleport";
    RunFor(0.5f);
    EXPECT_EQ(BattleRoyaleController::startPlayerState, StartPlayerState::FLY_FREE);
    EXPECT_TRUE(Shown("Flier")) << "one jump, not a jump and a toggle";
}

} // namespace
