#include "support/journey.h"
#include "support/widget_place.h"

#include <algorithm>
#include <sstream>

namespace {

class ArenaJourney : public Journey {
protected:
    ArenaJourney() { server.Command("set default Level 12"); }

    static void Enter(Player& player)
    {
        player.Do("click Play\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown ArenaUI\n limit 300");
    }

    /// The number at the end of a label, such as "Wave 3".
    static int Figure(Player& player, const std::string& path)
    {
        std::istringstream words(player.Do("text " + path));
        std::string last;
        for (std::string word; words >> word;)
            last = word;
        return std::stoi(last.substr(last.find_last_of(']') + 1));
    }

    struct Results {
        int waves, kills, points, best;
    };

    /// Waves completed, kills, points and the best score, from the finish panel.
    static Results Finish(Player& player)
    {
        player.Do("wait shown PanelFinishArena/Results\n run 1");
        return {Figure(player, "PanelFinishArena/Waves"), Figure(player, "PanelFinishArena/Kills"),
            Figure(player, "PanelFinishArena/Points"), Figure(player, "PanelFinishArena/Best")};
    }
};

TEST_F(ArenaJourney, ThreeAdvertsReviveTheFourthDeathEndsItAndTheBestScoreOutlivesARestart)
{
    Player ann = LaunchIntoGarage();
    Enter(ann);
    for (int revival = 0; revival < 3; ++revival) {
        ann.Do(
            "wait shown ArenaUI/Offer\n run 0.5\n click ArenaUI/Revive\n wait shown Accept\n run 3.5\n click Accept");
        ann.Do("wait hidden ArenaUI/Offer\n run 1");
    }
    const Results first = Finish(ann);
    EXPECT_FALSE(ann.Sees("ArenaUI/Offer")) << "no fourth revival";
    ann.Do("shot /tmp/arena_finish.png");
    // A quest done as the arena ends slides its message in above the results.
    ExpectClearOfTheMessageStrip(
        ann, {"PanelFinishArena/Result", "PanelFinishArena/Results", "PanelFinishArena/Rewards"});
    EXPECT_EQ(first.best, first.points);
    // Every kill of the first wave scores 120.
    if (first.waves == 0)
        EXPECT_EQ(first.points, 120 * first.kills);
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    if (again.Sees("Panel_Task"))
        again.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
    Enter(again);
    again.Do("wait shown ArenaUI/GiveUp\n run 0.5\n click ArenaUI/GiveUp");
    const Results second = Finish(again);
    EXPECT_EQ(second.best, std::max(first.points, second.points));
}

} // namespace
