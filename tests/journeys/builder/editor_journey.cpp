/*
 * Plays through the map editor: blocks are placed, turned and removed, the ground is changed,
 * points are set, and the map is walked, saved and brought back. SetUp fixes the stock of blocks
 * before a launch, OpenEditor leads from the garage into the editor, and Place drags a palette
 * slot onto the map after Where has found it. Results are read back as counts, messages and poses,
 * so a step runs the game for a while before its effect is checked. Within a test the steps build
 * on each other, since the map and the remaining counts carry on.
 */
#include "support/journey.h"

#include "platform/base/math.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace {

/// Blocks and points are placed by dragging them out of the palette slowly, as a hand does, so that the overlap
/// probe has physics steps in which to judge.
class EditorJourney : public Journey {
protected:
    // Has to match the height of the game's screen, because Where subtracts from it to turn a y
    // counted from the top into one counted from the bottom.
    static constexpr int screenHeight = 720;

    // The amounts given here are the second numbers in the palette counts the tests expect: 3 of
    // block 1 gives "2/3" after one is placed, and 30 of block 2 gives "27/30" after three.
    void SetUp() override
    {
        server.Command("set default Level 20");
        server.Command(R"(set-record default DemandBlocks {"Items":[{"id":1,"amount":3},{"id":2,"amount":30},)"
                       R"({"id":11,"amount":2},{"id":32,"amount":2}]})");
    }

    // The player has to be in the garage with Play in reach. Each click waits for the screen that
    // holds the next button.
    static void OpenEditor(Player& player)
    {
        player.Do("click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Building\n wait shown Building/Cards\n"
                  " run 0.5\n click Cards/Editor\n wait scene Builder\n run 1");
    }

    /// Where a widget is, from the bottom left as `point` takes it.
    static Vec2 Where(Player& player, const std::string& path)
    {
        // With y = 600 from the top the result is 720 - 600 = 120 from the bottom. If the reply
        // has fewer than two words, `at` throws instead of reading past the end.
        const std::vector<std::string> xy = Split(player.Do("pixel " + path), ' ');
        return {ParseFloat(xy.at(0)), screenHeight - ParseFloat(xy.at(1))};
    }

    /// Presses the slot, moves the pointer onto the map at (x, y) from the bottom left, and lets go.
    static void Place(Player& player, const std::string& slot, float x, float y, const std::string& beforeRelease = "")
    {
        // The slot has to be in the section of the palette that is open now, or there is no widget
        // to find.
        const Vec2 from = Where(player, "Items/" + slot);
        // The pointer stops halfway before it reaches the target, so the game sees a drag and not
        // one jump: from (100, 40) to (420, 300) it stops at (260, 170). The last 0.4 seconds let
        // the overlap probe judge the final place while the button is still down.
        player.Do(
            FormatText("point {0} {1}\n press Mouse0\n run 0.1\n point {2} {3}\n run 0.1\n point {4} {5}\n run 0.4",
                from.x, from.y, (from.x + x) / 2, (from.y + y) / 2, x, y));
        // Runs with the button still held, for a test that needs more time over the target before
        // the block is let go.
        if (!beforeRelease.empty())
            player.Do(beforeRelease);
        player.Do("release Mouse0\n run 0.3");
    }

    // The first three numbers are the position and the next three the angles, so index 1 is the
    // height and index 4 the turn about the upright axis.
    static std::vector<float> Pose(Player& player, const std::string& path)
    {
        std::vector<float> numbers;
        for (const std::string& word : SplitNonEmpty(player.Do("pose " + path), ' '))
            numbers.push_back(ParseFloat(word));
        return numbers;
    }

    static std::string Message(Player& player) { return player.Do("text GlobalMessage/Canvas/Rail/Frame/Text"); }
};

