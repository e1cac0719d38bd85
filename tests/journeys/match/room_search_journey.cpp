#include "support/team_battle_journey.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace {

using Names = std::vector<std::string>;

/// Players who search for a team battle one after another, the first after waiting for a room to come.
class RoomSearchJourney : public TeamBattleJourney {
protected:
    /// Each search waits 1 to 4 times at most, as it draws.
    RoomSearchJourney() { server.Command("config waitRoomsTimesAndroid 4"); }

    Player Join(const std::string& profile, const std::string& name, int rating)
    {
        server.Command("set default myName " + name);
        server.Command("set default profile_id " + std::to_string(rating));
        Player player = LaunchIntoGarage(profile);
        player.Do("limit 150");
        Search(player);
        return player;
    }

    /// The nicknames that a column of the pause list shows, in alphabetical order.
    static Names Column(Player& player, const std::string& side)
    {
        std::istringstream lines(player.Do("tree Panel_Pause/" + side));
        const std::regex nick(R"re(^\s*Nick <Label> "([^"]*)")re");
        Names names;
        std::smatch found;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, found, nick))
                names.push_back(found[1]);
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(RoomSearchJourney, TheFirstWaitsThenOpensANumberedRoomTheOthersFindItAndSideWithTheWeakerTeam)
{
    Player ann = Join("ann", "Bob", 1100);

    // Nobody had opened a room: she waited as many times as she drew, then opened her own.
    std::smatch found;
    const std::string search = ann.Do("wait log Searching for a room of mode 4");
    ASSERT_TRUE(std::regex_search(search, found, std::regex("up to ([0-9]+) waits"))) << search;
    const int waits = std::stoi(found[1]);
    EXPECT_GE(waits, 1);
    EXPECT_LE(waits, 4);
    for (int wait = 1; wait <= waits; ++wait)
        ann.Do("wait log No room yet: wait " + std::to_string(wait) + " of " + std::to_string(waits));
    ann.Do("wait log No room after " + std::to_string(waits) + " waits: opening one");

    Player ben = Join("ben", "Bob", 900);
    Player cat = Join("cat", "Cat", 1000);

    // Someone in the garage finds the one room, named by a number, with the three in it.
    Player dan = LaunchIntoGarage("dan");
    dan.Do("click Online\n run 0.5\n click Rooms");
    ASSERT_TRUE(Eventually([&] { return dan.Do("click Refresh\n run 0.5\n shown RoomRow") == "true"; }));
    const std::string room = dan.Do("text RoomRow/RoomName");
    EXPECT_TRUE(std::regex_match(room, std::regex("房间号 [0-9]+"))) << room;
    EXPECT_EQ(dan.Do("text RoomRow/Players").substr(0, 2), "3/");

    // Each of them is in that room. The second Bob plays as Bob[1], which the lists show without its brackets, as they
    // show every name. The first two are on opposite sides: each list shows the own side in blue. Cat, the third, joins
    // the weaker side, Ben's 900 against Ann's 1100; with equal ratings he would have joined Ann.
    ben.Do("wait log Inited with player Bob[1],");
    for (Player* player : {&ann, &ben, &cat}) {
        player->Do("tap Escape\n wait shown Panel_Pause\n run 0.5");
        EXPECT_EQ(player->Do("text Panel_Pause/Blue/Header/Room"), room);
    }
    const Names bob = {"Bob"}, others = {"Bob", "Cat"};
    // The lists fill in as each game hears of the others through the room.
    EXPECT_TRUE(Eventually([&] { return Column(ann, "Blue") == bob && Column(ann, "Red") == others; }));
    for (Player* player : {&ben, &cat})
        EXPECT_TRUE(Eventually([&] { return Column(*player, "Blue") == others && Column(*player, "Red") == bob; }));
    EXPECT_EQ(Column(ann, "Blue"), bob);
    EXPECT_EQ(Column(ann, "Red"), others);
    for (Player* player : {&ben, &cat}) {
        EXPECT_EQ(Column(*player, "Blue"), others);
        EXPECT_EQ(Column(*player, "Red"), bob);
    }
    ann.Do("shot /tmp/room_search_pause.png");
    ben.Do("shot /tmp/room_search_pause_ben.png");
}

} // namespace
