#include "support/team_battle_journey.h"

#include <fmt/format.h>

#include <chrono>
#include <functional>

namespace {

/// Ann's dailies are down to one kill; two of today's three rewards are taken.
class DailyJourney : public TeamBattleJourney {
protected:
    DailyJourney()
    {
        OpenRoomsForTwo();
        server.Command("data Weapon_23 Damage 5000");
    }

    /// Three dailies: a kill still to make and two rewards waiting, so that the third reward completes the day.
    void GiveAnnOneKillToGo()
    {
        GiveDailies("ann",
            {DailyQuest(23, 26, "0992", 0, 1), DailyQuest(19, 30, "1290", 10, 10), DailyQuest(24, 44, "1260", 4, 4)});
    }

    /// The victim waits at the middle of the map; the shooter comes close and fires until the victim is down.
    static void ShootDown(
        Player& shooter, const std::string& target, Player& victim, const std::function<bool()>& down = {})
    {
        const auto isDown = down ? down : [&victim] { return victim.Sees("Countdown"); };
        victim.Do("run 1\n walk Respawn");
        shooter.Do("wait shown " + target + "\n run 1\n walk " + target + " 4");
        for (int shot = 0; shot < 60 && !isDown(); ++shot)
            shooter.Do("aim " + target + " 0.9\n tap Mouse0 0.2");
        ASSERT_TRUE(isDown());
    }

    static void Leave(Player& player)
    {
        player.Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit");
        player.Do("wait scene GaragePlayer\n run 1");
    }
};

TEST_F(DailyJourney, AKillOnlineFinishesTheQuestButAWarmUpKillDoesNotAndTheThirdRewardPaysGrenadesToo)
{
    GiveAnnOneKillToGo();
    Player ben = LaunchIntoGarage("ben");
    Player ann = Launch("ann");
    ann.Do("wait scene GaragePlayer\n run 2");
    for (Player* player : {&ann, &ben}) {
        player->Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n run 0.1");
        if (player->Sees("AdvPropositionPanel"))
            player->Do("run 0.5\n click AdvPropositionPanel/Skip");
        player->Do("wait shown PlayerPanel");
    }
    ann.Do("wait text Waiting/Label Warm-up");
    ShootDown(ann, "Player2", ben);
    ann.Do("run 1");
    EXPECT_FALSE(ann.Sees("GlobalMessage/Canvas") && ann.Do("text GlobalMessage/Text").starts_with("Quest complete"))
        << "a warm-up kill counts for nothing";
    Leave(ben);
    Leave(ann);
    EXPECT_FALSE(ann.Sees("Quests/Balloon"));

    MeetInARoomForTwo(ann, ben);
    // The message comes with the kill, a little before the victim's countdown.
    const std::string done = "Quest complete: Defeat 1 enemy (online)";
    ShootDown(ann, "Player2", ben, [&] { return ann.Sees("GlobalMessage/Canvas"); });
    // Its stay counts from here: the reads below take wall time on a loaded machine.
    const auto shown = std::chrono::steady_clock::now();
    EXPECT_EQ(ann.Do("text GlobalMessage/Text"), done);
    ann.Do("limit 10\n wait hidden GlobalMessage/Canvas\n limit 60");
    const double stayed = std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
    EXPECT_GT(stayed, 4) << "for five seconds";
    EXPECT_LT(stayed, 6.5);

    Leave(ben);
    ann.Do("wait shown PanelPlayerList/Next\n run 0.5\n click PanelPlayerList/Next\n wait shown PanelFinish\n run 1");
    ann.Do("click PanelFinish/Exit\n run 0.5\n click Quit\n wait scene GaragePlayer\n run 1");
    while (ann.Sees("Panel_GetPrize"))
        ann.Do("click Panel_GetPrize/Collect\n run 1");
    ann.Do("wait shown Quests/Balloon\n run 6");
    EXPECT_EQ(ann.Do("tree Quests/Balloon 0").find("<TweenScale off>"), std::string::npos) << "it bounces";

    const int gems = ann.Pref("Energy");
    ann.Do("click Main/Quests\n wait shown Panel_Task\n run 0.5\n click DailyTab\n run 0.5");
    for (int reward = 0; reward < 3; ++reward) {
        int row = 1;
        while (row < 3 && !ann.Sees(fmt::format("Daily{}/Get", row)))
            ++row;
        ann.Do(fmt::format("click Daily{}/Get\n wait shown Panel_GetPrize\n run 1", row));
        ann.Do("click Panel_GetPrize/Collect\n wait hidden Panel_GetPrize\n run 0.5");
    }
    EXPECT_EQ(ann.Pref("Energy"), gems + 30);
    // The day's bonus comes in a panel of its own, a moment later.
    ann.Do("wait shown Panel_GetPrize\n run 0.6");
    EXPECT_EQ(ann.Do("text Panel_GetPrize/Title"), "Acid Flask x2");
}

} // namespace
