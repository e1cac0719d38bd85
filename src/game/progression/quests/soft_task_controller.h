#pragma once

#include "game/progression/quests/soft_task.h"
#include "platform/scene/event.h"
#include "platform/scene/routine.h"

/// A region of the quest panel.
enum class TaskState { Marathon, Tasks, Daily, None };

namespace SoftTasks {

/// The player's quests. The whole game reports progress here. Every change is stored and sent to the server.
class SoftTaskController {
public:
    struct Data {
        void Describe(RecordFields& fields);
        void NewDailyMissions(int count);
        void NewDailyBlocks();
        void NewMarathonBlocks();

        Quests dailyTasks, dailyBlockTasks, mainTasks, marathonTasks;
        std::vector<int> completedMainTasks;
        std::string dailyDate; ///< When the daily quests were drawn.
        std::string marathonDate; ///< When the marathon began or its last prize was taken.
        int completedDailyBlocks = 0; ///< Also the position of the current block.
        int marathonDay = 0; ///< From 1.
        int startPlayerLevel = 0; ///< Main quests of lower levels never open.
    };

    static constexpr char prefsToSave[] = "SoftTaskData";
    /// Configuration keys of how many main quests stay open and how many daily ones are drawn.
    static constexpr char _tasksCountMainKey[] = "SoftTask_TaskCountMain";
    static constexpr char _tasksCountDailyKey[] = "SoftTask_TaskCountDaily";
    /// Absent until the quest panel has shown the day's marathon.
    static constexpr char FIRSTSHOWMARATHON[] = "FirstShowMarathon";

    /// Raised after every report.
    static inline Event<> onProgress;

    /// Do not keep it: a download and `ReloadAll` replace it.
    static SoftTaskController& Instance();
    static void Init();
    static void ReloadAll();
    static Routine DownloadDataFromDb();
    /// False, with nothing changed, for an error or an unreadable answer.
    static bool SuccessDownload(std::string_view answer);
    /// The server's calendar shows another day, or the text is no date.
    static bool TimeIsCome(std::string_view date);

    void ProgressTask(SoftTask::Type taskType, int addProgress, const Extras& additionalData = {});
    /// Of the first unfinished main quest and daily quest of that kind.
    void ResetProgress(SoftTask::Type taskType);
    /// Where a reward is waiting.
    TaskState GetPanelStateForReward() const;
    bool CheckRewardReady() const { return GetPanelStateForReward() != TaskState::None; }
    void SaveData() const;

    /// Opens main quests until enough are open.
    void AddMainTask();
    void CheckDailyTasks();
    void CheckMarathonTasks();
    /// Follows the configured marathon prizes, and swaps every prize that the player already owns.
    void CheckMarathonTasksForReplace();

    // These change nothing when the prize cannot be granted.
    void GetMainTaskReward(int taskId);
    void GetDailyTaskReward(int taskId);
    void GetMarathonTaskReward();
    /// By a quest of a new kind with the same kind of prize.
    void ReplaceDailyTask(int taskId);

    Data data;
    bool newMarathonDay = false;

private:
    void Load();
    void NewData();
    void ApplyTestOverrides();
    Quest NextMainTask(int level) const;
    Quest CurrentBlock() const;
    Quest CurrentMarathonDay() const;

    int _tasksCountMain = 5, _tasksCountDaily = 3;
};

/// Short for the service's `ProgressTask`.
inline void Report(SoftTask::Type kind, int amount = 1, const Extras& extras = {})
{
    SoftTaskController::Instance().ProgressTask(kind, amount, extras);
}

} // namespace SoftTasks
