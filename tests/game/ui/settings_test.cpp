/*
 * Stored preferences are written first, then a menu, button or controller that reads them is put
 * on screen, and what it shows, applies or stores back is checked. The groups cover the settings
 * menu, the layout of the battle buttons, the quality levels with their automatic step down,
 * interface sounds and downloaded texts. Preferences, the quality level, the environment, the
 * screen and the texts are shared by the whole process. That is why values are set before the
 * object that loads them, and why some tests remove objects between cases.
 */
#include "interface_test.h"

#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/ui/controls/button_layout.h"
#include "game/ui/localization/localization_downloader.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/quality/quality_effects_controller.h"
#include "game/ui/settings/setting_lists.h"
#include "game/ui/settings/ui_panel_options.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/numbers.h"
#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "platform/storage/profile_files.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui_input1.h"

namespace {

using Level = QualityEffectsController::QualityLevel;

/// Of the screen's width and of its height.
bool DrawsAtShare(float share)
{
    // The size drawn is cut to whole pixels, so a share of 0.6 comes out exact only for full sizes
    // that divide well. 1280 x 720 gives 768 x 432 and passes, while 1366 x 768 gives 819 / 1366 =
    // 0.5996 and would miss the tolerance.
    const Vec2 drawn = Screen::RenderShare();
    return std::abs(drawn.x - share) < 1e-4f && std::abs(drawn.y - share) < 1e-4f;
}

// Stores a player name before the menus are put on screen. The test of refused names relies on
// that name being "Ann".
class SettingsPanel : public InterfaceTest {
protected:
    SettingsPanel()
    {
        Preferences::SetString("myName", "Ann");
        Put("<Use template='UI/Menus'/>");
        Put("<Use template='UI/GlobalMessage'/>");
    }
};

TEST_F(SettingsPanel, TheNamePriceFollowsTheTable)
{
    struct Case {
        const char* table;
        int changes, price;
    };
    // Without a usable table the built-in prices apply: 0, 10, 50 and 100 for 0 to 3 changes, and
    // 300 at 9. An empty array and unreadable text both fall back to them. A negative count takes
    // the first entry, so -4 with [7,8] costs 7.
    for (const Case& test :
        {Case{"", 0, 0}, {"", 1, 10}, {"", 9, 300}, {"[5]", 0, 5}, {"[]", 2, 50}, {"junk", 3, 100}, {"[7,8]", -4, 7}}) {
        SetConfig("ChangeNamePrices", test.table);
        // This key holds the number of name changes made so far, whatever its name suggests.
        Preferences::SetInt("DuelWins", test.changes);
        EXPECT_EQ(UI_PanelOptions::GetCurrentNamePrice(), test.price) << test.table << test.changes;
    }
}

TEST_F(SettingsPanel, ANameIsCleanedBeforeItIsJudged)
{
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    // The first two are empty once spaces and tags are gone, and the third comes out as the name
    // already in use. They share one message, so an unchanged name is refused just like an empty
    // one.
    const std::pair<const char*, const char*> refusals[] = {
        {"  ", "1172"}, {"[b][/b]", "1172"}, {" [ff0000]Ann[-] ", "1172"}};
    for (const auto& [typed, message] : refusals) {
        Named("NameField")->Get<UIInput1>()->SetValue(typed);
        Click("Rename");
        EXPECT_EQ(TextOf("GlobalMessage"), Texts::Get(message)) << typed;
        EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::Question));
    }
    // A refusal must not count as a change, since that would raise the price of the next one.
    EXPECT_EQ(Preferences::GetInt("DuelWins"), 0);
}

TEST_F(SettingsPanel, EscapeLeavesTheNameFieldBeforeItClosesTheMenu)
{
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    Click("NameField");
    // The click gave the field the focus. The first Escape takes it away and leaves one menu open;
    // the second closes that menu.
    for (int open : {1, 0}) {
        Tap(KeyCode::Escape);
        EXPECT_EQ(MenuController::OpenedMenuCount(), open);
    }
}

TEST_F(SettingsPanel, TheNameIsLockedInBattle)
{
    // Set before the menu opens, so that the field is already locked when it appears.
    ModeController::IsInBattle = true;
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    EXPECT_FALSE(Named("NameField")->Get<HitBox>()->Enabled());
}

