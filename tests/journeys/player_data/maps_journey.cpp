#include "support/journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

namespace {

/// A finished map of one block, with the two teams' spawns and, when asked, a capture point.
std::string OwnMap(bool capturePoint)
{
    std::string spec = R"({\"id\":2,\"pX\":0,\"pY\":0,\"pZ\":-10,\"rX\":0,\"rY\":0,\"rZ\":0},)"
                       R"({\"id\":3,\"pX\":0,\"pY\":0,\"pZ\":10,\"rX\":0,\"rY\":180,\"rZ\":0})";
    if (capturePoint)
        spec += R"(,{\"id\":5,\"pX\":4,\"pY\":0,\"pZ\":0,\"rX\":0,\"rY\":0,\"rZ\":0})";
    return R"({"id":1,"name":"Den","active":1,"data":"{\"products\":[)"
           R"({\"id\":2,\"pX\":0,\"pY\":0,\"pZ\":4,\"rX\":0,\"rY\":0,\"rZ\":0}],\"spec\":[)"
        + spec
        + R"(],\"idMap\":0,\"terrain\":1,\"envir\":1,\"sky\":1,\"material\":1,\"finish\":1,\"mapName\":\"Den\"}"})";
}

class MapsJourney : public Journey {
protected:
    MapsJourney()
    {
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("data Vip0 RoomCreator 1");
        server.Command("data Laboratory MapLevel 6");
    }

    /// The maps that room creation offers in that mode: "1/" and a built-in map's key, or "2/Builder" for the own.
    static std::string Offered(Player& player, const std::string& mode)
    {
        player.Do("click Online\n run 0.5");
        // A chosen mode cannot be clicked again.
        player.Try("click Panel_Mode_Select/" + mode);
        player.Do("run 0.2\n click Rooms\n wait shown Panel_SelectRoom/Empty\n run 1\n click Panel_SelectRoom/Create\n"
                  "wait shown Panel_CreateRoom\n run 0.5");
        std::string maps;
        for (const char* map : {"1/Fort", "1/DerarEvezo", "1/Laboratory", "2/Builder"})
            if (player.Do("tree Panel_CreateRoom 20").find(std::string(" ") + map + " ") != std::string::npos)
                maps += std::string(maps.empty() ? "" : " ") + map;
        player.Do("tap Escape\n run 0.3\n tap Escape\n run 0.3\n tap Escape\n wait shown Main/Online\n run 0.3");
        return maps;
    }

    Player Relaunch(const std::string& level)
    {
        server.Command("set last Level " + level);
        Player player = Launch();
        player.Do("wait scene GaragePlayer\n run 2");
        if (player.Sees("Panel_Task"))
            player.Do("run 0.5\n click Panel_Task/Back\n run 0.5");
        return player;
    }
};

TEST_F(MapsJourney, RoomCreationOffersTheMapsOfThePlayersLevelAndFromLevel4TheOwnFinishedMap)
{
    server.Command("set default Level 3");
    LaunchIntoGarage().Quit();
    server.Command("entity last DemandMapSet " + OwnMap(false));

    Player three = Relaunch("3");
    EXPECT_EQ(Offered(three, "TeamBattle"), "1/Fort 1/DerarEvezo");
    three.Quit();

    Player four = Relaunch("4");
    // The map came from the server: this device has no picture of it yet.
    four.Do("click Online\n wait shown OwnMap\n run 0.5");
    EXPECT_THAT(
        four.Do("tree Panel_Mode_Select/Items/OwnMap 4"), testing::HasSubstr("picture=PreviewMaps/Builder_Preview"));
    four.Do("tap Escape\n wait shown Main/Online\n run 0.3");
    EXPECT_EQ(Offered(four, "TeamBattle"), "1/Fort 1/DerarEvezo 2/Builder");
    EXPECT_EQ(Offered(four, "CapturePoint"), "1/Fort 1/DerarEvezo") << "the map has no capture point";
    four.Quit();

    server.Command("entity last DemandMapSet " + OwnMap(true));
    Player six = Relaunch("6");
    EXPECT_EQ(Offered(six, "CapturePoint"), "1/Fort 1/DerarEvezo 1/Laboratory 2/Builder");
}

TEST_F(MapsJourney, AHostedMapIsLoadedByTheOtherVotedOnByBothAndLeavesTheCacheAfterTheMatch)
{
    server.Command("set default Level 5");
    server.Command("config TimeMatch4Android 20");
    LaunchIntoGarage("ann").Quit();
    server.Command("entity last DemandMapSet " + OwnMap(false));
    Player ann = Relaunch("5");
    // A room for two starts its clock as soon as the second arrives.
    ann.Do(
        "click Online\n run 0.5\n click Rooms\n wait shown Panel_SelectRoom/Empty\n run 1\n click Panel_SelectRoom/Create\n"
        "wait shown Panel_CreateRoom\n run 0.5");
    // Its own map is marked as the player's, and shows the builder's picture until the editor has taken one.
    const std::string ownSlot = ann.Do("tree Panel_CreateRoom/2/Builder 4");
    EXPECT_THAT(ownSlot, testing::HasSubstr("Own"));
    EXPECT_THAT(ownSlot, testing::HasSubstr("Builder_Preview"));
    ann.Do("click Panel_CreateRoom/2/Builder\n run 0.3\n drag LimitBar -400 0\n"
           "click Panel_CreateRoom/Create\n wait scene Builder\n wait shown BuildButton\n run 1");
    Player ben = LaunchIntoGarage("ben");
    ben.Do("click Online\n run 0.5\n click Rooms\n run 1\n wait shown RoomRow\n click RoomRow\n wait scene Builder\n"
           "wait shown BuildButton");
    EXPECT_NE(ben.Do("find Map/Elements/BuildElement_2"), "") << "the same block";

    // Each is paid build modules, likes the map and is told that the vote counted.
    for (Player* player : {&ann, &ben}) {
        player->Do("limit 90\n wait shown PanelPlayerList/Next\n run 0.5\n click PanelPlayerList/Next\n run 1");
        EXPECT_GT(std::stoi(player->Do("text PanelFinishCustomMap/Modules/Count")), 0);
        player->Do("click PanelFinishCustomMap/Exit\n wait shown Panel_Exit_Battle/Vote\n click Vote/Like\n"
                   "wait text GlobalMessage/Text Vote Like for map Den\n run 0.5\n click Panel_Exit_Battle/Quit\n"
                   "wait scene GaragePlayer\n run 1");
    }

    // The server logs each request as it answers it; the games may still be sending theirs.
    std::vector<std::string> loads, clears;
    int votes = 0;
    const auto readTheLog = [&] {
        loads.clear();
        clears.clear();
        votes = 0;
        std::ifstream log(folder.Path() + "/server/requests.log");
        for (std::string line; std::getline(log, line);) {
            const auto item = [&] { return line.substr(line.find("itemId=")); };
            if (line.find("POST api/MapCache/Load ") != std::string::npos)
                loads.push_back(item());
            if (line.find("POST api/MapCache/Clear ") != std::string::npos)
                clears.push_back(item());
            votes += line.find(R"("entity":"DemandMapVoite")") != std::string::npos;
        }
        return !loads.empty() && std::ranges::find(clears, loads.front()) != clears.end() && votes >= 2;
    };
    Eventually(readTheLog);
    ASSERT_FALSE(loads.empty());
    EXPECT_NE(std::ranges::find(clears, loads.front()), clears.end()) << loads.front();
    EXPECT_EQ(votes, 2);
}

} // namespace