TEST_F(EditorJourney, ABlockSnapsTurnsRedOverAnotherIsTurnedAndRemovedAndTheViewPansAndZooms)
{
    Player ann = LaunchIntoGarage();
    OpenEditor(ann);
    Place(ann, "BuildElement_1", 420, 300);
    // One of the three blocks now stands on the map, so two are left.
    EXPECT_EQ(ann.Do("text Items/BuildElement_1/Count/Label"), "2/3");
    const std::vector<float> block = Pose(ann, "Map/Elements/BuildElement_1");
    EXPECT_FLOAT_EQ(block.at(0), std::round(block.at(0))) << "on the grid";
    EXPECT_FLOAT_EQ(block.at(1), 0) << "standing on the ground";
    EXPECT_FLOAT_EQ(block.at(2), std::round(block.at(2)));

    // A tap on a set element opens it for editing; a quarter turn, and a tap elsewhere sets it again.
    ann.Do("point 420 300\n press Mouse0\n run 0.1\n release Mouse0\n wait shown EditWidget");
    ann.Do("click EditWidget/Buttons/Right\n run 0.6");
    // The run of 0.6 seconds before this lets the turn finish; a pose read earlier could show an
    // angle on the way to 90.
    EXPECT_NEAR(Pose(ann, "Map/Elements/BuildElement_1").at(4), 90, 0.1);
    ann.Do("point 200 500\n press Mouse0\n run 0.1\n release Mouse0\n run 0.2");
    EXPECT_FALSE(ann.Sees("EditWidget"));
    // Turning and setting the block again uses no second one, so the count stays as it was after
    // placing.
    EXPECT_EQ(ann.Do("text Items/BuildElement_1/Count/Label"), "2/3");

    // A section of which she owns no blocks says where blocks are bought.
    EXPECT_FALSE(ann.Sees("NoBlocks"));
    ann.Do("click Sections/Blocks/Blocks3\n run 0.3");
    EXPECT_TRUE(ann.Sees("NoBlocks"));

    // A fixed element stands at the centre; a second one there cannot, and opens for editing when let go.
    ann.Do("click Sections/Blocks/Blocks4\n run 0.3");
    EXPECT_FALSE(ann.Sees("NoBlocks"));
    Place(ann, "BuildElement_32", 700, 380);
    EXPECT_FALSE(ann.Sees("EditWidget"));
    Place(ann, "BuildElement_32", 640, 420, "run 0.2");
    EXPECT_EQ(Message(ann), "This stands at the centre of the map, and something is in its way.");
    ann.Do("wait shown EditWidget\n click EditWidget/Buttons/Remove\n run 0.3");
    EXPECT_FALSE(ann.Sees("EditWidget"));
    // The first of the two blocks left 1, the second left 0, and removing the second gives it
    // back, which makes 1 again.
    EXPECT_EQ(ann.Do("text Items/BuildElement_32/Count/Label"), "1/2");

    // The two clicks switch the magnets off and on again, so the steps after them run with the
    // setting the editor opened with.
    ann.Do("click Magnets\n run 0.2");
    EXPECT_EQ(Message(ann), "Magnets off");
    EXPECT_TRUE(ann.Sees("Magnets/Off"));
    ann.Do("click Magnets\n run 0.2");
    EXPECT_EQ(Message(ann), "Magnets on");
    EXPECT_FALSE(ann.Sees("Magnets/Off"));

    // The whole pose is kept and compared, so a change in any of its numbers counts as a move.
    const std::vector<float> rig = Pose(ann, "CameraRig");
    ann.Do(
        "point 300 250\n press Mouse0\n run 0.1\n point 380 330\n run 0.1\n point 460 410\n run 0.1\n release Mouse0\n"
        " run 0.2");
    EXPECT_NE(Pose(ann, "CameraRig"), rig) << "a drag over the map pans";
    // Zooming in is measured by the height of the camera, index 1 of its pose. It is read after
    // the pan, so that the pan cannot account for the difference.
    const float height = Pose(ann, "EditorCamera").at(1);
    ann.Do("point 500 300\n scroll EditorUI 2\n run 0.5");
    EXPECT_LT(Pose(ann, "EditorCamera").at(1), height) << "the wheel zooms in";

    // With changes unsaved, leaving asks first; asking again takes the question back.
    ann.Do("tap Escape\n run 0.3");
    EXPECT_TRUE(ann.Sees("PanelIsSave"));
    ann.Do("tap Escape\n run 0.3");
    EXPECT_FALSE(ann.Sees("PanelIsSave"));
    // The second Escape closed the question without leaving the editor.
    EXPECT_EQ(ann.Do("scene"), "Builder");
}

