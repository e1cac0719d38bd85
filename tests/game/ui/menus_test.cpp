/*
 * Opens and closes menus, popups, loading overlays, questions and the preview window, and checks
 * how they stack, wait for one another and share the exit key. The fixture builds the real menu,
 * popup and loading templates under one root, and the tests reach them through static events and
 * instances. Closing takes a few steps, so checks on what is gone come after Step, Click or Tap.
 * Callbacks made by Note write to one shared string, which records what ran and in what order.
 */
#include "interface_test.h"

#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/session/session_controller.h"
#include "game/story/training.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/messages/question_panel.h"
#include "game/ui/popups/complex_confirmation.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "game/ui/preview/preview_object_window.h"
#include "platform/base/resources.h"
#include "platform/render/lighting.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/panel.h"

#include <gmock/gmock.h>

namespace {

using MenuEvents::CloseMenuEvent;
using MenuEvents::OpenMenuEvent;
using Scripts::UI::PopupWindow;
using Scripts::UI::PopupWindowsController;

class Menus : public InterfaceTest {
protected:
    Menus()
    {
        // The popup controller finds the menus by a path relative to itself, so both templates
        // must be siblings under one parent.
        Put("<Object name='Screens'><Use template='UI/Menus'/><Use template='UI/GaragePopups'>"
            "<PopupWindowsController _menuController='../Menus'/></Use></Object>");
        Put("<Use template='UI/LoadingsController'/>");
    }

    // Returns a callback that appends the word to notes, so a missing, repeated or misplaced call
    // shows up as a different string. It holds this and must not run once the fixture is gone.
    Callback<> Note(const char* word)
    {
        return {Tracked::Process(), [this, word] { notes += word; }};
    }

    void PassServerSeconds(int seconds)
    {
        // Moves the stored server time itself, so no real waiting is needed. The counters are then
        // told to check at once, and the steps let whatever they close finish closing.
        GetServerDateTime::dtm = GetServerDateTime::dtm + TimeSpan::FromSeconds(seconds);
        DateManager::Instance()->CheckCountersImidiately();
        Step(3);
    }

    std::string notes;
};

TEST_F(Menus, StackAndHideWhatTheLowerOneLists)
{
    OpenMenuEvent(MenuType::QuickBattle);
    const Ref<MenuBase> lower = MenuController::Find(MenuType::QuickBattle);
    lower->HideList = {Named("Modes")};
    OpenMenuEvent(MenuType::Settings);
    // Opening the same menu again must not add another: the count below is 2, one QuickBattle and
    // one Settings.
    OpenMenuEvent(MenuType::Settings);

    EXPECT_EQ(MenuController::Find(MenuType::Settings)->BaseLayer(), lower->HigestLayer() + 1);
    EXPECT_EQ(MenuController::OpenedMenuCount(), 2);
    EXPECT_FALSE(lower->HideList[0]->IsActiveSelf());

    CloseMenuEvent(MenuType::Settings);
    Step(3);
    // A closed menu can still be found, since its object is kept, but it no longer counts as open.
    // The end of the match is what destroys it, and with it the reference in lower becomes empty.
    EXPECT_TRUE(MenuController::Find(MenuType::Settings));
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::Settings));
    Events::MatchCompleted();
    Step(3);
    EXPECT_FALSE(lower);
}

TEST_F(Menus, AnUnusableTemplateLeavesNothingBehind)
{
    // Counted before the attempts, so that an object which was built and then found unusable would
    // show up as an extra child.
    const int children = Named("Menus")->ChildCount();
    OpenMenuEvent(MenuType::DailyMissions);
    OpenMenuEvent(MenuType::DailyMissions, {}, "UI/PanelTooltip");
    // Closing a menu that did not open must change nothing either.
    CloseMenuEvent(MenuType::DailyMissions);
    Step(3);
    EXPECT_EQ(MenuController::OpenedMenuCount(), 0);
    EXPECT_EQ(Named("Menus")->ChildCount(), children);
}

