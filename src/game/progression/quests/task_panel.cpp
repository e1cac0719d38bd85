/*
 * Runs the quest menu and the garage button that announces it. TaskPanel places three quest
 * regions side by side in one scroll view and ties tab and scroll together both ways: choosing a
 * tab scrolls, and scrolling changes the tab. TaskPad builds the items of one quest list, and
 * SoftTaskChecker shows a balloon while a reward waits. They all listen to
 * SoftTaskController::onProgress, so one raise moves the regions, rebuilds the pads and updates
 * the balloon. OnShow has to set State before the routine begun in OnStart reads it.
 */
#include "game/progression/quests/task_panel.h"

#include "game/progression/quests/pad_items.h"
#include "game/story/training.h"
#include "game/ui/garage/main_screen_controller.h"
#include "platform/base/enum_names.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/tween.h"

#include <algorithm>

using SoftTasks::SoftTaskController;

namespace {

/// A card of the marathon or of the main quests, in the units of the scroll content.
constexpr float cardPitch = 119;

SoftTaskController::Data& Quests() { return SoftTaskController::Instance().data; }

} // namespace

// With 7 days, 3 main quests and a view 800 wide, the main quests start at 119 * 7 + 80 = 913. The
// daily region starts at the larger of 913 + 357 + 240 = 1510 and 913 + 800 = 1713, so at 1713.
QuestRegions PlaceQuestRegions(int marathonDays, int mainQuests, float viewWidth)
{
    QuestRegions regions;
    regions.tasksStart = cardPitch * static_cast<float>(marathonDays) + 80;
    // The daily region lies 240 past the main quests, and further while it would show in part beside them. A view at
    // any day of the marathon ends before the main quests' start, and so before it too.
    regions.dailyStart =
        std::max(regions.tasksStart + cardPitch * static_cast<float>(mainQuests) + 240, regions.tasksStart + viewWidth);
    // The shifts are negative because the content moves left as the player scrolls right. The same
    // 7 days and 3 quests give -893 and -1310. Each threshold must come before its region's start:
    // a jump to the main quests shifts the content by -913, which is already past -893.
    regions.offsets[0] = -119 * marathonDays - 60;
    regions.offsets[1] = regions.offsets[0] - (119 * mainQuests + 60);
    return regions;
}

void TaskPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_scrollView", _scrollView);
    fields.Add("namePanel", namePanel);
    fields.Add("_regions", _regions);
    fields.Add("_gridTasks", _gridTasks);
    fields.Add("_widgetDaily", _widgetDaily);
    fields.Add("_shades", _shades);
    fields.Action("ShowMarathon", &TaskPanel::ShowMarathon);
    fields.Action("ShowTasks", &TaskPanel::ShowTasks);
    fields.Action("ShowDaily", &TaskPanel::ShowDaily);
    fields.Add("completeTask", completeTask);
    fields.Action("CompleteTaskNow", &TaskPanel::CompleteTaskNow);
}

void TaskPanel::CompleteTask::Describe(Fields& fields)
{
    fields.Add("typeToProgress", typeToProgress);
    fields.Add("progressNumber", progressNumber);
    fields.Add("mapName", mapName);
}

void TaskPanel::CompleteTaskNow()
{
    const Map map = completeTask.mapName;
    // Without a map the first value is none at all, which names no map.
    const Json mapValue = map == Map::None ? Json() : Json(EnumName(map));
    SoftTasks::Report(completeTask.typeToProgress, completeTask.progressNumber, {mapValue, Json(false)});
    // This raises onProgress, which the panel and the balloon hear as well as the pads.
    TaskPad::OnUpdatePad();
}

void TaskPanel::OnCreate()
{
    SoftTaskController::onProgress.Subscribe(this, &TaskPanel::CorrectPositionWindows);
    SoftTaskController::Instance().CheckMarathonTasksForReplace();
}

void TaskPanel::OnShow() { State = EnumFromName<TaskState>(Params.Get<std::string>(0)).value_or(TaskState::None); }

// Rewards may have been taken while the panel was open, so the balloon is checked again. The
// checker exists only once the garage button has started.
void TaskPanel::OnHide()
{
    if (SoftTaskChecker::instance)
        SoftTaskChecker::instance->FollowRewards();
}