TEST_F(SettingsPanel, StoredValuesOutOfRangeAreBroughtIn)
{
    // A quality of 17 becomes the highest level. A resolution step of 3, one past the last,
    // becomes 0.6 and not the neighbouring 0.4.
    Preferences::SetInt("EffectsQuality", 17);
    Preferences::SetInt("ScreenResolution", 3);
    Preferences::SetVec2("MaxResolution", {1280, 720});
    Preferences::SetBool("EcoBattary", true);
    RunFor(0.5f);
    MenuEvents::OpenMenuEvent(MenuType::Settings);
    EXPECT_EQ(QualityEffectsController::currentQualityLevel, Level::VeryHight);
    EXPECT_TRUE(DrawsAtShare(0.6f));
    EXPECT_EQ(Time::FrameRateCap(), 30);
}

TEST_F(SettingsPanel, TheResolutionIsAShareOfTheStoredFullSizeCutToWholePixels)
{
    // Steps 0, 1 and 2 stand for 1, 0.6 and 0.4 of the full size, and fractions are dropped, not
    // rounded: 1366 x 0.6 = 819.6 gives 819 and 768 x 0.6 = 460.8 gives 460. Step 3 counts as 0.6
    // and -1 as full size. A stored size of zero gives the full share and no division by zero.
    const std::tuple<int, Vec2, Vec2> cases[] = {{0, {1366, 768}, {1366, 768}}, {1, {1366, 768}, {819, 460}},
        {2, {1366, 768}, {546, 307}}, {3, {1366, 768}, {819, 460}}, {-1, {1366, 768}, {1366, 768}},
        {2, {1280, 720}, {512, 288}}, {1, {0, 0}, {1, 1}}};
    for (const auto& [state, full, drawn] : cases) {
        Preferences::SetVec2("MaxResolution", full);
        UI_PanelOptions::SetResolution(state);
        // With a full size of zero the product would be zero whatever the share, so the share
        // itself is compared in that case.
        const Vec2 shown = full == Vec2(0, 0) ? Screen::RenderShare() : Screen::RenderShare() * full;
        EXPECT_NEAR(shown.x, drawn.x, 1e-3f) << state << " of " << full.x << "x" << full.y;
        EXPECT_NEAR(shown.y, drawn.y, 1e-3f) << state << " of " << full.x << "x" << full.y;
    }
}

using ButtonLayout = InterfaceTest;

TEST_F(ButtonLayout, AStoredPlaceHoldsAndJunkGivesTheUsualOne)
{
    // The entry is found by the object's name and wins over standartPosition. Its extra
    // "magnitude" member must be ignored. Text that does not parse gives the standard place.
    const std::pair<const char*, Vec3> cases[] = {{"{junk", {1, 2, 0}},
        {R"([{"nameButton":"Jump","positionButton":{"x":5,"y":6,"z":0,"magnitude":8},"scaleButton":2}])", {5, 6, 0}}};
    for (const auto& [stored, place] : cases) {
        Preferences::SetString("ButtonsPosition", stored);
        const auto button = Put(R"(<Object name="Jump"><ButtonItemControl standartPosition="1 2 0"/></Object>)");
        EXPECT_TRUE(IsNear(button->LocalPosition(), place));
    }
}

TEST_F(ButtonLayout, ASaveListsTheLeftCopiesThenTheRightAndMovesTheLiveButtonsWhichAResetLeaves)
{
    Preferences::SetString("ButtonsPosition", "");
    const auto live = Put(R"(<Object name="Fire"><ButtonItemControl standartPosition="1 2 0"/></Object>)");
    EXPECT_NEAR(live->LocalScale().x, 1.3f, 1e-4) << "the usual size";
    // Fire has a live button on screen and Jump has none, yet both are saved. The text is compared
    // in full, so the order of the entries, the member names and the ".0" on whole numbers are all
    // part of the stored format.
    const auto editor = Put(R"(<Object><ButtonsPositionController leftAnchor="L" rightAnchor="R"/>
        <Object name="L"><Object name="Jump" position="3 4 0" scale="1.5"/></Object>
        <Object name="R"><Object name="Fire" position="-5 6.5 0" scale="0.8"/></Object></Object>)");
    editor->Get<ButtonsPositionController>()->SaveButtons();
    EXPECT_EQ(Preferences::GetString("ButtonsPosition"),
        R"([{"nameButton":"Jump","positionButton":{"x":3.0,"y":4.0,"z":0.0},"scaleButton":1.5},)"
        R"({"nameButton":"Fire","positionButton":{"x":-5.0,"y":6.5,"z":0.0},"scaleButton":0.8}])");
    // The live button takes the copy's place and scale as they are: 0.8, not 0.8 times the usual
    // 1.3.
    EXPECT_TRUE(IsNear(live->LocalPosition(), {-5, 6.5f, 0}));
    EXPECT_NEAR(live->LocalScale().x, 0.8f, 1e-4);
    editor->Get<ButtonsPositionController>()->ResetPosition();
    EXPECT_TRUE(IsNear(live->LocalPosition(), {-5, 6.5f, 0}));
}

