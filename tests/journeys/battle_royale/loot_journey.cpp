#include "platform/base/math.h"
#include "royale_menu.h"
#include "support/eventually.h"
#include "support/widget_place.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace {

/// Two players who jump over the castle and take what lies there.
class LootJourney : public Journey {
protected:
    LootJourney()
    {
        server.Command("set default Level 5");
        // No storm: the players take their time.
        for (const auto& [key, value] : {std::pair{"waitRoomsTimes", "0"}, {"TimeWaitPlayers", "12"},
                 {"TimeShowStorm", "900"}, {"ChanceToEquipLevelCreate_lvl1", "100"},
                 {"ChanceToEquipLevelCreate_lvl2", "0"}, {"ChanceToEquipLevelCreate_lvl3", "0"},
                 {"ChanceToEquipLevelCreate_lvl4", "0"}, {"ChanceToEquipLevelCreate_lvl5", "0"}})
            server.Command(std::string("config ") + key + "Android " + value);
        server.Command("config ChanceToBonusCreateInBattleRoyal 100");
        server.Command("config ChanceToResourceCreateInBattleRoyal 100");
        // Every gun on the island is then the rifle of slot 3 and rank 1.
        for (const char* gun : {"BR_Weapon_80", "BR_Weapon_94", "BR_Weapon_99"})
            server.Command(std::string("data ") + gun + " Rank 3");
    }

    /// Three ranks of the rifle are unlocked; the castle's containers hold what they cost.
    void UnlockRiflesAndFillContainers()
    {
        server.Command(R"(set-record default GetBR {"data":"{\"chance\":1,\"items\":[)"
                       R"({\"slot\":2,\"rank\":0,\"level\":1,\"prints\":0,\"type\":0},)"
                       R"({\"slot\":2,\"rank\":1,\"level\":1,\"prints\":0,\"type\":0},)"
                       R"({\"slot\":2,\"rank\":2,\"level\":1,\"prints\":0,\"type\":0}],)"
                       R"(\"equipItems\":null,\"gunSets\":null}"})");
        for (const char* container : {"WoodBox_R", "Barrel_R"})
            for (const char* kind : {"STEEL", "GLASS", "RUBBER", "METEOR", "PLASTIC", "ELECTRIC"})
                server.Command(std::string("data ") + container + " " + kind + " 10");
    }

    /// Players who land side by side would knife each other by auto-fire, so it is off; without it a click strikes.
    Player Ready(const std::string& profile)
    {
        Player player = LaunchIntoGarage(profile);
        player.Do("run 1\n click Main/Settings\n click AutoFire/Switch\n click AutoAim/Switch\n tap Escape\n run 0.5");
        return player;
    }

    /// Both reach the garage before either looks for a room, so that the second joins the first's room long before
    /// its wait for players ends, however long a launch takes. `LandAtTheCastle` takes them into the room.
    std::pair<Player, Player> Enter() { return {Ready("ann"), Ready("ben")}; }

    /// From the garage into the royale's room.
    static void Start(Player& player)
    {
        OpenRoyaleMenu(player);
        player.Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
    }

    static Vec2 Where(Player& player, const std::string& path)
    {
        const Vec3 at = Pose(player, path);
        return {at.x, at.z};
    }

    static constexpr Vec2 castle{10, -10};

    /// Where each player comes down: on the open courtyard, two between the keep's door and the gate and one behind
    /// the keep, each more than six units from the keep, from the walk along the curtain wall (which runs within four
    /// units of it, as high as its top), from the loot places and from one another.
    static constexpr Vec2 spots[] = {{10, -23.5f}, {17, -23.5f}, {10, 3.5f}};

