/*
 * Loads a scene in a chosen mode, builds the HUD from its template and checks what the bars,
 * messages, markers, minimap and cursor show as the match changes. Enter does this setup, and hud
 * is unset until it has run. The tests then call the HUD or write the static state it reads, step
 * the game where needed, and look widgets up by name. That static state is not tied to a scene, so
 * some tests put it back before they end.
 */
#include "interface_test.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/battle_royale/storm/planned_zone_reducing.h"
#include "game/battle_royale/storm/storm_controller.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/player_data/maps.h"
#include "game/ui/cursor_controller.h"
#include "game/ui/hud/bars.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/hud/name_tags.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/minimap/minimap_controller.h"
#include "platform/base/numbers.h"
#include "platform/render/texture.h"
#include "platform/sdk/device.h"
#include "platform/storage/texts.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/sprite.h"

namespace {

class Hud : public InterfaceTest {
protected:
    // Can be called again within a test to start over. It replaces root, so Named then searches
    // the new HUD and no longer the root made by the base fixture.
    void Enter(const char* scene, GameMode mode)
    {
        DataTransfer::Maps::GetMaps();
        LoadEmptyScene(scene);
        // The mode and the camera are in place before the HUD is built, so its components start up
        // in the right mode. The two steps let them start before the instance is read.
        ModeController::SetModeGame(mode);
        BuildFromXml(R"(<Object tag="MainCamera"><Camera layers="Default"/><TeamController/></Object>)");
        root = BuildFromXml("<Use template='UI/Hud'/>");
        GlobalVariables::currentPlayer = SceneObject::Create("Me");
        Step(2);
        hud = InterfaceController::instance();
    }

    float AlphaOf(std::string_view name) const { return Named(name)->Get<Widget>()->Alpha(); }

    Ref<InterfaceController> hud;
};

TEST_F(Hud, TheAmmoWarningPulsesUntilItIsWithdrawn)
{
    Enter("Fort", GameMode::Arena);
    hud->SwitchAmmoDisplay(true);
    hud->SetAmmoDisplay("2/0", true);
    // The warning is repeated while the first is still running, so the later withdrawal has to end
    // the pulse however often it was asked for, and leave the scale at exactly 1.
    hud->SetAmmoDisplay("1/0", true);
    Step(5);
    EXPECT_NE(Named("AmmoLabel")->LocalScale(), Vec3(1));
    hud->SetAmmoDisplay("30/90", false);
    Step(5);
    EXPECT_EQ(Named("AmmoLabel")->LocalScale(), Vec3(1));
    hud->SetAmmoDisplay("", false);
    EXPECT_FALSE(Named("AmmoBack")->IsActive());
}

TEST_F(Hud, AHitTapsTheHandAndTheSightStepsAsideOnlyWhenAsked)
{
    Enter("Fort", GameMode::Arena);
    int taps = 0;
    Device::SetHaptics([&taps] { ++taps; });
    hud->HitIndicator();
    // The hook holds a reference to the local taps, so it is taken out before that variable goes
    // out of scope.
    Device::SetHaptics({});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Named("HitIndicator")->IsActive());

    // The aside position comes first, so the second pass has to bring the sight back to the
    // centre.
    for (bool isCenter : {false, true}) {
        hud->SetSightPos(isCenter);
        const Vec3 place = isCenter ? Vec3(0) : Vec3(-60, -40, 0);
        EXPECT_EQ(Named("Sight")->LocalPosition(), place);
        EXPECT_EQ(Named("HitIndicator")->LocalPosition(), place);
        EXPECT_EQ(InterfaceController::meleeIndicator, !isCenter);
    }
    for (float progress : {0.4f, 0.f, -1.f}) {
        hud->SniperRifleLoading(progress);
        EXPECT_EQ(Named("SniperLoading")->IsActiveSelf(), progress > 0) << progress;
    }
    // The fill is still the 0.4 of the first pass: the calls with 0 and -1 hide the gauge without
    // writing to it.
    EXPECT_FLOAT_EQ(Named("SniperLoading")->Get<Sprite>()->Fill(), 0.4f);
}

