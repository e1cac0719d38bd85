/*
 * Keeps the level table and turns experience into levels and a progress bar. LevelController fills
 * one process-wide table once the configuration has loaded, and its static lookups read that
 * table. ExpController::RefreshLevel reads the stored level and experience, raises the level as
 * far as the table allows, corrects experience that does not fit the table, and sets the bar.
 */
#include "game/progression/levels/level_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/dev/test_params.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/player_data/exchange_w_db.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/currency.h"
#include "game/story/training.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/log.h"
#include "platform/base/record.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace {

// Must be ascending in level and experience, as nothing here sorts it: Next takes the first higher
// entry, RaiseLevels walks it from front to back, and the last entry's experience is the cap.
std::vector<LevelData> levelDataProtected;

std::optional<LevelData> Find(int level)
{
    const auto found = std::ranges::find(levelDataProtected, level, &LevelData::lvl);
    return found == levelDataProtected.end() ? std::nullopt : std::optional(*found);
}

/// The lowest level of the table above this one.
std::optional<LevelData> Next(int level)
{
    const auto found =
        std::ranges::find_if(levelDataProtected, [&](const LevelData& entry) { return entry.lvl > level; });
    return found == levelDataProtected.end() ? std::nullopt : std::optional(*found);
}

} // namespace

const std::vector<LevelData>& LevelController::Table() { return levelDataProtected; }

int LevelController::GetExpByLevel(int level) { return Find(level).value_or(LevelData()).exp; }

int LevelController::GetRewardCoinsByLevel(int level) { return Find(level).value_or(LevelData()).coins; }

int LevelController::GetRewardGemsByLevel(int level) { return Find(level).value_or(LevelData()).gems; }

void LevelController::ChangeLevelData(int level, int exp, int coins, int gems)
{
    for (LevelData& entry : levelDataProtected) {
        if (GlobalVariables::debug && entry.lvl == level)
            entry = {level, exp, coins, gems};
    }
}

void LevelController::OnCreate() { Events::OnConfigLoaded.Subscribe(this, &LevelController::Init); }

void LevelController::Init()
{
    Events::OnConfigLoaded.Unsubscribe(this);
    json = TestParams::TestLevelUpData ? PropManager::GetConfigurationString(KEY_LEVEL_DATA_TEST)
                                       : PropManager::GetConfigurationStringByPlatform(KEY_LEVEL_DATA);
    // On failure a table from an earlier load stays in use. Lookups read the shared copy, so a
    // later change to levelData does not reach them.
    if (auto table = TryFromJson<std::vector<LevelData>>(json)) {
        levelData = std::move(*table);
        levelDataProtected = levelData;
    } else
        Log::Warning("The configuration has no usable level table");
}

void LevelController::CreateData() { json = ToJson(std::vector<LevelData>(15, {1, 2, 3, 4})); }

void ExpController::RefreshIfPresent()
{
    if (Instance)
        Instance->RefreshLevel();
}

void ExpController::Describe(Fields& fields)
{
    fields.Add("levelLabel", levelLabel);
    fields.Add("progressSprite", progressSprite);
}

void ExpController::RefreshLevel()
{
    currentLevel = Preferences::GetInt("Level");
    currentExp = Currency::Experience.GetUserBalance();
    if (currentLevel < 1) {
        Preferences::SetInt("Level", currentLevel = 1);
        DataTransfer::ExchangeWDb::SendPrefsUserToDB({"Level"});
    }
    RaiseLevels();
    levelLabel->SetText(ToText(currentLevel));
    // Without a table the bar is left as it is; back() below needs at least one entry.
    if (levelDataProtected.empty())
        return;

    const int expForLevel = LevelController::GetExpByLevel(currentLevel);
    // RaiseLevels never lowers a level, so the experience can lie below the threshold of the
    // stored level.
    if (currentExp < expForLevel) {
        Log::Info("currentExp < expForLevel currentExp = {}", currentExp);
        SetExperience(RescaledExperience());
    }
    if (currentExp > levelDataProtected.back().exp)
        SetExperience(levelDataProtected.back().exp);

    // With level 2 at 100 and level 3 at 300, an experience of 150 gives 50 / 200 = 0.25. At the
    // last level there is no next entry, so band is not positive and the bar is full. The floor of
    // 0.02 leaves a sliver at the start of a level.
    const int band = Next(currentLevel).value_or(LevelData()).exp - expForLevel, gained = currentExp - expForLevel;
    SetWidth(band > 0 ? std::clamp(static_cast<float>(gained) / static_cast<float>(band), 0.02f, 1.f) : 1);
}

void ExpController::RaiseLevels()
{
    using namespace Scripts::UI;
    for (const LevelData& entry : levelDataProtected) {
        // currentLevel moves up inside the loop, so a jump from level 2 to 4 announces 3 and 4 in
        // turn. During basic training nothing is raised; the levels follow at a later refresh.
        if (entry.lvl <= currentLevel || currentExp < entry.exp || Training::BasicTrainingInProgress())
            continue;
        // Stored before the popup is asked for, because LevelUpPopupData reads the level from the
        // preferences when it is built.
        Preferences::SetInt("Level", currentLevel = entry.lvl);
        AnalyticsManager::EventLevelUp(currentLevel);
        if (PopupWindowsController::Instance)
            PopupWindowsController::Instance->ShowWindow(PopupWindow::NewLevel);
        Events::OnNewLevel(currentLevel);
    }
}

/// After a change of the table, the experience keeps its share of the way through a level.
int ExpController::RescaledExperience() const
{
    const int expForLevel = LevelController::GetExpByLevel(currentLevel);
    const std::optional<LevelData> next = Next(currentLevel);
    for (size_t i = 1; next && i < levelDataProtected.size(); ++i) {
        const int low = levelDataProtected[i - 1].exp, high = levelDataProtected[i].exp;
        // At level 5, with thresholds 1000 and 1400 for levels 5 and 6, an experience of 300
        // between entries at 200 and 400 has a share of 0.5 and becomes 1200. The strict
        // comparisons also rule out a zero divisor; a value right on a threshold falls through to
        // the start of the level.
        if (low < currentExp && currentExp < high) {
            const float share = static_cast<float>(currentExp - low) / static_cast<float>(high - low);
            return static_cast<int>(
                share * static_cast<float>(next->exp - expForLevel) + static_cast<float>(expForLevel));
        }
    }
    return expForLevel;
}

void ExpController::SetExperience(int experience)
{
    currentExp = experience;
    Currency::Experience.SetUserBalance(experience);
}

void ExpController::SetWidth(float progress) { progressSprite->SetFill(progress); }
