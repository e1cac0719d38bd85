/*
 * Launches the game again and again under different conditions and checks where each start ends:
 * in the training, in the garage, or at a panel that says why it stopped. The account on the
 * server and the profile on disk outlive a single launch, so most tests first make an account,
 * quit, change something on either side and launch again. Answers that a test makes the server
 * give stay in force until it is told to mend.
 */
#include "support/journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using StartJourney = Journey;

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(StartJourney, ANewAccountStartsInTheTrainingEachTimeUntilItIsFinished)
{
    for (int run = 0; run < 2; ++run)
        Launch().Do("wait scene Training\n run 2");
    // The reply has a line for each account, so a line break in it would mean a second one.
    EXPECT_EQ(server.Command("users").find('\n'), std::string::npos) << "one device is one account";
}

TEST_F(StartJourney, TheLabelCountsTheStepsTheBarHoldsAndTheTrainingOpensInAStartingSkin)
{
    // Slow answers leave every step on screen for a few frames.
    server.Command("slow * 150");
    Player player = Launch();
    std::vector<int> steps, percents;
    const std::regex step(R"(Step (\d+): .+)"), percent(R"((\d+)%)");
    // Polls until the training opens, at most 2000 times, so a start that hangs cannot hold the
    // test forever.
    for (int frame = 0; frame < 2000 && player.Do("scene") != "Training"; ++frame) {
        std::string label, bar;
        // The labels are missing before and after the loading screen, and asking for them then
        // throws. The label stays empty, matches no step, and the poll is passed over.
        try {
            label = player.Do("text Loading/Story");
            bar = player.Do("text Progress/Label");
        } catch (const std::runtime_error&) {
            // Not the loading screen.
        }
        std::smatch match;
        // A step is noted once, when its number differs from the last one noted, however many
        // polls see it.
        if (std::regex_match(label, match, step) && (steps.empty() || steps.back() != std::stoi(match[1]))) {
            steps.push_back(std::stoi(match[1]));
            // This match overwrites the groups of the label's match, so the step has to be stored
            // before it.
            ASSERT_TRUE(std::regex_match(bar, match, percent)) << bar;
            percents.push_back(std::stoi(match[1]));
        }
        player.Do("run 0.05");
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), 170);
    // A quick step can fall between two polls, so the order is checked and not that each number
    // was seen.
    EXPECT_TRUE(std::ranges::is_sorted(steps));
    EXPECT_TRUE(std::ranges::is_sorted(percents));
    // There is one percentage for each noted step, so this counts steps at 61 %, not polls.
    EXPECT_GE(std::ranges::count(percents, 61), 3) << "the bar waits at 61 % while the game data loads";

    player.Do("wait scene Training\n run 2");
    EXPECT_FALSE(player.Sees("Popups"));
    const std::string skin = player.Do("pref Skin");
    EXPECT_TRUE(skin == "skin1" || skin == "skin3") << skin;
}

TEST_F(StartJourney, AReinstallRecoversTheAccount)
{
    server.Command("set default Level 7");
    LaunchIntoGarage().Quit();
    Launch().Do("wait scene GaragePlayer");

    DeletePreferences();
    Player player = Launch();
    player.Do("wait shown Recover\n click Recover\n wait scene GaragePlayer");
    // The preferences were deleted, so the level has to come back from the server.
    EXPECT_EQ(player.Pref("Level"), 7);
}

TEST_F(StartJourney, StartingAnewAfterAReinstallAsksFirstWipesTheAccountAndOpensTheTraining)
{
    server.Command("set default Level 7");
    server.Command("set default Coins 900");
    LaunchIntoGarage().Quit();
    DeletePreferences();

    // The first attempt to erase is refused, to show that the account survives a wipe that fails.
    server.Command(R"(answer DemandFullClear {"error":3,"descr":"busy"})");
    Player player = Launch();
    // Going back from the question must lead to the choice again, with nothing erased.
    player.Do("wait shown Recover\n click Anew\n wait shown Erase\n click Back\n wait shown Recover");
    player.Do("click Anew\n wait shown Erase\n click Erase\n wait shown Recover");
    EXPECT_EQ(server.Command("get last Level"), "7") << "a refused wipe offers the choice again";
    // Without this the next attempt would be refused as well.
    server.Command("mend");

    player.Do("click Anew\n wait shown Erase\n click Erase\n wait scene Training");
    EXPECT_NE(server.Command("get last Level"), "7");
    EXPECT_NE(server.Command("get last Coins"), "900");
    EXPECT_NE(player.Pref("Level"), 7);
}

