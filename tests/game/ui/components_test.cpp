/*
 * Builds small interface components from XML snippets, drives them with sent actions, clicks,
 * drags or passing time, and checks what they did to their objects. Components that only switch
 * children on or off share one table and one parameterised test; the others have a test for a
 * component or a related group. Put, Named, Click and TextOf come from the InterfaceTest fixture,
 * and names given inside a snippet are how the checks find their objects again. Several tests rely
 * on the order of their cases, because later cases see the state that earlier ones left.
 */
#include "interface_test.h"

#include "game/core/dev/scene_tools.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/match/map_objects/map_objects.h"
#include "game/ui/garage/garage_parts.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/garage/quick_battle_panel.h"
#include "game/ui/garage/stats_panel.h"
#include "game/ui/hud/name_tags.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/scenery/movers.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "game/ui/widgets/activators.h"
#include "platform/audio/sound.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/sprite.h"

namespace {

/// One component on an object with the children A and B, and what it has done to them after a while.
struct SwitchCase {
    // One or more elements placed side by side on the same object, as with AnimatorEventHelper and
    // the CloseMessage that it calls.
    const char* component;
    const char* action; ///< Sent to the object at first, unless empty.
    float seconds;
    // The letters of the active children in order, "AB" for both. It is empty when neither is
    // active, which includes the case that the parent object was switched off.
    const char* active; ///< Which of A and B are then.
};

class Switches : public InterfaceTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, LeaveTheRightChildrenActive)
{
    const SwitchCase& test = GetParam();
    // The value must be there before Put, because the component that reads Flag may decide as soon
    // as it is created.
    SetConfig("Flag", "0");
    const auto object = Put(fmt::format(R"(<Object>{}<Object name="A"/><Object name="B"/></Object>)", test.component));
    // Send must report that something took the action, so a misspelt action fails here. SetActiv
    // gets "false" as its argument and the others an empty one; wrapping one side in std::string
    // compares the text and not the pointers.
    if (*test.action)
        EXPECT_TRUE(object->Send(test.action, test.action == std::string("SetActiv") ? "false" : ""));
    RunFor(test.seconds);
    // IsActive depends on the parents too, unlike IsActiveSelf, so hiding the whole object shows
    // up as an empty string.
    const std::string active = std::string(Named("A")->IsActive() ? "A" : "") + (Named("B")->IsActive() ? "B" : "");
    EXPECT_EQ(active, test.active) << test.component;
}

