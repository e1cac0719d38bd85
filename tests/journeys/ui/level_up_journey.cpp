/*
 * Wins a team battle with a score just short of the next level and follows the winner back to the
 * garage, where the level popup has to be collected before the chest opens.
 */
#include "support/team_battle_journey.h"

namespace {

class LevelUpJourney : public TeamBattleJourney {
protected:
    LevelUpJourney()
    {
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
        // Level 6 is a few points away.
        server.Command("set default Score 1010");
    }
};

TEST_F(LevelUpJourney, AWinThatBringsALevelShowsItBeforeTheBattleChestAndNeverBothAtOnce)
{
    Player ann = LaunchIntoGarage(), ben = LaunchIntoGarage("ben");
    WinInARoomForTwo(ann, ben);
    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 1");
    ann.Do("click PanelFinish/Exit\n run 0.5\n click Quit\n run 0.3");
    // The reminder does not have to appear, so it is skipped only when seen; left open, it would
    // stand between the winner and the garage.
    if (ann.Sees("Panel_AdsReminder"))
        ann.Do("run 0.5\n click Panel_AdsReminder/Skip\n run 0.5");
    ann.Do("wait scene GaragePlayer\n wait text NewLevel/Number 6\n run 2.5\n shot /tmp/level_up.png");
    EXPECT_FALSE(ann.Sees("Panel_GetPrize")) << "the chest waits for the popup";
    ann.Do("click NewLevel/Collect\n wait hidden NewLevel/Collect\n wait shown Panel_GetPrize\n run 1");
    EXPECT_FALSE(ann.Sees("NewLevel/Collect"));
    ann.Do("click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize");
}

} // namespace