TEST_F(ButtonLayout, ClicksStepACopyThroughItsSizes)
{
    const auto copy = Put(R"(<Object name="Jump"><Sprite/><HitBox/><ButtonItemControl type="OptionButton"/></Object>)");
    // The factors apply to the usual size of 1.3, not to the size before the click. The scales are
    // 1.69, 1.95, 1.04 and then 1.3 again, where the copy began.
    for (float size : {1.3f, 1.5f, 0.8f, 1.f}) {
        Click("Jump");
        EXPECT_NEAR(copy->LocalScale().x, 1.3f * size, 1e-4);
    }
}

using Quality = InterfaceTest;

TEST_F(Quality, TheGuardStepsDownOnceAWindowAndIgnoresStalls)
{
    Preferences::SetInt("EffectsQuality", 1);
    Preferences::SetVec2("MaxResolution", {1280, 720});
    QualityEffectsController::LoadLevel();
    // Active from level 1 upwards, so it shows when the guard has gone down to level 0.
    const auto costly = Put(R"(<Object><SetupGameObjectQualityEffects workQuality="1"/></Object>)");
    Put("<Object><FPSInGameController/></Object>");
    // Plays the given time in frames of equal length, so the frame rate is exact and does not
    // depend on the machine.
    const auto play = [&](float seconds, float rate) {
        for (int frame = 0; frame < RoundToInt(seconds * rate); ++frame)
            world.Step(1 / rate);
    };

    // A minute at one frame a second counts as stalling, not as a slow game, and must not lower
    // anything. The rest fits windows of 20 seconds: 20.5 + 18 = 38.5 is short of the second
    // window's end, and 3 more seconds pass it at 40.
    play(60, 1);
    play(20.5f, 25);
    play(18, 15);
    EXPECT_TRUE(costly->IsActive());
    play(3, 15);
    EXPECT_FALSE(costly->IsActive());
    EXPECT_EQ(Preferences::GetInt("EffectsQuality"), 0);
    // Effects give way first. The resolution is still full when the level reaches 0, and it drops
    // in the next window because no lower level is left.
    EXPECT_EQ(Screen::RenderShare(), Vec2(1, 1));
    play(21, 15);
    EXPECT_TRUE(DrawsAtShare(0.6f));
    // Unlike the quality level, the lowered resolution is not stored, so the player's own choice
    // is not overwritten.
    EXPECT_FALSE(Preferences::HasKey("ScreenResolution"));
}

TEST_F(Quality, EntriesFollowTheLevelHoweverOftenTheyAreApplied)
{
    const Color ambient = Environment::Current().ambientColor;
    QualityEffectsController::currentQualityLevel = Level::Hight;
    // A value of -1 leaves the camera its own far clip, which is why 900 survives at Hight and
    // becomes 350 at Low.
    SetupGameObjectQualityEffects::currentFarValues = {350, 600, -1, -1};
    const auto sun =
        Put(R"(<Object><Light/><SetupGameObjectQualityEffects type="LightShadows" workQuality="1"/></Object>)");
    const auto eye =
        Put(R"(<Object><Camera farClip="900"/><SetupGameObjectQualityEffects type="ClippingFar"/></Object>)");
    const auto glow =
        Put(R"(<Object><PostEffects/><SetupGameObjectQualityEffects type="Bloom" workQuality="2"/></Object>)");
    SetupGameObjectQualityEffects::UpdateEffects();
    EXPECT_EQ(Environment::Current().ambientColor, ambient * 0.5f);
    EXPECT_EQ(sun->Get<Light>()->shadows, Light::Shadows::VeryHigh);
    EXPECT_EQ(eye->Get<Camera>()->farClip, 900);
    EXPECT_TRUE(glow->Get<PostEffects>()->bloom);

    QualityEffectsController::currentQualityLevel = Level::Low;
    SetupGameObjectQualityEffects::UpdateEffects();
    Step();
    // Ambient light was halved at Hight and must now be exactly what it was at the start. Working
    // from the current value each time would let repeated calls darken the scene further.
    EXPECT_EQ(Environment::Current().ambientColor, ambient);
    EXPECT_FALSE(sun->IsActive());
    EXPECT_EQ(eye->Get<Camera>()->farClip, 350);
    EXPECT_FALSE(glow->Get<PostEffects>()->bloom);
}