TEST_F(Hud, TheStartMessageNamesTheGoalOfTheMode)
{
    const std::pair<GameMode, const char*> cases[] = {{GameMode::TeamBattle, "0808"}, {GameMode::CapturePoint, "0889"},
        {GameMode::BotDeathMatch, "0810"}, {GameMode::Arena, "0815"}};
    for (const auto& [mode, key] : cases) {
        // Entering again for each mode builds a fresh HUD, so a message left from the pass before
        // cannot satisfy the checks.
        Enter("Fort", mode);
        hud->ShowStartMessage();
        EXPECT_TRUE(Named("StartMessage")->IsActive());
        EXPECT_EQ(Named("StartMessage")->FindChild("Text")->Get<Label>()->Text(), Texts::Get(key)) << key;
    }
}

TEST_F(Hud, TheBarShowsArmourAndLowHealth)
{
    Enter("Fort", GameMode::Arena);
    GlobalVariables::maxPlayerHealth = 100;
    GlobalVariables::maxPlayerArmor = 0;
    // The limit is strict: at 20 of 100 the health is not yet low, at 19 it is. The maximum armour
    // is 0 here, yet the bar must still get a usable fill: 30 gives 0.5 and 0 gives an empty bar.
    for (float health : {20.f, 19.f}) {
        GlobalVariables::SetPlayerHealth(health);
        GlobalVariables::SetPlayerArmor(health == 20 ? 30 : 0);
        HPBar::UpdateHPBar();
        EXPECT_EQ(Named("LowHP")->IsActive(), health < 20);
        EXPECT_EQ(Named("Heart")->IsActive(), health < 20);
        EXPECT_FLOAT_EQ(Named("HPBarBack")->FindChild("Armor")->Get<Sprite>()->Fill(), health == 20 ? 0.5f : 0);
    }
}

TEST_F(Hud, TheCornersFlashOnceAndHealingSwellsSlowly)
{
    Enter("Fort", GameMode::Arena);
    // The four steps run after each pass, the last one included. So the second flash begins after
    // the first has had time to fade, and the alpha of 0 below is read after the second.
    for (int twice = 0; twice < 2; ++twice, Step(4)) {
        hud->ShowSpecialAngles(true);
        // Both calls fall in the same frame, and the check after them shows that false does not
        // cut short what true has started.
        hud->ShowSpecialAngles(false);
        EXPECT_EQ(AlphaOf("BloodyAngles"), 1);
    }
    EXPECT_EQ(AlphaOf("BloodyAngles"), 0);
    RunFor(0.9f);
    EXPECT_NEAR(AlphaOf("HealthAngles"), 1, 0.01f);
    RunFor(1.1f);
    EXPECT_EQ(AlphaOf("HealthAngles"), 0);
}

TEST_F(Hud, TheTestWalkKeepsOnlyMovement)
{
    Enter("Fort", GameMode::BuilderMode);
    hud->SetOnBuilderMode();
    // The panel is shown after the builder mode is set, so this also checks that showing it does
    // not bring Fire or the main panel back.
    hud->ActivatePanelPlayer(true);
    EXPECT_TRUE(hud->PlayerPanel->FindDescendant("Jump")->IsActive());
    EXPECT_FALSE(hud->PlayerPanel->FindDescendant("Fire")->IsActive());
    EXPECT_FALSE(hud->mainPanel->IsActive());
}

TEST_F(Hud, TheCursorIsFreeWhileAnythingNeedsIt)
{
    Enter("Training", GameMode::Tutorial);
    CursorController::CloseMenu();
    EXPECT_TRUE(Cursor::IsLocked());
    CursorController::ShowMenu();
    EXPECT_FALSE(CursorController::isMenu()) << "the training counts no menu";
    // This closes a menu that was never counted. Had it taken the count to -1, the single
    // UnlockCursor below would only raise it to 0, and the cursor would stay locked.
    CursorController::CloseMenu();
    CursorController::UnlockCursor();
    EXPECT_FALSE(Cursor::IsLocked()) << "an emotion";
    CursorController::LockCursor();
    EXPECT_TRUE(Cursor::IsLocked()) << "the count went back to 0, not below";

    const auto panel = Put("<Object><NeedsCursor/></Object>");
    // Two reasons to free the cursor now overlap. Destroying the panel takes away one, and the
    // open menu must still keep the cursor free until Escape closes it.
    MenuEvents::OpenMenuEvent(MenuType::InfoPanel);
    panel->DestroyNow();
    EXPECT_FALSE(Cursor::IsLocked());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Cursor::IsLocked());

    CursorController::PlayerDead();
    EXPECT_FALSE(Cursor::IsLocked());
    // The cursor was left free by the player's death; entering the scene anew has to clear that.
    Enter("Training", GameMode::Tutorial);
    EXPECT_TRUE(Cursor::IsLocked());
    LoadEmptyScene("KickScene");
    EXPECT_FALSE(Cursor::IsLocked());
}

