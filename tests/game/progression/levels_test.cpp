#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/progression/levels/level_controller.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/story/training.h"
#include "platform/storage/preferences.h"
#include "support/game_test.h"

namespace {

using LevelTest = GameTest;
using TournamentTest = GameTest;

TEST_F(LevelTest, TheLevelFollowsTheExperienceAndTheExperienceStaysInItsBand)
{
    SetConfig("LevelsData_",
        R"([{"lvl":1},{"lvl":2,"exp":100},{"lvl":3,"exp":300},{"lvl":4,"exp":600},{"lvl":6,"exp":900}])");
    Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(TrainingState::BASICS_DONE));
    SceneObject::Create("Levels")->Add<LevelController>();
    Events::ConfigLoaded();
    BuildFromXml(R"(<Use template="Skin/Root"><Use template="Progression/LevelBar"/></Use>)");
    struct Standing {
        int level, experience;
    };
    for (const auto& [before, after] :
        std::vector<std::pair<Standing, Standing>>{{{0, 0}, {1, 0}}, {{1, 300}, {3, 300}}, {{3, 150}, {3, 375}},
            {{3, 100}, {3, 300}}, {{4, 700}, {4, 700}}, {{1, 5000}, {6, 900}}, {{6, 150}, {6, 900}}}) {
        Preferences::SetInt("Level", before.level);
        Preferences::SetInt("Score", before.experience);
        ExpController::RefreshIfPresent();
        EXPECT_EQ(Preferences::GetInt("Level"), after.level) << before.level << " with " << before.experience;
        EXPECT_EQ(Preferences::GetInt("Score"), after.experience) << before.level << " with " << before.experience;
    }
}

TEST_F(TournamentTest, OnlyMarkedMatchesCountUntilTheLossesOrTheDatesEndIt)
{
    using namespace StorageController;
    SetConfig("CatTournamentStart", "2024-06-15 00:00:00");
    SetConfig("CatTournamentLength", "0.5");
    SetExactConfig("LoseLine", "1");
    ModeController::SetModeGame(GameMode::TeamBattle);
    for (const auto result : {WinNow, DrawNow, LoseNow, WinNow, LoseNow}) {
        StartTournament();
        result();
        WinNow();
    }
    EXPECT_EQ(GetCountKristal(), 7);
    EXPECT_EQ(Preferences::GetString("lose_line"), "2");
    EXPECT_TRUE(IsCatTournamentAvailable());

    GetServerDateTime::dtm = GetServerDateTime::dtm.AddSeconds(1);
    EXPECT_FALSE(IsCatTournamentAvailable());
    EXPECT_EQ(GetCountKristal(), 0);
}

} // namespace
