/*
 * Covers what depends on the edition or platform that a player is launched with: the privacy
 * notice, the request for a rating, the offers, and on iOS the achievements, the video recorder
 * and the leaderboard. The options of each launch switch the feature on, and the clicks and checks
 * that follow show its effect. The leaderboard tests share one route from a won room to the score,
 * and differ only in the mode played.
 */
#include "support/team_battle_journey.h"

namespace {

using EditionsJourney = Journey;

TEST_F(EditionsJourney, AgreeingToThePrivacyNoticeNeedsTheTick)
{
    Player ann = Launch("ann", {"--set", "privacyScreen=true"});
    // Agree is pressed without the tick first, and a second is left in which a wrong change of
    // scene would show.
    ann.Do("wait scene PrivacyPolicy\n run 0.5\n click Agree\n run 1");
    EXPECT_EQ(ann.Do("scene"), "PrivacyPolicy");
    ann.Do("click Consent\n run 0.2\n click Agree\n wait scene Training");
}

TEST_F(EditionsJourney, RatingIsAskedForAndAnOfferPaysItsGems)
{
    server.Command("config ShopLinkAndroid https://store.example/gorvash");
    Player ann = LaunchIntoGarage("ann", {"--set", "rateMe=true", "--set", "offerWall=true"});
    // The log must name the shop link configured above, which shows that the button leads there.
    ann.Do("wait shown RateMe/Rate\n run 0.5\n click RateMe/Rate\n wait log store.example\n run 0.5");
    // Read after the rating, so the ten gems can only have come from the offer.
    const int gems = ann.Pref("Energy");
    ann.Do("click Main/Offers\n wait shown Accept\n run 3.5\n click Accept\n wait shown Panel_GetPrize");
    EXPECT_EQ(ann.Pref("Energy"), gems + 10);
}

TEST_F(EditionsJourney, TheTwentiethKillIsAnAchievementOnIos)
{
    // The account begins with twenty kills already counted, so no battle is needed. The row is
    // looked at on its second start.
    server.Command("set default KillCounter 20");
    LaunchIntoGarage("ann", {"--platform", "ios"}).Quit();
    Player ann = Launch("ann", {"--platform", "ios"});
    // The progress already runs towards the next goal of 200, while the row still holds the reward
    // to be collected.
    ann.Do(
        "wait scene GaragePlayer\n run 1\n click Main/Awards\n wait text 0AchievementRow/ProgressLabel 20/200\n run 0.5");
    EXPECT_EQ(ann.Do("text 0AchievementRow/Reward/CountGemsSingle"), "+7");
    EXPECT_FALSE(ann.Sees("0AchievementRow/Reward/CountGems")) << "no coins beside it";
    ann.Do("click Panel_Achievements/Arena\n wait shown Accept");
}

TEST_F(EditionsJourney, OnIosABattleIsRecordedAndTheVideoOffered)
{
    // The key ends in Android although this player runs on iOS; the settings of the leaderboard
    // tests do the same.
    server.Command("config EveryplayActiveAndroid 1");
    Player ann = LaunchIntoGarage("ann", {"--platform", "ios", "--set", "recorder=true"});
    ann.Do("click Play\n run 0.5\n click BotDeathmatch\n wait shown PlayerPanel\n run 1");
    ann.Do("click Recorder/Record\n wait shown Recorder/Stop\n wait shown Recorder/Timer");
    // The recorder's clock is the wall clock, which stands still while the game waits for commands.
    EXPECT_TRUE(Eventually([&] { return ann.Do("run 0.1\n text Recorder/Timer") != "00:00"; }));
    ann.Do("click Recorder/Stop\n wait shown ShareVideo\n run 0.3\n click ShareVideo/Accept\n wait hidden ShareVideo");
    // Once the video is shared the recorder must be back at its start, with the record button
    // shown and the clock gone.
    EXPECT_TRUE(ann.Sees("Recorder/Record"));
    EXPECT_FALSE(ann.Sees("Recorder/Timer"));
}

/// Ann wins a room for two on iOS, goes back to the garage and opens the team-battle leaderboard.
class LeaderboardJourney : public Journey {
protected:
    LeaderboardJourney()
    {
        server.Command("set default Level 10");
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
    }

    /// The team-battle wins that ann has counted, and the score that its leaderboard shows.
    std::pair<int, std::string> WinAndLook(const std::string& mode)
    {
        // Ben keeps the default platform and only Ann plays on iOS. Both players live until the
        // function returns, so the room has its two players throughout.
        Player ben = LaunchIntoGarage("ben");
        Player ann = LaunchIntoGarage("ann", {"--platform", "ios"});
        WinInARoomForTwo(ann, ben, mode);
        ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 1\n click PanelFinish/Exit\n run 0.5");
        ann.Do("click Quit\n wait scene GaragePlayer\n run 1");
        // Any number of prizes may be waiting, none included. They are cleared before the awards
        // are opened.
        while (ann.Sees("Panel_GetPrize"))
            ann.Do("click Panel_GetPrize/Collect\n run 1");
        ann.Do("click Main/Awards\n wait shown Panel_Achievements/TeamBattle\n run 0.5\n"
               "click Panel_Achievements/TeamBattle");
        // Braces evaluate from left to right, so the stored wins are read before the wait for the
        // leaderboard.
        return {ann.Pref("TeamBattleWins"), ann.Do("wait shown Leaderboard/Product\n text Leaderboard/Product")};
    }
};

TEST_F(LeaderboardJourney, OnIosAWonTeamBattleCountsOnTheLeaderboard)
{
    EXPECT_EQ(WinAndLook(""), std::pair(1, std::string("1")));
}

TEST_F(LeaderboardJourney, OnIosACapturePointWinCountsButSendsNoScore)
{
    // The win is counted just as in the test above, but the leaderboard stays at 0. Comparing the
    // pair tells the game's own count from the score that was sent.
    EXPECT_EQ(WinAndLook("CapturePoint"), std::pair(1, std::string("0")));
}

} // namespace
