#include "support/journey.h"
#include "support/looks.h"
#include "support/widget_place.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

/// The screens of the garage.
constexpr Way garageScreens[] = {
    {"Garage", "run 0.5"},
    {"Shop", "click Main/Shop\n wait shown ShopPlayer"},
    {"QuickBattle", "click Main/Play\n wait shown Panel_Quick_Battle"},
    {"Missions", "click Main/Play\n wait shown Missions\n click Missions\n wait shown SelectMissionPanel"},
    {"Royale",
        "click Main/Play\n wait shown Panel_Quick_Battle\n drag Panel_Quick_Battle/Missions -700 0\n run 0.5\n"
        " click Panel_Quick_Battle/BattleRoyale\n wait shown Panel_BattleRoyaleStart"},
    {"Online", "click Main/Online\n wait shown Panel_Mode_Select"},
    {"Quests", "click LeftButtons/Quests\n wait shown Panel_Task"},
    {"DailyQuests", "click LeftButtons/Quests\n wait shown Panel_Task\n run 0.5\n click DailyTab"},
    {"Armour", "click Main/Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Armor"},
    {"Hero", "click Main/Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero"},
    {"RoyaleShop", "click Main/Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/BattleRoyal"},
    {"Vip", "click RightButtons/Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Vip"},
    {"Modules", "click RightButtons/Bank\n wait shown Panel_Bank\n run 0.5\n click Tabs/Modules"},
    {"Keys", "click LeftButtons/Settings\n wait shown Panel_Options\n run 0.5\n click EditKeys"},
    {"Statistics", "click LeftButtons/Stats"},
    {"Settings", "click LeftButtons/Settings"},
    {"Chests", "click RightButtons/Chests"},
    {"Bank", "click RightButtons/Bank"},
    {"News", "click RightButtons/News"},
    {"Profile", "click Main/Profile"},
    // Last: its own back arrow, not Escape, leads back to the garage's main screen.
    {"Building",
        "click Main/Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Building\n wait shown Building/Cards"},
};

/// Every screen of the garage, the map editor, the arena with its pause, and the room list, in both languages at three
/// window shapes: no label is cut, larger than its place or off the screen. With GORVASH_SHOTS naming a folder, each is
/// also saved there as a picture for a person to look at.
class ScreensJourney : public Journey, public testing::WithParamInterface<Look> {
protected:
    void Check(Player& player, const std::string& screen)
    {
        player.Do("run 0.8");
        EXPECT_EQ(player.Do("layout"), "") << screen;
        if (const char* shots = std::getenv("GORVASH_SHOTS"))
            player.Do(fmt::format("shot {}/{}-{}-{}.png", shots, screen, GetParam().language, GetParam().width));
    }

    /// The five VIP cards read as one set: each bonus on a line of its own, in the same size of letters on every card.
    static void CheckVipCards(Player& player)
    {
        for (int level = 1; level <= 5; ++level) {
            const std::string bonuses = fmt::format("VipPage/Levels/Vip{}/List/Bonuses", level);
            const std::string shown = player.Do("tree " + bonuses + " 0");
            EXPECT_EQ(shown.find("font="), std::string::npos) << "shrunk: " << shown;
            const std::string text = player.Do("text " + bonuses);
            const auto entries = std::ranges::count(text, '\n') + 1;
            const std::string lines = entries > 1 ? fmt::format("lines={}", entries) : "";
            EXPECT_NE(shown.find(lines), std::string::npos) << "a bonus wraps: " << shown;
        }
    }

    /// Cards that all fit across a sideways list stand in its middle; when they do not, the first starts in view. A
    /// list whose cards are smaller than their cells counts the room before the first card, not the room after the
    /// last: `slack` pixels.
    static void CheckCentred(
        Player& player, const std::string& view, const std::string& first, const std::string& last, int slack = 2)
    {
        // Away from the cards, so that none is drawn larger under the pointer.
        player.Do("point 0 0\n run 0.5");
        const ScreenBox list = WidgetBox(player, view);
        const ScreenBox left = WidgetBox(player, first);
        const ScreenBox right = WidgetBox(player, last);
        if (right[2] - left[0] < list[2] - list[0])
            EXPECT_NEAR(left[0] - list[0], list[2] - right[2], slack) << view;
        else
            EXPECT_GE(left[0], list[0]) << "the first card of " << view << " starts in view";
    }

    /// The mode cards read as one set, with no title or description in smaller letters than the others.
    static void CheckModeCards(Player& player)
    {
        const std::string cards = player.Do("tree Panel_Quick_Battle/Cards 3");
        EXPECT_EQ(cards.find("font="), std::string::npos) << cards;
        CheckCentred(player, "Panel_Quick_Battle/Modes", "Panel_Quick_Battle/Cards/BotDeathmatch",
            "Panel_Quick_Battle/Cards/BattleRoyale");
    }
};