// A component that changes with time appears with samples on different sides of its change:
// GameObjectSwitcher shows B at 1.5 s and A again at 2.5 s, and the banner A is hidden at 1 s and
// shown at 3 s.
const SwitchCase switchCases[] = {
    {"<GameObjectSwitcher/>", "", 1.5f, "B"},
    {"<GameObjectSwitcher/>", "", 2.5f, "A"},
    {"<GameObjectActivateSwitcher activState='A' disActivState='B'/>", "SetActiv", 0, "B"},
    {"<DisableByLevel enableIfNoLevelGOs='A'/>", "", 0, "B"},
    {"<DisableGameObjectIfConfig key='Flag'/>", "", 0, ""},
    {"<DisableGameObjectIfConfig/>", "", 0, "AB"},
    {"<GameObjectPlatformActivator platform='Android'/>", "", 0, ""},
    {"<HideObject/>", "", 0, ""},
    {"<ActivateButton deactivateEnableObjects='A' activateObjects='A' deactivateObjects='B'/>", "Press", 0, "A"},
    {"<AnimBannerController banner='A'/>", "", 1, "B"},
    {"<AnimBannerController banner='A'/>", "", 3, "AB"},
    {"<AnimBannerController banner='A' second_banner='B'/>", "", 11, ""},
    {"<WizTween disableAfter='3'/>", "", 3.2f, ""},
    {"<CloseMessage goMessage='A'/>", "Close", 0, "B"},
    {"<HideFinishPanel finish='B' timer='A'/>", "Switch", 0, ""},
    {"<RightMenuController _bugMessage='B'/>", "CancelBugButton", 0, "A"},
    {"<ButtonRestoreAccount/>", "", 0, ""},
    {"<AnimatorEventHelper call_1='Close'/><CloseMessage goMessage='B'/>", "Call1", 0, "A"},
    {"<Sprite/><Button/><HitBox/><ChoiceModeHub _modeSwitchButton='.' _roomsListOpenButton='A' "
     "_modeDescriptionLabel='B' _modeButtonSelection='B'/>",
        "", 0, ""},
};
// Test names use the position in the table, so a row inserted in the middle renames the cases
// after it.
INSTANTIATE_TEST_SUITE_P(All, Switches, testing::ValuesIn(switchCases),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

using SmallComponents = InterfaceTest;

TEST_F(SmallComponents, MoversGoAtTheirOwnPace)
{
    const std::pair<std::string, Vec3> afterASecond[] = {{"<WizTween moveMe='3 0 0'/>", {3, 0, 0}},
        {"<ScrollingBackground speed='0.5'/>", {0.6f, 0.6f, 0}},
        {"<Panel clip='true'/><AutoScroll scrollViewPanel='.' offset='3' maxPos='2'/>", {0, 1, 0}},
        {"<BuildingCameraAnimation cameraHorsePosition='4 5 6'/>", {4, 5, 6}}};
    for (const auto& [component, place] : afterASecond) {
        const auto object = Put("<Object>" + component + "</Object>");
        // Every object gets this message and the result is ignored, so the snippets that do not
        // react to it can share the loop.
        object->Send("GoToHorse");
        RunFor(1);
        // The tolerance of 0.2 leaves room for the frames by which a movement may be ahead or
        // behind after one second.
        EXPECT_TRUE(IsNear(object->LocalPosition(), place, 0.2f)) << component;
    }
}

TEST_F(SmallComponents, PicturesScrollAndFlip)
{
    const auto flipBook = Put("<Object><TextureWidget/><NGuiTextureAnimator countFrames='4' framerate='2'/></Object>");
    const auto parallax = Put("<Object><TextureWidget/><ParallaxScroll isMove='true' scrollType='Vertical'/></Object>");
    const auto water =
        Put("<Object><MeshRenderer material='unlit #0000ff'/><ScrolledTexture scroll='1 0.5'/></Object>");
    RunFor(1.2f);
    // At 2 pictures a second, 1.2 s reach the third of 4 pictures, which starts at 2 / 4 = 0.5 of
    // the texture's width.
    EXPECT_FLOAT_EQ(flipBook->Get<TextureWidget>()->UvRect().x, 0.5f);
    EXPECT_NEAR(parallax->Get<TextureWidget>()->UvRect().y, 1.25f, 0.05f);
    // The offset wraps at 1: moving at 1 a second, x has passed 1.2 and reads about 0.22, while y
    // at half that speed is still near 0.62.
    EXPECT_TRUE(IsNear({water->Get<Renderer>()->material->textureOffset, 0}, {0.22f, 0.62f, 0}, 0.05f));
    const auto place = [&] { return parallax->Get<TextureWidget>()->UvRect().y; };
    ParallaxScroll& scroll = *parallax->Get<ParallaxScroll>();
    // The first argument of Move starts or stops the scrolling. The second matters on a start:
    // false goes on from the present place, as the next step checks, and true begins at 0 again.
    scroll.Move(false, true);
    const float frozen = place();
    RunFor(0.5f);
    EXPECT_EQ(place(), frozen);
    scroll.Move(true, false);
    RunFor(0.5f);
    EXPECT_NEAR(place(), frozen + 0.5f, 0.05f) << "on from where it stood";
    scroll.Move(true, true);
    Step();
    EXPECT_NEAR(place(), 0, 0.05f);
}

TEST_F(SmallComponents, DragsTurnTheirObjects)
{
    const auto drag = [&](const std::string& rotator, Vec2 by) {
        // Each call puts a new pad whose child T starts at a yaw of 40, so the expected angles do
        // not build on each other. The pad is large enough for the whole drag to stay on it.
        const auto pad =
            Put("<Object><Widget size='2000'/><HitBox/>" + rotator + "<Object name='T' rotation='0 40 0'/></Object>");
        mouse.Drag({600, 300}, by);
        return pad->Child(0)->LocalEuler().y;
    };
    // 100 pixels at 0.1 are 10 degrees, and a drag to the right lowers the yaw: 40 - 10 = 30.
    EXPECT_NEAR(drag("<RotateOnSwipe rotateObject='T' speed='0.1'/>", {100, 0}), 30, 0.1f);
    // 300 pixels to the left at 0.3 would add 90 degrees and reach 130, so the upper limit of 80
    // has to hold.
    EXPECT_NEAR(
        drag("<CharRotator _object='T' _sensitivity='0.3' lowLimit='10' hightLimit='80'/>", {-300, 0}), 80, 0.1f);
    EXPECT_LT(drag("<NGUIOnPressRotator target='T' rotSpeed='50'/>", {100, 0}), 39.5f);

    const auto pad = Put("<Object><Widget size='2000'/><HitBox/><NGUIOnPressRotator target='T' rotSpeed='60'/>"
                         "<Object name='T' rotation='0 40 0'/></Object>");
    const auto yaw = [&] { return pad->Child(0)->LocalEuler().y; };
    InputFeed::MoveMouseTo({600, 300});
    Step();
    InputFeed::Press(KeyCode::Mouse0);
    Step();
    // The pointer ends 10 pixels right of the press. The four moves turn T by a degree each, the
    // first resting frame by one more and the second by none: 40 - 5 = 35. The steps back by 5
    // still turn the same way, since they stay right of the press.
    for (const float way : {10.f, 10.f, -5.f, -5.f, 0.f, 0.f}) {
        InputFeed::MoveMouseBy({way, 0});
        Step();
    }
    EXPECT_NEAR(yaw(), 35, 0.01f) << "a degree a frame while right of where it was pressed, and once more at rest";
    // This brings the pointer back to exactly where it was pressed. T turns the other way all the
    // same, so the reference must have moved to the place where the pointer rested.
    InputFeed::MoveMouseBy({-10, 0});
    Step();
    EXPECT_NEAR(yaw(), 36, 0.01f) << "left of where it rested";
    InputFeed::Release(KeyCode::Mouse0);
    Step(3);
    EXPECT_NEAR(yaw(), 37, 0.01f) << "the frame of the release turns, and no later one";

    const auto orbit =
        BuildFromXml("<Object><Object><MouseTouchOrbit target='..'/><Body kinematic='true'/></Object></Object>")
            ->Child(0);
    Step();
    // The orbit sets the rotation itself, so the body on the same object must not be turned by
    // physics as well.
    EXPECT_TRUE(orbit->Get<Body>()->freezeRotation);
    mouse.Drag({600, 300}, {75, 0});
    RunFor(0.5f);
    // The target is the parent at the origin. The drag leaves the orbiting object 5 units to its
    // side and level with it.
    EXPECT_TRUE(IsNear(orbit->Position(), {-5, 0, 0}, 0.05f));
}

TEST_F(SmallComponents, ButtonsCarryTheirCommands)
{
    std::string heard;
    Events::broadcastString.Subscribe(root, [&](const std::string& command) { heard += command; });
    Events::cancelButton.Subscribe(root, [&] { heard += "Cancel"; });
    Put(R"(<Use template="Skin/Button"><SendEventFromUI eventToBroadcast="Go"/><ButtonCancelEvent/>
        <MenuButton MenuType="InfoPanel" Params="Hello, Header"/><DestroyOnClick target="Label"/></Use>)");
    // The menus are put after the button but before the click, because the click has to find a
    // panel to open.
    Put("<Use template='UI/Menus' name='Stack'/>");
    Click("Button");
    // One click fires both events, and the string also fixes their order: the broadcast comes
    // before the cancel, as the components are written.
    EXPECT_EQ(heard, "GoCancel");
    // The text before the comma in Params is the message of the panel.
    EXPECT_EQ(TextOf("Message"), "Hello");
    // DestroyOnClick removed the label, which was the only child of the button.
    EXPECT_EQ(Named("Button")->ChildCount(), 0);
}

TEST_F(SmallComponents, AButtonThatOpensAMenuDoesNothingElse)
{
    // The custom delimiter xml is needed because the handler contains a bracket followed by a
    // quotation mark, which would end a plain raw string early.
    Put(R"xml(<Object><Use template="Skin/Button" name="Open" onClick="../Other:Object.SetActive(true)">
          <OpenMenuButton _menuType="InfoPanel"/></Use><Object name="Other" active="false"/></Object>)xml");
    Put("<Use template='UI/Menus' name='Stack'/>");
    Click("Open");
    EXPECT_TRUE(MenuController::IsMenuOpeneded(MenuType::InfoPanel));
    EXPECT_EQ(TextOf("Message"), Texts::Get("0074"));
    EXPECT_FALSE(Named("Other")->IsActiveSelf()) << "the scene's own handler is replaced";
}

TEST_F(SmallComponents, APlusButtonStepsItsSliderAndASwitchStoresItsSetting)
{
    Put(R"(<Use template="Skin/Slider"><Use template="Skin/Button" position="0 200 0">
        <TS_MobileButton buttonType="slider_plus"/></Use></Use>)");
    Put(R"(<Use template="Skin/Switch" position="0 -200 0"><Wiz_ButtonTrigger buttonType="economy"/></Use>)");
    Click("Button");
    Click("Switch");
    EXPECT_FLOAT_EQ(Named("Slider")->Get<Slider>()->Value(), 0.2f);
    // The key is spelled this way in the stored preferences, so correcting it would lose the
    // setting of existing players.
    EXPECT_TRUE(Preferences::GetBool("EcoBattary"));
    EXPECT_EQ(Time::FrameRateCap(), 30);
}

TEST_F(SmallComponents, TheTeamsColourHoldsOnlyOnline)
{
    const auto flag =
        Put("<Object><Sprite/><ChangeTeamColor type='Color' blueColor='0 0 1' redColor='1 0 0'/></Object>");
    const std::pair<GameMode, Color> cases[] = {
        {GameMode::Arena, Colors::white}, {GameMode::TeamBattle, Colors::red}, {GameMode::DeathMatch, Colors::blue}};
    // The same team number, 2, is sent in each mode, so the mode alone decides the colour: red in
    // TeamBattle, but blue in DeathMatch.
    for (const auto& [mode, color] : cases) {
        ModeController::SetModeGame(mode);
        Events::ChangeTeamColor(2);
        EXPECT_EQ(flag->Get<Sprite>()->GetColor(), color);
    }
}

TEST_F(SmallComponents, ThingsOfTheWorldFollowTheCamera)
{
    const auto eye = BuildFromXml(R"(<Object tag="MainCamera"><Camera layers="Default" farClip="300"/><PostEffects/>
        <DoFController typeCamera="KillerCamera"/></Object>)");
    BuildFromXml("<Object name='Wall' position='0 0 3.5'><BoxCollider/></Object>");
    const auto dome = BuildFromXml("<Object><SkyResize standartRadius='90' offset='10'/></Object>");
    const auto item = BuildFromXml("<Object><HideObjectShop leftEdge='0.32'/></Object>");
    item->SetPosition(eye->Get<Camera>()->ViewportToWorld({0.16f, 0.5f, 5}));
    // Far only fills the attribute in the XML. The real target is another object outside this
    // snippet, so it is assigned in code on the next line.
    const auto tag = BuildFromXml("<Object><UIFollowTargetName target='Far'/><Object name='Far'/></Object>", root);
    tag->Get<UIFollowTargetName>()->target = item;
    Step(2);
    EXPECT_NEAR(eye->Get<PostEffects>()->focalLength, 46, 0.01f);
    // The far plane is divided by the radius plus the offset: 300 / (90 + 10) = 3.
    EXPECT_EQ(dome->LocalScale(), Vec3(3));
    // Left of the edge the item shrinks in proportion to its place on the screen: 0.16 / 0.32 =
    // 0.5.
    EXPECT_NEAR(item->LocalScale().x, 0.5f, 0.01f);
    // The tag's x is counted from the middle of a screen 1280 wide, so the item at 0.16 puts it at
    // about -435.
    EXPECT_NEAR(tag->LocalPosition().x, (0.16f - 0.5f) * 1280, 0.5f);

    const auto beside = BuildFromXml(R"(<Object><Object name="Aside" position="4 0 0"><Camera depth="-5"/></Object>
        <Object name="Item" position="0 0 5"><HideObjectShop leftEdge="0.32" defaultCamera="../Aside"/></Object></Object>)");
    Step(2);
    EXPECT_NEAR(beside->FindChild("Item")->LocalScale().x, 1, 0.01f)
        << "in the middle of the camera that the first item took, though at the edge of its own";
}

TEST_F(SmallComponents, AFaceTalksWhileItsClipIsLoud)
{
    Put(R"(<Object><TextureWidget/><Object name="Mouth"/>
        <AudioClipLoudness playOnEnable="true" clipsForPlay="explosion" testObject="Mouth" lowerLimit="0.1"/></Object>)");
    EXPECT_TRUE(RunUntil([&] { return Named("Mouth")->IsActive(); }, 1));
    // The mouth has to open before this wait means anything; it then closes when the loudness
    // falls below the lower limit or the clip ends.
    EXPECT_TRUE(RunUntil([&] { return !Named("Mouth")->IsActive(); }, 10));
}

TEST_F(SmallComponents, AWidgetPlaysItsSoundOnlyAtItsTrigger)
{
    const auto player = Put("<Use template='UI/Sounds'/>")->Get<SoundSource>();
    // OnDisable comes first, while the shared player is still silent. After OnRelease the fanfare
    // would be playing and hide a wrong result.
    for (const std::string trigger : {"OnDisable", "OnRelease"}) {
        Put("<Use template='Skin/Button' name='" + trigger + "'><UIPlaySoundButton audioClip='fanfare' trigger='"
            + trigger + "'/></Use>");
        Click(trigger);
        EXPECT_EQ(player->IsPlaying(), trigger == "OnRelease");
    }
    // A hover plays once as the pointer comes, and not again while it stays.
    const Ref<UIPlaySoundButton> hover = Put("<Use template='Skin/Button' name='Hover'><UIPlaySoundButton "
                                             "audioClip='fanfare' trigger='OnMouseOver'/></Use>")
                                             ->Get<UIPlaySoundButton>();
    for (const auto [over, plays] :
        {std::pair{false, false}, {true, true}, {true, false}, {false, false}, {true, true}}) {
        // Stopping the player before each case makes IsPlaying tell whether this very call started
        // a sound. The second true in a row must stay silent, and the last one plays again because
        // the pointer had left in between.
        player->Stop();
        hover->OnHover(over);
        Step();
        EXPECT_EQ(player->IsPlaying(), plays) << over;
    }
}

TEST_F(SmallComponents, APopupClosesItself)
{
    using namespace Scripts::UI;
    Put(R"(<Object><PopupWindowsController _windows="."/><Object name="Window"><Panel/></Object>
        <PopupSelfClosingHandler _windowName="Congrats" _panel="Window" _seconds="2"/></Object>)");
    PopupWindowsController::Instance->ShowWindow(PopupWindow::Congrats);
    // The handler closes the window after 2 s, so the checks stand at 1.9 s and 2.2 s.
    RunFor(1.9f);
    EXPECT_TRUE(PopupWindowsController::AnyPopupOpened());
    RunFor(0.3f);
    EXPECT_FALSE(PopupWindowsController::AnyPopupOpened());
}

TEST_F(SmallComponents, AStatisticAddsItsNumbersOrJoinsItsTexts)
{
    struct Case {
        const char* keys;
        bool isString;
        const char* value;
    };
    Preferences::SetInt("Kills", 7);
    Preferences::SetInt("Wins", 5);
    Preferences::SetString("First", "Ann");
    Preferences::SetString("Last", "Lee");
    // Numbers are added and a missing key counts as nothing, so 7 + 5 gives 12 and Kills with
    // Absent gives 7. An empty list still yields "0", and texts are joined without a separator.
    for (const Case& test : {Case{"Kills,Wins", false, "12"}, {"Kills,Absent", false, "7"}, {"", false, "0"},
             {"First,Last", true, "AnnLee"}}) {
        const StatItem item{"0001", test.keys, test.isString};
        EXPECT_EQ(item.Value(), test.value) << test.keys;
    }
}

TEST_F(SmallComponents, ANewMessageTakesTheBannerAtOnceForItsWholeTime)
{
    Put("<Use template='UI/GlobalMessage'/>");
    EXPECT_FALSE(Named("Canvas")->IsActiveSelf());
    PropManager::SendGlobalMessage("One", 2);
    // The message lasts 2 s, so the second one arrives in the middle of it. By now the frame has
    // finished sliding from 260 down to its resting place at 153.
    RunFor(1);
    EXPECT_EQ(Named("Frame")->LocalPosition(), Vec3(0, 153, 0));

    PropManager::SendGlobalMessage("Two", 2);
    EXPECT_EQ(Named("Frame")->LocalPosition(), Vec3(0, 260, 0)) << "it slides in again from above";
    EXPECT_EQ(TextOf("Frame"), "Two");
    // It is 2.9 s since the first message, whose time ran out at 2 s. The banner is still up only
    // because the second message started the time afresh.
    RunFor(1.9f);
    EXPECT_TRUE(Named("Canvas")->IsActiveSelf());
    EXPECT_EQ(Named("Frame")->LocalPosition(), Vec3(0, 153, 0));
    RunFor(0.5f);
    EXPECT_FALSE(Named("Canvas")->IsActiveSelf());
    EXPECT_EQ(Named("Frame")->LocalPosition(), Vec3(0, 260, 0));
}

TEST_F(SmallComponents, ACurrencyFrameSignsItsChange)
{
    const auto frame = Put(R"(<Use template="Skin/Counter"><UserCurrencyFrame _changeLabel="Label"/></Use>)");
    // The order matters: a change of 0 leaves the label alone, so the last case expects the text
    // of the one before it.
    const std::pair<int, const char*> cases[] = {{5, "+5"}, {-5, "-5"}, {0, "-5"}};
    for (const auto& [change, text] : cases) {
        frame->Get<UserCurrencyFrame>()->ChangeCurrency(change);
        EXPECT_EQ(TextOf("Label"), text);
    }
}

TEST_F(SmallComponents, TheMainViewBringsBackHiddenMenus)
{
    MainScreenController::SwitchToCraft();
    Put(R"(<Object><MainScreenController _main="Main" _building="Building" _newsNotification="X" _buttonDevConsole="X"/>
        <Object name="Main"/><Object name="Building"/><Use template="Skin/Badge" name="X"/><OpenCraftPanel/></Object>)")
        ->Send("Open");
    // Sending Open to OpenCraftPanel has hidden the main view, which gives the switch to the
    // garage something to bring back.
    EXPECT_FALSE(Named("Main")->IsActive());
    Put("<Use template='UI/Menus'/>");
    MenuEvents::OpenMenuEvent(MenuType::InfoPanel);
    // HideAll only puts the open menu out of sight and does not close it, so the switch back below
    // can show it again.
    MenuController::HideAll();
    EXPECT_FALSE(Named("PanelInfo")->IsActive());

    MainScreenController::SwitchToGarage();
    EXPECT_TRUE(Named("Main")->IsActive());
    EXPECT_FALSE(Named("Building")->IsActive());
    EXPECT_TRUE(Named("PanelInfo")->IsActive());
}

TEST_F(SmallComponents, AnObjectHidesWhileAMenuIsOpen)
{
    Put("<Use template='UI/Menus'/>");
    // The component sits on another object than the one it hides, so it keeps running and can show
    // that object again. Only Watch, with isActiv set, reacts to an open menu; Idle leaves Shy
    // alone.
    Put(R"(<Object><Object name="Idle"><DeactivateWhenMenuOpen forDeactivate="../Shy"/></Object>
        <Object name="Watch"><DeactivateWhenMenuOpen isActiv="true" forDeactivate="../Badge"/></Object>
        <Object name="Lost"><DeactivateWhenMenuOpen/></Object><Object name="Shy"/><Object name="Badge"/></Object>)");
    Step();
    // With nothing to deactivate, the component turns itself off after its first frame.
    EXPECT_FALSE(Named("Lost")->Get<DeactivateWhenMenuOpen>()->Enabled());
    MenuEvents::OpenMenuEvent(MenuType::InfoPanel);
    Step();
    EXPECT_FALSE(Named("Badge")->IsActive());
    EXPECT_TRUE(Named("Shy")->IsActive());
    MenuController::CloseAll();
    Step(3);
    EXPECT_TRUE(Named("Badge")->IsActive());
}

TEST_F(SmallComponents, TheMainScreensAnimationShakesAndFires)
{
    const auto screen = Put(R"(<Object><MainMenuAnimationController cameraParent="Rig" shakeTime="0.3"
          laserFlash="Laser" shootParticles="Shot"/><Object name="Rig"/>
        <Object name="Laser"><ParticleEmitter rate="10" duration="5"/></Object>
        <Object name="Shot"><ParticleEmitter rate="10" duration="5"/></Object></Object>)");
    const Ref<ParticleEmitter> laser = Named("Laser")->Get<ParticleEmitter>(),
                               shot = Named("Shot")->Get<ParticleEmitter>();
    EXPECT_FALSE(laser->IsPlaying());
    EXPECT_FALSE(shot->IsPlaying());
    // The two actions must stay apart: the laser starts without the shot, and the emitters' 5 s
    // outlast the checks.
    screen->Send("StartLaserFlash");
    EXPECT_TRUE(laser->IsPlaying());
    EXPECT_FALSE(shot->IsPlaying());
    screen->Send("ShootShotgun");
    EXPECT_TRUE(shot->IsPlaying());

    screen->Send("ShakeCamera", "20");
    Step(3);
    EXPECT_NE(Named("Rig")->LocalEuler(), Vec3());
    // 0.35 s is just past the shakeTime of 0.3, after which the rig has to be back at its unturned
    // position and not left at the last random angle.
    RunFor(0.35f);
    EXPECT_TRUE(IsNear(Named("Rig")->LocalEuler(), Vec3()));
}

TEST_F(SmallComponents, AMapItemShowsItsNameAndPreviewAndATitleShowsItself)
{
    using Assets::Scripts::UI::BattleMode::SelectMapItemHandler;
    const auto item = Put(R"(<Object><Assets::Scripts::UI::BattleMode::SelectMapItemHandler _mapNameLabel="Name"
          _mapPreviewTexture="Preview"/><Object name="Name"><Label/></Object>
        <Object name="Preview"><TextureWidget/></Object></Object>)");
    const Ref<SelectMapItemHandler> handler = item->Get<SelectMapItemHandler>();
    handler->SetMapName("Harbour");
    // Only the bare map name is passed; the folder and the _Preview ending are added by the
    // handler, as the texture's name shows.
    handler->SetTextureName("Story1");
    EXPECT_EQ(TextOf("Name"), "Harbour");
    const auto& picture = Named("Preview")->Get<TextureWidget>()->GetTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, "PreviewMaps/Story1_Preview");

    Put(R"(<Object><TitleImageController chinieseTitle="Title"/><Object name="Title" active="false"/></Object>)");
    EXPECT_TRUE(Named("Title")->IsActive());
    // Without a title to show, the component only has to be created without failing, so nothing is
    // checked afterwards.
    Put("<Object><TitleImageController/></Object>");
}