TEST_F(Quality, FogAndFocusFollowTheirTables)
{
    // The last level lies past the four table entries and must give -1 instead of reading beyond
    // the table.
    const std::pair<Level, float> fogs[] = {
        {Level::Low, 350}, {Level::Medium, 600}, {Level::VeryHight, 800}, {static_cast<Level>(4), -1}};
    for (const auto& [level, end] : fogs) {
        QualityEffectsController::currentQualityLevel = level;
        QualityEffectsController::SetupFog({350, 600, 800, 800});
        EXPECT_EQ(Environment::Current().fogEnd, end) << static_cast<int>(level);
    }

    // The wall's near face stands at the distance; nothing at all is hit as far as 300.
    const std::pair<float, float> focals[] = {{0, 40}, {3, 46}, {5, 50}, {12, 50}, {-1, 50}};
    const auto eye = Put(R"(<Object><Camera/><PostEffects/><DoFController typeCamera="KillerCamera"/></Object>)");
    for (const auto& [distance, focal] : focals) {
        // A negative distance stands for no wall. The box is one unit deep, so its centre is set
        // half a unit beyond the wanted distance.
        const auto wall = distance < 0
            ? Ref<SceneObject>()
            : Put("<Object position='0 0 " + ToText(distance + 0.5f) + "'><BoxCollider/></Object>");
        Step();
        EXPECT_NEAR(eye->Get<PostEffects>()->focalLength, focal, 0.01f) << distance;
        if (wall)
            wall->Destroy();
        // Lets the destroyed wall go before the next one is placed. Left standing, it would be
        // nearer than its successor and be hit in its stead.
        Step();
    }
    const auto bed = Put(R"(<Object><Camera/><PostEffects/><DoFController typeCamera="TrainingBedCamera"/></Object>)");
    Step();
    // This camera type has its own rule, 30 - 9.4 = 20.6, and needs nothing in front of it.
    EXPECT_NEAR(bed->Get<PostEffects>()->focalLength, 30 - 2 * 4.7f, 0.01f);
    EXPECT_TRUE(bed->Get<PostEffects>()->depthOfField);
}

TEST_F(SettingsPanel, TheResolutionListShowsTheStoredStepOrItsDefault)
{
    // -1 for nothing stored.
    const std::pair<int, const char*> cases[] = {
        {-1, "Options_Full"}, {0, "Options_Full"}, {1, "Options_Sixty"}, {2, "Options_Forty"}, {3, "Options_Sixty"}};
    for (const auto& [stored, key] : cases) {
        // The case before may have stored a step, and "nothing stored" is a different input from a
        // stored 0 even though both show the full size.
        Preferences::DeleteKey("ScreenResolution");
        if (stored >= 0)
            Preferences::SetInt("ScreenResolution", stored);
        MenuEvents::OpenMenuEvent(MenuType::Settings);
        Step();
        const Ref<DropDown> list = Named("Resolution")->GetInChildren<DropDown>();
        EXPECT_EQ(list->Value(), Texts::Get(key)) << stored;
        // The menu is closed and given two frames, so that the next case opens it afresh with the
        // new stored value.
        MenuController::CloseAll();
        Step(2);
    }
    EXPECT_EQ(Preferences::GetInt("ScreenResolution"), 3) << "showing it stores nothing";
}