    /// Jumps once the player's own transport is near `spot` and steers there in free fall. Each short walk turns
    /// toward the spot and holds W frame by frame, so that a slow frame costs time but not aim. Steering ends well
    /// above the height at which the flier opens, which flies far faster sideways: with no key held, it comes straight
    /// down. Throws with where the player came down when that is not the castle's courtyard, below the top of its
    /// walls: from the keep's roof or the curtain wall the drive's walk finds no way down.
    static void LandAt(Player& player, Vec2 spot)
    {
        // The transport flies at 450. The flier opens 100 above the ground, which lies at 21 in the courtyard; the
        // eyes of a player on the curtain wall are at about 28.6.
        constexpr float near = 60, steerAbove = 200, reach = 30, highestEye = 25;
        player.Do("limit 90\n wait shown BattleRoyaleUI/Jump\n limit 60");
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Vec2 ufo = Where(player, "Ufo");
        while (Distance(ufo, spot) > near) {
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error(fmt::format(
                    "the transport never came within {} of the castle; it is at {:.1f} {:.1f}", near, ufo.x, ufo.y));
            usleep(20'000);
            ufo = Where(player, "Ufo");
        }
        player.Do("tap Space\n limit 20\n wait shown WindEffect\n limit 0.5");
        const std::string go = fmt::format("go {} 21 {} 0.5", spot.x, spot.y);
        const auto fallen = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (Vec3 me = Me(player); me.y > steerAbove; me = Me(player)) {
            if (std::chrono::steady_clock::now() > fallen)
                throw std::runtime_error(
                    fmt::format("still in the air at {:.1f} {:.1f} {:.1f} a minute after the jump", me.x, me.y, me.z));
            player.Try(go);
        }
        const Vec3 steered = Me(player);
        player.Do("limit 90\n wait shown Inventory\n limit 60\n run 1");
        const Vec3 me = Me(player);
        const float away = Distance(Vec2(me.x, me.z), castle);
        if (away > reach || me.y > highestEye)
            throw std::runtime_error(fmt::format("jumped with the transport at {:.1f} {:.1f} and steered to {:.1f} "
                                                 "{:.1f} {:.1f} for {:.1f} {:.1f}, but came down at {:.1f} {:.1f} "
                                                 "{:.1f}, {:.1f} from the castle",
                ufo.x, ufo.y, steered.x, steered.y, steered.z, spot.x, spot.y, me.x, me.y, me.z, away));
    }

    static constexpr const char* rifle = "BR_Weapon_89";

    /// Takes all from the garage into the royale's room, one after the other, unless they are `inRoom`, and lands them
    /// at the castle. Each lands on a thread of its own as soon as it is in, for the transport leaves when the room's
    /// wait ends, which may come before the next one's island has loaded. With `rifleThere`, should no rifle lie there
    /// (half of the places for equipment hold a gun and the others armour, so one does only most of the time), all
    /// leave for the garage and play a new match, up to four. Throws when one cannot land there, or no rifle lay there
    /// in four matches.
    static void LandAtTheCastle(const std::vector<Player*>& players, bool rifleThere = false, bool inRoom = false)
    {
        constexpr int matches = 4;
        for (int match = 1;; ++match) {
            std::vector<std::future<void>> landings;
            for (std::size_t index = 0; index < players.size(); ++index) {
                if (!inRoom)
                    Start(*players[index]);
                landings.push_back(
                    std::async(std::launch::async, [&, index] { LandAt(*players[index], spots[index]); }));
            }
            for (std::future<void>& landing : landings)
                landing.get();
            if (!rifleThere || Count(*players.front(), rifle) > 0)
                return;
            if (match == matches)
                throw std::runtime_error(fmt::format("no rifle lay at the castle in {} matches", matches));
            for (Player* player : players)
                player->Do("tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n"
                           " click Quit\n wait scene GaragePlayer\n run 1");
            inRoom = false;
        }
    }
    static void LandAtTheCastle(Player& ann, Player& ben) { LandAtTheCastle({&ann, &ben}); }
    static void LandWhereARifleLies(const std::vector<Player*>& players, bool inRoom = false)
    {
        LandAtTheCastle(players, true, inRoom);
    }

    /// Where the player is: of the characters on his screen, his own is the one whose hands' camera is on.
    static Vec3 Me(Player& player) { return Pose(player, "Camera_hands"); }

    /// Where the objects of the name lie on the ground as loot, nearest to the player first.
    static std::vector<Vec3> Placed(Player& player, const std::string& name)
    {
        std::istringstream poses(player.Do("poses " + name));
        std::vector<Vec3> places;
        for (std::string line; std::getline(poses, line);) {
            const std::string path = line.substr(0, line.find(' '));
            if (path.find("Placeholder") == std::string::npos || path.ends_with(name + "/" + name))
                continue;
            std::istringstream numbers(line.substr(path.size()));
            Vec3 at;
            numbers >> at.x >> at.y >> at.z;
            places.push_back(at);
        }
        const Vec3 me = Me(player);
        std::ranges::sort(places, {}, [&](Vec3 at) { return Distance(at, me); });
        return places;
    }

    /// Where the rifles lie on the ground, nearest to the player first.
    static std::vector<Vec3> Rifles(Player& player) { return Placed(player, rifle); }

    /// Whether a gun lies in the player's slot of rifles, slot 3.
    static bool HasARifle(Player& player) { return player.Sees("Inventory/Guns/Slot3/Icon"); }

    /// Walks onto the nearest rifle until one is in the player's own slot, on the rifle's own storey. A slow frame
    /// can end a walk a step short of it, and a player who is pressed against another there steps back and walks on
    /// again; one that cannot be reached is left for the next. Throws with where the player walked when none is
    /// taken, or when no rifle is left on the ground.
    static void TakeARifle(Player& player)
    {
        constexpr int tries = 9;
        std::string tried;
        player.Do("limit 20");
        for (int step = 0; step < tries && !HasARifle(player); ++step) {
            const std::vector<Vec3> rifles = Rifles(player);
            if (rifles.empty())
                throw std::runtime_error("no rifle is left on the ground to take; walked to" + tried);
            const Vec3 at = rifles[static_cast<std::size_t>(step / 3) % rifles.size()];
            tried += fmt::format(" {:.1f} {:.1f} {:.1f};", at.x, at.y, at.z);
            player.Try(fmt::format("go {} {} {} {}", at.x, at.y, at.z, step == 0 ? 0.7f : 0.3f));
            player.Do("run 0.5");
            if (!HasARifle(player))
                player.Do("tap S 0.6");
        }
        player.Do("limit 60");
        if (!HasARifle(player)) {
            const Vec3 me = Me(player);
            throw std::runtime_error(fmt::format("took no rifle in {} tries, walking to{} the player is at {:.1f} "
                                                 "{:.1f} {:.1f}",
                tries, tried, me.x, me.y, me.z));
        }
    }

    /// What lies at each place of the pack on this client, in pack order: blank where nothing is made here.
    static std::vector<std::string> Loot(Player& player)
    {
        std::istringstream tree(player.Do("tree ShowBox 2"));
        std::vector<std::string> loot;
        for (std::string line; std::getline(tree, line);) {
            if (line.starts_with("  Placeholder"))
                loot.emplace_back();
            else if (line.starts_with("    ") && !loot.empty())
                loot.back() = line.substr(4, line.find_first_of(" (", 4) - 4);
        }
        return loot;
    }

    static int Count(Player& player, const std::string& item)
    {
        return static_cast<int>(std::ranges::count(Loot(player), item));
    }

    /// Walks to the nearest container at the castle that can be reached, and answers its kind: a crate or a barrel.
    /// Containers elsewhere on the island may be nearer by air, and the walk may find no way to one from the player's
    /// side of the keep: then the next. Says why a walk failed.
    static std::string Container(Player& player)
    {
        for (const std::string container : {"WoodBox_R", "Barrel_R"}) {
            for (const Vec3& at : Placed(player, container)) {
                if (Distance(Vec2(at.x, at.z), castle) > 30)
                    continue;
                try {
                    player.Do(fmt::format("limit 30\n go {} {} {} 4\n limit 60", at.x, at.y, at.z));
                    return container;
                } catch (const std::exception& fault) {
                    player.Do("limit 60");
                    fmt::print("{}\n", fault.what());
                }
            }
        }
        return {};
    }

    /// How many objects of the name lie on the ground as loot, dropped or placed.
    static int OnTheGround(Player& player, const std::string& name)
    {
        std::istringstream paths(player.Do("find " + name));
        int count = 0;
        for (std::string path; std::getline(paths, path);)
            count += path.find("Placeholder") != std::string::npos && !path.ends_with(name + "/" + name);
        return count;
    }

    /// Whether an object of the name is in the scene.
    static bool Holds(Player& player, const std::string& name) { return !player.Do("find " + name).empty(); }

    /// Opens the workshop from the match, on its page of guns.
    static void OpenWorkshop(Player& player)
    {
        player.Do(
            "tap I\n wait shown Panel_BattleRoyaleCraft\n run 0.5\n click Panel_BattleRoyaleCraft/Guns\n run 0.3");
    }

    /// The player's count of a resource kind, as the workshop's page of resources shows it.
    static int Resource(Player& player, int kind)
    {
        player.Do(
            "tap I\n wait shown Panel_BattleRoyaleCraft\n run 0.5\n click Panel_BattleRoyaleCraft/Resources\n run 0.3");
        const int count = std::stoi(player.Do("text ResourcesPage/Blocks/Res" + std::to_string(kind) + "/Label"));
        player.Do("click Panel_BattleRoyaleCraft/Back\n wait hidden Panel_BattleRoyaleCraft\n run 0.5");
        return count;
    }

    static constexpr const char* shapes[] = {"1024 768", "1280 720", "2560 1080"};

    static Vec3 Pose(Player& player, const std::string& path)
    {
        std::istringstream pose(player.Do("pose " + path));
        Vec3 at;
        pose >> at.x >> at.y >> at.z;
        return at;
    }

    /// How many of the placeholders of loot that are switched on lie within `reach` of the castle's middle.
    static int LootOnAtTheCastle(Player& player, float reach = 30)
    {
        std::istringstream poses(player.Do("poses ShowBox/Placeholder"));
        int count = 0;
        for (std::string line; std::getline(poses, line);) {
            std::istringstream numbers(line.substr(line.find(' ')));
            Vec3 at;
            numbers >> at.x >> at.y >> at.z;
            count += Distance(Vec2(at.x, at.z), castle) <= reach;
        }
        return count;
    }

    /// What the popup of gained resources lists, one line an entry.
    static std::string Gained(Player& player) { return player.Do("tree BattleRoyaleUI/Gained/Grid"); }

    /// Strikes the nearest container with the knife until what it held shows, or for 40 swings, while the others look
    /// about (a player who stays idle too long leaves the room). Answers what the popup of gained resources listed.
    /// Loot far away comes and goes with the player's moves, so counts of it say little here.
    static std::string BreakContainer(Player& player, const std::string& container, const std::vector<Player*>& others)
    {
        std::string gained;
        player.Do("limit 20");
        for (int swing = 0; swing < 40 && gained.find('+') == std::string::npos; ++swing) {
            for (Player* other : others)
                other->Do(swing % 2 ? "look 20 0" : "look -20 0");
            // A gun picked up on the way takes the hand: the knife is slot 2.
            if (!player.Try("walk " + container + " 1.6"))
                continue;
            player.Do("tap Alpha2\n run 0.2");
            if (!player.Try("aim " + container + " 0.3"))
                continue;
            player.Do("tap Mouse0 0.05\n run 0.7");
            gained = Gained(player);
        }
        player.Do("limit 60");
        return gained;
    }
};

TEST_F(LootJourney, BothSeeOneLootAGunTakenGoesForBothAndOnlyTheKnifeBreaksAContainer)
{
    auto [ann, ben] = Enter();
    LandWhereARifleLies({&ann, &ben});

    const std::vector<std::string> annLoot = Loot(ann), benLoot = Loot(ben);
    ASSERT_EQ(annLoot.size(), benLoot.size()) << "one pack for the room";
    int both = 0;
    for (std::size_t place = 0; place < annLoot.size(); ++place) {
        if (!annLoot[place].empty() && !benLoot[place].empty()) {
            EXPECT_EQ(annLoot[place], benLoot[place]) << "place " << place;
            ++both;
        }
    }
    EXPECT_GE(both, 8) << "most of the castle's places hold something, made on both clients";
    ann.Do("shot /tmp/loot_castle.png");

    // The rifle is taken: it goes for both.
    const int rifles = Count(ann, "BR_Weapon_89");
    ASSERT_GT(rifles, 0) << "no rifle at the castle";
    ASSERT_EQ(Count(ben, "BR_Weapon_89"), rifles);
    TakeARifle(ann);
    EXPECT_EQ(Count(ann, "BR_Weapon_89"), rifles - 1)
        << "ann at " << ann.Do("poses Camera_hands") << "; the rifles on the ground at "
        << ann.Do(std::string("poses ") + rifle) << ann.Do("shot /tmp/loot_rifle.png");
    EXPECT_TRUE(Eventually([&] { return Count(ben, "BR_Weapon_89") == rifles - 1; }));

    // The rifle's bullets leave a container whole; the knife of slot 2 breaks it, for both, and pays out. Ben stands
    // still, so that the loot round him stays as it is.
    ann.Do("tap Alpha3\n run 1");
    const std::string container = Container(ann);
    ASSERT_FALSE(container.empty()) << "no container within reach at the castle: " << ann.Do("tree ShowBox 2");
    const int containers = Count(ben, container);
    for (int shot = 0; shot < 12; ++shot)
        ann.Do("aim " + container + " 0.4\n tap Mouse0 0.05\n run 0.4");
    EXPECT_EQ(Gained(ann).find('+'), std::string::npos) << "bullets do not break it";
    EXPECT_EQ(Count(ben, container), containers);

    const std::string gained = BreakContainer(ann, container, {&ben});
    EXPECT_NE(gained.find('+'), std::string::npos)
        << "the popup lists what the container held: " << gained << ann.Do("shot /tmp/loot_knife.png");
    ann.Do("shot /tmp/loot_gained.png");
    for (const char* shape : shapes) {
        ann.Do(std::string("size ") + shape + "\n run 0.2");
        const ScreenBox popup = WidgetBox(ann, "BattleRoyaleUI/Gained");
        for (const char* spender : {"BattleRoyaleUI/Craft", "BattleRoyaleUI/Craft/Text", "BattleRoyaleUI/FastUpgrades"})
            EXPECT_FALSE(Overlap(popup, WidgetBox(ann, spender)))
                << "the popup lies over " << spender << " at " << shape;
    }
    ann.Do("size 1280 720\n run 0.2");
    EXPECT_TRUE(Eventually([&] { return Count(ben, container) == containers - 1; })) << "gone for ben too";
    EXPECT_EQ(ann.Do("errors"), "");
    EXPECT_EQ(ben.Do("errors"), "");
}

TEST_F(LootJourney, WhatAContainerHeldMakesARifleInTheWorkshopThenTheNextRankByTheQuickButton)
{
    UnlockRiflesAndFillContainers();
    // The island's guns are of rank 4 and other slots: a rifle in hand was made.
    for (const char* command : {"config ChanceToEquipLevelCreate_lvl1Android 0",
             "config ChanceToEquipLevelCreate_lvl4Android 100", "data BR_Weapon_92 Rank 5"})
        server.Command(command);
    auto [ann, ben] = Enter();
    LandAtTheCastle(ann, ben);

    const std::string container = Container(ann);
    ASSERT_FALSE(container.empty()) << "no container at the castle: " << ann.Do("tree ShowBox 2");
    ASSERT_NE(BreakContainer(ann, container, {&ben}).find('+'), std::string::npos)
        << ann.Do("shot /tmp/loot_knife.png");
    // Resources that make a first rank: the craft button blinks until the workshop opens.
    bool blinked = false;
    for (int look = 0; look < 20 && !blinked; ++look)
        blinked = ann.Do("run 0.1\n tree BattleRoyaleUI/Craft 0").find("alpha=0.20") != std::string::npos;
    EXPECT_TRUE(blinked) << "the craft button blinks";

    enum Kind { steel = 0, glass = 1, rubber = 2, meteor = 4 };
    EXPECT_EQ(Resource(ann, steel), 10);
    EXPECT_EQ(Resource(ann, glass), 10);
    OpenWorkshop(ann);
    ann.Do("click Cell2_2\n run 0.3");
    ann.Try("click Details/InBattle/Make");
    ann.Do("run 0.5");
    EXPECT_FALSE(Holds(ann, "BR_Weapon_91")) << "the third rank waits for the second";
    // Making it puts it in hand; the first one made ends the craft tutorial, which closes the workshop.
    ann.Do("click Cell2_0\n run 0.3\n click Details/InBattle/Make\n run 0.3");
    ASSERT_TRUE(ann.Try("wait hidden Panel_BattleRoyaleCraft"))
        << ann.Do("tree Details 3") << ann.Do("shot /tmp/loot_workshop.png");
    ann.Do("run 0.5\n shot /tmp/loot_made.png");
    EXPECT_TRUE(Holds(ann, "BR_Weapon_89")) << "the first rank is in hand";
    EXPECT_EQ(Resource(ann, steel), 10 - 2) << "the rifle's steel";
    EXPECT_EQ(Resource(ann, glass), 10 - 1) << "and glass";

    // The quick button offers the next rank, and makes it.
    ann.Do("wait shown BattleRoyaleUI/FastUpgrades/QuickGun/Picture\n shot /tmp/loot_quick.png\n tap U\n run 0.8");
    EXPECT_TRUE(Holds(ann, "BR_Weapon_90")) << "the second rank is made";
    EXPECT_EQ(Resource(ann, steel), 10 - 2 - 3);
    EXPECT_EQ(Resource(ann, rubber), 10 - 2);
    EXPECT_EQ(Resource(ann, meteor), 10 - 1);
    OpenWorkshop(ann);
    ann.Do("click Cell2_2\n run 0.3\n click Details/InBattle/Make\n run 0.8");
    EXPECT_TRUE(Holds(ann, "BR_Weapon_91")) << "now the third rank can be made";
    EXPECT_EQ(ann.Do("errors"), "");
}

TEST_F(LootJourney, AWallWantsWoodBlocksTheOtherAndBreaksForBothAndFarLootComesAndGoes)
{
    server.Command("data Barrel_R WOOD 20");
    // A wall that a few strikes break.
    server.Command("data BuildElement_901 HP 60");
    auto [ann, ben] = Enter();
    LandAtTheCastle(ann, ben);

    // Without wood the wall in hand is red and says so. Only a wall that stands is found: the one in hand goes when
    // building ends.
    const std::string wall = "BuildInGameElement_901";
    ann.Do("tap E\n run 0.3\n tap Alpha1\n run 0.8");
    EXPECT_NE(ann.Do("text BattleRoyaleUI/Gained/Info").find("Not enough wood"), std::string::npos);
    EXPECT_NE(Gained(ann).find("10 (0)"), std::string::npos) << Gained(ann);
    ann.Do("shot /tmp/loot_no_wood.png\n tap Mouse0 0.2\n run 0.5\n tap E\n run 0.3");
    EXPECT_FALSE(Holds(ann, wall)) << "nothing is built";

    const std::string container = Container(ann);
    ASSERT_FALSE(container.empty()) << "no container at the castle: " << ann.Do("tree ShowBox 2");
    ASSERT_NE(BreakContainer(ann, container, {&ben}).find('+'), std::string::npos)
        << ann.Do("shot /tmp/loot_knife.png");
    constexpr int wood = 5;
    const int before = Resource(ann, wood);
    ASSERT_EQ(before, 20) << "the container's wood";

    // Built, it costs ten and stands on the courtyard for both. Ann stands before the keep's door and looks ahead at
    // ben inside the gate, so that the wall stands between them on the open way from the gate to the door.
    ann.Do("limit 30\n go 10 21 -19 0.7\n limit 60");
    ben.Do("limit 30\n go 10 21 -30 0.7\n limit 60");
    const float level = Pose(ann, "Player1/Head_Rotate").y - Pose(ann, "Player2").y;
    ann.Do("aim Player2 " + std::to_string(level));
    ann.Do("tap E\n run 0.3\n tap Alpha1\n run 0.8");
    EXPECT_FALSE(ann.Sees("BattleRoyaleUI/Gained/Info")) << "enough wood";
    ann.Do("tap Mouse0 0.2\n run 0.5\n tap E\n run 0.5\n shot /tmp/loot_wall_ann.png");
    ASSERT_TRUE(Holds(ann, wall)) << ann.Do("shot /tmp/loot_wall_unbuilt.png");
    ASSERT_TRUE(Eventually([&] { return Holds(ben, wall); }));
    ben.Do("aim " + wall + " 1.5\n run 0.5\n shot /tmp/loot_wall_ben.png");
    EXPECT_EQ(Resource(ann, wood), before - 10);
    const Vec3 built = Pose(ann, wall);
    EXPECT_NEAR(built.y, Pose(ann, "Player1").y, 0.3f) << "its foot stands on the ground";
    EXPECT_LT(Distance(Pose(ben, wall), built), 0.01f) << "where ann built it";

    // Ben cannot walk into it; his knife, at the height of his eyes, breaks it, for ann too.
    ben.Do("limit 15");
    EXPECT_FALSE(ben.Try("walk " + wall + " 0.3"))
        << "the wall is solid: " << ben.Do("pose " + wall) << " ben " << ben.Do("pose Player2")
        << ben.Do("shot /tmp/loot_wall_walked.png");
    const float eyes = Pose(ben, "Player2/Head_Rotate").y - built.y;
    for (int swing = 0; swing < 40 && Holds(ben, wall); ++swing) {
        if (ben.Try("walk " + wall + " 1.6") && ben.Try("aim " + wall + " " + std::to_string(eyes)))
            ben.Do("tap Alpha2\n run 0.2\n tap Mouse0 0.05\n run 0.7");
        else
            ben.Do("run 0.3");
        ann.Do(swing % 2 ? "look 20 0" : "look -20 0");
    }
    ben.Do("limit 60");
    EXPECT_FALSE(Holds(ben, wall)) << ben.Do("shot /tmp/loot_wall_kept.png") << ben.Do("tree Chat/Lines");
    EXPECT_TRUE(Eventually([&] { return !Holds(ann, wall); }));

    // The castle's loot goes from ann's world while she is at the shed down the southern road, three sectors away,
    // and comes back when she returns.
    // Of the castle's thirteen places, some were emptied on the way here: ann walks over what she passes.
    const int near = LootOnAtTheCastle(ann);
    EXPECT_GE(near, 5);
    ann.Do("limit 90\n go 10 21 -45 1.5\n go 80 6 -120 4\n run 1");
    EXPECT_EQ(LootOnAtTheCastle(ann), 0) << ann.Do("pose Player1") << ann.Do("shot /tmp/loot_far.png");
    EXPECT_GT(LootOnAtTheCastle(ben), 0) << "only ann went away";
    ann.Do("go 10 21 -45 1.5\n go 10 21 -20 1.5\n run 1\n limit 60");
    EXPECT_EQ(LootOnAtTheCastle(ann), near);
    EXPECT_EQ(ann.Do("errors"), "");
    EXPECT_EQ(ben.Do("errors"), "");
}

TEST_F(LootJourney, AFallenPlayersGunAndResourcesDropWhereItFellAndABetterGunRefusesIt)
{
    UnlockRiflesAndFillContainers();
    server.Command("config TimeWaitPlayersAndroid 30");
    std::vector<Player> players;
    for (const char* profile : {"ann", "ben", "cat"}) {
        players.push_back(Ready(profile));
        OpenRoyaleMenu(players.back());
    }
    for (Player& player : players)
        player.Do("click Panel_BattleRoyaleStart/Play\n wait scene BattleRoyale1\n wait shown BattleRoyaleUI/Clock");
    Player &ann = players[0], &ben = players[1], &cat = players[2];
    // All three come down at the castle, so that cat's client makes its loot too.
    LandWhereARifleLies({&ann, &ben, &cat}, true);

    // Ann gathers resources and takes a rifle of the first rank, which she holds.
    const std::string container = Container(ann);
    ASSERT_FALSE(container.empty()) << "no container at the castle: " << ann.Do("tree ShowBox 2");
    const int containers = Count(ben, container);
    ASSERT_NE(BreakContainer(ann, container, {&ben, &cat}).find('+'), std::string::npos);
    TakeARifle(ann);
    ann.Do("tap Alpha3\n run 0.5");
    ASSERT_NE(ann.Do("text AmmoLabel"), "") << "the rifle in hand";

    // Ben breaks the other container and makes the second rank of the rifle by the quick button (the first rank
    // before it, unless a rifle that he walked over gave him that).
    ASSERT_TRUE(Eventually([&] { return Count(ben, container) == containers - 1; })) << "ann's container is gone";
    const std::string other = Container(ben);
    ASSERT_FALSE(other.empty()) << "no second container: " << ben.Do("tree ShowBox 2");
    ASSERT_NE(BreakContainer(ben, other, {&ann, &cat}).find('+'), std::string::npos)
        << ben.Do("shot /tmp/loot_second_knife.png");
    for (int press = 0; press < 3 && !Holds(ben, "BR_Weapon_90"); ++press)
        if (ben.Try("wait shown BattleRoyaleUI/FastUpgrades/QuickGun/Picture"))
            ben.Do("tap U\n run 0.8");
    ASSERT_TRUE(Holds(ben, "BR_Weapon_90")) << "the second rank is made" << ben.Do("shot /tmp/loot_quick.png");
    ben.Do("tap Alpha3\n run 0.5\n limit 10\n wait hidden GlobalMessage/Canvas\n limit 60");

    const int rifles = OnTheGround(cat, "BR_Weapon_89"), benRifles = OnTheGround(ben, "BR_Weapon_89");
    EXPECT_EQ(OnTheGround(cat, "ResourcePack"), 0);

    // Ben's knife takes her out.
    const std::string kills = ben.Do("text BattleRoyaleUI/Kills/Label");
    ben.Do("tap Alpha2\n run 0.3");
    for (int attempt = 0; attempt < 120 && ben.Do("text BattleRoyaleUI/Kills/Label") == kills; ++attempt) {
        if (ben.Try("walk Player1 1.4") && ben.Try("aim Player1 0.9"))
            ben.Do("tap Mouse0 0.05");
        ben.Do("run 0.4");
        cat.Do(attempt % 2 ? "look 20 0" : "look -20 0");
    }
    ASSERT_NE(ben.Do("text BattleRoyaleUI/Kills/Label"), kills) << ben.Do("shot /tmp/loot_hunt.png");

    // Ben stands where she fell, so he takes her resources at once. Her rifle is of a lower rank than his, so it is
    // refused and stays where she fell, for all; should he have missed it, he steps off and back onto it.
    EXPECT_TRUE(Eventually([&] { return Gained(ben).find('+') != std::string::npos; })) << "what she had gathered";
    const std::string refusal = "Your gun in this slot is better";
    const auto refused = [&] {
        return ben.Sees("GlobalMessage/Canvas") && ben.Do("text GlobalMessage/Text") == refusal;
    };
    bool told = false;
    for (int step = 0; step < 6 && !told; ++step) {
        for (int look = 0; look < 10 && !told; ++look) {
            told = refused();
            ben.Do("run 0.2");
        }
        if (!told)
            ben.Do("tap S 0.6\n run 0.3\n walk BR_Weapon_89\n run 0.3");
    }
    EXPECT_TRUE(told) << "the refusal of a lower rank" << ben.Do("shot /tmp/loot_refused.png");
    ben.Do("run 0.4");
    for (const char* shape : shapes) {
        ben.Do(std::string("size ") + shape + "\n run 0.1");
        const ScreenBox banner = WidgetBox(ben, "GlobalMessage/Frame");
        for (const char* top : {"BattleRoyaleUI/Storm", "BattleRoyaleUI/Clock", "BattleRoyaleUI/Alive", "Minimap/Side",
                 "AnchortTopRight/SwitchCamera"})
            EXPECT_FALSE(Overlap(banner, WidgetBox(ben, top))) << "the banner lies over " << top << " at " << shape;
    }
    ben.Do("size 1280 720\n run 0.1");
    ben.Do("shot /tmp/loot_dropped.png");
    ben.Do("tap Alpha3\n run 0.5");
    EXPECT_TRUE(Holds(ben, "BR_Weapon_90")) << "ben keeps his rifle";
    EXPECT_EQ(OnTheGround(cat, "ResourcePack"), 0) << "taken, for all";
    EXPECT_TRUE(Eventually([&] { return OnTheGround(cat, "BR_Weapon_89") == rifles + 1; }))
        << OnTheGround(cat, "BR_Weapon_89") << " rifles on the ground for cat, " << rifles << " before";
    EXPECT_EQ(OnTheGround(ben, "BR_Weapon_89"), benRifles + 1) << "and for ben";
    for (Player* player : {&ben, &cat})
        EXPECT_EQ(player->Do("errors"), "");
}

} // namespace
