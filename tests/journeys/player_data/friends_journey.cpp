/*
 * Plays two games against one server process to check what reaches a player from outside his own
 * game: a friend's name and level, and news in his language. The friends test first creates both
 * accounts by launching and quitting, since the invitation is a server command that needs their
 * ids. Ben's game then accepts it, and both games are launched afresh to read their lists.
 */
#include "support/journey.h"

#include <sstream>

namespace {

using FriendsJourney = Journey;

/// The id of the newest account, out of "users".
std::string NewestUser(ServerProcess& server)
{
    // Each line overwrites the id, so the first word of the last line remains: this relies on the
    // list ending with the newest account. An empty answer gives an empty id.
    std::istringstream lines(server.Command("users"));
    std::string line, id;
    while (std::getline(lines, line))
        id = line.substr(0, line.find(' '));
    return id;
}

TEST_F(FriendsJourney, AnAcceptedInvitationShowsEachOthersNameAndLevelAfterARelaunch)
{
    // Friends come with the chat.
    const std::vector<std::string> chat = {"--set", "chat=true"};
    server.Command("set default myName Ann");
    server.Command("set default Level 5");
    LaunchIntoGarage("ann", chat).Quit();
    // Has to be read before Ben's first launch adds a later account.
    const std::string ann = NewestUser(server);
    server.Command("set default myName Ben");
    server.Command("set default Level 9");
    LaunchIntoGarage("ben", chat).Quit();
    const std::string ben = NewestUser(server);

    server.Command("invite " + ann + " " + ben);
    const auto openFriends = [](Player& player) {
        player.Do("wait scene GaragePlayer\n run 2");
        if (player.Sees("Panel_Task"))
            player.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
        player.Do("click Main/Social/Friends\n wait shown Panel_Friends\n run 1");
    };
    {
        // The block ends this player before the loop below launches the same profile again.
        Player accepting = Launch("ben", chat);
        openFriends(accepting);
        accepting.Do(
            "wait shown 1001_Ann\n click 1001_Ann/Accept\n wait shown Panel_Question\n click Panel_Question/Yes\n"
            "wait hidden 1001_Ann\n run 1");
    }
    for (const auto& [profile, other, level] : {std::tuple{"ann", "Ben", "9"}, std::tuple{"ben", "Ann", "5"}}) {
        Player player = Launch(profile, chat);
        openFriends(player);
        // The pending invitation was the row 1001_Ann; an accepted friend is looked for under
        // 3001_ instead.
        const std::string row = std::string("3001_") + other;
        player.Do("wait shown " + row);
        EXPECT_EQ(player.Do("text " + row + "/Name"), other);
        EXPECT_NE(player.Do("text " + row + "/Level").find(level), std::string::npos)
            << player.Do("text " + row + "/Level");
    }
}

TEST_F(FriendsJourney, TheNewsAreThoseOfTheGamesLanguage)
{
    server.Command(R"(news {"Note":"Only for Chinese players","Type":2,"Lang":10})");
    // Takes the player by value, so the English game is gone before the Chinese one is launched.
    const auto news = [](Player player) {
        player.Do("click Main/News\n wait shown NewsSlot1\n run 0.5");
        return player.Do("tree Panel_News 20");
    };
    const std::string english = news(LaunchIntoGarage("ann"));
    EXPECT_NE(english.find("Welcome to Gorvash!"), std::string::npos) << english;
    EXPECT_EQ(english.find("欢迎"), std::string::npos);
    EXPECT_EQ(english.find("Only for Chinese players"), std::string::npos);

    const std::string chinese = news(LaunchIntoGarage("li", {"--language", "Chinese"}));
    EXPECT_NE(chinese.find("欢迎来到 Gorvash！"), std::string::npos) << chinese;
    EXPECT_NE(chinese.find("Only for Chinese players"), std::string::npos);
    EXPECT_EQ(chinese.find("Welcome to Gorvash!"), std::string::npos);
}

} // namespace