// A day past the end of the list falls back to the first: with 7 marathon tasks, day 8 gives 1.
int TaskPanel::currentDay()
{
    return Quests().marathonDay > std::ssize(Quests().marathonTasks) ? 1 : Quests().marathonDay;
}

// The regions are placed again after a frame, so that the jump uses the sizes the view has by
// then. Following the scroll is switched on last: before the jump the content is still at its
// start, and FollowScroll would replace the chosen state with the marathon.
Routine TaskPanel::ShowFirstRegion()
{
    CorrectPositionWindows();
    State = ChooseFirstState();
    co_await NextFrame();
    CorrectPositionWindows();
    SelectPad(State);
    followsScroll = true;
}

// A panel opened without a state shows the marathon the first time, and a preference remembers
// that. Later None is returned as it is: SelectPad then scrolls to 0, and the next FollowScroll
// turns it into the marathon. Only a request for the main quests can be redirected, first to a
// region with a waiting reward, then to the daily quests if there are no main ones.
TaskState TaskPanel::ChooseFirstState() const
{
    if (State == TaskState::None && !Preferences::HasKey(SoftTaskController::FIRSTSHOWMARATHON)) {
        Preferences::SetBool(SoftTaskController::FIRSTSHOWMARATHON, true);
        return TaskState::Marathon;
    }
    if (State != TaskState::Tasks)
        return State;
    const TaskState waiting = SoftTaskController::Instance().GetPanelStateForReward();
    if (waiting != TaskState::None)
        return waiting;
    return Quests().mainTasks.empty() ? TaskState::Daily : TaskState::Tasks;
}

void TaskPanel::CorrectPositionWindows()
{
    // The content is drawn at twice its units, and the daily widget at the view's own scale.
    laidOutWidth = _scrollView->ViewSize().x;
    // The view's width is divided by the scale because the regions are measured in content units:
    // 1600 at scale 2 is 800.
    regions = PlaceQuestRegions(static_cast<int>(std::ssize(Quests().marathonTasks)),
        static_cast<int>(std::ssize(Quests().mainTasks)), laidOutWidth / ContentScale());
    const Vec3 tasksPlace = _gridTasks->LocalPosition();
    _gridTasks->SetLocalPosition({regions.tasksStart, tasksPlace.y, tasksPlace.z});
    _widgetDaily->Object().SetLocalPosition({regions.dailyStart, tasksPlace.y, tasksPlace.z});
    _widgetDaily->SetWidth(laidOutWidth);
    _regions->SetWidth(regions.dailyStart + _widgetDaily->Width() * _widgetDaily->Object().LocalScale().x);
}

// The lower bound keeps the divisions by this scale from dividing by zero.
float TaskPanel::ContentScale() const { return std::max(_regions->Object().LocalScale().x, 1e-3f); }

void TaskPanel::SelectPad(TaskState state)
{
    // The chosen region's start at the view's left edge; for the marathon, its current day.
    const float starts[] = {
        cardPitch * static_cast<float>(currentDay() - 1), regions.tasksStart, regions.dailyStart, 0};
    // Progress is a fraction of the way to the daily region, so daily gives 1 and, with starts of
    // 913 and 1713, the main quests give about 0.53. The array follows the order of TaskState, and
    // its last entry serves None.
    _scrollView->SetProgress(starts[static_cast<int>(state)] / std::max(regions.dailyStart, 1.f));
    ChangeState(state);
}

void TaskPanel::ChangeState(TaskState state)
{
    constexpr const char* titles[] = {"1011", "1012", "1013"};
    State = state;
    for (size_t tab = 0; tab < _shades.size(); ++tab)
        _shades[tab]->SetActive(tab != static_cast<size_t>(state));
    // None has no title, and its index would lie past the end of the array.
    if (state != TaskState::None)
        namePanel->SetKey(titles[static_cast<int>(state)]);
}

void TaskPanel::OnUpdate()
{
    // A window made wider or narrower while the panel is open: the daily region fills the view again, and the same
    // region stays in sight.
    if (followsScroll && _scrollView->ViewSize().x != laidOutWidth) {
        // This also stores the new width, so the branch runs once for each change of width.
        CorrectPositionWindows();
        SelectPad(State);
    }
    if (followsScroll)
        FollowScroll(_scrollView->Offset().x / ContentScale());
}

