#include "royale_menu.h"
#include "support/widget_place.h"

#include <iostream>
#include <sstream>

namespace {

/// Three players to the end of a battle royale: who falls sees its place, the last one standing wins.
class PlacingJourney : public Journey {
protected:
    PlacingJourney()
    {
        server.Command("set default Level 5");
        // No storm: only the knife takes players out.
        for (const auto& [key, value] : {std::pair{"waitRoomsTimes", "0"}, {"TimeWaitPlayers", "30"},
                 {"RespawnTimeTutorial_", "3"}, {"TimeShowStorm", "900"}})
            server.Command(std::string("config ") + key + "Android " + value);
    }

    /// To the mode's menu. Without auto fire the knife only strikes on a click.
    Player Ready(const std::string& profile, bool autoFire)
    {
        Player player = LaunchIntoGarage(profile);
        if (!autoFire)
            player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n run 0.3\n tap Escape\n run 0.5");
        OpenRoyaleMenu(player);
        return player;
    }

    /// One after the other into one warm-up, soon enough that the flight waits for the last.
    static void Enter(const std::vector<Player*>& players)
    {
        for (Player* player : players)
            player->Do(
                "click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
    }

    /// Where the player sees the other, as "X Y Z" for `go`.
    static std::string Place(Player& player, const std::string& other)
    {
        std::istringstream pose(player.Do("pose " + other));
        std::string x, y, z;
        pose >> x >> y >> z;
        return x + " " + y + " " + z;
    }

    /// Goes up to a player, on its storey, and holds the sight on it, the knife striking by itself, until the kill is
    /// counted. Where the hunter finds no way up, as when the prey landed on a roof, the prey comes to the hunter,
    /// whom it knows as `hunterName`. The others look about meanwhile, for a player who stands still too long is
    /// taken out of the room.
    static void HuntDown(Player& hunter, const std::string& hunterName, Player& prey, const std::string& preyName,
        const std::vector<Player*>& others)
    {
        const std::string kills = hunter.Do("text BattleRoyaleUI/Kills/Label");
        // A blocked walk gives up in time, so that nobody stands at a wall until the room takes it out; the prey's
        // soonest, for it only has to come nearer.
        hunter.Do("limit 30");
        prey.Do("limit 10");
        for (int attempt = 0; attempt < 120 && hunter.Do("text BattleRoyaleUI/Kills/Label") == kills; ++attempt) {
            // At every attempt, also those that find no way: on a loaded machine a few of them outlast the room's
            // patience with one who stands still.
            for (Player* other : others)
                other->Do(attempt % 2 ? "look 20 0" : "look -20 0");
            if (!hunter.Try("go " + Place(hunter, preyName) + " 1.4")) {
                std::cerr << "hunt " << attempt << ": no way from " << Place(hunter, hunterName) << " to "
                          << Place(hunter, preyName) << "\n";
                // Neither finds a way, as from a roof to the ground below it: each steps off in its own direction.
                if (!prey.Try("go " + Place(prey, hunterName) + " 1.4")
                    && hunter.Do("text BattleRoyaleUI/Kills/Label") == kills) {
                    prey.Do("look 90 0\n tap W 1.5\n run 0.5");
                    hunter.Do("look -60 0\n tap W 1\n run 0.3");
                }
                continue;
            }
            if (attempt % 10 == 9)
                std::cerr << "hunt " << attempt << ": at " << Place(hunter, hunterName) << ", the prey at "
                          << Place(hunter, preyName) << "\n";
            if (!hunter.Try("aim " + preyName + " 0.9"))
                hunter.Do("run 0.2");
            hunter.Do("run 0.3");
        }
        EXPECT_NE(hunter.Do("text BattleRoyaleUI/Kills/Label"), kills) << Place(
            hunter, preyName) << " from " << Place(hunter, hunterName) << hunter.Do("shot /tmp/placing_hunt.png");
        for (Player* player : {&hunter, &prey})
            player->Do("limit 60");
    }

    /// The finish panel's line, as shown.
    static std::string Result(Player& player, const std::string& line)
    {
        return player.Do("text PanelFinishBattleRoyale/" + line + "/Value");
    }
};

TEST_F(PlacingJourney, TheFallenSeeTheirPlaceTheLastOneWinsTheTopTagsAndTheyOutliveARestart)
{
    Player ann = Ready("ann", false);
    Player ben = Ready("ben", true);
    Player cat = Ready("cat", false);
    Enter({&ann, &ben, &cat});
    // Over land, cat jumps first and lands apart; ann and ben together.
    for (Player* player : {&cat, &ann, &ben})
        player->Do("limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60");
    cat.Do("run 4\n tap Space\n run 3");
    ann.Do("tap Space");
    ben.Do("tap Space");
    for (Player* player : {&ann, &ben, &cat})
        player->Do("limit 90\n wait shown Inventory\n limit 60");
    EXPECT_EQ(ben.Do("run 1\n text BattleRoyaleUI/Alive/Label"), "3") << "all three landed";

    HuntDown(ben, "Player2", ann, "Player1", {&ann, &cat});
    ann.Do("wait shown BattleRoyaleUI/Observer");
    EXPECT_EQ(ann.Do("text BattleRoyaleUI/Observer/Plate/Label"), "Your place #3");
    ann.Do("wait shown PanelFinishBattleRoyale\n run 1\n shot /tmp/placing_third.png");
    ExpectClearOfTheMessageStrip(ann, {"PanelFinishBattleRoyale/Result", "PanelFinishBattleRoyale/Results"});
    EXPECT_EQ(Result(ann, "Place"), "3");
    EXPECT_EQ(Result(ann, "Kills"), "0");
    EXPECT_EQ(Result(ann, "Tags"), "3") << "a third of the starters outlasted";
    ann.Do("click PanelFinishBattleRoyale/Spectate\n wait hidden PanelFinishBattleRoyale\n run 0.5");
    EXPECT_TRUE(ann.Sees("Minimap")) << "the map, to watch the others";
    ann.Do("shot /tmp/placing_spectate.png");

    HuntDown(ben, "Player2", cat, "Player3", {&cat});
    cat.Do("wait shown BattleRoyaleUI/Observer");
    EXPECT_EQ(cat.Do("text BattleRoyaleUI/Observer/Plate/Label"), "Your place #2");
    ben.Do("wait shown BattleRoyaleUI/Observer");
    EXPECT_EQ(ben.Do("text BattleRoyaleUI/Observer/Plate/Label"), "Your place #1");
    ben.Do("wait shown PanelFinishBattleRoyale\n run 1\n shot /tmp/placing_winner.png");
    EXPECT_EQ(Result(ben, "Place"), "1");
    EXPECT_EQ(Result(ben, "Kills"), "2");
    EXPECT_EQ(Result(ben, "Tags"), "25");
    EXPECT_FALSE(ben.Sees("PanelFinishBattleRoyale/Spectate")) << "the winner has nobody left to watch";
    EXPECT_EQ(Result(cat, "Place"), "2");
    EXPECT_EQ(Result(cat, "Tags"), "6");

    // The winner's end takes the whole room out.
    for (Player* player : {&ann, &ben, &cat})
        player->Do("wait log Lost Connection\n wait shown PanelFinishBattleRoyale");
    EXPECT_TRUE(ann.Sees("PanelFinishBattleRoyale")) << "the spectator is back at the results";
    for (Player* player : {&ann, &ben, &cat}) {
        player->Do("click PanelFinishBattleRoyale/Exit\n run 0.5\n click Quit\n wait scene GaragePlayer\n run 1");
        player->Quit();
    }

    const std::string users = server.Command("users");
    server.Command("quit");
    server.Wait();
    ServerProcess back(folder.Path() + "/server", server.Port());
    std::istringstream lines(users);
    std::string line;
    std::vector<std::string> ids;
    while (std::getline(lines, line))
        ids.push_back(line.substr(0, line.find(' ')));
    ASSERT_EQ(ids.size(), 3u) << users;
    const std::string record = "get-record " + ids[1] + " GetRoyaleTags";
    EXPECT_NE(back.Command(record).find("\"Amount\":25"), std::string::npos) << back.Command(record);
    Player again = Launch("ben");
    again.Do("wait scene GaragePlayer\n run 3");
    EXPECT_NE(back.Command(record).find("\"Amount\":25"), std::string::npos) << "a new start keeps them";
    OpenRoyaleMenu(again);
    EXPECT_EQ(again.Do("text Panel_BattleRoyaleStart/TopBar/RoyaleTags/Label"), "25") << "the mode's menu shows them";
}

} // namespace
