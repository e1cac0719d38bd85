/*
 * Drives the adverts of the game from start to payout: the garage advert, the reminder and
 * interstitial after a match, the proposal before a battle and the bonuses that a watched proposal
 * brings. Server settings come first, because the players launched afterwards are meant to start
 * with them. Most tests then take a balance, click through an advert and compare the balance
 * again. Progress is made by waiting for panels, scenes and log lines, with short runs in between
 * for the game to settle.
 */
#include "support/team_battle_journey.h"

namespace {

using AdvertsJourney = Journey;

TEST_F(AdvertsJourney, TheGarageAdvertCountsDownAcrossARestart)
{
    {
        Player ann = LaunchIntoGarage();
        ann.Do("click Main/Advert\n wait shown Accept\n run 3.5\n click Accept\n wait shown Panel_GetPrize");
        ann.Quit();
    }
    Player ann = Launch();
    ann.Do("wait scene GaragePlayer\n run 1");
    // Only the start of the label is compared, since the restart itself uses up some of the
    // countdown: 00:19 and 00:10 both pass.
    EXPECT_TRUE(ann.Do("text Main/Advert/Label").starts_with("00:1")) << ann.Do("text Main/Advert/Label");
    // Read after the relaunch, so the prize of the first session is already in it and only the
    // click below could change it.
    const int gems = ann.Pref("Energy");
    ann.Do("click Main/Advert\n run 1");
    EXPECT_FALSE(ann.Sees("Accept")) << "still counting down";
    EXPECT_EQ(ann.Pref("Energy"), gems);
}

TEST_F(AdvertsJourney, WithoutAdvertsTheGarageGivesUpAndPaysNothing)
{
    Player ann = LaunchIntoGarage("ann", {"--set", "adverts=false"});
    const int gems = ann.Pref("Energy");
    // These 6.5 seconds end before the game gives up. The next check needs the request still open,
    // and the wait after it covers the rest.
    ann.Do("click Main/Advert\n run 6.5");
    EXPECT_TRUE(ann.Sees("InOneScene")) << "the network is still asked";
    ann.Do("wait text GlobalMessage/Text No advert is available right now");
    EXPECT_FALSE(ann.Sees("InOneScene"));
    EXPECT_EQ(ann.Pref("Energy"), gems);
    // The label must still offer the advert: a failed request starts no countdown.
    EXPECT_EQ(ann.Do("text Main/Advert/Label"), "Free!");
}

} // namespace

namespace {

/// Ann wins a team battle that Ben leaves, and stays on its finish panel.
class AfterMatchAdvertsJourney : public Journey {
protected:
    AfterMatchAdvertsJourney()
    {
        server.Command("set default Level 5");
        // One entry has to spell out std::pair, which fixes the element type that the other braces
        // convert to. Each key gets the Android suffix, so the first command reads "config
        // waitRoomsTimesAndroid 0".
        for (const auto& [key, value] : {std::pair{"waitRoomsTimes", 0}, {"ConnectSeconds", 0}, {"MinExpForADS", 0},
                 {"MinGoldForADS", 0}, {"SkippedAdsRegDays", 0}, {"SkippedAdsDonateDays", 0}})
            server.Command(std::string("config ") + key + "Android " + std::to_string(value));
        for (const char* map : {"DerarEvezo", "Laboratory"})
            server.Command(std::string("data ") + map + " Modes 5");
        server.Command("data Vip0 RoomCreator 1");
    }

