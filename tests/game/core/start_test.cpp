/*
 * Starts the whole game against a game server running in the same process and follows it to the
 * scene or window where it ends up. Tests use server commands to prepare answers, failures, delays
 * and accounts, load the App scene, then step frames until a scene becomes active or an object
 * appears. The expected step numbers and log lines fix the order of the start. The parameterised
 * TroubledStart runs one scenario over a table of failures: the matching message appears, the
 * server is mended, and a retry reaches the training.
 */
#include "game/core/config/config_readers.h"
#include "game/core/start/game_start_controller.h"
#include "game/core/start/player_steps.h"
#include "game/core/time/server_date_time.h"
#include "game/data_layer/crypt_rc4.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/maps.h"
#include "game/ui/popups/popup_handlers.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/log.h"
#include "platform/base/resources.h"
#include "platform/base/settings.h"
#include "platform/input/input_feed.h"
#include "platform/scene/scenes.h"
#include "platform/sdk/local_publisher.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/gestures.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_input1.h"
#include "server/game_server.h"
#include "support/game_test.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

/// The start against a real server in this process, with empty scenes where the game would begin.
class Start : public GameTest {
protected:
    Start()
    {
        // The server is a member and is already listening when this body runs, so its port is
        // known here.
        for (const char* key : {"configServer", "updateServer"})
            AppSettings::Set(key, fmt::format("http://127.0.0.1:{}/", server.Port()));
        AppSettings::Set("language", "English");
        for (const char* scene : {"Training", "GaragePlayer"})
            EmptyScene(scene);
    }

    // This body runs before the members are destroyed, so the session closes while the server
    // still exists.
    ~Start() override { CloseSession(); }

    // The server ends a successful reply with a line "ok". A failed assertion in here returns from
    // this helper only, and the calling test goes on.
    void Tell(const std::string& command) { ASSERT_TRUE(server.Command(command).ends_with("ok\n")) << command; }

    [[nodiscard]] bool Reaches(std::string_view scene)
    {
        return RunUntil([&] { return Scenes::ActiveName() == scene; });
    }

    [[nodiscard]] bool Shows(std::string_view path)
    {
        return RunUntil([&] { return !!SceneObject::Find(path); }, 300);
    }

    static std::string TextOf(std::string_view path) { return SceneObject::Find(path)->Get<Label>()->Text(); }

    void Press(std::string_view path)
    {
        // Leaves a little time before the click, so that an object which has only just appeared is
        // not pressed in its first frame.
        RunFor(0.3f);
        Gestures([this] { Step(); }).Click(SceneObject::Find(path));
    }

    const TemporaryFolder folder;
    // Port 0 lets the system pick a free port. The server is declared after the folder it works
    // in, so it is gone before the folder is deleted.
    GameServer server{folder.Path(), "127.0.0.1", 0};
};

TEST_F(Start, TheLabelCountsTheStepsWhileTheBarHolds)
{
    std::vector<int> numbers;
    float bar = 0;
    LoadScene("App");
    ASSERT_TRUE(RunUntil([&] {
        // Takes the number out of a text such as "Step 10: ...": the part before the colon is
        // "Step 10", and its second word is 10. A number is recorded only when it changes, so the
        // list shows the order without the frames spent on each step.
        const int number = ParseInt(Split(Split(TextOf("Story"), ':').at(0), ' ').at(1));
        if (numbers.empty() || numbers.back() != number)
            numbers.push_back(number);
        // Keeps the last fill seen before the final step, which is the value compared below.
        if (number != 170)
            bar = SceneObject::Find("Progress/Fill")->Get<FilledWidget>()->Fill();
        return number == 170;
    }));
    EXPECT_EQ(numbers, (std::vector{1, 5, 10, 20, 40, 50, 80, 85, 87, 91, 100, 120, 130, 140, 150, 160, 170}));
    EXPECT_FLOAT_EQ(bar, 0.61f);
    EXPECT_TRUE(Reaches("Training"));
}

