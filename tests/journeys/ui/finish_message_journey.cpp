#include "support/looks.h"
#include "support/team_battle_journey.h"
#include "support/widget_place.h"

#include <cstdio>
#include <fmt/core.h>
#include <sstream>

namespace {

/// Ann's one daily is a single win, so that the battle's end completes it while the result panels open.
class FinishMessageJourney : public TeamBattleJourney, public testing::WithParamInterface<Look> {
protected:
    FinishMessageJourney() { OpenRoomsForTwo(); }

    void GiveAnnOneWinToGo()
    {
        GiveDailies("ann",
            {DailyQuest(26, 24, "1002", 0, 1, "WinInMode", R"(\"desiredMode\":4)"), DailyQuest(19, 30, "1290", 0, 10),
                DailyQuest(24, 44, "1260", 0, 4)});
    }

    /// Fails for each of the panel's parts that the banner covers.
    static void ExpectClear(Player& player, const ScreenBox& banner, const std::vector<std::string>& parts)
    {
        for (const std::string& part : parts)
            EXPECT_FALSE(Overlap(banner, WidgetBox(player, part))) << part << " under the banner";
    }

    std::string ShotName(const char* what) const
    {
        return fmt::format(
            "/tmp/finish_message_{}_{}_{}x{}.png", what, GetParam().language, GetParam().width, GetParam().height);
    }
};

TEST_P(FinishMessageJourney, AQuestCompletedByTheWinCoversNoTitleHeaderOrCardAndTheListsReadAtEveryShape)
{
    GiveAnnOneWinToGo();
    Player ben = LaunchIntoGarage("ben");
    Player ann = Launch("ann", {"--language", GetParam().language});
    ann.Do(fmt::format("wait scene GaragePlayer\n size {} {}\n run 2", GetParam().width, GetParam().height));
    MeetInARoomForTwo(ann, ben);
    ann.Do("wait text Clock/Timer 0\n run 3");
    ben.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
    // The quest is done as the lists open; the banner has slid to its rest within a moment.
    ann.Do("wait shown PanelPlayerList\n wait shown GlobalMessage/Canvas\n run 0.5");
    const bool english = std::string_view(GetParam().language) == "English";
    if (english)
        EXPECT_EQ(ann.Do("text GlobalMessage/Text"), "Quest complete: Win 1 team battle");
    const ScreenBox banner = WidgetBox(ann, "GlobalMessage/Canvas/Frame");
    EXPECT_LE(banner[3], GetParam().height) << "the whole banner is on the screen";
    EXPECT_GE(banner[1], GetParam().height * 4 / 5) << "it keeps to the top";

    ann.Do("wait shown PanelPlayerList/Next\n run 0.5");
    ann.Do("shot " + ShotName("list"));
    EXPECT_EQ(ann.Do("text PanelPlayerList/Result"), english ? "Victory!" : "胜利！");
    ExpectClear(ann, banner, {"PanelPlayerList/Title/Result", "PanelPlayerList/Blue/Header"});
    // Every heading and row prints whole, in its own size, and large enough to read on the smallest screen.
    const std::string list = ann.Do("tree PanelPlayerList 9");
    EXPECT_EQ(list.find("font="), std::string::npos) << list;
    // The other team's page waits beside the screen until it is swiped in.
    std::istringstream problems(ann.Do("layout"));
    for (std::string line; std::getline(problems, line);) {
        if (line.find("PanelPlayerList") != std::string::npos)
            EXPECT_TRUE(line.starts_with("off screen") && line.find("/Pages/Red/") != std::string::npos) << line;
    }
    std::istringstream fonts(ann.Do("fonts PanelPlayerList/Lists"));
    const float least = GetParam().width == 1024 ? 14 : 17;
    int printed = 0;
    for (std::string line; std::getline(fonts, line); ++printed) {
        float pixels = 0;
        std::sscanf(line.c_str() + line.rfind(" px="), " px=%f", &pixels);
        EXPECT_GE(pixels, least) << line;
    }
    EXPECT_GE(printed, 8) << "the headings and both players' rows";

    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish\n run 1");
    ann.Do("shot " + ShotName("finish"));
    ExpectClear(ann, banner,
        {"PanelFinish/Result", "PanelFinish/Extras", "PanelFinish/Rewards/Block0", "PanelFinish/Rewards/Block3",
            "PanelFinish/Rewards/Block5", "PanelFinish/Tournament"});
    ann.Do("run 5.5");
    EXPECT_FALSE(ann.Sees("GlobalMessage/Canvas")) << "it slides out in time";
}

INSTANTIATE_TEST_SUITE_P(Looks, FinishMessageJourney, testing::ValuesIn(looks), LookName);

} // namespace
