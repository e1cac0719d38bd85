#include "support/journey.h"

#include <sstream>
#include <vector>

namespace {

/// The arena with harmless bots, played by a player whose every shot is her own.
class ArenaWavesJourney : public Journey {
protected:
    ArenaWavesJourney()
    {
        server.Command("set default Level 12");
        SetBotPower(0);
    }

    /// The names of the bots in the arena.
    static std::vector<std::string> Bots(Player& player)
    {
        std::istringstream lines(player.Do("tree"));
        std::vector<std::string> bots;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Player", 0) == 0 && line.find("<BotController>") != std::string::npos)
                bots.push_back(line.substr(0, line.find(' ')));
        return bots;
    }

    static int Score(Player& player) { return std::stoi(player.Do("text ArenaUI/Score/Label")); }
    static std::string Wave(Player& player) { return player.Do("text ArenaUI/Wave/Label"); }

    /// Goes up to one of the bots, taking each in turn, and strikes at it for a second.
    static void Strike(Player& player, int turn)
    {
        const std::vector<std::string> bots = Bots(player);
        if (bots.empty())
            return static_cast<void>(player.Do("run 0.5"));
        const std::string& bot = bots[turn % bots.size()];
        player.Try("walk " + bot + " 1.5");
        player.Do("aim " + bot + " 1\n press Mouse0\n run 1\n release Mouse0");
    }
};

TEST_F(ArenaWavesJourney, FiveBotsComeAtOnceThenOneEveryFiveSecondsUpToFifteenAndWaveTwoPaysMore)
{
    Player ann = LaunchIntoGarage();
    SwitchOffAimingAids(ann);
    ann.Do("click Play\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown ArenaUI\n limit 300");

    // She stands still, and the bots are counted each time one comes.
    std::vector<std::pair<double, std::size_t>> arrivals;
    for (double time = 0; time < 65; time += 0.5) {
        const std::size_t count = Bots(ann).size();
        if (count != (arrivals.empty() ? 0 : arrivals.back().second))
            arrivals.emplace_back(time, count);
        ann.Do("run 0.5");
    }
    ASSERT_EQ(arrivals.size(), 11u);
    EXPECT_LE(arrivals[0].first, 1.0);
    EXPECT_EQ(arrivals[0].second, 5u);
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].second, 5 + i);
        EXPECT_NEAR(arrivals[i].first - arrivals[i - 1].first, 5, 1) << i;
    }
    EXPECT_EQ(Score(ann), 0);
    ann.Do("shot /tmp/arena_fifteen_bots.png");

    // She hunts them down with her knife, which needs no ammunition. Every kill of the first wave scores 120, of the
    // second 140.
    ann.Do("tap Alpha2");
    for (int turn = 0; turn < 400 && Wave(ann) == "Wave 1"; ++turn) {
        Strike(ann, turn);
        if (Wave(ann) == "Wave 1")
            EXPECT_EQ(Score(ann) % 120, 0) << Score(ann);
    }
    ASSERT_EQ(Wave(ann), "Wave 2");
    EXPECT_EQ(Score(ann), 15 * 120);
    for (int turn = 0; turn < 200 && Score(ann) == 15 * 120; ++turn)
        Strike(ann, turn);
    EXPECT_EQ(Score(ann), 15 * 120 + 140);
    ann.Do("shot /tmp/arena_wave_two.png");
}

} // namespace