TEST_F(Start, TheServerDecidesBalanceAndTime)
{
    Tell("config StartXPAndroid 80");
    // Both entries give the same setting under different endings, and the one ending in Sorvani
    // must win over the Android one.
    Tell("config StartXPSorvani 120");
    // 864000 seconds are ten days, so the game's clock must run ten days ahead of this machine's.
    Tell("clock 864000");
    LoadScene("App");
    ASSERT_TRUE(Reaches("Training"));
    EXPECT_EQ(PropManager::GetConfigInt("StartXP"), 120);
    const auto daysAhead = [] { return (GetServerDateTime::dtm - DateTime::UtcNow()).TotalDays(); };
    EXPECT_NEAR(daysAhead(), 10, 0.01);

    const DateTime before = GetServerDateTime::dtm;
    RunFor(10);
    // The clock moves in steps of about a second, so it may be one step behind or ahead.
    EXPECT_NEAR((GetServerDateTime::dtm - before).TotalSeconds(), 10, 1.1);
    // Adds ten more days on the server. The running game learns of them only when it regains focus
    // and asks again, and then it is about 20 days ahead.
    Tell("clock 864000");
    world.SetFocused(false);
    world.SetFocused(true);
    EXPECT_TRUE(RunUntil([&] { return daysAhead() > 19; }));
}

TEST_F(Start, TheLoginLeavesTheVersionUnset)
{
    // The deployment's version names the served configuration and game data; nothing gives the login one.
    ASSERT_EQ(AppSettings::Get("version"), "1.0.0");
    LoadScene("App");
    ASSERT_TRUE(Reaches("Training"));
    EXPECT_FALSE(Transport::Settings::MyToken.empty()) << "the main server's login has answered";
    EXPECT_EQ(Transport::Settings::Version(), "N/A");
}

TEST_F(Start, BuiltInContentIsNotDownloaded)
{
    AppSettings::Set("localLocalization", "true");
    AppSettings::Set("localBlocksParams", "true");
    std::vector<std::string> lines;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        // Only the blue lines tell of a step's start and success, so other log output does not
        // disturb the comparison.
        if (line.starts_with("<color=blue>"))
            lines.emplace_back(line);
    }};
    LoadScene("App");
    ASSERT_TRUE(Reaches("Training"));
    // Without the texts' download, the steps after the game data's are one lower in the log.
    std::vector<std::string> expected;
    const char* names[] = {"Internet Check Step", "SocialServiceConnection", "DownloadConfig", "ServerTime",
        "DownloadGDECheckStep", "AuthorizationGoStep", "AuthorizationASPStep", "CatalogLoadStepGo",
        "DownloadTrainingStep", "DownloadDataGo", "GameStartStep.InitAnalyticsStep", "GameStartStep.InitAdsStep",
        "GameStartStep.InitStorePurchaseStep", "GameStartStep.SyncBattleRoyaleStep", "LoadNews", "LoadStartLevel"};
    for (std::size_t index = 0; index < std::size(names); ++index) {
        expected.push_back(fmt::format("<color=blue>{} {} start</color>", index, names[index]));
        // The last step writes no finish line, so the 16 names give 16 starts and 15 finishes.
        if (index + 1 < std::size(names))
            expected.push_back(fmt::format("<color=blue>{} from {} success finish</color>", index, names[index]));
    }
    EXPECT_EQ(lines, expected);
    // The first line of the reply is the number of matching requests, and 0 shows that the
    // download was never asked for.
    EXPECT_EQ(server.Command("requests blocks*"), "0\nok\n");
    EXPECT_EQ(server.Command("requests Localization*"), "0\nok\n");
}

TEST_F(Start, ASecondControllerStepsAside)
{
    int starts = 0;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        starts += line == "<color=blue>0 Internet Check Step start</color>";
    }};
    LoadScene("App");
    ASSERT_TRUE(GameStartStep::GameStartController::Instance());
    const Ref<GameStartStep::GameStartController> second =
        SceneObject::Create("Second")->Add<GameStartStep::GameStartController>();
    EXPECT_TRUE(Reaches("Training"));
    // The second controller destroys itself, which empties the Ref, and the first step is logged
    // once in all.
    EXPECT_FALSE(second);
    EXPECT_EQ(starts, 1);
}

TEST_F(Start, ItWaitsForTheConnectionAndForTheServer)
{
    AppSettings::Set("connectivityHost", "");
    // Prepares the second obstacle in advance: once the connection is back, the start runs
    // straight into a failing configuration.
    Tell("fail config*");
    int failures = 0;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        failures += line == "<color=red>0 from Internet Check Step failed</color>";
    }};
    LoadScene("App");
    ASSERT_TRUE(Shows("NoInternet"));
    // Two failures without a press show that the connection check repeats by itself.
    ASSERT_TRUE(RunUntil([&] { return failures >= 2; }));
    EXPECT_FALSE(SceneObject::Find("Story"));

    AppSettings::Set("connectivityHost", "localhost");
    ASSERT_TRUE(RunUntil([] { return SceneObject::Find("Story") && TextOf("Story").starts_with("Step 10"); }));
    EXPECT_FALSE(SceneObject::Find("NoInternet"));
    ASSERT_TRUE(Shows("Slow"));
    Tell("mend");
    // Nobody presses anything here either: the configuration step must try again on its own and
    // leave the scene within the limit.
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() != "App"; }, 7));
}

