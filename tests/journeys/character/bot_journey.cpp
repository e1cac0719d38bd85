/*
 * Plays the game through text commands and judges its bots by what comes back: poses, label texts
 * and the scene tree. Server data is set before the player is launched, and the player then goes
 * from the garage into the arena or a death match. Tests about one kind of bot first shut out the
 * others, so the figures they find are of a known kind. Behaviour over time is measured by running
 * the game in small fixed steps and looking after each, so a count of looks stands for a length of
 * time.
 */
#include "journeys/character/pose.h"
#include "platform/base/math.h"
#include "platform/base/regex.h"
#include "platform/base/text.h"
#include "support/journey.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

class BotJourney : public Journey {
protected:
    /// Of the five kinds of the first band's death match, only this one comes.
    void OnlyInTheDeathMatch(const std::string& kind)
    {
        // With "Cadet" the four others are shut out and the cadet's own data stays as it was. A
        // kind spelt differently from these five would match none of them and shut out all.
        for (const char* other : {"Rookie", "Cadet", "Plinker", "Scout", "Brawler"})
            if (other != kind)
                server.Command(std::string("data Bot_") + other + " DM 9");
    }
};

TEST_F(BotJourney, TheArenasBotsFindAndKillAPlayerWhoStandsStill)
{
    server.Command("set default Level 12");
    Player ann = LaunchIntoGarage();
    ann.Do("click Play\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown ArenaUI");
    // Nothing is pressed between entering and this wait, so the player's end can come from the
    // bots alone.
    ann.Do("limit 300\n wait shown ArenaUI/GiveUp\n run 0.5\n click ArenaUI/GiveUp\n wait shown PanelFinishArena");
}

