#include "support/eventually.h"
#include "support/journey.h"
#include "support/screen_pixels.h"

#include "platform/base/text.h"

#include <cmath>

namespace {

/// A player-built map: a stone block and a cloud between the two teams' spawns, a bonus point and a capture point.
constexpr char ownMap[] = R"({"products":[)"
                          R"({"id":2,"pX":0,"pY":0,"pZ":4,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":7,"pX":6,"pY":0,"pZ":2,"rX":0,"rY":0,"rZ":0}],)"
                          R"("spec":[{"id":2,"pX":-4,"pY":0,"pZ":-10,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":2,"pX":-2,"pY":0,"pZ":-10,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":2,"pX":0,"pY":0,"pZ":-10,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":2,"pX":2,"pY":0,"pZ":-10,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":2,"pX":4,"pY":0,"pZ":-10,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":3,"pX":-4,"pY":0,"pZ":10,"rX":0,"rY":180,"rZ":0},)"
                          R"({"id":3,"pX":-2,"pY":0,"pZ":10,"rX":0,"rY":180,"rZ":0},)"
                          R"({"id":3,"pX":0,"pY":0,"pZ":10,"rX":0,"rY":180,"rZ":0},)"
                          R"({"id":3,"pX":2,"pY":0,"pZ":10,"rX":0,"rY":180,"rZ":0},)"
                          R"({"id":3,"pX":4,"pY":0,"pZ":10,"rX":0,"rY":180,"rZ":0},)"
                          R"({"id":1,"pX":6,"pY":0,"pZ":0,"rX":0,"rY":0,"rZ":0},)"
                          R"({"id":5,"pX":-6,"pY":0,"pZ":0,"rX":0,"rY":0,"rZ":0}],)"
                          R"("idMap":0,"terrain":1,"envir":1,"sky":1,"material":1,"finish":1,"mapName":"Den"})";

class BuiltMapJourney : public Journey {
protected:
    BuiltMapJourney()
    {
        server.Command("set default Level 5");
        server.Command("config waitRoomsTimesAndroid 0");
        // A cloud that a few rifle hits take away.
        server.Command("data BuildElement_7 HP 10");
    }

    static bool Has(Player& player, const std::string& path) { return !player.Do("find " + path).empty(); }

    /// Where a character stands, without the way it faces.
    static std::vector<std::string> Place(Player& player, const std::string& character)
    {
        std::vector<std::string> numbers = SplitNonEmpty(player.Do("pose " + character), ' ');
        numbers.resize(3);
        return numbers;
    }

    /// A player whose account holds the map above.
    Player LaunchWithMap(const std::string& profile)
    {
        LaunchIntoGarage(profile).Quit();
        std::string escaped;
        for (const char c : std::string(ownMap))
            escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        server.Command(R"(entity last DemandMapSet {"id":1,"name":"Den","active":1,"data":")" + escaped + R"("})");
        Player player = Launch(profile);
        player.Do("wait scene GaragePlayer\n run 2");
        return player;
    }
};