TEST_P(ScreensJourney, NoTextIsCutOrOffTheScreen)
{
    server.Command("set default Level 12");
    Player player = LaunchIntoGarage("ann", {"--language", GetParam().language});
    player.Do(fmt::format("size {} {}\n run 1", GetParam().width, GetParam().height));
    const bool english = std::string_view(GetParam().language) == "English";
    for (const Way& screen : garageScreens) {
        player.Do(screen.there);
        Check(player, screen.name);
        if (std::string_view(screen.name) == "Vip")
            CheckVipCards(player);
        if (std::string_view(screen.name) == "QuickBattle")
            CheckModeCards(player);
        if (std::string_view(screen.name) == "Royale") {
            const std::string mode = player.Do("tree Panel_BattleRoyaleStart/Mode 3");
            EXPECT_EQ(mode.find("font="), std::string::npos) << "shrunk: " << mode;
        }
        if (std::string_view(screen.name) == "Online")
            CheckCentred(player, "Panel_Mode_Select/Maps/View", "Panel_Mode_Select/Items/Random",
                "Panel_Mode_Select/Items/OwnMap", 12);
        if (std::string_view(screen.name) == "Quests" && english) {
            EXPECT_EQ(player.Do("text Marathon/Marathon1/Header"), "1 DAY");
            EXPECT_EQ(player.Do("text Marathon/Marathon2/Header"), "2 DAY");
        }
        // Back to the bare garage: Escape closes one window a release, and then asks whether to quit.
        for (int presses = 0; presses < 6 && !player.Sees("QuitMenu/Window"); ++presses)
            player.Do("tap Escape\n run 0.5");
        player.Do("click QuitMenu/Window/Stay\n run 0.5");
    }

    player.Do("click Cards/Editor\n wait scene Builder\n run 1");
    Check(player, "Editor");
    player.Do("click Menus/Points\n run 0.3");
    Check(player, "EditorPoints");
    player.Do("click EditorUI/Quit\n run 0.5\n click Leave\n wait shown Building/Cards\n run 0.5");
    player.Do("click Building/Back\n wait shown Main/Play\n run 0.5");
    player.Do("click Main/Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Panel_Quick_Battle/Arena\n"
              " wait shown Inventory\n run 2");
    Check(player, "Arena");
    player.Do("tap Escape\n wait shown Panel_Pause");
    Check(player, "Pause");
    // The arena counts kills only; the column says so in words, not by its icon alone.
    EXPECT_EQ(player.Do("text Panel_Pause/Blue/Header/KillsHeading"), english ? "Kills" : "击杀");
    EXPECT_FALSE(player.Sees("Panel_Pause/Blue/Header/DeathsHeading"));

    // Last, as the garage stays in the room service's lobby from here on, and the game then keeps to the wall clock.
    player.Do("click Panel_Pause/Leave\n wait shown Panel_Exit_Battle\n click Panel_Exit_Battle/Quit\n"
              " wait shown Main/Online\n run 1");
    // The list says that no room is open only once the room service has answered. While the service is stopped, the
    // list may say that the rooms cannot be reached, and then lists them on a refresh once they can. The service stops
    // before the game can have joined its lobby, whose list would be an answer.
    const std::string noRooms = english ? "No open rooms right now." : "目前没有开放的房间。";
    server.Freeze(true);
    player.Do("click Main/Online\n wait shown Panel_Mode_Select\n run 0.5");
    player.Do("click Rooms\n wait shown InOneScene\n run 1");
    const bool unreachable = player.Sees("Panel_SelectRoom/Empty");
    if (unreachable)
        EXPECT_FALSE(player.Do("text Panel_SelectRoom/Empty").starts_with(noRooms));
    server.Freeze(false);
    // The attempt that the stop held up may fail after the look above: whenever the list says that the rooms cannot
    // be reached, refresh it, as a player would.
    for (int refreshes = 0; refreshes < 10; ++refreshes) {
        if (player.Sees("Panel_SelectRoom/Empty") && player.Do("text Panel_SelectRoom/Empty").starts_with(noRooms))
            break;
        if (player.Sees("Panel_SelectRoom/Empty") && !player.Sees("InOneScene"))
            player.Do("click Refresh");
        player.Do("run 2");
    }
    player.Do("wait text Panel_SelectRoom/Empty " + noRooms);
    EXPECT_FALSE(player.Sees("InOneScene"));
    Check(player, "Rooms");
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreensJourney, testing::ValuesIn(looks), LookName);

} // namespace
