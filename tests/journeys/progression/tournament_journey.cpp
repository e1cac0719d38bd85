/*
 * Plays two online team wins for one account and compares the crystal count on the finish panel
 * with the stored preference. Ben's player outlives Ann's first session, so he can fill the room
 * again after she relaunches. Between the wins the server shortens the tournament, which must turn
 * the count into a notice and the stored crystals into zero.
 */
#include "support/team_battle_journey.h"

namespace {

class CrystalTournamentJourney : public TeamBattleJourney {
protected:
    CrystalTournamentJourney()
    {
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
    }

    /// From the victory's player list to the finish panel, until the crystals have had their moment.
    static void SeeTheCrystals(Player& winner)
    {
        winner.Do("click PanelPlayerList/Next\n wait shown PanelFinish/Tournament\n run 2.5");
    }
};

TEST_F(CrystalTournamentJourney, AnOnlineTeamWinAddsItsCrystalsLeavingCountsALossAndPastTheEndTheStorageEmpties)
{
    Player ben = LaunchIntoGarage("ben");
    {
        Player ann = LaunchIntoGarage("ann");
        WinInARoomForTwo(ann, ben);
        SeeTheCrystals(ann);
        EXPECT_EQ(ann.Do("text PanelFinish/Tournament/Count"), "7");
        EXPECT_EQ(ann.Pref("kristal_count"), 7);
        EXPECT_EQ(ben.Pref("lose_line"), 1) << "the leaver lost";
        ann.Do("shot /tmp/tournament.png");
        ann.Quit();
    }

    // Changed while Ann is out of the game, so that her relaunch starts under the new length.
    server.Command("config CatTournamentLengthAndroid 1");
    Player ann = Relaunch("ann");
    WinInARoomForTwo(ann, ben);
    SeeTheCrystals(ann);
    EXPECT_EQ(ann.Do("text PanelFinish/Tournament/Count"), "Not available");
    EXPECT_EQ(ann.Pref("kristal_count"), 0);
}

} // namespace
