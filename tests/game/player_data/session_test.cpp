#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/account_relink.h"
#include "game/player_data/db_event_system.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_armors.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/migrations.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/session/new_web_socket.h"
#include "game/player_data/session/ping_controller.h"
#include "game/player_data/session/session_controller.h"
#include "game/shop/shop_item.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/popups/complex_confirmation.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/resources.h"
#include "platform/base/settings.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "support/claimed_port.h"
#include "support/eventually.h"
#include "support/online_game_test.h"

#include <gmock/gmock.h>

namespace {

using DataTransfer::SessionController;
using testing::HasSubstr;
namespace Settings = Transport::Settings;

// Shared ground for the session tests: the controller is a singleton, so its event and the session
// id in Settings are the state through which a test sees what the link did.
class SessionTest : public OnlineGameTest {
protected:
    /// Socket messages are not requests, so simulated time does not wait for them.
    bool RunUntilHeard(const std::function<bool()>& condition)
    {
        // One bounded run may use up its simulated time before the message has arrived in real
        // time, so Eventually repeats short runs until one of them reports the condition met.
        return Eventually([&] { return RunUntil(condition, 1); });
    }

    /// Gives the id that the server registered.
    std::string Connect()
    {
        // The reset must come before Init: a Register left over from an earlier connection would
        // satisfy the wait at once, and the id returned would be the old one.
        session->CurrentEvent = SessionController::EventType::None;
        session->Init();
        EXPECT_TRUE(RunUntilHeard([&] { return session->CurrentEvent == SessionController::EventType::Register; }));
        return Settings::SessionID.ToString();
    }