TEST_F(Menus, OneThatIsClosedAndReopenedInAFrameStillCloses)
{
    // The closing event is static, so the subscription is tied to a local owner.
    Tracked ear;
    MenuController::onMenuClosed.Subscribe(&ear, [this] { notes += "closed "; });
    OpenMenuEvent(MenuType::InfoPanel);
    CloseMenuEvent(MenuType::InfoPanel);
    MenuParams again = MenuParams::Of("Again");
    again.OnShow = Note("show ");
    again.OnHide = Note("hide ");
    // No step has passed since the close, so the menu is reopened while it is still closing. It
    // takes the new text and actions but the close goes on: the notes show one show, then one hide
    // and one closed event.
    OpenMenuEvent(MenuType::InfoPanel, again);
    EXPECT_EQ(Named("PanelInfo")->FindDescendant("Message")->Get<Label>()->Text(), "Again");
    Step(4);
    EXPECT_FALSE(MenuController::Find(MenuType::InfoPanel));
    EXPECT_EQ(notes, "show hide closed ");
}

TEST_F(Menus, EscapeWaitsForTheBusyOverlayAndPopupsWaitForMenus)
{
    OpenMenuEvent(MenuType::QuickBattle);
    // The popup is queued while a menu is open, so it has to wait. It appears once Escape has
    // closed that menu, within the steps that Tap makes.
    PopupWindowsController::Instance->ShowPopup(std::make_shared<ComplexConfirmationPopupData>());
    UI::LoadingMenuController::SetLoadingInOneScene(true);
    Tap(KeyCode::Escape);
    EXPECT_EQ(MenuController::OpenedMenuCount(), 1);
    EXPECT_FALSE(PopupWindowsController::AnyPopupOpened());

    UI::LoadingMenuController::SetLoadingInOneScene(false);
    Tap(KeyCode::Escape);
    EXPECT_EQ(MenuController::OpenedMenuCount(), 0);
    EXPECT_TRUE(PopupWindowsController::AnyPopupOpened());
    // The Escape that closed the menu must not also have queued the question about quitting.
    EXPECT_FALSE(PopupWindowsController::Instance->CheckQueue(PopupWindow::QuitMenu));
}

TEST_F(Menus, PopupsTakeTurnsAndOneAheadOfTheQueueWaitsForTheOneShowing)
{
    using Scripts::UI::Popup::PopupResult;
    using Scripts::UI::Popup::PopupResultStatus;
    PopupWindowsController& popups = *PopupWindowsController::Instance;
    const auto confirmation = [](const char* title) {
        auto data = std::make_shared<ComplexConfirmationPopupData>();
        data->TitleText = title;
        return data;
    };
    // Gives the title of a confirmation and, for other windows, the name of their type. A window
    // must be showing, because the current record is used without a check.
    const auto shownTitle = [&popups] {
        const auto data = std::dynamic_pointer_cast<ComplexConfirmationPopupData>(popups.CurrentWindowRecord->Data);
        return data ? data->TitleText : EnumName(popups.CurrentWindowRecord->Data->Window);
    };
    popups.ShowWindow(PopupWindow::QuitMenu, false,
        {Tracked::Process(), [this](PopupResult result) {
             notes += result.Status == PopupResultStatus::Ignore ? "ignored " : "answered ";
         }});
    popups.ShowPopup(confirmation("Last"));
    Step();
    // Being put ahead moves First before Last in the queue, but QuitMenu is already showing and is
    // not interrupted.
    popups.ShowPopup(confirmation("First"), true);
    EXPECT_EQ(shownTitle(), "QuitMenu");

    Tap(KeyCode::Escape);
    EXPECT_EQ(notes, "ignored ");
    EXPECT_EQ(shownTitle(), "First");
    Tap(KeyCode::Escape);
    EXPECT_EQ(shownTitle(), "First") << "a confirmation is not closed by the exit key";

    bool holding = true;
    // The queue now runs First, Last, Method, QuitMenu. The method is called once when its turn
    // comes and then keeps its place until the condition returns false, so QuitMenu does not
    // appear while holding is true.
    popups.ShowMethod(Note("method "), [&holding] { return holding; });
    popups.ShowWindow(PopupWindow::QuitMenu);
    Click("Ok");
    EXPECT_EQ(shownTitle(), "Last");
    Click("Ok");
    EXPECT_EQ(notes, "ignored method ");
    Step(3);
    EXPECT_EQ(shownTitle(), "Method");
    holding = false;
    Step(2);
    EXPECT_EQ(shownTitle(), "QuitMenu");
}