TEST_F(Start, AFailedSignInStopsAtTheLoginAndCanBeRetried)
{
    World::Use<LocalPublisher>().faults.signIn = true;
    LoadScene("App");
    ASSERT_TRUE(Shows("Failure"));
    EXPECT_EQ(TextOf("Message"), Texts::Get("Start_NoAccount"));
    // The fault is lifted before the press, so the retry goes through the sign-in again and
    // succeeds.
    World::Use<LocalPublisher>().faults.signIn = false;
    Press("Retry");
    EXPECT_TRUE(Reaches("Training"));
}

TEST_F(Start, TheMainServersBanStopsItToo)
{
    Tell(R"(answer api/Authorization/Force {"error":0,"ban":true,"token":"t"})");
    LoadScene("App");
    ASSERT_TRUE(Shows("BanPanel"));
    // The answer has error 0 and carries a token, but the ban must be heeded before the token is
    // taken over.
    EXPECT_EQ(Transport::Settings::MyToken, "");
}

TEST_F(Start, AFailedWipeOrRecoveryOffersTheChoiceAgain)
{
    Tell("new-accounts known");
    // A known account whose training is at 4 is not sent on directly but is offered the choice
    // between starting anew and recovering.
    Tell("set default TrainingState 4");
    LoadScene("App");
    ASSERT_TRUE(Shows("Anew"));

    // With the wipe refused, the choice must come back and the screen between scenes must not stay
    // in front of it.
    Tell(R"(answer DemandFullClear {"error":1})");
    Press("Anew");
    ASSERT_TRUE(Shows("Erase"));
    Press("Erase");
    ASSERT_TRUE(Shows("Recover"));
    EXPECT_FALSE(SceneObject::Find("BetweenScenes"));

    // An answer without a user makes the recovery fail in its turn, and the player stays in
    // FirstStart.
    Tell("answer User.get {}");
    Press("Recover");
    ASSERT_TRUE(Shows("Recover"));
    EXPECT_EQ(Scenes::ActiveName(), "FirstStart");

    Tell("mend");
    Press("Recover");
    ASSERT_TRUE(Reaches("GaragePlayer"));
    // Reaching the garage must also have stored these settings, as nothing in the test writes
    // them.
    for (const char* key : {"Language", "MaxResolution", "EffectsQuality", "Sensitivity"})
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
}

TEST_F(Start, AnUnsentChangeIsNotOverwritten)
{
    Tell("new-accounts known");
    Tell("set default Coins 5");
    Preferences::SetInt("Level", 1);
    Preferences::SetInt("Coins", 777);
    Preferences::SetInt("TrainingState", 4);
    // Marks Coins as changed on this device but not yet sent. The server's 5 must not replace the
    // 777, and in the end the server must hold 777 as well.
    Preferences::SetString("PostponeFields", R"({"Fields":["Coins","TrainingState"]})");
    // The delay makes the order visible: if the player data were read without waiting for this
    // write, the old value would come back.
    Tell("slow User.set 300");
    LoadScene("App");
    ASSERT_TRUE(Reaches("GaragePlayer"));
    EXPECT_EQ(Preferences::GetInt("Coins"), 777);
    EXPECT_EQ(server.Command("get last Coins"), "777\nok\n");
}

TEST_F(Start, TheMapStepFetchesTheBuiltMap)
{
    LoadScene("App");
    ASSERT_TRUE(Reaches("Training"));
    // The map arrives as JSON text inside a JSON string, hence the escaped quotes.
    Tell(R"(answer DemandMap {"error":0,"data":"{\"mapName\":\"Keep\"}"})");
    // The step is run alone, outside the controller. It is a local and must stay alive while the
    // answer is awaited.
    GameStartStep::MapLoadStep step(SceneObject::Create("Label"));
    step.ProcessStep();
    EXPECT_TRUE(RunUntil([] { return Contains(DataTransfer::UserMaps::GetMapRawData(1), "Keep"); }));
}

TEST_F(Start, AVersionThatIsNotServedIsBlockedAtOnce)
{
    AppSettings::Set("version", "0.9");
    LoadScene("App");
    EXPECT_TRUE(RunUntil([] { return !!SceneObject::Find("BlockVersion"); }, 2));
    // No step label was created, so the block comes before the first step.
    EXPECT_FALSE(SceneObject::Find("Story"));
}