TEST_F(EditorJourney, TheGroundTabFliesOutAndChangesEveryPartOfTheGroundAndTheBudgetFills)
{
    // The standard ground has 1176 triangles: room for three plain blocks of 12, and not a fourth.
    server.Command("config BuilderMaxTrianglesAndroid 1218");
    Player ann = LaunchIntoGarage();
    OpenEditor(ann);
    // Three blocks bring the map to 1176 + 36 = 1212 triangles, within the limit of 1218. A fourth
    // would make 1224.
    for (const float x : {300, 400, 500})
        Place(ann, "BuildElement_2", x, 300);
    EXPECT_EQ(ann.Do("text Items/BuildElement_2/Count/Label"), "27/30");
    Place(ann, "BuildElement_2", 600, 300);
    EXPECT_EQ(Message(ann), "The map is full: it has no room for more blocks.");
    // The refused block was not taken from the stock, so the count is the same as before the
    // attempt.
    EXPECT_EQ(ann.Do("text Items/BuildElement_2/Count/Label"), "27/30");

    ann.Do("click Menus/Ground\n run 0.6");
    // The pose is compared as exact text, so the camera has to have arrived: that is what the 0.6
    // seconds after the click are for.
    EXPECT_EQ(ann.Do("pose EditorCamera"), "40.000 25.000 -50.000 13.0 320.0 0.0");
    EXPECT_TRUE(ann.Sees("Equip"));
    // Each entry pairs a section of the ground tab with the item to take in it. Choosing an item
    // is not enough; Equip puts it on the map, so it is clicked in every round.
    const std::pair<const char*, const char*> items[] = {
        {"Ground0", "Terrain_2"}, {"Ground1", "Texture_2"}, {"Ground2", "Sky_2"}, {"Ground3", "Environment_2"}};
    for (const auto& [section, item] : items)
        ann.Do(
            FormatText("click Sections/Ground/{0}\n run 0.2\n click Items/{1}\n click Equip\n run 0.2", section, item));
    // The texture has no node of its own in this listing, so three names stand for the four
    // choices. The spaces at the line ends belong to the text being compared.
    EXPECT_EQ(ann.Do("tree Map/Terrains 1"), "Terrains \n  Terrain_2 \n  Sky_2 <SkyMaterialLink> \n  Environment_2 ");

    ann.Do("click Menus/Blocks\n run 0.6");
    EXPECT_NE(ann.Do("pose EditorCamera"), "40.000 25.000 -50.000 13.0 320.0 0.0") << "the camera flew back";
}

