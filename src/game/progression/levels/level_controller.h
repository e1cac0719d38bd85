#pragma once

#include "platform/scene/component.h"

class Label;
class Sprite;

struct LevelData {
    int lvl = 0;
    int exp = 0; ///< The total experience at which the level is reached.
    int coins = 0, gems = 0; ///< Paid on reaching it.

    void Describe(auto& fields) { fields.Add("lvl", lvl).Add("exp", exp).Add("coins", coins).Add("gems", gems); }
};

/// Builds the process's level table when the configuration has loaded.
class LevelController final : public Component {
public:
    static constexpr std::string_view KEY_LEVEL_DATA = "LevelsData_", KEY_LEVEL_DATA_TEST = "LevelsDataTest";

    static const std::vector<LevelData>& Table();
    static int GetCountLevels() { return static_cast<int>(Table().size()); }
    // 0 for a level that the table lacks.
    static int GetExpByLevel(int level);
    static int GetRewardCoinsByLevel(int level);
    static int GetRewardGemsByLevel(int level);
    /// Only with the debug switch on.
    static void ChangeLevelData(int level, int exp, int coins, int gems);

    void OnCreate() override;
    void Init();
    /// Fills `json` with a sample of the table's form.
    void CreateData();

    std::string json;
    std::vector<LevelData> levelData;
};

/// The experience bar, and the one place where level-ups are noticed.
class ExpController final : public Component {
public:
    static inline Ref<ExpController> Instance;
    /// Does nothing in a scene without the bar.
    static void RefreshIfPresent();

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }
    void OnStart() override { RefreshLevel(); }

    /// Queues a popup for each level that the experience has reached; the popup pays.
    void RefreshLevel();
    /// 0..1.
    void SetWidth(float progress);

private:
    void RaiseLevels();
    int RescaledExperience() const;
    void SetExperience(int experience);

    Ref<Label> levelLabel;
    Ref<Sprite> progressSprite;
    int currentLevel = 0, currentExp = 0;
};