TEST_F(Start, ABannedAccountIsStopped)
{
    Tell(R"(answer Auth {"error":0,"Id":7,"exists":true,"Ban":1,"BanTypeId":1})");
    LoadScene("App");
    ASSERT_TRUE(Shows("BanPanel"));
    // The ban is already known from the first login, so the main server's login must not be tried.
    EXPECT_EQ(server.Command("requests api/Authorization/Force"), "0\nok\n");

    Tell("mend");
    // The same ban with type 2 leads to a scene of its own instead of the panel.
    Tell(R"(answer Auth {"error":0,"Id":7,"exists":true,"Ban":1,"BanTypeId":2})");
    LoadScene("App");
    EXPECT_TRUE(Reaches("BannedByRefunds"));

    // Only a ban byte of 1 bans.
    Tell("mend");
    Tell(R"(answer Auth {"error":0,"Id":7,"exists":true,"Ban":2,"BanTypeId":1})");
    bool passed = false;
    const Log::Listener listener{[&](Log::Level, std::string_view line) {
        // Here the texts are downloaded too, so AuthorizationGoStep has number 6 and not 5 as with
        // built-in content. The flag stays set once the line has been seen.
        passed = passed || line == "<color=blue>6 from AuthorizationGoStep success finish</color>";
    }};
    LoadScene("App");
    ASSERT_TRUE(RunUntil([&] { return passed; }));
    EXPECT_FALSE(SceneObject::Find("BanPanel"));
}

TEST_F(Start, StartingAnewWipesTheAccount)
{
    Tell("new-accounts known");
    Tell("set default TrainingState 4");
    LoadScene("App");
    ASSERT_TRUE(Shows("Anew"));
    Tell("set default TrainingState 1");
    // Gives the account something to lose: if nothing were wiped, the level read below would be 9
    // and not 1.
    Tell("set last Level 9");
    Press("Anew");
    ASSERT_TRUE(Shows("Erase"));
    Press("Erase");
    ASSERT_TRUE(Reaches("Training"));
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    EXPECT_THAT(Preferences::GetString("Skin"), testing::AnyOf("skin1", "skin3"));
}

TEST_F(Start, AnUpdateAndTheAnnouncementsAreShownOnceAfterTheTraining)
{
    using Scripts::UI::PopupWindowsController;
    Tell("version 2.0.0 https://example.org/game");
    Tell(R"(news {"Note":"First","Type":1})");
    Tell(R"(news {"Note":"Second","Type":1,"Picture":"news/welcome"})");
    LoadScene("App");
    ASSERT_TRUE(Reaches("Training"));

    // Enters the garage and closes popups one by one until none opens within the limit, then
    // returns how many there were.
    const auto popupsOfAVisit = [this] {
        LoadEmptyScene("GaragePlayer");
        Instantiate(LoadTemplate("UI/GaragePopups"));
        int count = 0;
        for (; RunUntil(PopupWindowsController::AnyPopupOpened, 2); ++count) {
            const auto handler = PopupWindowsController::Instance->CurrentWindowRecord->Handler;
            handler.As<Scripts::UI::Popup::PopupNGuiHandler>()->CloseWindow();
            // Lets the closing take effect before the next look, so that one window is not counted
            // twice.
            Step();
        }
        return count;
    };
    EXPECT_EQ(popupsOfAVisit(), 0);
    Preferences::SetInt("TrainingState", 4);
    // One popup for the update and one for each of the two announcements. The visit during
    // training shows none and must not use them up, while the third visit finds them all seen.
    EXPECT_EQ(popupsOfAVisit(), 3);
    EXPECT_EQ(popupsOfAVisit(), 0);
}

