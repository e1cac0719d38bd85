/*
 * Starts one game and reads the log its server wrote, checking the order of the login requests and
 * who each later one is signed for. The search runs forward through the lines: each step begins
 * where the one before it matched.
 */
#include "support/journey.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace {

using RequestLogJourney = Journey;

// A file that cannot be opened gives an empty list, which the test's first assertion catches.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(RequestLogJourney, AStartLogsTheEncipheredLoginThenTheMainLoginWithItsIdAndNeverAToken)
{
    Player ann = LaunchIntoGarage();
    ann.Do("run 3");
    // The id is the reply up to its first space.
    const std::string user = server.Command("users").substr(0, server.Command("users").find(' '));

    const std::vector<std::string> lines = Lines(folder.Path() + "/server/requests.log");
    const auto auth = std::ranges::find_if(lines, [](const std::string& line) {
        return line.find("POST / enciphered {") != std::string::npos
            && line.find(R"("entity":"Auth")") != std::string::npos && line.find(R"("sender":0,)") != std::string::npos;
    });
    ASSERT_NE(auth, lines.end());
    // Searching from the first login on makes the order part of the check.
    const auto force = std::find_if(auth, lines.end(),
        [](const std::string& line) { return line.find("POST api/Authorization/Force") != std::string::npos; });
    ASSERT_NE(force, lines.end());
    // The comma closes the number, or user 1 would also match 12.
    EXPECT_NE(force->find(R"("user_id":)" + user + ","), std::string::npos) << *force;
    EXPECT_NE(force->find("token=none"), std::string::npos) << *force;

    int laterPosts = 0;
    for (auto line = force + 1; line != lines.end(); ++line)
        if (line->find(" POST api/") != std::string::npos) {
            ++laterPosts;
            EXPECT_NE(line->find("token=of user " + user), std::string::npos) << *line;
        }
    EXPECT_GE(laterPosts, 1) << "the news at least";

    // A token is 48 hexadecimal digits; the log has none, nor does the game's.
    const std::regex token("[0-9a-f]{40,}");
    for (const std::string& line : lines)
        EXPECT_FALSE(std::regex_search(line, token)) << line;
    // The wait is meant to run out, so its limit is short.
    ann.Do("limit 0.5");
    EXPECT_FALSE(ann.Try("wait log token"));
}

} // namespace