TEST_F(EditorJourney, AFinishedMapIsWalkedNamedSavedAndComesBackAfterARestart)
{
    Player ann = LaunchIntoGarage();
    OpenEditor(ann);
    ann.Do("click Menus/Points\n run 0.3");
    EXPECT_TRUE(ann.Sees("Items/Respawn_Red/Indicator"));
    // Sets points side by side, 75 pixels apart from x = 130: five reach x = 430 and ten reach x =
    // 805. The calls below use heights 90 pixels apart, which keeps the rows off each other.
    const auto placeRow = [&](const std::string& slot, int count, float y) {
        for (int i = 0; i < count; ++i)
            Place(ann, slot, 130 + 75 * static_cast<float>(i), y);
    };
    placeRow("Respawn_Red", 5, 200);
    placeRow("Respawn_Blue", 5, 290);
    EXPECT_EQ(ann.Do("text Items/Respawn_Red/Count/Label"), "0/5");
    // The indicator stood on the slot while spawns were still to be placed, and goes once none are
    // left.
    EXPECT_FALSE(ann.Sees("Items/Respawn_Red/Indicator"));
    ann.Do("click Sections/Points/Points1\n run 0.3");
    placeRow("BonusPoint", 10, 380);
    // With the bonus points placed the note about missing points is still up; it goes after the
    // capture point is set too.
    EXPECT_TRUE(ann.Sees("Missing/Bonuses"));
    placeRow("CapturePoint", 1, 470);
    EXPECT_FALSE(ann.Sees("Missing"));
    // In the editor the points are seen, and no pickup stands on a bonus point.
    EXPECT_TRUE(ann.Sees("Points/CapturePoint/View"));
    EXPECT_EQ(ann.Do("find BonusPoint/ammo"), "");

    ann.Do("click Walk\n wait shown PlayerPanel\n run 1");
    EXPECT_FALSE(ann.Sees("Palette"));
    // Taken before W is held, so that the pose after it shows whether the player moved.
    const std::string start = ann.Do("pose Player0");
    ann.Do("press W\n run 1\n release W");
    EXPECT_NE(ann.Do("pose Player0"), start) << "the walk test walks";
    ann.Do("tap Escape\n wait hidden PlayerPanel\n run 0.3");
    EXPECT_EQ(ann.Do("scene"), "Builder");
    EXPECT_TRUE(ann.Sees("Palette"));

    // "Fun" has three letters and is refused, but it stays in the field. Typing "Fort" next
    // therefore gives "FunFort", the name looked for after the restart.
    ann.Do("click Tools/Save\n wait shown PanelName\n click NameInput\n type Fun\n click PanelName/Ok\n run 0.3");
    EXPECT_EQ(Message(ann), "The name must have more than 3 letters.");
    EXPECT_TRUE(ann.Sees("PanelName"));
    ann.Do("click NameInput\n type Fort\n click PanelName/Ok\n wait hidden PanelName\n run 1");
    EXPECT_EQ(Message(ann), "Saved");
    // No question is answered on the way out, since the map has just been saved.
    ann.Do("click Quit\n wait scene GaragePlayer\n run 1");
    EXPECT_TRUE(ann.Sees("PanelMain/Building")) << "the garage opens on its building screen";
    ann.Quit();

    Player again = Launch();
    again.Do("wait scene GaragePlayer\n run 2");
    // The task panel may or may not be open after a launch, so it is closed if it is there, before
    // Online is clicked.
    if (again.Sees("Panel_Task"))
        again.Do("click Panel_Task/Back\n run 0.5");
    again.Do("click Online\n wait shown OwnMap\n run 0.5");
    EXPECT_EQ(again.Do("text OwnMap/Text"), "FunFort");
    EXPECT_EQ(again.Do("tree OwnMap 4").find("Builder_Preview"), std::string::npos) << "the picture taken on saving";
    again.Do("click OwnMap\n run 0.3");
    EXPECT_TRUE(again.Sees("OwnMap/Chosen")) << "a finished map can be chosen";
    // Leads back to the garage, where OpenEditor has to start.
    again.Do("click Panel_Mode_Select/TopBar/Back\n run 0.5");
    OpenEditor(again);
    again.Do("click Menus/Points\n run 0.3");
    EXPECT_EQ(again.Do("text Items/Respawn_Blue/Count/Label"), "0/5");
    EXPECT_FALSE(again.Sees("Missing"));
}