TEST_F(BotJourney, ALoneGunnerPatrolsTheMapFindsAPlayerWhoStandsStillAndHoldsAtItsRange)
{
    // One harmless cadet, whose range is 16.
    OnlyInTheDeathMatch("Cadet");
    server.Command("data Bot_Cadet Power 0");
    Player ann = LaunchIntoGarage();
    // The clicks toggle, so they turn both helps off because a new profile has them on. Left on,
    // the player could shoot the bot he is meant to stand still for.
    ann.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 1");
    const std::vector<std::string> figures = SplitNonEmpty(ann.Do("find Figure"), '\n');
    ASSERT_EQ(figures.size(), 1u);
    // The path found is that of the figure inside the bot; dropping its last part leaves the bot
    // itself, whose pose is followed.
    const std::string bot = figures[0].substr(0, figures[0].rfind('/'));
    const std::vector<float> me = Pose(ann, "Player0");

    // Four times a second for up to three minutes, until it has held near the player for five seconds.
    float walked = 0, nearest = 1000, farthest = 0;
    std::vector<float> last = Pose(ann, bot);
    int held = 0;
    for (int look = 0; look < 720 && held < 20; ++look) {
        const std::vector<float> now = Pose(ann, bot, "run 0.25\n");
        walked += Distance(now, last);
        last = now;
        const float gap = Distance(now, me);
        farthest = std::max(farthest, gap);
        // The limit is the cadet's range of 16 and one more unit of slack.
        if (gap < 17) {
            ++held;
            nearest = std::min(nearest, gap);
        }
    }
    EXPECT_GT(walked, 60) << "it went round the map";
    EXPECT_GT(farthest, 40);
    // This must stop the test, because without a near look nearest is still 1000 and the next
    // check would pass for nothing.
    ASSERT_EQ(held, 20) << "it found the player";
    EXPECT_GT(nearest, 12) << "and kept its distance";
    EXPECT_EQ(ann.Do("text HPBarBack/Amount"), "100");

    // Its tag, under the sight, names it as a player is named.
    ann.Do("aim " + bot + " 1\n run 0.05");
    const std::string drawn = ann.Do("drawn");
    // The closing quote belongs to the pattern, so the name has to end after one to three digits:
    // 玩家42" matches and 玩家1234" does not.
    EXPECT_TRUE(Regex(R"(玩家[0-9]{1,3}")").IsMatch(drawn)) << drawn;
    ann.Do("shot /tmp/bot_tag.png");
}

TEST_F(BotJourney, AGunnerWithinItsRangeFacesThePlayerAndStrafesFromSideToSide)
{
    // A range of 60 lets the cadet stop well within it; it strafes along the map's x axis.
    OnlyInTheDeathMatch("Cadet");
    for (const char* field : {"Power 0", "StrafeSpeed 10", "ShootDistance 60"})
        server.Command(std::string("data Bot_Cadet ") + field);
    Player ann = LaunchIntoGarage();
    ann.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 1");
    const std::string figure = ann.Do("find Figure");
    const std::string bot = figure.substr(0, figure.rfind('/'));
    const std::vector<float> me = Pose(ann, "Player0");

    // It finds the player within two minutes; its last ten seconds show how it fights.
    ann.Do("run 110");
    // Forty looks a quarter of a second apart make the ten seconds.
    std::vector<std::vector<float>> poses;
    for (int look = 0; look < 40; ++look)
        poses.push_back(Pose(ann, bot, "run 0.25\n"));
    float left = 1000, right = -1000, front = 1000, back = -1000;
    int turns = 0;
    float lastStep = 0;
    for (std::size_t i = 0; i < poses.size(); ++i) {
        left = std::min(left, poses[i][0]);
        right = std::max(right, poses[i][0]);
        front = std::min(front, poses[i][2]);
        back = std::max(back, poses[i][2]);
        const float step = i > 0 ? poses[i][0] - poses[i - 1][0] : 0;
        // Steps of 0.05 or less are ignored as jitter. A turn is a change of sign between two
        // counted steps: 0.2, 0.01, -0.2 gives one turn, as the middle step leaves lastStep at
        // 0.2. The first counted step is multiplied by 0 and is no turn.
        if (std::abs(step) > 0.05f) {
            turns += lastStep * step < 0;
            lastStep = step;
        }
        // With x given before z the angle is measured from the z axis: a player straight ahead
        // along z is at 0, one along x at 90. Index 4 of a pose is the turn about the upright
        // axis.
        const float toPlayer = Degrees(std::atan2(me[0] - poses[i][0], me[2] - poses[i][2]));
        EXPECT_LT(std::abs(DeltaAngle(poses[i][4], toPlayer)), 15) << "it faces the player";
    }
    EXPECT_GT(right - left, 0.8f) << "it strafes";
    EXPECT_GE(turns, 2) << "both ways";
    // The strafing runs along x, so the spread in z is the change in distance.
    EXPECT_LT(back - front, 0.5f) << "and holds its distance";
}

TEST_F(BotJourney, InADeathMatchBotsNamedAsPlayersKillEachOther)
{
    // The player has health enough to stand a minute among them without a shot of his own.
    server.Command("config StartXPAndroid 100000");
    Player ann = LaunchIntoGarage();
    ann.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 60");
    ann.Do("tap Escape\n wait shown Panel_Pause\n run 0.5");

    // The rows of the player list: each a name, then its kills and deaths.
    struct Row {
        std::string nick;
        int kills = 0, deaths = 0;
    };
    std::vector<Row> rows;
    for (const std::string& line : SplitNonEmpty(ann.Do("tree Panel_Pause/Items 2"), '\n')) {
        const std::string field = Trim(line);
        const std::size_t open = line.find('"');
        // The text between the first two quotes, so "3" gives 3. A line without quotes gives an
        // empty text, which std::stoi would answer with an exception if it were a number's line.
        const std::string quoted =
            open == std::string::npos ? "" : line.substr(open + 1, line.find('"', open + 1) - open - 1);
        // A nick opens a new row and the numbers after it go to the latest row, so the order of
        // the tree's lines matters. Numbers before the first nick are passed over.
        if (field.starts_with("Nick <Label>"))
            rows.push_back({quoted});
        else if (field.starts_with("Kills <Label>") && !rows.empty())
            rows.back().kills = std::stoi(quoted);
        else if (field.starts_with("Deaths <Label>") && !rows.empty())
            rows.back().deaths = std::stoi(quoted);
    }
    int bots = 0, kills = 0, deaths = 0;
    for (const Row& row : rows) {
        // The player's row is checked for having no part in the fight, then left out of the sums.
        if (row.nick == ann.Do("pref myName")) {
            EXPECT_EQ(row.kills + row.deaths, 0) << "the player";
            continue;
        }
        ++bots;
        EXPECT_TRUE(Regex("^玩家[0-9]{1,3}$").IsMatch(row.nick)) << row.nick;
        kills += row.kills;
        deaths += row.deaths;
    }
    EXPECT_EQ(bots, 5);
    EXPECT_GE(kills, 2);
    EXPECT_LE(kills, deaths) << "every kill is a bot's death";
}

TEST_F(BotJourney, AMeleeBotComesCloseBeforeItStrikes)
{
    OnlyInTheDeathMatch("Brawler");
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 1");
    // The player stands still until the first blow; the bot that struck it stands within reach.
    for (int wait = 0; wait < 1200 && ann.Do("text HPBarBack/Amount") == "100"; ++wait)
        ann.Do("run 0.1");
    // The wait gives up after two minutes; without a blow the distance would say nothing about
    // striking.
    ASSERT_NE(ann.Do("text HPBarBack/Amount"), "100");
    const std::vector<float> me = Pose(ann, "Player0");
    float nearest = 1000;
    std::istringstream figures(ann.Do("find Figure"));
    for (std::string figure; std::getline(figures, figure);) {
        const std::vector<float> bot = Pose(ann, figure.substr(0, figure.rfind('/')));
        // Several brawlers may be about, and which one struck is not known, so the closest is
        // measured.
        nearest = std::min(nearest, Distance(bot, me));
    }
    EXPECT_LT(nearest, 1.8f);
}

TEST_F(BotJourney, AfterADeathInADeathMatchTheShieldHoldsForThreeSeconds)
{
    OnlyInTheDeathMatch("Brawler");
    server.Command("data Bot_Brawler Power 100");
    Player ann = LaunchIntoGarage();
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n limit 200\n wait shown Camera_Killer");
    // The killer's view has to go first, so that the count starts as the shield is first seen
    // after the rebirth.
    ann.Do("wait hidden Camera_Killer\n wait shown Player0/PlayerShield");
    int tenths = 0;
    for (; tenths < 100 && ann.Sees("Player0/PlayerShield"); ++tenths)
        ann.Do("run 0.1");
    // Thirty steps of a tenth are three seconds; the loop's end at 100 keeps a lasting shield from
    // hanging the test.
    EXPECT_NEAR(tenths, 30, 2);
}

TEST_F(BotJourney, AGunnerThatEmptiesItsClipReloadsForTwoSecondsBeforeItShootsAgain)
{
    OnlyInTheDeathMatch("Cadet");
    for (const char* field : {"Power 0", "ShootDistance 60"})
        server.Command(std::string("data Bot_Cadet ") + field);
    Player ann = LaunchIntoGarage();
    ann.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage\n run 1");
    const std::string figure = ann.Do("find Figure");

    // Once it has found the player, its arms, twenty times a second for twenty seconds.
    ann.Do("run 100");
    constexpr float step = 0.05f; // Each look's run.
    std::string looks;
    // All the looks go out as one batch.
    for (int look = 0; look < 400; ++look)
        looks += "run 0.05\n tree " + figure + " 0\n";
    // Captures the second entry of the comma-separated states: "states=A,Reload_B" gives
    // "Reload_B".
    const Regex armsState("states=[^,]*,([^, ]*)");
    std::vector<std::string> arms;
    for (const std::string& line : SplitNonEmpty(ann.Do(looks), '\n'))
        for (const Regex::Match& found : armsState.Matches(line))
            arms.push_back(found[1]);
    // One state for each look, or an index times the step would no longer be a time.
    ASSERT_EQ(arms.size(), 400u);

    int reloads = 0;
    // Starts at 1 because a reload already under way at the first look has no known beginning.
    for (std::size_t start = 1; start < arms.size(); ++start) {
        if (!arms[start].starts_with("Reload_") || arms[start - 1].starts_with("Reload_"))
            continue;
        std::size_t shot = start;
        while (shot < arms.size() && !arms[shot].starts_with("Shoot_"))
            ++shot;
        // The looks ended before the next shot, so this reload has no measurable length.
        if (shot == arms.size())
            break;
        ++reloads;
        // A reload first seen at look 100 and a shot at look 141 give 41 steps, or 2.05 seconds.
        const float seconds = static_cast<float>(shot - start) * step;
        EXPECT_GE(seconds, 1.9f) << "no shot while it reloads";
        EXPECT_LE(seconds, 2.4f) << "and it shoots again once it is done";
    }
    EXPECT_GE(reloads, 1) << Join(arms, " ");
}

} // namespace
