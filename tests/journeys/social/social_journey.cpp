/*
 * Checks the news badge and the chat inside a match, from the garage through to the lines on the
 * screen. State that must outlast a client, such as seen news or a chat ban, is tested by quitting
 * and launching again against the same server.
 */
#include "support/journey.h"

namespace {

using SocialJourney = Journey;

TEST_F(SocialJourney, TheBadgeCountsTheNewsThatHaveNotBeenSeen)
{
    Player ann = LaunchIntoGarage();
    ann.Do("wait text NewsBadge/Label 3\n click Main/News\n wait shown NewsSlot1\n wait hidden NewsBadge");
    ann.Quit();
    // Added while the game is closed. The badge must then count 1 and not 4, so the three seen
    // before are remembered across the restart.
    server.Command(R"(news {"Note":"Hello","Type":2})");
    Launch().Do("wait scene GaragePlayer\n wait text NewsBadge/Label 1");
}

TEST_F(SocialJourney, TheMatchChatShowsLinesAndBlocksAfterTwoBadWords)
{
    Player ann = LaunchIntoGarage();
    const auto say = [&](const std::string& line) {
        ann.Do("tap T\n run 0.1\n type " + line + "\n tap Return\n run 0.1");
    };
    ann.Do("click Main/Play\n click BotDeathmatch\n wait shown StartMessage");
    say("good luck");
    // The test sets no name itself, so it reads the one in use to build the expected line.
    const std::string name = ann.Do("pref myName");
    EXPECT_FALSE(name.empty());
    EXPECT_NE(ann.Do("tree Chat/Lines").find("[999999] " + name + " : [FFFFFF] good luck"), std::string::npos)
        << ann.Do("tree Chat/Lines");
    // The first bad word is dropped without a block and the second brings it; neither may appear
    // among the lines.
    say("idiot");
    EXPECT_FALSE(ann.Sees("Chat/Blocked"));
    say("idiot");
    EXPECT_TRUE(ann.Sees("Chat/Blocked"));
    EXPECT_EQ(ann.Do("tree Chat/Lines").find("idiot"), std::string::npos);
    ann.Quit();

    const auto relaunch = [this] {
        Player again = Launch();
        again.Do("wait scene GaragePlayer\n run 1\n click Main/Play\n click BotDeathmatch\n wait shown StartMessage");
        return again;
    };
    Player banned = relaunch();
    EXPECT_TRUE(banned.Sees("Chat/Blocked")) << "the ban outlives a restart";
    banned.Quit();

    // 86460 is 86400 + 60, a day and a minute in seconds, so the ban is tried just past a full
    // day.
    server.Command("clock 86460");
    Player freed = relaunch();
    EXPECT_FALSE(freed.Sees("Chat/Blocked")) << "a day later on the server's clock";
    freed.Do("tap T\n run 0.1\n type well played\n tap Return\n run 0.1");
    EXPECT_NE(freed.Do("tree Chat/Lines").find("well played"), std::string::npos);
}

TEST_F(SocialJourney, ATypedLineReachesTheOtherPlayer)
{
    server.Command("set default Level 5");
    server.Command("config waitRoomsTimesAndroid 0");
    const auto join = [this](const std::string& profile) {
        Player player = LaunchIntoGarage(profile);
        player.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait shown PlayerPanel");
        return player;
    };
    Player ann = join("ann");
    Player ben = join("ben");
    // Ann waits for the second player before typing, so that Ben is there to receive the line.
    ann.Do(
        "wait shown Player2\n tap T\n wait shown ChatInput\n run 0.1\n type hello\n tap Return\n wait shown ChatLine");
    ben.Do("wait shown ChatLine");
    EXPECT_NE(ben.Do("text ChatLine").find("hello"), std::string::npos);
}

} // namespace