TEST_F(Start, TheConsoleChangesTheAccountOnTheServer)
{
    AppSettings::Set("debug", "true");
    LoadScene("App");
    ASSERT_TRUE(Reaches("Training"));
    LoadScene("GaragePlayer");
    InputFeed::Press(KeyCode::F10);
    ASSERT_TRUE(Reaches("DevConsole"));

    // The last entry is not a number and must be refused, so the level sent in the end is still 7.
    for (const auto& [row, text] : {std::pair{"Coins", "4321"}, {"Level", "7"}, {"Level", "high"}}) {
        SceneObject::Find(row)->GetInChildren<UIInput1>()->SetValue(text);
        Press(std::string(row) + "/Set");
    }

    // Only a date that exists fetches the clock again, whatever the date is and however its numbers are written.
    const auto fetches = [this] { return TryParseInt(Split(server.Command("requests timed"), '\n').front()); };
    const std::optional<int> before = fetches();
    ASSERT_TRUE(before);
    Press("ServerDataTab");
    // There is no month 13, 2027 has no 29 February and x is no number. Only 007, 3 and 1999 make
    // a date, leading zeros and all, so the four presses cause one fetch.
    for (const auto& [day, month, year] :
        {std::array{"1", "13", "2027"}, {"29", "2", "2027"}, {"x", "1", "2027"}, {"007", "3", "1999"}}) {
        for (const auto& [row, text] : {std::pair{"Day", day}, {"Month", month}, {"Year", year}})
            SceneObject::Find(row)->GetInChildren<UIInput1>()->SetValue(text);
        Press("SetTestTime");
    }
    EXPECT_TRUE(RunUntil([&] { return fetches() == *before + 1; }));
    // Waits a little longer, so that a late second fetch would still be counted.
    RunFor(1);
    EXPECT_EQ(fetches(), *before + 1);

    Press("Send");
    ASSERT_TRUE(Reaches("GaragePlayer"));
    EXPECT_TRUE(RunUntil([this] {
        return server.Command("get last Coins") == "4321\nok\n" && server.Command("get last Level") == "7\nok\n";
    }));
}

// One row of the table of failures: the test's name, the server command that causes it, the key of
// the message shown and the error expected in the log, or null if there is none.
struct Trouble {
    const char* name;
    const char* command;
    const char* messageKey;
    const char* error = nullptr;
};

class TroubledStart : public Start, public testing::WithParamInterface<Trouble> {};

TEST_P(TroubledStart, SaysWhyAndGoesOnOnceMended)
{
    if (GetParam().error)
        ExpectError(GetParam().error);
    // An unrelated stored value that must still be there when the failure is shown, so trouble at
    // the start does not clear the player's preferences.
    Preferences::SetInt("Precious", 1);
    Tell(GetParam().command);
    LoadScene("App");
    ASSERT_TRUE(Shows("Failure"));
    EXPECT_EQ(TextOf("Message"), Texts::Get(GetParam().messageKey));
    EXPECT_TRUE(Preferences::HasKey("Precious"));

    Tell("mend");
    Press("Retry");
    EXPECT_TRUE(Reaches("Training"));
}

TEST_F(Start, AClockAnswerWithoutATimeIsToldAsItCame)
{
    std::vector<std::string> told;
    const Log::Listener listener{[&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning && line.starts_with("The server's clock"))
            told.emplace_back(line);
    }};
    // The three answers fail at different points: nothing came, a text was deciphered but is no
    // time, and the answer cannot be deciphered. Each must leave its own warning, in this order.
    for (const std::string& answer : {std::string(), Transport::CryptRC4::Encrypt("tomorrow"), std::string("noon")}) {
        // Removes the previous round's answer, so that each start sees only its own.
        Tell("mend");
        Tell("answer timed " + answer);
        LoadScene("App");
        ASSERT_TRUE(Shows("Failure")) << answer;
    }
    EXPECT_THAT(told,
        testing::ElementsAre("The server's clock answered nothing, where its time was due.",
            R"(The server's clock answered "tomorrow", which is no time.)",
            R"(The server's clock answered "noon", which does not decipher to a text.)"));
}

// The commands run from a broken configuration to bad player data. The last row's training state
// is 4294967302, which is 2^32 + 6: cut to 32 bits it would pass as 6, so it has to be refused as
// too large.
const Trouble troubles[] = {
    {"MalformedConfiguration", "answer config* <open>", "Start_BadConfig"},
    {"NoServerAddress", "answer config* <Empty/>", "Start_BadConfig"},
    {"UnreadableTime", "answer timed noon", "Start_NoTime"},
    {"EmptyTime", "answer timed", "Start_NoTime"},
    {"NoTime", "fail timed", "Start_NoTime"},
    {"DamagedGameData", "answer blocks* AAAA", "Start_NoGameData"},
    {"RefusedLogin", R"(answer Auth {"error":1})", "Start_LoginRefused"},
    {"RefusedMainLogin", R"(answer api/Authorization/Force {"error":1})", "Start_LoginRefused"},
    {"NoMainServer", "fail api/Authorization/Force", "Start_NoLogin", "Server ASP FAIL"},
    {"NoUser", "answer User.get {}", "Start_NoPlayerData"},
    {"TrainingBeyondItsType", R"(answer User.get {"users":[{"Id":1,"TrainingState":4294967302}]})",
        "Start_NoPlayerData", "TrainingState is 4294967302"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(, TroubledStart, testing::ValuesIn(troubles), [](const auto& run) { return run.param.name; });

} // namespace