TEST_F(StartJourney, NoInternetAnUnservedVersionAndALateServerEachTellOrWait)
{
    // Names under .invalid are reserved and never resolve, so this stands for a device without a
    // network.
    Player offline = Launch("ann", {"--set", "connectivityHost=nowhere.invalid"});
    offline.Do("wait shown NoInternet");
    EXPECT_FALSE(offline.Sees("Failure"));
    // Once the name resolves, the panel goes and the start goes on.
    offline.Do("setting connectivityHost=localhost\n limit 20\n wait hidden NoInternet\n wait scene Training");
    offline.Quit();

    Player outdated = Launch("ann", {"--set", "version=0.9.0"});
    outdated.Do("limit 5\n wait shown BlockVersion");
    outdated.Quit();

    // A port where nothing listens yet.
    const int port = ClaimPort();
    // The game gets the address of a server that does not run yet, and a profile of its own.
    Player early = LaunchWithArguments({"--data", folder.Path(), "--profile", "bo", "--language", "English", "--server",
                                           "127.0.0.1:" + std::to_string(port)},
        "bo");
    // It has to keep waiting in its first scene, neither giving up nor going on.
    early.Do("run 10");
    EXPECT_EQ(early.Do("scene"), "App");
    // Declared after the game and so destroyed before it, which is why the game is told to quit by
    // hand below.
    const ServerProcess late(folder.Path() + "/late", port);
    early.Do("limit 5\n wait scene Training");
    // Before its server goes.
    early.Quit();
}

TEST_F(StartJourney, ABanStopsTheStartARefundBanHasItsOwnSceneAndAnUnbanOpensTheGarage)
{
    LaunchIntoGarage().Quit();

    server.Command("ban last 1");
    Player banned = Launch();
    banned.Do("wait shown BanPanel");
    EXPECT_EQ(banned.Do("scene"), "App");
    banned.Quit();

    // Laid on without lifting the first ban, so the new kind has to take its place.
    server.Command("ban last 2");
    Launch().Do("wait scene BannedByRefunds\n wait shown Ban/Quit");

    server.Command("unban last");
    Launch().Do("wait scene GaragePlayer");
}

TEST_F(StartJourney, AnUpdateAndTwoAnnouncementsShowInTheGarageOnceARunAndNeverInTheTraining)
{
    server.Command("version 9.9 https://example.com/get");
    server.Command(R"(news {"Note":"First news","Type":1,"Picture":"news/welcome"})");
    server.Command(R"(news {"Note":"Second news","Type":1,"Picture":"news/welcome"})");

    // A separate profile, so that this start uses up none of the messages meant for the other
    // account.
    Player newcomer = Launch("bo");
    newcomer.Do("wait scene Training\n run 10");
    EXPECT_FALSE(newcomer.Sees("Popups/Messages/Window"));
    EXPECT_FALSE(newcomer.Sees("Popups/Update/Window"));
    newcomer.Quit();

    // The player is taken by value, so the object is gone before the next launch of the same
    // profile.
    const auto seeThemOnce = [](Player player) {
        // The later news comes first and the update last. The run at the end leaves time for a
        // window that would wrongly come back.
        player.Do("wait text Messages/ShortText Second news\n click Messages/Done\n"
                  "wait text Messages/ShortText First news\n click Messages/Done\n"
                  "wait text Update/Version 9.9\n click Update/Later\n wait hidden Update/Window\n run 10");
        EXPECT_FALSE(player.Sees("Popups/Messages/Window"));
        EXPECT_FALSE(player.Sees("Popups/Update/Window"));
    };
    seeThemOnce(LaunchIntoGarage());
    seeThemOnce(Launch());
}