TEST_F(BuiltMapJourney, WhatIsBuiltAndBrokenInTheRoomReachesALateJoiner)
{
    Player ann = LaunchWithMap("ann");
    // The drive draws once it is first asked for a picture, as a window always does: from here on ann's is drawn.
    TakeShot(ann);
    ann.Do(
        "click Online\n run 0.5\n scroll OwnMap -5\n run 0.5\n click OwnMap\n run 0.3\n click Panel_Mode_Select/Battle");
    ann.Do("wait scene Builder\n wait shown BuildButton\n run 1");
    // She stays on the ground where she came in, with the map seen from above in the corner; what marks the spawns
    // and the points in the editor is not shown in play.
    const std::vector<std::string> arrival = Place(ann, "Player1");
    ann.Do("run 1.5");
    EXPECT_EQ(Place(ann, "Player1"), arrival);
    EXPECT_TRUE(ann.Sees("Minimap/Side"));
    const auto isGrass = [](int red, int green, int blue) { return green > red + 40 && green > blue + 40; };
    EXPECT_GT(CountPixels(TakeShot(ann), 100, 100, 50, 50, isGrass), 5000) << "the map's grass on the minimap";
    for (const char* point : {"Respawn_Red", "Respawn_Blue", "BonusPoint", "CapturePoint"})
        EXPECT_FALSE(ann.Sees(std::string("Points/") + point + "/View")) << point;

    const std::string joinTheRoom =
        "click Online\n run 0.5\n click Rooms\n run 1\n wait shown RoomRow\n click RoomRow\n wait scene Builder\n "
        "wait shown BuildButton\n run 1";
    Player ben = LaunchIntoGarage("ben");
    ben.Do(joinTheRoom);
    EXPECT_TRUE(Has(ben, "Map/Elements/BuildElement_2"));
    EXPECT_TRUE(Has(ben, "Map/Elements/BuildElement_7"));
    // The room's pickup on the bonus point, the map's only one.
    EXPECT_TRUE(Eventually([&] { return Has(ben, "ammo"); }));

    // The cloud of the map is shot away.
    ann.Do("tap Alpha3\n run 0.5");
    bool shotAway = false;
    // Short bursts, each straight after aiming, as the view drifts while the rifle kicks.
    for (int burst = 0; burst < 120 && !shotAway; ++burst) {
        shotAway = !ann.Try("aim Map/Elements/BuildElement_7 0.2");
        if (!shotAway)
            ann.Do("tap Mouse0 0.3");
    }
    ASSERT_TRUE(shotAway);
    EXPECT_TRUE(Eventually([&] { return !Has(ben, "Map/Elements/BuildElement_7"); }));

    // Away from the spawns, where nothing may be built, a wall goes up ahead of ann, on both clients.
    ann.Do("go -2 -0.5 5 1\n tap E\n run 0.3\n tap Alpha1\n run 0.5\n tap Mouse0 0.2\n run 0.5");
    EXPECT_TRUE(Has(ann, "Built/BuildInGameElement_901"));
    EXPECT_TRUE(Eventually([&] { return Has(ben, "Built/Placeholder/BuildInGameElement_901"); }));

    Player cat = LaunchIntoGarage("cat");
    cat.Do(joinTheRoom);
    EXPECT_TRUE(Eventually([&] { return Has(cat, "Built/Placeholder/BuildInGameElement_901"); }));
    EXPECT_TRUE(Has(cat, "Map/Elements/BuildElement_2"));
    EXPECT_FALSE(Has(cat, "Map/Elements/BuildElement_7"));

    // Beyond the build area there is no floor: who walks off it falls and is born again on the map.
    cat.Do("go -12 -0.5 28 1\n tap W 3\n run 3");
    const std::vector<std::string> reborn = Place(cat, "Player3");
    EXPECT_TRUE(std::abs(std::stof(reborn[2])) < 30 && std::stof(reborn[1]) > -2)
        << "back on the map, not stranded below its edge: " << reborn[0] << " " << reborn[1] << " " << reborn[2];
}

TEST_F(BuiltMapJourney, InACapturePointMatchTheTotemStandsOnTheMapsCapturePoint)
{
    server.Command("data Vip0 RoomCreator 1");
    Player ann = LaunchWithMap("ann");
    ann.Do("click Online\n run 0.5\n click Panel_Mode_Select/CapturePoint\n run 0.3\n click Rooms\n"
           "wait shown Panel_SelectRoom/Empty\n run 1\n click Panel_SelectRoom/Create\n wait shown Panel_CreateRoom\n"
           "run 0.5\n click Panel_CreateRoom/2/Builder\n run 0.3\n click Panel_CreateRoom/Create\n wait scene Builder\n"
           "wait shown BuildButton\n run 1");
    EXPECT_TRUE(Has(ann, "Points/CapturePoint/CapturePoint/CapturePointTotem"));
    EXPECT_FALSE(ann.Sees("Points/CapturePoint/CapturePoint/View"));
}

} // namespace
