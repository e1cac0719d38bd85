#include "support/screen_pixels.h"
#include "support/team_battle_journey.h"
#include "support/widget_place.h"

#include <regex>

namespace {

/// The texts of the chat's lines, oldest first, those that the window has no room for among them.
std::vector<std::string> ChatLines(Player& player)
{
    const std::string tree = player.Do("tree Chat/Lines 1");
    static const std::regex line("ChatLine\\(Clone\\)(?: \\(inactive\\))? <Label> \"([^\"]*)\"");
    std::vector<std::string> lines;
    for (auto found = std::sregex_iterator(tree.begin(), tree.end(), line); found != std::sregex_iterator(); ++found)
        lines.push_back((*found)[1]);
    return lines;
}

using Colours = std::pair<std::string, std::string>;

/// The colours of killer and victim in a kill line, or nothing for another line.
std::optional<Colours> KillColours(const std::string& line)
{
    static const std::regex kill(R"(^\[([0-9a-f]{6})\][^\[]+  \[ffffff\][^\[]+\[([0-9a-f]{6})\][^\[]+$)");
    std::smatch found;
    if (!std::regex_match(line, found, kill))
        return std::nullopt;
    return Colours(found[1].str(), found[2].str());
}

void Say(Player& player, const std::string& line)
{
    player.Do("tap T\n wait shown ChatInput\n run 0.1\n type " + line + "\n tap Return\n wait hidden ChatInput");
}

/// The boxes of the chat's shown lines, oldest first.
std::vector<ScreenBox> LineBoxes(Player& player, std::string& lineTree)
{
    lineTree = player.Do("tree Chat/Lines 1");
    std::istringstream tree(lineTree);
    std::vector<ScreenBox> lines;
    for (std::string line; std::getline(tree, line);)
        if (line.find("ChatLine(Clone)") != std::string::npos)
            if (const std::optional<ScreenBox> box = LineBox(line))
                lines.push_back(*box);
    return lines;
}

bool Inside(const ScreenBox& line, const ScreenBox& window)
{
    return line[0] >= window[0] && line[2] <= window[2] && line[1] >= window[1] && line[3] <= window[3];
}

/// Every line that the window shows lies wholly inside it once the lines have slid into place, the oldest at the top,
/// and its letters are drawn.
void ExpectWholeLines(Player& player, std::size_t shown)
{
    const ScreenBox window = WidgetBox(player, "Chat/Window");
    std::string lineTree;
    std::vector<ScreenBox> lines;
    // The lines slide for a moment after a new one arrives, and a slow frame lengthens that in wall time: give them up
    // to five seconds.
    for (int tries = 0; tries < 50; ++tries) {
        lines = LineBoxes(player, lineTree);
        if (lines.size() == shown
            && std::ranges::all_of(lines, [&](const ScreenBox& line) { return Inside(line, window); }))
            break;
        player.Do("run 0.1");
    }
    ASSERT_EQ(lines.size(), shown) << lineTree;
    for (const ScreenBox& line : lines)
        EXPECT_TRUE(Inside(line, window)) << "a line at " << line[1] << ".." << line[3] << " is cut by the window's "
                                          << window[1] << ".." << window[3];
    const PngImage shot = TakeShot(player);
    const ScreenBox& top = lines.front();
    const int letters = CountPixels(shot, (top[0] + top[2]) / 2, shot.height - (top[1] + top[3]) / 2,
        (top[2] - top[0]) / 2, (top[3] - top[1]) / 2 - 1,
        [](int red, int green, int blue) { return red > 200 && green > 200 && blue > 200; });
    EXPECT_GT(letters, 30) << "the top line's letters are not drawn";
}

using MatchChatJourney = TeamBattleJourney;

TEST_F(MatchChatJourney, BothTeamsSeeTypedAndKillLinesAndTheEleventhLineTakesTheFirst)
{
    Player ann = JoinTeamBattle("ann");
    ann.Do("run 0.5\n tap Alpha3");
    Player ben = JoinTeamBattle("ben");
    ben.Do("wait shown Player1/Weapon_Point_Right/Weapon_1");
    ann.Do("wait shown Player2");
    Say(ann, "hello");
    ann.Do("wait shown ChatLine");
    ben.Do("wait shown ChatLine");
    const std::vector<std::string> typed = ChatLines(ann);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_NE(typed[0].find(": [FFFFFF] hello "), std::string::npos) << typed[0];
    EXPECT_EQ(ChatLines(ben), typed) << "a typed line keeps the sender's colour";

    KillInTheOpen(ann, ben);
    const auto killLine = [](Player& player) {
        EXPECT_TRUE(
            Eventually([&] { return player.Do("run 0.1\n tree Chat/Lines 1").find("ffffff") != std::string::npos; }));
        const std::vector<std::string> lines = ChatLines(player);
        return lines.empty() ? std::nullopt : KillColours(lines.back());
    };
    const auto blue = "0099ff", red = "ff0000";
    EXPECT_EQ(killLine(ann), Colours(blue, red)) << "the killer is of the viewer's team";
    EXPECT_EQ(killLine(ben), Colours(red, blue)) << "the other team sees them swapped";

    for (int line = 3; line <= 11; ++line)
        Say(ann, "line " + std::to_string(line));
    ASSERT_TRUE(Eventually([&] { return ChatLines(ben).back().find("line 11") != std::string::npos; }));
    for (Player* player : {&ann, &ben}) {
        const std::vector<std::string> lines = ChatLines(*player);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_TRUE(KillColours(lines.front())) << "the first line, the greeting, is gone: " << lines.front();
    }
    // The lines slide up to make room for the newest; the window shows the last eight.
    ExpectWholeLines(ann, 8);
}

} // namespace