TEST_F(Quality, TheControlListShowsTheStoredTypeAndOnlyRemembersAChoice)
{
    const std::string list = R"(<Object><Use template="Skin/DropDown" name="List" size="300 58">
        <PopUpControl PopUpKeyItems="0510, 0511" MyNizLabel="../Niz"/></Use><Object name="Niz"><Label/></Object></Object>)";
    for (const int stored : {0, 1}) {
        Preferences::SetInt("TypeControl", stored);
        const auto panel = Put(list);
        const Ref<DropDown> dropDown = Named("List")->Get<DropDown>();
        // The list runs opposite to the stored number: type 1 is the first item, "0510", and type
        // 0 is the second.
        EXPECT_EQ(dropDown->Index(), 1 - stored);
        EXPECT_EQ(TextOf("Niz"), Texts::Get(stored == 1 ? "0510" : "0511"));

        // The item at the stored number is the one not shown now. With 0 stored, index 1 is shown
        // and index 0 is picked, which stands for type 1. The control's state takes the new type
        // while the preference keeps the old one.
        dropDown->SetValue(dropDown->items.at(static_cast<std::size_t>(stored)));
        Step();
        EXPECT_EQ(Named("List")->Get<PopUpControl>()->state, 1 - stored);
        EXPECT_EQ(Preferences::GetInt("TypeControl"), stored);
        // Both passes use the same object names, so the old panel must be gone before Named looks
        // for the new one.
        panel->Destroy();
        Step();
    }
}

using InterfaceSound = InterfaceTest;

TEST_F(InterfaceSound, ATrackChosenWhileMusicIsOffPlaysOnceItIsOn)
{
    Preferences::SetBool("SettingsMusic", false);
    Put("<Use template='UI/Sounds'/>");
    const Ref<SoundSource> music = Named("Music")->Get<SoundSource>();
    // The choice is remembered although nothing may play yet, and switching music on starts that
    // track without a second call.
    MusicContainer::PlayTrack("GaragePlayer");
    EXPECT_FALSE(music->IsPlaying());
    MusicContainer::SetMusicEnabled(true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, SoundClip::Get("music/garage"));
    // A name with no track stops the music instead of letting the previous track run on.
    MusicContainer::PlayTrack("Unlisted");
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(InterfaceSound, ALoopFadesOutAndLeavesItsVolume)
{
    const Ref<SoundSource> source = Put("<Use template='UI/Sounds'/>")->Get<SoundSource>();
    InterfaceSoundController::StartLoopSound(SoundClip::Get("fall"), 0.4f);
    InterfaceSoundController::StopLoopSoundWithFade(1);
    RunFor(0.5f);
    // Halfway through a fade of one second, 0.4 has fallen to 0.2. The tolerance of 0.02 equals a
    // twentieth of a second of fading.
    EXPECT_NEAR(source->volume, 0.2f, 0.02f);
    RunFor(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    // The volume comes back after the stop. Left at zero, it would make the next sound from this
    // source silent.
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
}

} // namespace

// Clears the loader and reads the texts again after each test, because they are shared and a
// downloaded table would otherwise show up in later tests.
class Localisation : public InterfaceTest {
protected:
    ~Localisation() override
    {
        Texts::SetLoader({});
        Texts::Reload();
    }
};

TEST_F(Localisation, ACachedFileIsUsedFromTheFrameAfterItsCompletion)
{
    // The file has the same name as the last part of the configured path, which is how Init
    // recognises it as already kept.
    ProfileFiles::Write("Localization/Texts_7.txt", R"(<Texts><T key="Garage_Shop" en="Market" zh="市场"/></Texts>)");
    SetExactConfig("LocalizationPath", "http://127.0.0.1:9/texts/Texts_7.txt");
    int completions = 0;
    // Subscribed before Init, because with a kept file the completion is raised inside that call
    // and a later subscriber would miss it.
    LocalizationDownloader::Complete.Subscribe(root, [&] { ++completions; });
    LocalizationDownloader downloader;
    downloader.Init();
    EXPECT_EQ(completions, 1) << "no download for a file already kept";
    EXPECT_FALSE(LocalizationDownloader::isFail);
    // Even an explicit reload in the same frame still gives the built-in text. The kept file takes
    // over with the next step, so code that runs on completion must not expect the new texts yet.
    Texts::Reload();
    EXPECT_EQ(Texts::Get("Garage_Shop"), "Shop");
    Step();
    EXPECT_EQ(Texts::Get("Garage_Shop"), "Market");
}
