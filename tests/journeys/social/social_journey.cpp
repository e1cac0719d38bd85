#include "support/journey.h"

namespace {

using SocialJourney = Journey;

TEST_F(SocialJourney, TheBadgeCountsTheNewsThatHaveNotBeenSeen)
{
    Player ann = LaunchIntoGarage();
    ann.Do("wait text NewsBadge/Label 3\n click Main/News\n wait shown NewsSlot1\n wait hidden NewsBadge");
    ann.Quit();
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
    EXPECT_NE(ann.Do("tree Chat/Lines").find("good luck"), std::string::npos);
    say("idiot");
    EXPECT_FALSE(ann.Sees("Chat/Blocked"));
    say("idiot");
    EXPECT_TRUE(ann.Sees("Chat/Blocked"));
    EXPECT_EQ(ann.Do("tree Chat/Lines").find("idiot"), std::string::npos);
}

} // namespace
