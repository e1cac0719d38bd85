/*
 * Checks the analytics events that the game logs and the battle record that the server keeps for
 * an account. The first test follows one offline match event by event. The second carries a
 * winning run through a restart and ends it with a loss, reading the server's record after each
 * match. Log lines show that the game has reached a point, and polling then bridges the time until
 * the record has arrived.
 */
#include "support/team_battle_journey.h"

#include <algorithm>

namespace {

/// The newest account's battle record once it holds every part, or else the last one read. The game logs a match's
/// end before its sender has delivered the record.
std::string AwaitBattleRecord(ServerProcess& server, const std::vector<std::string>& parts)
{
    std::string record;
    // Every poll overwrites the record, and all parts must be found in the same reading. The
    // outcome of the polling is dropped on purpose: after a timeout the caller's own checks fail
    // and print the last record.
    Eventually([&] {
        record = server.Command("get-record last SetAnalyticsBattle");
        return std::ranges::all_of(
            parts, [&](const std::string& part) { return record.find(part) != std::string::npos; });
    });
    return record;
}

class AnalyticsJourney : public Journey {
protected:
    AnalyticsJourney()
    {
        server.Command("set default Level 5");
        server.Command("config TimeMatch-3Android 4");
        KeepTeamBattlesOnFort();
    }
};

TEST_F(AnalyticsJourney, TheFirstMatchAndTheFirstMinutesAreLogged)
{
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click BotDeathmatch\n wait log AnalyticsManager event: StartMatch_1");
    // The equipment is logged one item a second.
    for (int item = 1; item <= 3; ++item) {
        // The short limit turns the wait into a test of silence: nothing may come within 0.8
        // seconds, then the item must come within another 0.4. A matched line is not matched
        // again, otherwise the second round would find the first item at once.
        ann.Do("limit 0.8");
        EXPECT_FALSE(ann.Try("wait log AnalyticsManager event: ItemGet")) << "item " << item;
        ann.Do("limit 0.4\n wait log AnalyticsManager event: ItemGet");
    }
    // The limit stays in force until it is changed, and the match needs far longer than 0.4
    // seconds to end.
    ann.Do("limit 60");
    ann.Do("wait scene Fort\n wait shown PanelPlayerList/Next\n wait log AnalyticsManager event: PlayMatch");
    ann.Do("wait log AnalyticsManager event: EndMatch_1");
    ann.Do("run 0.5\n click PanelPlayerList/Next\n run 1\n click PanelFinish/Exit\n run 0.5\n click Quit");
    ann.Do("wait scene GaragePlayer\n wait log AnalyticsManager event: FirstSession");
    // As with the items, the line matched above does not count again, so this asks for a second
    // FirstSession event.
    ann.Do("wait log AnalyticsManager event: FirstSession");
}

TEST_F(AnalyticsJourney, TheServerKeepsTheOnlineWinningRunAcrossARestartAndALossLogsIt)
{
    server.Command("config ConnectSecondsAndroid 0");
    server.Command("config waitRoomsTimesAndroid 0");
    server.Command("data Vip0 RoomCreator 1");
    // Ben must be created before Ann, because the records are asked for by the newest account.
    Player ben = LaunchIntoGarage("ben");
    {
        Player ann = LaunchIntoGarage("ann");
        WinInARoomForTwo(ann, ben);
        ann.Do("wait log AnalyticsManager event: EndMatch_1");
        // Ann's is the newest account.
        const std::string first = AwaitBattleRecord(server, {R"("WinStreak":{"Current":1,"LoseCount":0,"Result":1)"});
        EXPECT_NE(first.find(R"("WinStreak":{"Current":1,"LoseCount":0,"Result":1)"), std::string::npos) << first;
        ann.Quit();
    }

    Player ann = Launch("ann");
    ann.Do("wait scene GaragePlayer\n run 1");
    while (ann.Sees("Panel_GetPrize"))
        ann.Do("click Panel_GetPrize/Collect\n run 1");
    WinInARoomForTwo(ann, ben);
    ann.Do("wait log AnalyticsManager event: EndMatch_2");
    const std::string record =
        AwaitBattleRecord(server, {R"("WinStreak":{"Current":2,"LoseCount":0,"Result":1)", R"("WinTotal":2)"});
    EXPECT_NE(record.find(R"("WinStreak":{"Current":2,"LoseCount":0,"Result":1)"), std::string::npos) << record;
    EXPECT_NE(record.find(R"("WinTotal":2)"), std::string::npos) << record;

    // Ben's next room ends by its clock, one kill up.
    ann.Do("click PanelPlayerList/Next\n wait shown PanelFinish/Exit\n run 1\n click PanelFinish/Exit\n run 0.5");
    ann.Do("click Quit\n wait scene GaragePlayer\n run 1");
    while (ann.Sees("Panel_GetPrize"))
        ann.Do("click Panel_GetPrize/Collect\n run 1");
    ben.Quit();
    // Set while Ben is out, so that he starts again with the new match length before the two meet.
    server.Command("config TimeMatch4Android 25");
    Player again = Launch("ben");
    again.Do("wait scene GaragePlayer\n run 1");
    MeetInARoomForTwo(again, ann);
    KillInTheOpen(again, ann);
    ann.Do("wait log AnalyticsManager event: Winstreak\n wait log AnalyticsManager event: EndMatch_3");
    // Both wins were recorded with Result 1, the loss is recorded with Result 2. The run had
    // reached 2 and must have fallen back to 1.
    const std::string lost =
        AwaitBattleRecord(server, {R"("WinStreak":{"Current":1,"LoseCount":0,"Result":2)", R"("WinCount":1)"});
    EXPECT_NE(lost.find(R"("WinStreak":{"Current":1,"LoseCount":0,"Result":2)"), std::string::npos) << lost;
    EXPECT_NE(lost.find(R"("WinCount":1)"), std::string::npos) << lost;
}

} // namespace
