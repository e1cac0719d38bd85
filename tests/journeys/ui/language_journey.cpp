/*
 * Checks which language the labels use after a switch in the settings, after a visit to a room and
 * after a restart. The fixture prepares the server and offers the way to the language flags, which
 * leaves the settings open for the caller to close. One test follows a choice from the garage to a
 * room and back; the other switches in the garage and again in the middle of a battle.
 */
#include "platform/base/text.h"
#include "support/journey.h"

#include <algorithm>
#include <sstream>

namespace {

class LanguageJourney : public Journey {
protected:
    LanguageJourney()
    {
        server.Command("set default Level 5");
        server.Command("config waitRoomsTimesAndroid 0");
        KeepTeamBattlesOnFort();
    }

    /// Chooses a language in the garage's settings and leaves them open.
    static void ChooseInTheGarage(Player& player, const std::string& language)
    {
        player.Do("click Main/Settings\n wait shown Panel_Options\n click Flags/" + language + "\n run 0.3");
    }
};

TEST_F(LanguageJourney, TheLanguageChosenInTheSettingsHoldsThroughARoomAndBackButAStartSetsTheBuiltOne)
{
    Player ann = LaunchIntoGarage("ann", {"--language", "Chinese"});
    EXPECT_EQ(ann.Do("text Main/Shop/Label"), "商店");
    ChooseInTheGarage(ann, "English");
    EXPECT_EQ(ann.Do("pref Language"), "English");
    ann.Do("tap Escape\n run 0.5");
    EXPECT_EQ(ann.Do("text Main/Shop/Label"), "Shop");

    ann.Do("click Online\n run 0.5\n click Panel_Mode_Select/Battle\n wait scene Fort\n wait shown Clock\n run 1");
    ann.Do("tap Escape\n wait shown Panel_Pause\n run 0.4");
    EXPECT_EQ(ann.Do("text Panel_Pause/Resume/Label"), "Resume");
    ann.Do("shot /tmp/language_pause.png");
    ann.Do("click Panel_Pause/Leave\n run 0.4\n click Quit\n wait scene GaragePlayer\n run 2");
    EXPECT_EQ(ann.Do("text Main/Shop/Label"), "Shop");
    ann.Quit();

    // Each start sets the language that the build or its option names.
    Player chinese = Launch("ann", {"--language", "Chinese"});
    // The same profile last chose English, so a Chinese label here shows that the start option
    // wins over the stored choice.
    chinese.Do("wait scene GaragePlayer\n run 1");
    EXPECT_EQ(chinese.Do("text Main/Shop/Label"), "商店");
    chinese.Quit();
}

} // namespace

namespace {

/// The lines of a `tree` that hold a Chinese letter.
std::string ChineseLines(const std::string& tree)
{
    std::string found;
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
        // A Chinese letter takes several bytes in UTF-8, so the line is decoded before its letters
        // are compared. The range holds 左 (U+5DE6) but not the full-width colon (U+FF1A), so
        // punctuation alone does not count.
        const std::u32string letters = DecodeUtf8(line);
        if (std::ranges::any_of(letters, [](char32_t letter) { return letter >= 0x4E00 && letter <= 0x9FFF; }))
            found += line + "\n";
    }
    return found;
}

TEST_F(LanguageJourney, WhatTheGameWritesOnTheScreenFollowsASwitchAtOnceInTheGarageAndInBattle)
{
    SetBotPower(0);
    Player ann = LaunchIntoGarage();
    // The chest counts the wins of team battles, and its line says so.
    EXPECT_EQ(ann.Do("text BattleChestLine/Label"), "Team battle wins today: 0 / 1");
    // The label is read with the settings still open, so the switch has to reach text that is
    // already on the screen.
    ChooseInTheGarage(ann, "Chinese");
    EXPECT_EQ(ann.Do("text BattleChestLine/Label"), "今日团队战胜场：0 / 1");
    ann.Do("tap Escape\n run 0.5\n shot /tmp/language_garage_zh.png");

    ann.Do("click Play\n run 0.5\n click Panel_Quick_Battle/Arena\n wait shown ArenaUI\n run 2");
    // The battle is first built in Chinese; the English labels further down can then only come
    // from rewriting it while it runs.
    EXPECT_EQ(ann.Do("text Fire/KeyHint"), "左键");
    EXPECT_EQ(ann.Do("text ArenaUI/Wave/Label"), "波次 1");
    ann.Do(
        "tap Escape\n wait shown Panel_Pause\n run 0.5\n click Panel_Pause/Options\n wait shown Panel_Options/Options");
    // The first Escape closes the options, the second the pause menu.
    ann.Do(
        "run 0.5\n click Flags/English\n run 0.3\n tap Escape\n run 0.5\n tap Escape\n wait hidden Panel_Pause\n run 0.5");
    EXPECT_EQ(ann.Do("text Fire/KeyHint"), "LMB");
    EXPECT_EQ(ann.Do("text ArenaUI/Wave/Label"), "Wave 1");
    // Looks through the whole screen for leftovers, not just the two labels above; a failure
    // prints the lines that stayed Chinese.
    EXPECT_EQ(ChineseLines(ann.Do(R"x(tree "UI Root (2D)" 40)x")), "");
    ann.Do("shot /tmp/language_arena_en.png");
    ann.Quit();
}

} // namespace
