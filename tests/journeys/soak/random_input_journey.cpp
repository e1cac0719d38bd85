#include "support/journey.h"
#include "support/soak.h"

#include <fmt/core.h>

#include <algorithm>
#include <string_view>

namespace {

/// Where a player can be sent before the random input starts.
constexpr Way places[] = {
    {"Garage", "run 0.5"},
    {"Arena",
        "click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown Inventory"},
    {"BotMatch", "click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click BotDeathmatch\n wait shown Inventory"},
    {"TeamBattle", "click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait shown Inventory"},
    {"Mission",
        "click Play\n wait shown Missions\n click Missions\n wait shown SelectMissionPanel\n"
        " click SelectMissionPanel/Start\n wait scene Mission1\n wait shown PlayerPanel"},
    {"MapEditor",
        "click Play\n wait shown Panel_Quick_Battle\n run 0.5\n click Building\n wait shown Building/Cards\n"
        " run 0.5\n click Cards/Editor\n wait scene Builder\n run 1"},
    {"SkinEditor",
        "click Shop\n wait shown ShopPlayer\n run 0.5\n click Categories/Hero\n run 0.3\n"
        " click Goods/CustomSkin1\n click Details/Buy\n run 0.6\n click Details/Paint\n wait shown SkinEditorUI"},
};

/// Random input in each place, after which the player must still find the way back to the garage. The game's log must
/// hold no error throughout but those that the place logs on purpose (the fixture fails on any other).
class RandomInputJourney : public Journey, public testing::WithParamInterface<Way> {
protected:
    /// As a player leaves: Escape, and the exits of the pause, the finish and the story's end, until the garage asks
    /// whether to quit the game.
    static bool LeaveToGarage(Player& player)
    {
        constexpr const char* exits[] = {"Panel_Exit_Battle/Quit", "Panel_Pause/Leave", "PanelPlayerList/Next",
            "PanelFinish/Exit", "PanelFinishArena/Exit", "StoryModeFinish/Quit", "Panel_Question/Special",
            "SkinEditorUI/Exit", "PanelIsSave/Leave", "Decline", "Close"};
        for (int attempt = 0; attempt < 40; ++attempt) {
            const bool clicked = std::ranges::any_of(exits,
                [&](const char* exit) { return player.Sees(exit) && player.Try(fmt::format("click {}", exit)); });
            if (clicked)
                player.Do("run 1");
            else if (player.Sees("ColourChoice/Window")) // Left by choosing a colour.
                player.Do("point 600 400\n press Mouse0\n run 0.1\n release Mouse0\n run 0.5");
            else if (player.Do("scene") == "GaragePlayer" && player.Try("click QuitMenu/Window/Stay"))
                return true;
            else
                player.Do("tap Escape\n run 0.6");
        }
        return false;
    }
};

TEST_P(RandomInputJourney, LeavesNoErrorAndNoScreenThatCannotBeLeft)
{
    server.Command("set default Level 12");
    server.Command("set default Coins 5000");
    Player player = LaunchIntoGarage();
    // The mission's soldiers log, as an error, every time they take their rifles.
    if (GetParam().name == std::string_view("Mission"))
        player.AllowErrors({"Soldier:: TakeWeapon"});
    player.Do(GetParam().there);

    const float seconds = Soak::Seconds(25);
    // The quit window's own button would end the run; leaving the game is played elsewhere.
    player.Do(fmt::format("limit {}\n monkey {} {} QuitMenu", seconds + 120, seconds, Soak::Seed()));
    player.Do("limit 60");
    const std::string picture = fmt::format("{}gorvash-stuck-in-{}.png", testing::TempDir(), GetParam().name);
    if (!LeaveToGarage(player)) {
        player.Do("shot " + picture);
        FAIL() << "no way back to the garage from " << player.Do("scene") << "; the screen is in " << picture;
    }
    player.Quit();
}

using RandomInputAvoidingJourney = Journey;

// The seed of a long run in the skin editor whose random input, some four minutes in, held the mouse button where the
// pointer rested on the quit window's own button, and so left the game.
TEST_F(RandomInputAvoidingJourney, HoldsNoMouseButtonOverWhatItAvoids)
{
    server.Command("set default Level 12");
    server.Command("set default Coins 5000");
    Player player = LaunchIntoGarage();
    player.Do(std::ranges::find(places, std::string_view("SkinEditor"), &Way::name)->there);
    player.Do("limit 420\n monkey 300 107116750 QuitMenu\n limit 60");
    player.Quit();
}

INSTANTIATE_TEST_SUITE_P(Places, RandomInputJourney, testing::ValuesIn(places),
    [](const testing::TestParamInfo<Way>& place) { return std::string(place.param.name); });

} // namespace