    // Stops shortly after Quit without waiting for a scene, because a reminder may come up instead
    // of the garage. The caller waits for whichever it expects.
    static void Exit(Player& player) { player.Do("click PanelFinish/Exit\n run 0.5\n click Quit\n run 0.3"); }
};

TEST_F(AfterMatchAdvertsJourney, WatchingTheRemindedAdvertMultipliesTheRewardAndSparesTheInterstitial)
{
    // At 2, the next test meets the interstitial on the second exit. At 1 the very first exit is
    // due, so its absence at the end can be put down to the watched advert.
    server.Command("config SkippedAdsFrequencyAndroid 1");
    Player ann = LaunchIntoGarage(), ben = LaunchIntoGarage("ben");
    const int coins = ann.Pref("Coins");
    WinInARoomForTwo(ann, ben);
    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 1");
    // This is the balance after the win, not the reward. From 100 coins to 150 the reward is 50,
    // and after the advert the gain over the start must be 100, which means a balance of 200.
    const int paid = ann.Pref("Coins");
    ASSERT_GT(paid, coins);
    Exit(ann);
    ann.Do("wait shown Panel_AdsReminder\n run 0.5\n click Panel_AdsReminder/Watch\n wait shown Accept\n run 3.5");
    ann.Do("click Accept\n wait hidden Accept\n run 1");
    EXPECT_EQ(ann.Pref("Coins") - coins, 2 * (paid - coins));
    // The reminder interrupted the first exit and the advert led back to the finish panel, so the
    // way out is taken a second time.
    Exit(ann);
    EXPECT_FALSE(ann.Sees("Panel_AdsReminder"));
    ann.Do("wait scene GaragePlayer\n run 1");
    EXPECT_FALSE(ann.Sees("Interstitial"));
}

TEST_F(AfterMatchAdvertsJourney, AnUnwatchedReminderLeadsToTheInterstitialOnEverySecondExit)
{
    server.Command("config SkippedAdsFrequencyAndroid 2");
    Player ann = LaunchIntoGarage(), ben = LaunchIntoGarage("ben");
    for (int exit = 1; exit <= 2; ++exit) {
        WinInARoomForTwo(ann, ben);
        ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 1");
        Exit(ann);
        ann.Do("wait shown Panel_AdsReminder\n run 0.5\n click Panel_AdsReminder/Skip\n run 0.5");
        // The comparison covers both rounds: no interstitial may show on exit 1, and one must show
        // on exit 2. The check comes before the garage wait, since the interstitial has to be
        // accepted on the way there.
        EXPECT_EQ(ann.Sees("Interstitial"), exit == 2) << "exit " << exit;
        if (exit == 2)
            ann.Do("run 3.5\n click Interstitial/Accept");
        ann.Do("wait scene GaragePlayer\n run 1");
        // A prize that the win earned may wait in the garage.
        while (ann.Sees("Panel_GetPrize"))
            ann.Do("click Panel_GetPrize/Collect\n run 1");
    }
}

} // namespace

namespace {

/// Adverts are proposed before the first battle and every third after it.
class PropositionJourney : public Journey {
protected:
    PropositionJourney() { server.Command("config BattlesToAdvProposalAndroid 3"); }
};

TEST_F(PropositionJourney, TheTutorialsFirstBattleIsProposedAnAdvertAboveTheShade)
{
    server.Command("new-accounts known");
    server.Command("set default TrainingState 2");
    Player ann = Launch();
    Recover(ann);
    ann.Do("wait shown Panel_GarageTraining/Play\n click Play\n wait shown Panel_GarageTraining/BotDeathmatch");
    ann.Do("click BotDeathmatch\n wait shown AdvPropositionPanel/Watch\n run 0.5");
    EXPECT_TRUE(ann.Sees("Panel_GarageTraining")) << "the tutorial goes on behind it";
    ann.Do("click AdvPropositionPanel/Watch\n wait shown Accept\n run 3.5\n click Accept");
    // The tutorial must move on from stage 2 to 3 and the battle must really begin, so the advert
    // may not swallow the player's choice of battle.
    ann.Do("wait pref TrainingState 3\n wait shown Clock");
}

TEST_F(PropositionJourney, TheFirstAndFourthBattlesAreProposedAnAdvert)
{
    Player ann = LaunchIntoGarage();
    for (int battle = 1; battle <= 4; ++battle) {
        ann.Do("click Main/Play\n run 0.5\n click BotDeathmatch\n run 0.5");
        const bool proposed = ann.Sees("AdvPropositionPanel");
        // With an interval of 3 the proposal falls on battle 1 and on 1 + 3 = 4. Battles 2 and 3
        // must start without one.
        EXPECT_EQ(proposed, battle == 1 || battle == 4) << "battle " << battle;
        if (proposed)
            ann.Do("click AdvPropositionPanel/Skip");
        // Each battle is left from the pause panel soon after it starts. Such a battle still has
        // to count, or the fourth would not be due.
        ann.Do("wait shown StartMessage\n run 0.5\n tap Escape\n wait shown Panel_Pause\n run 0.4\n"
               "click Panel_Pause/Leave\n run 0.4\n click Quit\n wait scene GaragePlayer\n run 1");
    }
}

} // namespace

