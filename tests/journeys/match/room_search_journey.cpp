#include "support/team_battle_journey.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace {

/// Players who search for a team battle one after another, the first after waiting for a room to come.
class RoomSearchJourney : public TeamBattleJourney {
protected:
    RoomSearchJourney() { server.Command("config waitRoomsTimesAndroid 3"); }

    Player Join(const std::string& profile, const std::string& name)
    {
        server.Command("set default myName " + name);
        return JoinTeamBattle(profile);
    }

    /// The nicknames that a column of the pause list shows.
    static std::vector<std::string> Column(Player& player, const std::string& side)
    {
        std::istringstream lines(player.Do("tree Panel_Pause/" + side));
        const std::regex nick(R"re(^\s*Nick <Label> "([^"]*)")re");
        std::vector<std::string> names;
        std::smatch found;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, found, nick))
                names.push_back(found[1]);
        return names;
    }
};

TEST_F(RoomSearchJourney, TheFirstCreatesANumberedRoomTheOthersFindItAndTheFirstTwoTakeOppositeSides)
{
    Player ann = Join("ann", "Ann");
    Player ben = Join("ben", "Ben");
    Player cat = Join("cat", "Cat");

    // Someone in the garage finds the one room, named by a number, with the three in it.
    Player dan = LaunchIntoGarage("dan");
    dan.Do("click Online\n run 0.5\n click Rooms");
    ASSERT_TRUE(Eventually([&] { return dan.Do("click Refresh\n run 0.5\n shown RoomRow") == "true"; }));
    const std::string room = dan.Do("text RoomRow/RoomName");
    EXPECT_TRUE(std::regex_match(room, std::regex("房间号 [0-9]+"))) << room;
    EXPECT_EQ(dan.Do("text RoomRow/Players").substr(0, 2), "3/");

    // Each of them is in that room. Ann and Ben, the first two, are on opposite sides: each list shows the own side in
    // blue.
    for (Player* player : {&ann, &ben, &cat}) {
        player->Do("tap Escape\n wait shown Panel_Pause\n run 0.5");
        EXPECT_EQ(player->Do("text Panel_Pause/Blue/Header/Room"), room);
    }
    const std::vector<std::string> annsSide = Column(ann, "Blue"), bensSide = Column(ben, "Blue");
    EXPECT_NE(std::find(annsSide.begin(), annsSide.end(), "Ann"), annsSide.end());
    EXPECT_EQ(std::find(annsSide.begin(), annsSide.end(), "Ben"), annsSide.end());
    EXPECT_NE(std::find(bensSide.begin(), bensSide.end(), "Ben"), bensSide.end());
    EXPECT_EQ(std::find(bensSide.begin(), bensSide.end(), "Ann"), bensSide.end());
    EXPECT_EQ(annsSide.size() + Column(ann, "Red").size(), 3u);
    ann.Do("shot /tmp/room_search_pause.png");
}

} // namespace
