#include "support/team_battle_journey.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

using TournamentJourney = Journey;

/// A date as the server writes it, that many seconds later.
std::string Later(const std::string& date, int seconds)
{
    std::tm fields{};
    strptime(date.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    const std::time_t moved = timegm(&fields) + seconds;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::gmtime(&moved));
    return text;
}

TEST_F(TournamentJourney, TheStartMessageComesByTheServersClockAndNotTheDevices)
{
    server.Command("config ConnectSecondsAndroid 0");
    server.Command("config waitRoomsTimesAndroid 0");
    server.Command("data Vip0 RoomCreator 1");
    // The device's clock is a day into the tournament; the server's is two minutes before it.
    const int lead = 120;
    server.Command("config CatTournamentStartAndroid " + Later(server.Command("clock -86400"), lead));
    const auto set = std::chrono::steady_clock::now();
    server.Command("config CatTournamentLengthAndroid 7");

    Player ben = LaunchIntoGarage("ben");
    Player ann = LaunchIntoGarage("ann");
    WinInARoomForTwo(ann, ben);
    ann.Do("click PanelPlayerList/Next\n run 3");
    // Launching and playing took some of the two minutes, more on a busy machine; until a few seconds before the
    // start, nothing is said.
    const auto left = [&] {
        return lead - std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - set).count();
    };
    ASSERT_GT(left(), 15) << "the journey took too long to see the quiet before the start";
    const std::string message = "wait text GlobalMessage/Text The crystal tournament has begun!";
    ann.Do(fmt::format("limit {}", std::min<long long>(60, left() - 5)));
    EXPECT_FALSE(ann.Try(message));
    ann.Do(fmt::format("limit {}\n", left() + 15) + message);
}

} // namespace