namespace {

using BonusJourney = TeamBattleJourney;

TEST_F(BonusJourney, TheProposedAdvertGivesTheFastRespawnWithoutItsAdvert)
{
    Player ben = JoinTeamBattle("ben");
    Player ann = LaunchIntoGarage("ann");
    ann.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait shown AdvPropositionPanel/Watch\n run 0.5");
    ann.Do("click AdvPropositionPanel/Watch\n wait shown Accept\n run 3.5\n click Accept\n wait shown PlayerPanel");
    // Ben waits until Ann has appeared as the second player, as there is nobody to kill before
    // that.
    ben.Do("wait shown Player2\n run 1\n tap Alpha3");
    KillInTheOpen(ben, ann);
    ann.Do("wait shown RespawnPanel/Countdown");
    // Read at once, the usual four seconds would still show three or four; the fast delay shows one, or none once a
    // slow frame has passed its second.
    const std::string countdown = ann.Do("text RespawnPanel/Countdown");
    EXPECT_TRUE(countdown == "00:01" || countdown == "00:00") << countdown << ": the fast delay, not the usual four";
    // The respawn is already at its fast delay, so the button that would sell it for an advert has
    // to stay away.
    EXPECT_FALSE(ann.Sees("RespawnPanel/QuickRespawn")) << "no advert is offered for it";
    ann.Do("wait hidden RespawnPanel\n wait shown PlayerPanel");
}

TEST_F(BonusJourney, TheProposedAdvertMultipliesATeamWinsReward)
{
    for (const auto& [key, value] : {std::pair{"MinExpForADS", 0}, {"MinGoldForADS", 0}, {"ConnectSeconds", 0}})
        server.Command(std::string("config ") + key + "Android " + std::to_string(value));
    Player ann = LaunchIntoGarage("ann");
    // Taken before the battle, so the difference at the end is everything that the match and the
    // multiplier paid.
    const int coins = ann.Pref("Coins");
    ann.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait shown AdvPropositionPanel/Watch\n run 0.5");
    ann.Do("click AdvPropositionPanel/Watch\n wait shown Accept\n run 3.5\n click Accept\n wait shown PlayerPanel");
    // A team battle begins with four players; the other team's leaving makes it a win.
    std::vector<Player> others;
    for (const char* profile : {"ben", "cat", "dan"})
        others.push_back(JoinTeamBattle(profile));
    // All four must be present before anyone leaves, or the battle would not have begun and there
    // would be no win to reward.
    ann.Do("wait shown Player4\n run 3");
    for (Player& other : others)
        other.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
    ann.Do(
        "wait shown PanelPlayerList/Next\n run 0.5\n click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 2");

    // Half of the gain must be the reward that the finish logs: a gain of 80 waits for "gold: 40
    // ". The space at the end keeps 40 from matching 400.
    const int paid = ann.Pref("Coins") - coins;
    // The match's own reward, before any multiplier, as the finish logs it.
    ann.Do("wait log gold: " + std::to_string(paid / 2) + " ");
    // Integer division hides a remainder, so a gain of 81 would also look for 40 above. Only an
    // even gain proves an exact doubling.
    EXPECT_EQ(paid % 2, 0) << paid;
    EXPECT_EQ(ann.Do("text PanelFinish/Block0/Coins"), std::to_string(paid));
    EXPECT_FALSE(ann.Sees("PanelFinish/Advert")) << "nothing is left to multiply";
    ann.Do("click PanelFinish/Exit\n run 0.5\n click Quit\n wait scene GaragePlayer");
}

} // namespace