TEST_F(SmallComponents, SettingsOnlyComponentsAreNamedByTemplatesKeepTheirSettingsAndDoNothing)
{
    const auto object = Put(R"(<Object><FBCAnchorAdjust/><FBCDynamicCamera/><FBCanvas/><ChangeFont font="Title"/>
        <ResourcePool/><SceneObjectEditor/><SectorControllerEditor/><EditorPlacer/><UIInputOnGUI/><CursorForWeb/>
        <SpeechController/><UtilityTransformChanger shift="0 2 0"/><TestInfoHUD fontSize="20"/>
        <ObjInstantant Mine="true" ID="7"/></Object>)");
    EXPECT_EQ(object->Get<ChangeFont>()->font, "Title");
    // The extra brackets keep the commas inside the braces from being read as separators between
    // the macro's arguments.
    EXPECT_EQ(object->Get<UtilityTransformChanger>()->shift, (Vec3{0, 2, 0}));
    EXPECT_EQ(object->Get<TestInfoHUD>()->fontSize, 20);
    EXPECT_EQ(object->Get<TestInfoHUD>()->PanelPosition, (Vec2{250, 70})) << "the default";
    EXPECT_TRUE(object->Get<ObjInstantant>()->Mine);
    EXPECT_EQ(object->Get<ObjInstantant>()->ID, 7);
    const Vec3 where = object->Position();
    // Components that act by themselves would do so within this half second, so the position and
    // the children are compared only after it.
    RunFor(0.5f);
    EXPECT_EQ(object->Position(), where) << "none of them moves its object";
    EXPECT_EQ(object->Children().size(), 0u) << "or makes anything";
}

} // namespace
