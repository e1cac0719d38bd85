/*
 * Checks how a square grid over the map is sized, how positions become sector numbers, and how
 * objects are switched on and off around the player. The fixture selects battle royale, Grid
 * builds a controller for one map size, and Thing files an object in it. PlayerAt then reports a
 * position and runs frames until any pass it started has ended, so the states read afterwards are
 * settled.
 */
#include "game/builder/sectors/sector_controller.h"
#include "game/core/mode_controller.h"
#include "support/game_test.h"

namespace {

class Sectors : public GameTest {
protected:
    Sectors() { ModeController::SetModeGame(GameMode::BattleRoyale); }

    SectorController& Grid(Vec2 mapSize)
    {
        const auto grid = SceneObject::Create("Grid")->Add<SectorController>();
        grid->BuildGrid(mapSize);
        return *grid;
    }

    Ref<SectorObject> Thing(Vec3 position, bool moves = false)
    {
        const auto thing = SceneObject::Create("Thing");
        thing->SetPosition(position);
        const auto sector = thing->Add<SectorObject>();
        sector->isUpdateable = moves;
        // Filed by hand once position and isUpdateable are set, so no frame has to run first.
        sector->AddItInSectorCtrl();
        return sector;
    }

    /// Looks the player up and lets the pass end.
    void PlayerAt(SectorController& grid, Vec3 position)
    {
        grid.CheckPlayer(position);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(RunUntil([&] { return !grid.IsPassRunning(); }, 5));
    }
};

TEST_F(Sectors, TheGridFollowsTheMapsWidth)
{
    struct Case {
        float width;
        int perSide;
        float length;
        int perFrame;
    };
    // The grid is 50 wider than the map: 1000 gives 1050 / 30 = 35 sectors a side. With 1000.5 the
    // 35 sectors share 1050.5 and grow slightly. With -40 only 10 is left, which still makes one
    // sector.
    const Case cases[] = {{1000, 35, 30, 30}, {1000.5f, 35, 1050.5f / 35, 30}, {100, 5, 30, 1}, {-40, 1, 10, 1}};
    for (const Case& test : cases) {
        SectorController& grid = Grid({test.width, 10});
        EXPECT_EQ(grid.SectorsPerSide(), test.perSide) << test.width;
        EXPECT_EQ(grid.AllSectorCount(), test.perSide * test.perSide) << test.width;
        EXPECT_FLOAT_EQ(grid.SectorLength(), test.length) << test.width;
        EXPECT_EQ(grid.SectorsPerFrame(), test.perFrame) << test.width;
    }
}

TEST_F(Sectors, PositionsFindTheirSectorAndTheFarSideGivesTheLastAnswer)
{
    SectorController& grid = Grid({100, 100}); // 150 wide from -75, five sectors of 30.
    EXPECT_EQ(grid.GetNumSector({-74, 0, -74}), 0);
    EXPECT_EQ(grid.GetNumSector({-500, 0, -500}), 0);
    EXPECT_EQ(grid.GetNumSector({-44, 0, -74}), 5);
    EXPECT_EQ(grid.GetNumSector({74, 0, 74}), 24);
    // x counts in fives: (-44 + 75) / 30 is 1 and (10 + 75) / 30 is 2, so 1 * 5 + 2 = 7. The next
    // call lies outside and repeats this 7, so the two must stay in this order.
    EXPECT_EQ(grid.GetNumSector({-44, 0, 10}), 7);
    EXPECT_EQ(grid.GetNumSector({500, 0, 10}), 7);
    EXPECT_EQ(grid.GetDistance(0, 6), 1);
    EXPECT_EQ(grid.GetDistance(0, 12), 2);
    // The larger axis difference counts: 24 is (4, 4) and 3 is (0, 3), which gives 4.
    EXPECT_EQ(grid.GetDistance(24, 3), 4);
}

TEST_F(Sectors, ObjectsAreOnWithinTheirVisionAndHeight)
{
    SectorController& grid = Grid({1000, 1000});
    const Vec3 player(0, 0, 0);
    // The grid starts at -525, so the player is in column 17, x = 60 in 19 and x = 100 in 20: two
    // sectors away is on, three is off.
    const auto two = Thing({60, 0, 0}), three = Thing({100, 0, 0}), diagonal = Thing({31, 0, 31});
    const auto high = Thing({0, 121, 0}), low = Thing({0, -119, 0});
    PlayerAt(grid, player);
    EXPECT_TRUE(two->Object().IsActive());
    EXPECT_FALSE(three->Object().IsActive());
    EXPECT_TRUE(diagonal->Object().IsActive());
    EXPECT_FALSE(high->Object().IsActive());
    EXPECT_TRUE(low->Object().IsActive());

    PlayerAt(grid, {100, 0, 0});
    EXPECT_TRUE(three->Object().IsActive());
}

TEST_F(Sectors, ClimbingMoreThanThirtyStartsAPass)
{
    // The second width makes sectors of about 30.014, longer than the climb of 30.01 below, so a
    // limit tied to the sector length would fail here.
    for (const float width : {1000.f, 1000.5f}) {
        SectorController& grid = Grid({width, 1000});
        const auto high = Thing({0, 150, 0});
        PlayerAt(grid, {0, 0, 0});
        EXPECT_FALSE(high->Object().IsActive()) << width;
        grid.CheckPlayer({0, 30, 0});
        EXPECT_FALSE(grid.IsPassRunning()) << width;
        grid.CheckPlayer({0, 30.01f, 0});
        EXPECT_TRUE(grid.IsPassRunning()) << width << ": sectors of " << grid.SectorLength() << " do not change it";
        // From 31 the object at 150 is 119 above the player, inside the height limit that lies
        // between 119 and 121.
        PlayerAt(grid, {0, 31, 0});
        EXPECT_TRUE(high->Object().IsActive()) << width;
        high->Object().Destroy();
    }
}

TEST_F(Sectors, MovingObjectsAreFiledAgainAndDestroyedOnesDropped)
{
    SectorController& grid = Grid({1000, 1000});
    const auto moving = Thing({0, 0, 0}, true);
    const auto gone = Thing({5, 0, 0});
    PlayerAt(grid, {0, 0, 0});
    const int before = moving->currentSector;
    moving->Object().SetPosition({130, 0, 0});
    // The player has not moved, yet this call alone must refile the object: x = 130 is column 21,
    // four away from 17.
    grid.CheckPlayer({0, 0, 0});
    EXPECT_NE(moving->currentSector, before);
    EXPECT_FALSE(moving->Object().IsActive());

    gone->Object().DestroyNow();
    // Moving to x = 40 enters column 18 and so starts a pass. The old sector ends up empty only if
    // the moved object has left it and the destroyed one was dropped.
    PlayerAt(grid, {40, 0, 0});
    EXPECT_EQ(grid.GetSector(grid.GetNumSector({5, 0, 0}))._sectorObjects.size(), 0u);
}

TEST_F(Sectors, OnlyBattleRoyaleUsesTheGrid)
{
    Grid({1000, 1000});
    ModeController::SetModeGame(GameMode::TeamBattle);
    EXPECT_FALSE(Thing({0, 0, 0})->IsRegistered());
}

} // namespace