    Ref<SessionController> session = SessionController::Instance();
};

// The interval's end lies between 14 and 16 minutes. The 14-minute case has to run first: it
// resumes, so the id is still the first one when the 16-minute case starts, and that one must then
// produce a different id.
TEST_F(SessionTest, ResumesOnlyWithinTheInterval)
{
    const std::string first = Connect();
    EXPECT_EQ(Server("session last"), first);
    for (const auto& [minutesAway, resumes] : {std::pair{14, true}, {16, false}}) {
        // The quit is logged before the clock moves, so that the time away equals the minutes
        // added.
        SessionController::WriteSesLogQuit();
        GetServerDateTime::dtm = GetServerDateTime::dtm.AddMinutes(minutesAway);
        EXPECT_EQ(Connect() == first, resumes);
    }
}

TEST_F(SessionTest, ARefusedLinkEndsTheConnectingAndLogsWhyAsAnError)
{
    // Announced before the connect, because the error is logged while connecting.
    ExpectError("WS:");
    // Nothing in this test listens on the claimed port, so the connection is refused.
    NewWebSocket socket(fmt::format("ws://127.0.0.1:{}/session", ClaimPort()));
    // Finish runs the routine to its end, so this also shows that a refusal does not leave the
    // connecting hanging.
    Finish(socket.Connect());
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_TRUE(socket.Error());
}

TEST_F(SessionTest, ActsOnEventsAfterAMalformedOneAndADroppedLink)
{
    // Set up in advance, so that the kick at the end has a scene to switch to.
    EmptyScene("KickScene");
    Connect();
    Server("disconnect last");
    // Init is not called again here, so the Register that follows shows the controller
    // reconnecting by itself.
    session->CurrentEvent = SessionController::EventType::None;
    ASSERT_TRUE(RunUntilHeard([&] { return session->CurrentEvent == SessionController::EventType::Register; }));

    int coinsAtRefresh = 0;
    // The coins are read inside the handler, not after it. That proves the new amount was already
    // in Preferences when the refresh event was raised, which is what a subscriber relies on.
    Events::OnRefreshCurrency.Subscribe(session, [&] { coinsAtRefresh = Preferences::GetInt("Coins"); });
    // Broken text goes ahead of a valid event on the same link; the refresh being heard afterwards
    // shows that one bad message does not stop the reading.
    Server("socket last {nonsense");
    Server("set last Coins 777");
    Server("refresh last");
    EXPECT_TRUE(RunUntilHeard([&] { return coinsAtRefresh == 777; }));
    // The kick comes last because it changes the active scene.
    Server("kick last");
    EXPECT_TRUE(RunUntilHeard([] { return Scenes::ActiveName() == "KickScene"; }));
}

// Follows three field names through a failed send, a reconnect whose resend fails too, a simulated
// restart, and a reconnect that succeeds. The names must come out of each failure in the order in
// which they went in.
TEST_F(SessionTest, ALinkThatComesBackSendsWhatWaitsAndAFailedSendKeepsItsOrder)
{
    using DataTransfer::Postpone::PostponeController;
    // Created before the session connects, so that the retry controller is there when the link
    // comes back.
    PostponeController::CreateInstance();
    Connect();
    Server("fail User.set");
    Preferences::SetInt("Level", 4);
    Preferences::SetInt("Energy", 9);
    Preferences::SetInt("Coins", 70);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"Level", "Energy", "Coins"});
    WaitUntilSent();
    Step();
    // The store is compared as text, so the spacing and the order of the names count as well as
    // the names themselves.
    const std::string waiting = R"({"Fields":[ "Level", "Energy", "Coins" ]})";
    ASSERT_EQ(Preferences::GetString("PostponeFields"), waiting);

    // An ASSERT inside a lambda returns from the lambda alone; the test body goes on after a
    // reconnect that failed.
    const auto reconnect = [&] {
        Server("disconnect last");
        session->CurrentEvent = SessionController::EventType::None;
        ASSERT_TRUE(RunUntilHeard([&] { return session->CurrentEvent == SessionController::EventType::Register; }));
    };
    // The count is taken before the reconnect, so that the resends show as a difference: if it
    // reads 1, the wait below ends at 4.
    const std::string sets = Server("requests User.set");
    reconnect();
    // The link tries three times.
    ASSERT_TRUE(RunUntil([&] { return Server("requests User.set") == ToText(ParseInt(sets) + 3); }, 60));
    WaitUntilSent();
    Step();
    EXPECT_EQ(Preferences::GetString("PostponeFields"), waiting) << "the failed send puts the names back as they were";
    // Drops what the controller holds in memory, so that the next question has to be answered from
    // Preferences, as after a restart.
    PostponeController::Forget();
    EXPECT_EQ(PostponeController::GetFieldsToSync(), (std::vector<std::string>{"Level", "Energy", "Coins"}))
        << "and so a restart finds them";
    // Sees to it that the three names are queued when the link comes back after "mend".
    DataTransfer::Postpone::PostponeController::AddToFieldToSync({"Level", "Energy", "Coins"});

    Server("mend");
    reconnect();
    EXPECT_TRUE(RunUntil([&] { return Server("get last Coins") == "70" && Server("get last Level") == "4"; }));
    EXPECT_FALSE(PostponeController::NeedFieldUpdate());
}

TEST_F(SessionTest, ShowsAServerMessageAsTheTextItCarries)
{
    BuildFromXml(R"(<Use template="Skin/Root"><Use template="UI/GlobalMessage"/></Use>)");
    Connect();
    // The quotation marks inside the message have to survive being packed into the event and
    // unpacked again.
    Server(R"(message last Mind the "gap")");
    EXPECT_TRUE(RunUntilHeard([] {
        // The instance is tested first because it may still be null while the message is on its
        // way, and inactive children are searched too, so a hidden label is found as well.
        return GlobalMessage::instance
            && GlobalMessage::instance->Object().GetInChildren<Label>(Inactive::Include)->Text() == R"(Mind the "gap")";
    }));
}

