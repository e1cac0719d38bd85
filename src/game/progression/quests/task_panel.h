#pragma once

#include "game/progression/quests/soft_task_controller.h"
#include "game/ui/menus/menu_base.h"

#include <array>

class Label;
class ScrollView;
class Tween;
class Widget;

/// Where the quest panel's three regions lie in its scroll content, and the scroll positions between them.
struct QuestRegions {
    float tasksStart = 0, dailyStart = 0; ///< From the marathon's left edge.
    /// The content's shift at which the main quests, then the daily quests, take over the tab.
    std::array<int, 2> offsets{};
};

/// `marathonDays` and `mainQuests` cards of the marathon and of the main quests, in a view `viewWidth` wide. The daily
/// region keeps out of sight while the view shows the start of another region.
QuestRegions PlaceQuestRegions(int marathonDays, int mainQuests, float viewWidth);

/// The quest menu: the marathon, the main quests and the daily quests, side by side in one scroll view. Its parameter
/// names the `TaskState` to start at.
class TaskPanel final : public MenuBase {
public:
    enum class Map { None, Builder, Wonderful_House, Fort, DerarEvezo, Laboratory, TurbineMap, Postapokalipsis };

    /// What the developer's button progresses.
    struct CompleteTask {
        SoftTasks::SoftTask::Type typeToProgress{};
        int progressNumber = 0;
        Map mapName = Map::None;

        void Describe(Fields& fields);
    };

    MenuType Type() const override { return MenuType::TaskPanel; }
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnShow() override;
    void OnStart() override { Run(ShowFirstRegion()); }
    void OnUpdate() override;
    void OnHide() override;

    /// Scrolls to the start of a region; in the marathon, to the current day.
    void SelectPad(TaskState state);
    /// Of the marathon, from 1.
    static int currentDay();
    /// For developers: progresses the quests of `completeTask` as a battle on its map would.
    void CompleteTaskNow();

    CompleteTask completeTask;

private:
    Routine ShowFirstRegion();
    TaskState ChooseFirstState() const;
    void ChangeState(TaskState state);
    /// `x`: the content's shift, in its own units.
    void FollowScroll(float x);
    /// How many of the view's units a unit of the content takes.
    float ContentScale() const;
    void CorrectPositionWindows();
    void ShowMarathon() { SelectPad(TaskState::Marathon); }
    void ShowTasks() { SelectPad(TaskState::Tasks); }
    void ShowDaily() { SelectPad(TaskState::Daily); }

    Ref<ScrollView> _scrollView;
    Ref<Label> namePanel;
    Ref<SceneObject> _gridTasks;
    Ref<Widget> _widgetDaily, _regions;
    std::vector<Ref<SceneObject>> _shades; ///< Over the tabs, by state.
    TaskState State = TaskState::None;
    QuestRegions regions;
    float laidOutWidth = 0; ///< The view's width when the regions were last placed.
    bool followsScroll = false;
};

/// Shows one list of quests, an item for each.
class TaskPad final : public Component {
public:
    enum class PadType { Marathon, Tasks, Daily, DailyBlock };

    /// Has every pad build its items anew.
    static void OnUpdatePad() { SoftTasks::SoftTaskController::onProgress.Raise(); }

    void Describe(Fields& fields) override;
    void OnStart() override;
    void UpdatePadTasks();

private:
    const SoftTasks::Quests& List() const;

    Ref<SceneObject> _taskItem;
    PadType typePad = PadType::Marathon;
};

/// Sits on the garage's quest button: shows a balloon while a reward waits, and opens the panel on a new marathon day.
class SoftTaskChecker final : public Component {
public:
    static inline Ref<SoftTaskChecker> instance;

    void Describe(Fields& fields) override;
    void OnStart() override { Run(GreetPlayer()); }

    void OnBounceAnim();
    void OffBounceAnim();
    void FollowRewards();
    void ProgressGooglePlayTask() { SoftTasks::Report(SoftTasks::SoftTask::Type::ConnectGooglePlay); }

private:
    Routine GreetPlayer();

    static inline bool _marathonShowed = false;
    Ref<SceneObject> _getBonusBalloon;
    Ref<Tween> _getBonusBounce;
};