TEST_F(StartJourney, ARefusedOrUnreadableLoginSaysSoAndLeavesThePreferencesAlone)
{
    server.Command("set default Level 7");
    LaunchIntoGarage().Quit();

    // A refusal is an answer and logs nothing; an answer that cannot be read fails the request, and the login logs why.
    const struct {
        // The errors are those the game may log for this answer; an empty list allows none.
        const char* answer;
        std::vector<std::string> errors;
    } answers[] = {
        {R"({"error":5,"descr":"refused"})", {}},
        {"not what the cipher makes", {"the login failed: "}},
    };
    for (const auto& [answer, errors] : answers) {
        SCOPED_TRACE(answer);
        server.Command(std::string("answer Auth ") + answer);
        Player player = Launch();
        player.AllowErrors(errors);
        player.Do("wait shown Failure\n run 5");
        EXPECT_EQ(player.Do("scene"), "App");
        // Read while the failure is on screen: a login that failed must not have reset the level.
        EXPECT_EQ(player.Pref("Level"), 7);
        player.Quit();
        server.Command("mend");
    }
    // Another key is found out before the game starts, and said in one line.
    Player stranger = Launch("ann", {"--set", "cipherKey=another-development-cipher-key-2"});
    // The exception is expected from the first command, as the launch stands outside the check.
    EXPECT_THROW(stranger.Do("run 1"), std::runtime_error);

    // With its usual settings the same profile still signs in, so none of the failures did lasting
    // harm.
    Player player = Launch();
    player.Do("wait scene GaragePlayer");
    EXPECT_EQ(player.Pref("Level"), 7);
}

TEST_F(StartJourney, ADamagedDeviceIdStopsTheStartSaysWhyIsKeptWithACopyAndOnceMendedLeadsToTheSameAccount)
{
    server.Command("set default Level 7");
    LaunchIntoGarage().Quit();
    // The good bytes are kept to mend the file after each kind of damage.
    const std::string id = folder.Path() + "/profiles/ann/device-id", known = Bytes(id);
    ASSERT_FALSE(known.empty());

    std::string garbage(10240, ' ');
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::ranges::generate(garbage, std::mt19937(7));
    const struct {
        const char* damage;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"empty", [&] { std::ofstream(id, std::ios::trunc); }, " is empty."},
        {"10 KB of garbage", [&] { std::ofstream(id, std::ios::binary) << garbage; }, " holds no id."},
        {"a folder",
            [&] {
                std::filesystem::remove(id);
                // The inner folder serves as a mark: finding it under the .damaged name shows that
                // the contents came along.
                std::filesystem::create_directories(id + "/inside");
            },
            " is a folder."},
    };
    for (const auto& [damage, make, says] : cases) {
        SCOPED_TRACE(damage);
        make();
        const bool isFolder = std::filesystem::is_directory(id);
        // Taken before the launch, to compare both the file and its copy with it afterwards. A
        // folder has no bytes to read.
        const std::string there = isFolder ? "" : Bytes(id);

        Player player = Launch();
        player.Do("wait shown Failure\n run 2");
        EXPECT_THAT(player.Do("text Failure/Message"), testing::HasSubstr(id + says));
        // This holds for the files too, where no such folder may appear.
        EXPECT_EQ(isFolder, std::filesystem::is_directory(id + ".damaged/inside"));
        if (!isFolder) {
            EXPECT_EQ(Bytes(id), there) << "left as it was";
            EXPECT_EQ(Bytes(id + ".damaged"), there);
        }

        // Put back, and tried again, it signs in to the same account.
        std::filesystem::remove_all(id);
        // Whatever stood here had to go first, since a file cannot be written where a folder has
        // the name.
        std::ofstream(id) << known;
        // The retry happens in the running game, so the id must be read anew and not remembered
        // from the failed start.
        player.Do("click Failure/Retry\n wait scene GaragePlayer");
        EXPECT_EQ(player.Pref("Level"), 7);
        player.Quit();
        // The next case must find its own copy and not this one.
        std::filesystem::remove_all(id + ".damaged");
    }
    EXPECT_EQ(server.Command("users").find('\n'), std::string::npos) << "no new account";
}

} // namespace
