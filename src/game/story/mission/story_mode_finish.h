#pragma once

#include "platform/scene/component.h"

class Label;
class Sprite;

/// The result of a story mission: the run's counters, its stars and their reward.
class StoryModeFinish final : public Component {
public:
    enum class MissionType { ZURIDIV_INVASION = 1 };

    /// The row of one star. Earned ones are sorted to the top by their object's name.
    struct TaskBlock {
        Ref<SceneObject> obj;
        Ref<Sprite> star;
        Ref<Label> label;
        bool complete = false;

        void Describe(Fields& fields);
        void SetDone() { Mark(true); }
        void SetFail() { Mark(false); }
        void Mark(bool done);
    };

    struct ZuridivInvasionStuff {
        Ref<Label> labelSaved, labelKidnapped, labelKills, labelCards, labelTime;
        int minutesToWin = 5; ///< Only shown.
        std::vector<std::string> taskLocs;

        void Describe(Fields& fields);
    };

    static inline Ref<StoryModeFinish> instance;

    static void SetupPanel(MissionType type);

    void Describe(Fields& fields) override;
    void OnCreate() override { instance = this; }

    /// Coins for a win: a star pays well only the first time.
    int RewardFor(int stars, int record) const;
    /// Marks the stars that the run's counters earn, and gives their number.
    int AwardStars();
    void RestartMission(bool quitInstead);

private:
    void SetupZuridivInvasion();
    void ShowCounters() const;
    void Pay(int stars) const;
    Routine SendResultToServer();

    Ref<Label> titleLabel, rewardLabel;
    std::vector<TaskBlock> taskBlocks; ///< All cards, all hostages, a fast run.
    ZuridivInvasionStuff zuridivInvasion;
    int _rewardBig = 5, _rewardSmall = 1;
};