TEST_F(SessionTest, PassesOverAnEventThatIsNotWholeJson)
{
    EmptyScene("KickScene");
    Connect();
    int coinsAtRefresh = 0;
    Events::OnRefreshCurrency.Subscribe(session, [&] { coinsAtRefresh = Preferences::GetInt("Coins"); });
    // A std::string is needed to carry the zero byte in the middle. A reader that stopped at that
    // byte would see the complete event {"Event":1} and act on it, so the text must be judged at
    // its full length.
    Server("socket last " + std::string(R"({"Event":1})") + '\0' + "junk");
    Server("set last Coins 777");
    Server("refresh last");
    // Events arrive in order: once the refresh is seen, the kick before it was passed over.
    EXPECT_TRUE(RunUntilHeard([&] { return coinsAtRefresh == 777; }));
    EXPECT_NE(Scenes::ActiveName(), "KickScene");
}

// With the setting at "true" a pause closes the socket; the text "1" does not count as on, and the
// socket stays open.
TEST_F(SessionTest, APauseClosesTheSocketOnlyWhenConfigured)
{
    for (const bool observes : {false, true}) {
        SessionController::WriteSesLogQuit();
        SetConfig("SessionOnpauseObserve", observes ? "true" : "1");
        Connect();
        world.SetPaused(true);
        // Checked straight after the pause, with no wait: the closing has to be done by the time
        // SetPaused returns.
        EXPECT_EQ(session->IsConnected(), !observes);
        world.SetPaused(false);
        // Holds at once where the socket stayed open; where it was closed, this waits for the
        // reconnect.
        EXPECT_TRUE(RunUntilHeard([&] { return session->IsConnected(); }));
    }
}

// Runs the probe through a failure and a recovery twice, first in a scene without an object named
// "PanelMain" and then with one. The notice appears under that object, and the session must stop
// and return in both cases.
TEST_F(SessionTest, TheProbeStopsAndRestoresTheSession)
{
    Connect();
    SceneObject::Create("Probe")->Add<DataTransfer::PingController>();
    for (const bool hasPanel : {false, true}) {
        const Ref<SceneObject> panel = SceneObject::Create(hasPanel ? "PanelMain" : "Other");
        // The spaces make this an impossible host name, so the lookup fails whatever network the
        // machine has.
        AppSettings::Set("connectivityHost", "no such host");
        ASSERT_TRUE(RunUntil([&] { return !session->IsConnected(); }, 12));
        // The flag is compared as a number: one child under "PanelMain", none under "Other".
        ASSERT_EQ(panel->ChildCount(), hasPanel);
        if (hasPanel) {
            const Ref<Label> dots = panel->FindDescendant("Label_dot")->Get<Label>();
            // Each text has about a second to appear, and they are awaited in order. The empty
            // text and the second "." show that the dots start over after three.
            for (const char* expected : {".", "..", "...", "", "."})
                EXPECT_TRUE(RunUntil([&] { return dots->Text() == expected; }, 1.1f));
        }
        // A numeric address needs no name server, so the lookup succeeds offline too.
        AppSettings::Set("connectivityHost", "127.0.0.1");
        ASSERT_TRUE(RunUntilHeard([&] { return session->IsConnected() && panel->ChildCount() == 0; }));
    }
}

TEST_F(SessionTest, TheProbeWaitsFiveGameSecondsOfFailedLookups)
{
    Connect();
    SceneObject::Create("Probe")->Add<DataTransfer::PingController>();
    AppSettings::Set("connectivityHost", "no such host");
    // At scale 0 frames still run and lookups still fail, but no game time passes, so the probe
    // must not give up however long the run is.
    Time::SetScale(0);
    EXPECT_FALSE(RunUntil([&] { return !session->IsConnected(); }, 10)) << "game time stands still";
    Time::SetScale(1);
    // Just short of the five seconds, counted from the moment game time moves again.
    RunFor(4.9f);
    EXPECT_TRUE(session->IsConnected()) << "the first failed lookup began no earlier than the switch";
    EXPECT_TRUE(RunUntil([&] { return !session->IsConnected(); }, 12));
}

using MigrationTest = OnlineGameTest;

