/*
 * Checks that progress survives a server that is down or slow. Both tests earn coins in a short
 * bot match and remember the amount, then quit the game and compare the amount after a relaunch.
 * One stops the server and looks at what waits in the preferences before starting another in its
 * place; the other delays the answers, quits at once and finally wipes the preferences too.
 */
#include "support/journey.h"

namespace {

class OfflineJourney : public Journey {
protected:
    OfflineJourney()
    {
        server.Command("set default Level 5");
        server.Command("config TimeMatch-3Android 4");
        // PlayBotMatch waits for the scene Fort by name, so a match on another map would leave it
        // waiting.
        KeepTeamBattlesOnFort();
    }

    /// A short match against bots, from the garage back to it.
    static void PlayBotMatch(Player& player)
    {
        player.Do(
            "click Play\n run 0.5\n click BotDeathmatch\n run 0.1\n wait scene Fort\n wait shown PanelPlayerList/Next");
        player.Do("run 0.5\n click PanelPlayerList/Next\n run 1\n click PanelFinish/Exit\n run 0.5\n click Quit");
        player.Do("wait scene GaragePlayer\n run 1");
    }
};

TEST_F(OfflineJourney, ProgressMadeWhileTheServerIsDownWaitsOnDiskAndArrivesWhenItIsBack)
{
    server.Command("set default Energy 1000");
    Player ann = LaunchIntoGarage();
    const int coins = ann.Pref("Coins");

    // The session's socket says each time that it finds no server.
    ann.AllowErrors({"WS:"});
    server.Command("quit");
    // The match must not begin until the process has ended, and its port is needed again below.
    server.Wait();
    PlayBotMatch(ann);
    const int earned = ann.Pref("Coins");
    EXPECT_GT(earned, coins);

    // Coins were read before this shopping and must still equal that amount at the end, so what is
    // bought here must not cost coins.
    ann.Do("click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n click Page2\n run 0.3");
    for (const char* suit : {"Suits1", "Suits2"})
        ann.Do(std::string("click Goods/") + suit + "\n run 0.1\n click Details/Buy\n run 0.6");
    ann.Quit();

    // Still without a server: this launch shows that the unsent changes outlived the game that
    // made them.
    Player stranded = Launch();
    stranded.Do("run 3");
    EXPECT_NE(stranded.Do("pref PostponeFields"), "");
    EXPECT_NE(stranded.Do("pref PostponeDirectLine").find("SetSuites"), std::string::npos);
    stranded.Quit();

    // The same folder and port, so that it has the account and the game finds it where the first
    // one was. From here on commands go to this process, as the fixture's own has quit.
    ServerProcess back(folder.Path() + "/server", server.Port());
    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 3");
    EXPECT_EQ(again.Pref("Coins"), earned);
    EXPECT_EQ(back.Command("get last Coins"), std::to_string(earned));
    // Suits2 was bought last, so 2 is the current suit.
    EXPECT_NE(back.Command("get-record last SetSuites").find(R"("Current":2)"), std::string::npos)
        << back.Command("get-record last SetSuites");
    EXPECT_EQ(again.Do("pref PostponeDirectLine").find("SetSuites"), std::string::npos) << "sent and forgotten";
}

TEST_F(OfflineJourney, CoinsAndANameQuitAtOnceAreThereAfterARelaunchAndAReinstall)
{
    Player ann = LaunchIntoGarage();
    const int coins = ann.Pref("Coins");
    // What is sent is still on its way when the game quits.
    server.Command("slow * 400");
    PlayBotMatch(ann);
    const int earned = ann.Pref("Coins");
    ASSERT_GT(earned, coins);
    // Control with Backspace empties the field first; otherwise Ann would be added to the old
    // name.
    ann.Do(
        "click Main/Settings\n click NameField\n press LeftControl\n tap Backspace\n release LeftControl\n type Ann");
    ann.Do("click Rename\n click Panel_Question/Yes\n wait pref myName Ann");
    ann.Quit();
    server.Command("mend");

    // The first round keeps the preferences, so it passes on what the device stored. The second
    // deletes them, so the coins and the name have to come back from the server.
    for (int reinstall = 0; reinstall < 2; ++reinstall) {
        if (reinstall)
            DeletePreferences();
        Player again = Launch();
        if (reinstall)
            again.Do("wait shown Recover\n click Recover");
        again.Do("wait scene GaragePlayer");
        EXPECT_EQ(again.Pref("Coins"), earned);
        EXPECT_EQ(again.Do("pref myName"), "Ann");
        EXPECT_EQ(again.Do("text Profile/Nickname"), "Ann");
    }
}

} // namespace
