#include "support/team_battle_journey.h"

#include <cstdio>
#include <fmt/core.h>

namespace {

/// Ann's one daily is a single win, so that the battle's end completes it.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Where an object lies on the screen, from its line in the tree.
Box BoxOf(Player& player, const std::string& path)
{
    const std::string line = player.Do("tree " + path + " 0");
    Box box;
    std::sscanf(line.c_str() + line.find(" at="), " at=%d,%d size=%dx%d", &box.x, &box.y, &box.width, &box.height);
    return box;
}

class FinishMessageJourney : public TeamBattleJourney {
protected:
    FinishMessageJourney() { OpenRoomsForTwo(); }

    void GiveAnnOneWinToGo()
    {
        GiveDailies("ann",
            {DailyQuest(26, 24, "1002", 0, 1, "WinInMode", R"(\"desiredMode\":4)"), DailyQuest(19, 30, "1290", 0, 10),
                DailyQuest(24, 44, "1260", 0, 4)});
    }
};

TEST_F(FinishMessageJourney, AQuestCompletedByTheWinDoesNotHideTheVictoryTitle)
{
    GiveAnnOneWinToGo();
    Player ben = LaunchIntoGarage("ben");
    Player ann = Launch("ann");
    ann.Do("wait scene GaragePlayer\n run 2");
    WinInARoomForTwo(ann, ben);
    // Every column of both teams' lists is headed in one size of letters and icons.
    for (const char* team : {"Blue", "Red"}) {
        const std::string headings = ann.Do(fmt::format("tree PanelPlayerList/{}/Header 1", team));
        EXPECT_EQ(headings.find("font="), std::string::npos) << headings;
    }
    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish\n wait shown GlobalMessage/Canvas\n run 0.5");
    ann.Do("shot /tmp/finish_message_finish.png");
    EXPECT_EQ(ann.Do("text GlobalMessage/Text"), "Quest complete: Win 1 team battle");
    EXPECT_EQ(ann.Do("text PanelFinish/Result"), "Victory!");
    // Heights count from the bottom of the screen: the banner stays below the middle of the title's line.
    const Box banner = BoxOf(ann, "GlobalMessage/Canvas/Frame"), title = BoxOf(ann, "PanelFinish/Result");
    EXPECT_LE(banner.y + banner.height, title.y + title.height / 4) << banner.y << " " << title.y;
    ann.Do("run 5.5");
    EXPECT_FALSE(ann.Sees("GlobalMessage/Canvas")) << "it still slides out";
}

} // namespace