// Of four old entries one qualifies. Weapon_1 at level 1 needs the second threshold, 6, which the
// player has reached. Weapon_14 at level 2 needs the third, 10, and is not open yet. Weapon_5 is
// not owned, and the other Weapon_1 entry has type 5 instead of 2.
TEST_F(MigrationTest, OldUpgradeSlotsAreQueuedOnceIfOwnedAndOpen)
{
    using namespace Modification::ModificationMigration;
    GameData::Initialize(
        R"(<GameData><PlayerGuns UpgradeLevels="3|6|10"><Weapon_1/><Weapon_14/><Weapon_5/></PlayerGuns></GameData>)");
    Preferences::SetInt("Level", 6);
    UserWeapons::SetWeapon("Weapon_1", 1, 0, 0);
    UserWeapons::SetWeapon("Weapon_14", 2, 0, 0);
    const char* slots = R"({"items":[{"type":2,"name":"Weapon_14"},{"type":2,"name":"Weapon_1"},)"
                        R"({"type":5,"name":"Weapon_1"},{"type":2,"name":"Weapon_5"}]})";
    // The record's "data" member is itself a text that holds JSON, hence the object built around
    // the slots.
    Server("set-record last UpgradeSlotSet " + Json::Object({{"data", slots}}).ToString());

    Finish(CheckOldModificationSystem());
    ASSERT_EQ(OldUpgradeItems.size(), 1u);
    EXPECT_EQ(OldUpgradeItems.front().first->ItemId, "Weapon_1");
    // The first check also clears the record on the server. That has to arrive before the second
    // check, which then finds nothing left to queue.
    WaitUntilSent();
    Finish(CheckOldModificationSystem());
    EXPECT_FALSE(IsMigrationActiv());
}

TEST_F(MigrationTest, AnOldSlotIsQueuedOnlyWhenItsNextStepIsOpenAndAnyOldDataIsCleared)
{
    using namespace Modification::ModificationMigration;
    GameData::Initialize(R"(<GameData><PlayerGuns UpgradeLevels="3|6|10"><Weapon_1/></PlayerGuns></GameData>)");
    const std::string oldData =
        Json::Object({{"data",
                         R"({"items":[{"numSlot":1,"type":2,"speedKoeff":1.5,"name":"Weapon_1",)"
                         R"("timeBase":"2019-03-01 10:00:00"}]})"}})
            .ToString();
    // The weapon's level picks the threshold from "3|6|10". Level 1 needs 6, so player level 6
    // queues and 5 does not; level 3 has no further step, so even player level 99 does not help;
    // level 0 needs 3. The last case must be a queued one, because the empty answer tested after
    // the loop is expected to leave it standing.
    const struct {
        int playerLevel, weaponLevel;
        bool queued;
    } cases[] = {{6, 1, true}, {5, 1, false}, {99, 3, false}, {3, 0, true}};
    UserWeapons::SetWeapon("Weapon_1", 0, 0, 0);
    for (const auto& [playerLevel, weaponLevel, queued] : cases) {
        Preferences::SetInt("Level", playerLevel);
        // The level is set on the loaded weapon itself, so that SuccessDownload sees it without a
        // load in between.
        UserWeapons::Instance().GetWeaponByName("Weapon_1")->level = weaponLevel;
        SuccessDownload(oldData);
        EXPECT_EQ(IsMigrationActiv(), queued) << playerLevel << " " << weaponLevel;
    }

    SuccessDownload("{}");
    EXPECT_TRUE(IsMigrationActiv()) << "an empty answer leaves the queue alone";
    WaitUntilSent();
    // One clearing request for each of the four cases, queued or not; the "{}" answer added none.
    EXPECT_EQ(Server("requests UpgradeSlotSet"), "4");
    // Unlike "{}", an answer whose data is an empty text replaces the queue with nothing and sends
    // a clearing of its own, the fifth.
    SuccessDownload(R"({"data":""})");
    EXPECT_FALSE(IsMigrationActiv());
    WaitUntilSent();
    EXPECT_EQ(Server("requests UpgradeSlotSet"), "5");
    EXPECT_EQ(ServerJson("get-record last UpgradeSlotSet")["data"], Json(""));
}