TEST_F(Hud, ANameTagHidesBehindTheCameraAndUnderMenus)
{
    Enter("Fort", GameMode::TeamBattle);
    const auto tag = BuildFromXml("<Object><UIFollowTargetNameOnGUI/></Object>", root)->Get<UIFollowTargetNameOnGUI>();
    tag->target = GlobalVariables::currentPlayer;
    tag->isActive = true;
    // The target is first placed behind the camera and then in front. It stays at 10 afterwards,
    // so the menu opened below is the sole reason for the tag to vanish.
    for (float z : {-10.f, 10.f}) {
        tag->target->SetPosition({0, 0, z});
        Step();
        EXPECT_EQ(tag->IsDrawn(), z > 0);
    }
    MenuEvents::OpenMenuEvent(MenuType::InfoPanel);
    Step();
    EXPECT_FALSE(tag->IsDrawn());
}

TEST_F(Hud, AMarkerGoesWithItsTargetAndComesBackWithItsName)
{
    Enter("Fort", GameMode::BotDeathMatch);
    // The second life uses the same name, so a marker must be made anew after the first has been
    // removed with its target.
    for (int life = 0; life < 2; ++life) {
        const auto enemy =
            BuildFromXml(R"(<Object name="Foe" position="10 0 0"><BoxCollider/><TargetableObject/></Object>)");
        Step(4);
        // An assertion, because AlphaOf would go through an empty reference if the marker were
        // missing. The marker exists at this point but is still fully transparent.
        ASSERT_TRUE(Named("FoeMarker"));
        EXPECT_EQ(AlphaOf("FoeMarker"), 0);
        enemy->Destroy();
        Step(3);
        EXPECT_FALSE(Named("FoeMarker"));
    }
}

TEST_F(Hud, TheStormsCirclesShowFromTheFirstWaitAndGoOffBeforeAnother)
{
    using BattleRoyale::StormController, BattleRoyale::StormState;
    Enter("Fort", GameMode::BattleRoyale);
    BuildFromXml(R"(<Object name="Storm"><StormController/></Object>)");
    Step();
    BattleRoyale::ZoneCycles from{0, 0, 0, 0, 40}, to{0, 20, 0, 0, 10};
    // The order matters: the circles are visible when WAITPLAYERS comes, so the last case checks
    // that they are switched off and not merely never shown.
    const std::pair<StormState, bool> states[] = {{StormState::WAITFORSHOWSTORM, false}, {StormState::WAITREDUCE, true},
        {StormState::REDUCE, true}, {StormState::WAITPLAYERS, false}};
    for (const auto& [state, shown] : states) {
        StormController::stormState = state;
        StormController::instance->SetCicle(from, to, 0.5f);
        EXPECT_EQ(Named("Circle(Clone)")->IsActiveSelf(), shown) << static_cast<int>(state);
    }
    // The way to the next circle shows only to a player who still has to get there.
    using BattleRoyale::BattleRoyaleController, BattleRoyale::PlayerState;
    // The loop above ended in WAITPLAYERS, where the circles are off, so a state that shows them
    // is set again. From here only the player's state differs between cases.
    StormController::stormState = StormState::REDUCE;
    const std::pair<PlayerState, bool> players[] = {{PlayerState::GAME_INSIDE_LITTLE_CIRCLE, false},
        {PlayerState::GAME_BETWEEN_CIRCLES, true}, {PlayerState::GAME_OUTSIDE_BIG_CIRCLE, true},
        {PlayerState::DEAD, false}, {PlayerState::MATCH_OVER, false}};
    for (const auto& [player, shown] : players) {
        BattleRoyaleController::playerState = player;
        StormController::instance->SetCicle(from, to, 0.5f);
        EXPECT_EQ(Named("Way")->IsActiveSelf(), shown) << static_cast<int>(player);
    }
    // The player's state is static, so it is put back for the tests that follow.
    BattleRoyaleController::playerState = PlayerState::GAME_INSIDE_LITTLE_CIRCLE;
}