TEST_F(EditorJourney, OnATouchScreenAFingerPlacesABlockAndPansAndTwoFingersZoom)
{
    Player ann = LaunchIntoGarage("ann", {"--platform", "android"});
    OpenEditor(ann);
    const Vec2 slot = Where(ann, "Items/BuildElement_1");
    // The finger first slides 300 pixels to the left at the height of the slot, then goes onto the
    // map and rests 0.4 seconds before it is lifted, as the pointer does in Place.
    ann.Do(
        FormatText("touch down 0 {0} {1}\n run 0.1\n touch move 0 {2} {1}\n run 0.1\n touch move 0 420 300\n run 0.4\n"
                   " touch up 0\n run 0.3",
            slot.x, slot.y, slot.x - 300));
    EXPECT_EQ(ann.Do("text Items/BuildElement_1/Count/Label"), "2/3");

    const std::vector<float> rig = Pose(ann, "CameraRig");
    ann.Do(
        "touch down 0 300 250\n run 0.1\n touch move 0 380 330\n run 0.1\n touch move 0 460 410\n run 0.1\n touch up 0\n"
        " run 0.2");
    EXPECT_NE(Pose(ann, "CameraRig"), rig) << "one finger pans";
    EXPECT_EQ(ann.Do("text Items/BuildElement_1/Count/Label"), "2/3") << "and places nothing";

    const float height = Pose(ann, "EditorCamera").at(1);
    // The fingers start 100 pixels apart and are drawn out to 160 and then 220, evenly to both
    // sides of x = 450.
    ann.Do(
        "touch down 0 400 300\n touch down 1 500 300\n run 0.1\n touch move 0 370 300\n touch move 1 530 300\n run 0.1\n"
        " touch move 0 340 300\n touch move 1 560 300\n run 0.3\n touch up 0\n touch up 1\n run 0.3");
    EXPECT_LT(Pose(ann, "EditorCamera").at(1), height) << "spreading two fingers zooms in";
}

TEST_F(EditorJourney, ASavedMapWithATurnedBlockAndSpawnsIsTheSameAfterAReinstall)
{
    Player ann = LaunchIntoGarage();
    OpenEditor(ann);
    Place(ann, "BuildElement_1", 420, 300);
    ann.Do("point 420 300\n press Mouse0\n run 0.1\n release Mouse0\n wait shown EditWidget");
    ann.Do(
        "click EditWidget/Buttons/Right\n run 0.6\n point 200 500\n press Mouse0\n run 0.1\n release Mouse0\n run 0.2");
    // Read after the tap elsewhere has set the block, and before saving, so this is the pose the
    // recovered map has to match.
    const std::vector<float> block = Pose(ann, "Map/Elements/BuildElement_1");
    // Stops the test if the block was not turned, as the comparison at the end would then say
    // nothing about turns.
    ASSERT_NEAR(block.at(4), 90, 0.1);
    ann.Do("click Menus/Points\n run 0.3");
    // One spawn for red and two for blue: the unequal numbers would show it if the teams were
    // swapped on the way back.
    Place(ann, "Respawn_Red", 130, 200);
    Place(ann, "Respawn_Blue", 205, 290);
    Place(ann, "Respawn_Blue", 280, 290);
    ann.Do("click Tools/Save\n wait shown PanelName\n click NameInput\n type Tower\n click PanelName/Ok\n"
           "wait hidden PanelName\n run 1\n click Quit\n wait scene GaragePlayer\n run 1");
    ann.Quit();

    Player again = RecoverAfterReinstall();
    OpenEditor(again);
    const std::vector<float> recovered = Pose(again, "Map/Elements/BuildElement_1");
    // The loop reads both lists by the length of the first, so a shorter second one has to stop
    // the test here.
    ASSERT_EQ(recovered.size(), block.size());
    for (size_t i = 0; i < block.size(); ++i)
        EXPECT_NEAR(recovered[i], block[i], 0.01) << i;
    EXPECT_EQ(again.Do("text Items/BuildElement_1/Count/Label"), "2/3");
    again.Do("click Menus/Points\n run 0.3");
    // Five less one red spawn leaves 4, and five less two blue ones leaves 3.
    EXPECT_EQ(again.Do("text Items/Respawn_Red/Count/Label"), "4/5");
    EXPECT_EQ(again.Do("text Items/Respawn_Blue/Count/Label"), "3/5");
}

} // namespace