TEST_F(Menus, APopupQueueWithoutAMenuControllerIsNotHeldBackByMenus)
{
    // Unlike the fixture's controller, this one is given no _menuController, so it has no menus to
    // wait for and shows its popup although QuickBattle is open.
    Put(R"(<Object name="Other"><PopupWindowsController _windows="./*"/>
        <Object name="Quit"><PopupNGuiHandler _panel="Window" _windowName="QuitMenu"/><Object name="Window"><Panel/></Object></Object>
        </Object>)");
    OpenMenuEvent(MenuType::QuickBattle);
    PopupWindowsController::Instance->ShowWindow(PopupWindow::QuitMenu);
    Step(2);
    EXPECT_TRUE(PopupWindowsController::AnyPopupOpened());
}

TEST_F(Menus, EachLoadingFaceHidesTheOthersAndOnlyTheBusyOneHoldsTheExitKey)
{
    using UI::LoadingMenuController;
    // Lists the visible faces in a fixed order, so one comparison shows both that the right face
    // is up and that the others are down.
    const auto shownFaces = [this] {
        std::string shown;
        for (const std::string face : {"InOneScene", "BetweenScenes", "Reconnect"})
            shown += Named(face)->IsActiveSelf() ? face + " " : "";
        return shown;
    };
    OpenMenuEvent(MenuType::QuickBattle);
    LoadingMenuController::SetLoadingInOneScene(true, true, Note("cancel "));
    EXPECT_EQ(shownFaces(), "InOneScene ");
    // The lookup starts at this face because Reconnect has a Cancel of its own.
    mouse.Click(Named("InOneScene")->FindDescendant("Cancel"));
    EXPECT_EQ(notes, "cancel ");

    LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    EXPECT_EQ(shownFaces(), "BetweenScenes ");
    EXPECT_TRUE(Named("Tips")->IsActiveSelf());
    EXPECT_FALSE(Named("ModeName")->IsActiveSelf());
    // The busy face is no longer visible, having been replaced by another, yet it still holds the
    // key: Escape leaves the menu open.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(MenuController::IsMenuOpeneded(MenuType::QuickBattle)) << "only hiding the busy face frees the key";

    LoadingMenuController::SetLoadingReconnect(true, true);
    EXPECT_EQ(shownFaces(), "Reconnect ");
    EXPECT_TRUE(Named("Reconnect")->FindDescendant("Cancel")->IsActiveSelf());
    // Switching off the busy state hides whichever face is up, here Reconnect, and also frees the
    // exit key.
    LoadingMenuController::SetLoadingInOneScene(false);
    EXPECT_EQ(shownFaces(), "");
    // Called directly because no face with a button is showing any more. The notes must not grow,
    // so the action given at the start has been dropped.
    LoadingMenuController::Instance->OnCancel();
    EXPECT_EQ(notes, "cancel ") << "hiding the busy face drops its cancel action";
    Tap(KeyCode::Escape);
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::QuickBattle));

    const Ref<LoadingMenuController> first = LoadingMenuController::Instance;
    Put("<Use template='UI/LoadingsController'/>");
    // A second overlay does not take the place of the first.
    EXPECT_EQ(LoadingMenuController::Instance, first);
}

TEST_F(Menus, AnOverlayWhoseBetweenScenesFaceIsGoneOnlyLogs)
{
    using UI::LoadingMenuController;
    std::vector<std::string> logged;
    const Log::Listener listener{[&logged](Log::Level, std::string_view line) {
        // Other log lines are filtered out so that they cannot disturb the exact list below. The
        // line is a view, so it is copied before being kept.
        if (line.starts_with("LoadingMenuController"))
            logged.emplace_back(line);
    }};
    OpenMenuEvent(MenuType::QuickBattle);
    // Destroyed at once and not at the end of a step, so the calls below already find the face
    // missing. They must still log, but show no face and take neither the cancel action nor the
    // exit key.
    Named("BetweenScenes")->DestroyNow();
    ASSERT_TRUE(LoadingMenuController::Instance);
    LoadingMenuController::SetLoadingInOneScene(true, true, Note("cancel "));
    LoadingMenuController::SetLoadingBetweenScenes(true, true, true);
    LoadingMenuController::SetLoadingReconnect(true, true);
    EXPECT_THAT(logged,
        testing::ElementsAre("LoadingMenuController  SetLoadingInOneScene  state: True",
            "LoadingMenuController  SetLoadingBetweenScenes  state: True",
            "LoadingMenuController  SetLoadingReconnect  state: True"));
    EXPECT_FALSE(Named("InOneScene")->IsActiveSelf());
    EXPECT_FALSE(Named("Reconnect")->IsActiveSelf());
    LoadingMenuController::Instance->OnCancel();
    EXPECT_EQ(notes, "") << "nor is the cancel action taken";
    Tap(KeyCode::Escape);
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::QuickBattle)) << "the exit key stays free";

    // The whole overlay gone with its scene.
    LoadingMenuController::Instance->Object().DestroyNow();
    logged.clear();
    // The calls are static and must also work without an instance, where logging is all they do.
    LoadingMenuController::SetLoadingReconnect(true, true);
    LoadingMenuController::SetLoadingInOneScene(false);
    LoadingMenuController::SetLoadingBetweenScenes(false, false, false);
    EXPECT_THAT(logged,
        testing::ElementsAre("LoadingMenuController  SetLoadingReconnect  state: True",
            "LoadingMenuController  SetLoadingInOneScene  state: False",
            "LoadingMenuController  SetLoadingBetweenScenes  state: False"));
}

TEST_F(Menus, TheBuildingTutorialIsOfferedOnlyRightAfterTheBasics)
{
    struct Case {
        int levelsAbove;
        TrainingState state;
        bool offered;
    };
    // The cases are relative to the required level, so they hold when it changes. If it were 5,
    // levels 5 and 8 would get the offer and level 4 would not.
    const int needed = ModeRestrictController::GetMinimumLevelForMode(static_cast<int>(GameMode::BuilderMode));
    for (const Case& test : {Case{0, TrainingState::BASICS_DONE, true}, {3, TrainingState::BASICS_DONE, true},
             {-1, TrainingState::BASICS_DONE, false}, {0, TrainingState::CRAFT_DONE, false},
             {0, TrainingState::CRAFT_IN_BATTLE_DONE, false}}) {
        Preferences::SetInt("Level", needed + test.levelsAbove);
        // Overwrites the state set by the base fixture. Both preferences are written before the
        // menu opens, and it is closed after every case so that the next one opens it afresh.
        Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(test.state));
        OpenMenuEvent(MenuType::QuickBattle);
        EXPECT_EQ(Named("CraftTutorialStarter")->IsActiveSelf(), test.offered)
            << test.levelsAbove << " " << static_cast<int>(test.state);
        CloseMenuEvent(MenuType::QuickBattle);
        Step(3);
    }
}

TEST_F(Menus, TheKickScreenSaysWhyTheSessionEndedAndQuits)
{
    using Event = DataTransfer::SessionController::EventType;
    const std::pair<Event, std::string> cases[] = {
        {Event::ForceKick, "Ban"}, {Event::KickMe, Texts::Get("0783")}, {Event::NoInet, Texts::Get("Error_2")}};
    for (const auto& [event, text] : cases) {
        // The event is set before the screen is built, because the text is already checked once
        // Put returns.
        DataTransfer::SessionController::Instance()->CurrentEvent = event;
        const Ref<SceneObject> kick =
            Put(R"(<Object><MenuKick _text="Why"/><Object name="Why"><Label/></Object></Object>)");
        EXPECT_EQ(kick->Child(0)->Get<Label>()->Text(), text);
        kick->Destroy();
        Step();
    }
    DataTransfer::SessionController::Instance()->CurrentEvent = Event::None;
    Put(R"(<Object name="Kick"><MenuKick _text="Why"/><Object name="Why"><Label/></Object></Object>)")->Send("Exit");
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Menus, AfterASwitchOfAccountTheGameOnlyOffersToQuit)
{
    PopupWindowsController::Instance->ShowWindow(PopupWindow::ComplexConfirmation);
    // No step runs between the two requests, so the later one, put ahead, is the first to show.
    // The confirmation stays behind it in the queue.
    PopupWindowsController::Instance->ShowWindow(PopupWindow::ForceQuit, true);
    Step();
    ASSERT_TRUE(PopupWindowsController::Instance->CurrentWindowRecord);
    EXPECT_EQ(PopupWindowsController::Instance->CurrentWindowRecord->Data->Window, PopupWindow::ForceQuit);
    // Escape must not close this window; its own button is the way on.
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Named("ForceQuit")->FindDescendant("Window")->IsActive());
    mouse.Click(Named("ForceQuit")->FindDescendant("Quit"));
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Menus, AConfirmationClosesEvenWhenItsActionFails)
{
    const auto data = std::make_shared<ComplexConfirmationPopupData>();
    data->OkCallback = {Tracked::Process(), [] { throw std::runtime_error("refused"); }};
    PopupWindowsController::Instance->ShowPopup(data);
    // Announced before the click, which is when the action throws.
    ExpectError("refused");
    Click("Ok");
    EXPECT_FALSE(PopupWindowsController::AnyPopupOpened());
}

TEST_F(Menus, AQuestionRunsTheButtonsActionAndThenTheCloseAction)
{
    for (const std::string button : {"Yes", "No", "Special"}) {
        notes.clear();
        // The actions are passed in the order yes, no and close, with the one for the special
        // button last. Each pass must leave the button's word followed by the dot, so the close
        // action runs second and exactly once.
        QuestionPanel::Show("?", {}, {}, {}, Note("Yes"), Note("No"), Note("."), -1, "Else", Note("Special"));
        Step(2);
        mouse.Click(Named("Panel_Question")->FindDescendant(button));
        Step(3);
        EXPECT_EQ(notes, button + ".");
    }
}

TEST_F(Menus, AQuestionsAutomaticCloseEndsWithIt)
{
    QuestionPanel::Show("First", {}, {}, {}, {}, {}, Note("1"), 10);
    Tap(KeyCode::Escape);
    QuestionPanel::Show("Second", {}, {}, {}, {}, {}, Note("2"), 10);
    // Third replaces Second at once, and the final notes, "13", show that Second's close action
    // never runs. After 15 seconds both limits of 10 have passed, but they belonged to the earlier
    // questions, so Third stays open. After 35 seconds its own limit of 30 has passed and it
    // closes.
    QuestionPanel::Show("Third", {}, {}, {}, {}, {}, Note("3"), 30);
    PassServerSeconds(15);
    EXPECT_TRUE(MenuController::IsMenuOpeneded(MenuType::Question));
    PassServerSeconds(20);
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::Question));
    EXPECT_EQ(notes, "13");
}

TEST_F(Menus, TheQuantityQuestionOffersWhatTheBalanceBuys)
{
    struct Case {
        int price;
        bool single;
        int most;
    };
    Preferences::SetInt(Currency::Coins.KeyCode, 300);
    // With 300 coins a price of 100 allows 3 and a price of 200 allows 1, since 300 / 200 is cut
    // to 1. A price of 500 is beyond the balance and still offers 1, as does a price of 0, which
    // must not be divided by. A single purchase stays at 1 whatever the balance allows.
    for (const Case& test : {Case{100, false, 3}, {200, false, 1}, {500, false, 1}, {0, false, 1}, {100, true, 1}}) {
        int bought = 0;
        QuestionBuyPanel::Show("?", Price::GetPrice(test.price, Currency::Coins),
            {Tracked::Process(), [&](int count) { bought = count; }}, {}, test.single);
        // Pushes the slider to its far end, the largest amount. With a largest amount of 1 the
        // slider is hidden, but its value can still be set.
        Named("Amount")->Get<Slider>()->SetValue(1);
        Step();
        EXPECT_EQ(Named("Amount")->IsActive(), test.most > 1);
        EXPECT_EQ(TextOf("Buy"), std::to_string(test.price * test.most));
        Click("Buy");
        EXPECT_EQ(bought, test.most) << test.price;
    }
}

// Keeps the callback the window hands over, so that a test can close the panel at a moment of its
// choosing. Its first child serves as the exhibit, so the template must have one.
class StandInPanel final : public Component, public IPreviewPanel {
public:
    void Init(const MenuParams& parameters, Callback<> onClosePanel) override { close = onClosePanel; }
    Ref<SceneObject> GetPreviewObject() override { return Object().Child(0); }
    Ref<SceneObject> GetTransform() override { return &Object(); }

    Callback<> close;
};

/// The window with a point for the battle chest and one for the character, whose panels are stand-ins.
class PreviewWindow : public Menus {
protected:
    PreviewWindow()
    {
        // The component is registered before any XML naming it is built, and the templates are
        // defined before the window asks for them.
        ComponentRegistry::Instance().Add<StandInPanel>();
        for (const auto& [panel, exhibit] :
            {std::pair{"Panel_BattleChest", "Chest"}, {"Panel_PreviewCharacter", "Hero"}})
            Resources::Define("templates", std::string("UI/Menu/") + panel,
                fmt::format(R"(<Object name="{}Panel"><StandInPanel/><Object name="{}"/></Object>)", exhibit, exhibit));
        window = Put(R"(<Object><Panel/>
            <PreviewObjectWindow _cameraRotator="Rotator" PreviewPoints="Rotator/ChestPoint, Rotator/HeroPoint"/>
            <Object name="Rotator"><PreviewObjectRotation transformToRotate="Rig"/><Object name="Rig"/>
              <Object name="ChestPoint"><PreviewBattleChest/></Object><Object name="HeroPoint"><PreviewCharacter/></Object>
            </Object></Object>)");
    }

    void CloseThePanel(const char* exhibit)
    {
        // The panel is an instance of a template, hence the suffix in its name.
        Named(std::string(exhibit) + "Panel(Clone)")->Get<StandInPanel>()->close();
    }

    Ref<SceneObject> window;
    // A copy, not a reference. It is taken before the constructor's body builds the window, so it
    // holds the light as it was before.
    const Environment before = Environment::Current();
};

TEST_F(PreviewWindow, TheBattleChestIsShownInALightOfItsOwnAndItsPanelSwingsTheCameraBack)
{
    window->Get<MenuBase>()->DoShow({});
    EXPECT_FALSE(Environment::Current().fog);
    EXPECT_EQ(Environment::Current().ambientColor, Color(0.734375f, 0.8046875f, 0.9296875f, 1));
    // Changed while the window is open, so the check at the end proves that closing restores the
    // old colour.
    Environment::Current().fogColor = Colors::red;
    EXPECT_TRUE(IsNear(Named("Chest")->Position(), {1000, 1000, 0}));
    EXPECT_FALSE(Named("Hero")) << "only the chest's point is opened";
    mouse.Drag({600, 600}, {0, -500});
    // The drag of 500 pixels is 20 units of the axis, or 5 degrees, which takes the pitch from 21
    // to 26. The distance grows with the pitch by 5 * (pitch + 4) / 64, here 5 * 30 / 64, about
    // 2.34, so the camera stands at about -15.34.
    EXPECT_TRUE(IsNear(Named("Rig")->LocalPosition(), Quat::Euler(26, -32, 0) * Vec3(0, 2, -13 - 5 * 30 / 64.f), 0.01f))
        << "a quarter of a degree for each unit of the mouse's axis, 25 pixels";
    mouse.Drag({600, 600}, {0, -4000});
    // Another 4000 pixels would add 40 degrees and reach 66, but the pitch stops at 60. There the
    // fraction is 64 / 64, which gives the full distance of 18.
    EXPECT_TRUE(IsNear(Named("Rig")->LocalPosition(), Quat::Euler(60, -32, 0) * Vec3(0, 2, -18)));

    CloseThePanel("Chest");
    RunFor(1.2f);
    EXPECT_TRUE(IsNear(Named("Rig")->LocalPosition(), Quat::Euler(21, -32, 0) * Vec3(0, 2, -13 - 5 * 25 / 64.f), 0.05f))
        << "back at the start angles";
    EXPECT_FALSE(Environment::Current().fog) << "the window stays open";

    window->Get<MenuBase>()->Close();
    EXPECT_EQ(Environment::Current().ambientColor, before.ambientColor);
    EXPECT_TRUE(Environment::Current().fog);
    EXPECT_EQ(Environment::Current().fogColor, before.fogColor);
}

TEST_F(PreviewWindow, TheCharactersPanelClosesTheWindow)
{
    window->Get<MenuBase>()->DoShow(MenuParams::Of(UI::PreviewObjects::TypeViewObject::CHARACTER, "Set_Guardian"));
    EXPECT_FALSE(Named("Chest"));
    EXPECT_TRUE(IsNear(Named("Hero")->Position(), {1000, 1000, 0}));
    EXPECT_FALSE(Environment::Current().fog);

    // Unlike the chest's panel, this one closes the whole window, so the light and fog must be
    // back at once.
    CloseThePanel("Hero");
    EXPECT_EQ(Environment::Current().ambientColor, before.ambientColor);
    EXPECT_TRUE(Environment::Current().fog);
    EXPECT_EQ(Environment::Current().fogColor, before.fogColor);

    // Empty parameters showed the chest in a new window. Here they bring back the character, so
    // the window remembers what it showed last.
    window->Get<MenuBase>()->DoShow({});
    EXPECT_EQ(Named("HeroPanel(Clone)")->Parent(), Named("Rotator")->Parent()) << "opened again for the character";
    EXPECT_FALSE(Named("Chest"));
}

} // namespace
