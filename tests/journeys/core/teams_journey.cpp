#include "support/team_battle_journey.h"

#include <string>
#include <utility>

namespace {

using TeamsJourney = TeamBattleJourney;

TEST_F(TeamsJourney, TwoClientsListEachOtherOnTheOtherSideAndThemselvesOnTheirOwn)
{
    // Ann comes first, and Ben joins her.
    Player ann = JoinTeamBattle("ann"), ben = JoinTeamBattle("ben");
    for (auto [player, other] : {std::pair{&ann, "Player2"}, {&ben, "Player1"}})
        // The other's row comes once his name has reached this game through the room.
        player->Do(std::string("wait shown ") + other
            + "\n tap Escape\n wait shown Panel_Pause\n wait shown Panel_Pause/Red/PauseRow/Nick\n run 0.5");
    ann.Do("shot /tmp/teams_pause.png");

    // Each lists itself in its own side's column, on the left, and the other in the enemy's.
    for (Player* player : {&ann, &ben}) {
        EXPECT_TRUE(player->Sees("Panel_Pause/Blue/PauseRow/Me"));
        EXPECT_FALSE(player->Sees("Panel_Pause/Red/PauseRow/Me"));
    }
    const std::string annAsAnnSees = ann.Do("text Panel_Pause/Blue/PauseRow/Nick");
    const std::string benAsAnnSees = ann.Do("text Panel_Pause/Red/PauseRow/Nick");
    EXPECT_NE(annAsAnnSees, benAsAnnSees);
    EXPECT_EQ(ben.Do("text Panel_Pause/Blue/PauseRow/Nick"), benAsAnnSees);
    EXPECT_EQ(ben.Do("text Panel_Pause/Red/PauseRow/Nick"), annAsAnnSees);
}

} // namespace