TEST_F(MigrationTest, TheGemsBonusIsGivenOnceAndShownInTheGarage)
{
    Preferences::SetInt("Energy", 40);
    // The value 0 says that the bonus has not been given yet.
    Server(R"(set-record last SetGemsMigration {"Value":0})");
    Finish(UserSuits::Instance().LoadData());
    // The wait inside the loop lets the first round's result reach the server before the second
    // asks. Energy goes from 40 to 120 once, not on to 200.
    for (int start = 0; start < 2; ++start) {
        Finish(GemsMigration::Load());
        WaitUntilSent();
    }
    EXPECT_EQ(Server("get last Energy"), "120");
    EXPECT_EQ(ServerJson("get-record last SetSuites")["Suits"], Json::Array({0, 1}));
    EXPECT_EQ(UserSuits::Instance().CurrentSuit, 0);
    // An answer that is empty, unreadable, not an object, or already marked 1 gives no further
    // gems.
    for (const char* answer : {"[]", R"({"Value":1})", "", "junk"})
        GemsMigration::SuccessDownload(answer);
    EXPECT_EQ(Preferences::GetInt("Energy"), 120);
    EXPECT_EQ(GemsMigration::GettedGems, 80);

    Tracked menus;
    std::vector<int> amounts;
    // The amount is the menu's parameter at index 1.
    MenuEvents::OnOpenMenu.Subscribe(
        &menus, [&](MenuType, const MenuParams& params, const std::string&) { amounts.push_back(params.Get<int>(1)); });
    // The first scene must open nothing, and loading the garage twice must not repeat a notice:
    // two menus in all, the first with the 80 gems given.
    for (const char* scene : {"Elsewhere", "GaragePlayer", "GaragePlayer"}) {
        LoadEmptyScene(scene);
        Step(3);
    }
    EXPECT_THAT(amounts, testing::ElementsAre(80, 1));
}

TEST_F(MigrationTest, AFinishedBattleIsCountedAndReported)
{
    const std::vector<std::string> weapons = UserWeapons::Instance().WeaponsArray();
    ASSERT_GE(weapons.size(), 3u);
    // Four entries serve three or four starting weapons; a fifth would make counts.at throw.
    const std::vector<int> counts = {0, 2, 7, 1};
    for (size_t i = 0; i < weapons.size(); ++i)
        UserWeapons::Instance().GetWeaponByName(weapons[i])->equipBattleCnt = counts.at(i);
    UserArmors::Instance().AddArmor(57, 0, 0, 4);
    Assets::Scripts::DataTransfer::DbEventSystem::RegisterEvents();
    // Both broadcasts go out, yet each count rises by one, 7 to 8 for instance, and one Event
    // request arrives, so the replay must not count as a second battle.
    Events::BroadcastString("Replay");
    Events::BroadcastString("Finish");
    WaitUntilSent();
    for (size_t i = 0; i < weapons.size(); ++i)
        EXPECT_EQ(Preferences::GetInt(weapons[i] + "EquipBattleCnt"), counts[i] + 1) << weapons[i];
    EXPECT_EQ(UserArmors::Instance().Have().front()->equipBattleCnt, 5);
    EXPECT_EQ(Server("requests Event"), "1");
    EXPECT_THAT(Server("log last Event"), HasSubstr("FinishBattle"));
}

using Scripts::UI::PopupWindow;
using Scripts::UI::PopupWindowsController;

/// Stands in for a popup of the interface: it stays open until the test closes it.
class PopupStandIn final : public Scripts::UI::Popup::PopupWindowHandler {
public:
    // Makes the window a field that the XML can set, so that one class serves for both the
    // confirmation and the quit popup.
    void Describe(Fields& fields) override { fields.Add("window", window); }
    PopupWindow WindowName() const override { return window; }
    void Show(std::shared_ptr<Scripts::UI::Popup::PopupData> data) override { shown = std::move(data); }
    bool IsShowing() const override { return shown != nullptr; }