// With thresholds -893 and -1310, a shift of -500 is the marathon, -1000 the main quests and -1400
// the daily quests. A shift exactly on a threshold keeps the current state.
void TaskPanel::FollowScroll(float x)
{
    const auto [marathonEnd, tasksEnd] = regions.offsets;
    // Runs on each update, so the tabs and the title are touched only when the state really
    // changes.
    const auto Follow = [this](TaskState state) {
        if (state != State)
            ChangeState(state);
    };
    if (State != TaskState::Daily) {
        if (x < tasksEnd) {
            Follow(TaskState::Daily);
            return;
        }
        if (State == TaskState::Tasks && x > marathonEnd) {
            Follow(TaskState::Marathon);
            return;
        }
    }
    if (tasksEnd < x && x < marathonEnd)
        Follow(TaskState::Tasks);
    else if (State != TaskState::Marathon && x > marathonEnd)
        Follow(TaskState::Marathon);
}

void TaskPad::Describe(Fields& fields)
{
    fields.Add("_taskItem", _taskItem);
    fields.Add("typePad", typePad);
}

void TaskPad::OnStart()
{
    SoftTaskController::onProgress.Subscribe(this, &TaskPad::UpdatePadTasks);
    UpdatePadTasks();
}

const SoftTasks::Quests& TaskPad::List() const
{
    switch (typePad) {
    case PadType::Marathon: return Quests().marathonTasks;
    case PadType::Tasks: return Quests().mainTasks;
    case PadType::Daily: return Quests().dailyTasks;
    default: return Quests().dailyBlockTasks;
    }
}

// Old items go at once, before the new ones are added, so that the grid arranges only the new
// ones. Names count from 1 while Init gets a position from 0.
void TaskPad::UpdatePadTasks()
{
    for (const Ref<SceneObject>& item : Object().Children())
        item->DestroyNow();
    for (int position = 0; const SoftTasks::Quest& quest : List()) {
        const Ref<SceneObject> item = Instantiate(_taskItem, &Object());
        item->SetName(EnumName(typePad) + ToText(position + 1));
        item->Get<PadItem>()->Init(position++, quest);
    }
    Object().Get<Grid>()->Reposition();
}

void SoftTaskChecker::Describe(Fields& fields)
{
    fields.Add("_getBonusBalloon", _getBonusBalloon);
    fields.Action("ProgressGooglePlayTask", &SoftTaskChecker::ProgressGooglePlayTask);
}

// The tween is fetched before subscribing, because a progress event leads to OnBounceAnim, which
// uses it.
Routine SoftTaskChecker::GreetPlayer()
{
    instance = this;
    _getBonusBounce = _getBonusBalloon->Get<TweenScale>();
    SoftTaskController::onProgress.Subscribe(this, &SoftTaskChecker::FollowRewards);
    SoftTaskController::Instance().AddMainTask();
    co_await Seconds(1.5);
    co_await MainScreenController::waitAllWindowsClosed();
    // The exchange stands last, so the flag is spent only when the panel really opens. Being
    // static, it limits this to once per run, however often the garage is entered.
    if (!Training::BasicTrainingInProgress() && SoftTaskController::Instance().newMarathonDay
        && !std::exchange(_marathonShowed, true))
        MenuEvents::OpenMenuEvent(MenuType::TaskPanel);
    // A balloon that is already active was shown by FollowRewards during the waits above.
    if (!SoftTaskController::Instance().CheckRewardReady() || _getBonusBalloon->IsActiveSelf())
        co_return;
    _getBonusBalloon->SetActive(true);
    co_await Seconds(5.5);
    _getBonusBounce->Restart();
}

void SoftTaskChecker::FollowRewards()
{
    SoftTaskController::Instance().CheckRewardReady() ? OnBounceAnim() : OffBounceAnim();
}

void SoftTaskChecker::OnBounceAnim()
{
    _getBonusBalloon->SetActive(true);
    _getBonusBounce->Restart();
}

void SoftTaskChecker::OffBounceAnim()
{
    _getBonusBalloon->SetActive(false);
    _getBonusBounce->SetEnabled(false);
    // The tween can be stopped in mid-bounce, so the size is put back for the next showing.
    _getBonusBalloon->SetLocalScale(Vec3(1));
}
