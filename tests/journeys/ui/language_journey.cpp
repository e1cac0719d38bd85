#include "support/journey.h"

namespace {

class LanguageJourney : public Journey {
protected:
    LanguageJourney()
    {
        server.Command("set default Level 5");
        server.Command("config waitRoomsTimesAndroid 0");
        KeepTeamBattlesOnFort();
    }
};

TEST_F(LanguageJourney, TheLanguageChosenInTheSettingsHoldsThroughARoomAndBackButAStartSetsTheBuiltOne)
{
    Player ann = LaunchIntoGarage("ann", {"--language", "Chinese"});
    EXPECT_EQ(ann.Do("text Main/Shop/Label"), "商店");
    ann.Do("click Main/Settings\n wait shown Panel_Options\n click Flags/English\n run 0.3");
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
    chinese.Do("wait scene GaragePlayer\n run 1");
    EXPECT_EQ(chinese.Do("text Main/Shop/Label"), "商店");
    chinese.Quit();
}

} // namespace