    PopupWindow window{};
    // Non-null means open. Tests close the popup by moving the data out, which also hands them its
    // callbacks.
    std::shared_ptr<Scripts::UI::Popup::PopupData> shown;
};

using RelinkTest = OnlineGameTest;

// Walks through keeping the local account, cancelling, restoring with a refusal from the server,
// and restoring with success. The relink window has to return after each outcome that did not
// relink; chooseRestore waits for it.
TEST_F(RelinkTest, AsksAgainUntilTheServerHasRelinked)
{
    using namespace Assets::Scripts::Outers;
    // The type must be registered before the XML that names it is built.
    ComponentRegistry::Instance().Add<PopupStandIn>();
    const Ref<SceneObject> root = BuildFromXml(R"(<Use template="Skin/Root">
        <PopupWindowsController _windows="Relink, Confirm, Quit"/>
        <Use template="UI/Popups/AccountRelink" name="Relink"/>
        <Object name="Confirm"><PopupStandIn window="ComplexConfirmation"/></Object>
        <Object name="Quit"><PopupStandIn window="ForceQuit"/></Object>
    </Use>)");
    const auto relink = root->GetInChildren<AccountRelinkWindowHandler>();
    const auto confirm = root->FindChild("Confirm")->Get<PopupStandIn>();
    const auto forceQuit = root->FindChild("Quit")->Get<PopupStandIn>();
    const auto chooseRestore = [&] {
        EXPECT_TRUE(RunUntil([&] { return relink->IsShowing(); }));
        relink->RestoreAccountCallback();
        EXPECT_TRUE(RunUntil([&] { return confirm->IsShowing(); }));
        const auto shown = std::exchange(confirm->shown, {});
        return dynamic_cast<ComplexConfirmationPopupData&>(*shown);
    };

    const auto accounts = std::make_shared<AccountRelinkWindowData>();
    accounts->LocalAccount.MyName = "A";
    accounts->LocalAccount.Level = 5;
    accounts->FindLoginInfo.MyName = "B";
    accounts->FindLoginInfo.Level = 9;
    PopupWindowsController::Instance->ShowPopup(accounts);

    EXPECT_TRUE(RunUntil([&] { return relink->IsShowing(); }));
    relink->RewriteAccountCallback();
    EXPECT_TRUE(RunUntil([&] { return confirm->IsShowing(); }));
    const auto& keep = dynamic_cast<ComplexConfirmationPopupData&>(*std::exchange(confirm->shown, {}));
    // The account that would remain is named first: A 5 before B 9 when the local one is kept, the
    // reverse when the other is restored.
    EXPECT_EQ(
        keep.TitleText + " " + keep.MessageText, Texts::Get("0883") + " " + Texts::Format("0885", "A", 5, "B", 9));
    keep.CancelCallback();

    const ComplexConfirmationPopupData question = chooseRestore();
    EXPECT_EQ(question.TitleText, Texts::Get("0884"));
    EXPECT_EQ(question.MessageText, Texts::Format("0885", "B", 9, "A", 5));
    question.CancelCallback();

    Server(R"(answer DemandLoginRelink {"error":215})");
    chooseRestore().OkCallback();
    // This second question is left open while the server is changed below, and is answered
    // afterwards.
    const ComplexConfirmationPopupData afterFailure = chooseRestore();
    EXPECT_FALSE(forceQuit->IsShowing() || Preferences::GetBool("isDenySocialServicesConnect"));

    // The refusal is lifted before the new answer is set, so that the question still open meets a
    // server that accepts.
    Server("mend");
    Server(R"(answer DemandLoginRelink {"error":0})");
    afterFailure.OkCallback();
    EXPECT_TRUE(RunUntil([&] { return forceQuit->IsShowing(); }));
    EXPECT_TRUE(Preferences::GetBool("isDenySocialServicesConnect"));
}

} // namespace