TEST_F(Hud, TheStormIsDrawnOnlyInBattleRoyale)
{
    using BattleRoyale::BattleRoyaleController, BattleRoyale::PlayerState, BattleRoyale::StormController;
    BattleRoyale::ZoneCycles from, to{20, 0, 0, 0, 10};
    // Both states are ones that show the way in battle royale, so in the first half the mode alone
    // can be what keeps it hidden.
    StormController::stormState = BattleRoyale::StormState::WAITREDUCE;
    BattleRoyaleController::playerState = PlayerState::GAME_BETWEEN_CIRCLES;
    Enter("Fort", GameMode::DeathMatch);
    MinimapController::instance->UpdateStormCircles(from, to, 0);
    MinimapController::instance->PaintRings();
    EXPECT_FALSE(Named("Way")->IsActive());

    Enter("Fort", GameMode::BattleRoyale);
    MinimapController& minimap = *MinimapController::instance;
    minimap.UpdateStormCircles(from, to, 0);
    minimap.PaintRings();
    // The rings are already painted, so resetting the static states does not disturb the sizes
    // read below. It is done before the assertions, which may leave the test early.
    StormController::stormState = BattleRoyale::StormState::WAITPLAYERS;
    BattleRoyaleController::playerState = PlayerState::GAME_INSIDE_LITTLE_CIRCLE;
    const float scale = DataTransfer::Maps::GetMinimapScale("Fort");
    // Half the width is cut to a whole number before doubling, so the width is always even: a half
    // of 30.7 gives 60, not 61. The way is not rounded, hence the tolerance.
    EXPECT_EQ(Named("Circle(Clone)")->Get<Widget>()->Width(), 2 * std::trunc(75 * scale));
    EXPECT_NEAR(Named("Way")->GetInChildren<Widget>()->Width(), 10 * scale, 0.01f);
    // The rings show only on the picture, and each is drawn at its own size, so that the small one stays visible.
    const Ref<Panel> rings = Named("Circle(Clone)")->Parent()->Get<Panel>();
    ASSERT_TRUE(rings);
    EXPECT_TRUE(rings->clip);
    EXPECT_EQ(rings->Size(), rings->Object().Parent()->Get<Widget>()->Size()) << "the picture's";
    for (const Ref<SceneObject>& circle : rings->Object().Children()) {
        const Ref<TextureWidget> ring = circle->Get<TextureWidget>();
        ASSERT_TRUE(ring->GetTexture());
        // The texture is twice the ring's truncated width but at least one pixel: 60 gives 120,
        // while 0.9 truncates to 0 and gives 1.
        EXPECT_EQ(ring->GetTexture()->Width(), std::max(1, 2 * TruncateToInt(ring->Width())));
    }

    minimap.SwichSizeMap();
    Step();
    EXPECT_EQ(minimap.Get<Panel>()->Size(), Vec2(1280, 720));
    EXPECT_FALSE(Named("Side")->IsActive()) << "the corner's frame goes with the map";
    // The same call switches back, so the map must return to its small size and the frame must
    // reappear.
    minimap.SwichSizeMap();
    EXPECT_LT(minimap.Get<Panel>()->Width(), 200);
    EXPECT_TRUE(Named("Side")->IsActive());
}

TEST_F(Hud, APlaceLabelJoinsTheMinimapAndThePowerGaugeStartsEmpty)
{
    Enter("Fort", GameMode::BattleRoyale);
    MinimapController& minimap = *MinimapController::instance;
    // Cleared first, so that finding it set below can only be the work of the new label.
    minimap.NeedUpdateLabels = false;
    const auto label = BuildFromXml(R"(<Object><MinimapPOILabel POINameLocalizeID="Harbour"/></Object>)");
    Step();
    ASSERT_EQ(minimap.minimapPOILabels.size(), 1u);
    EXPECT_EQ(&minimap.minimapPOILabels[0]->Object(), label.Pointer());
    EXPECT_TRUE(minimap.NeedUpdateLabels);

    // The sprite starts full, so a fill of 0 shows that the indicator emptied it on starting.
    const auto gauge = Put(R"(<Object><Sprite fill="1"/><PowerIndicator/></Object>)");
    EXPECT_EQ(PowerIndicator::instance.Pointer(), gauge->Get<PowerIndicator>().Pointer());
    EXPECT_EQ(gauge->Get<Sprite>()->Fill(), 0);
    PowerIndicator::instance->SetFill(0.6f);
    EXPECT_FLOAT_EQ(gauge->Get<Sprite>()->Fill(), 0.6f);
}

} // namespace
