#include "support/team_battle_journey.h"

#include <cstdio>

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
    FinishMessageJourney()
    {
        server.Command("config ConnectSecondsAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
    }

    void GiveAnnOneWinToGo()
    {
        LaunchIntoGarage("ann").Quit();
        std::string record = server.Command("get-record last SoftTask");
        const std::string start = R"(\"dailyTasks\":[)", end = R"(],\"dailyBlockTasks\")";
        const size_t from = record.find(start) + start.size();
        record.replace(from, record.find(end) - from,
            R"({\"$type\":\"SoftTasks.WinInMode, Gorvash\",\"id\":26,\"level\":5,\"progressCurrent\":0,\"progressWin\":1,)"
            R"(\"rewardCount\":10,\"prizeType\":4,\"localization\":\"1002\",\"activated\":true,\"replaced\":false,)"
            R"(\"compareResult\":false,\"type\":24,\"prizeId\":\"\",\"desiredMode\":4},)"
            R"({\"id\":19,\"level\":5,\"progressCurrent\":0,\"progressWin\":10,\"rewardCount\":10,\"prizeType\":4,)"
            R"(\"localization\":\"1290\",\"activated\":true,\"replaced\":false,\"compareResult\":false,\"type\":30,)"
            R"(\"prizeId\":\"\"},{\"id\":24,\"level\":5,\"progressCurrent\":0,\"progressWin\":4,\"rewardCount\":10,)"
            R"(\"prizeType\":4,\"localization\":\"1260\",\"activated\":true,\"replaced\":false,\"compareResult\":false,)"
            R"(\"type\":44,\"prizeId\":\"\"})");
        server.Command("set-record last SoftTask " + record);
    }
};

TEST_F(FinishMessageJourney, AQuestCompletedByTheWinDoesNotHideTheVictoryTitle)
{
    GiveAnnOneWinToGo();
    Player ben = LaunchIntoGarage("ben");
    Player ann = Launch("ann");
    ann.Do("wait scene GaragePlayer\n run 2");
    WinInARoomForTwo(ann, ben);
    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish\n wait shown GlobalMessage/Canvas\n run 0.5");
    ann.Do("shot /tmp/finish_message_finish.png");
    EXPECT_EQ(ann.Do("text GlobalMessage/Text"), "Quest complete: Win 1 team battles");
    EXPECT_EQ(ann.Do("text PanelFinish/Result"), "Victory!");
    // Heights count from the bottom of the screen: the banner stays below the middle of the title's line.
    const Box banner = BoxOf(ann, "GlobalMessage/Canvas/Frame"), title = BoxOf(ann, "PanelFinish/Result");
    EXPECT_LE(banner.y + banner.height, title.y + title.height / 4) << banner.y << " " << title.y;
    ann.Do("run 5.5");
    EXPECT_FALSE(ann.Sees("GlobalMessage/Canvas")) << "it still slides out";
}

} // namespace
