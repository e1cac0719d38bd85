/*
 * Keeps the player's quests: loads them, renews them by day and level, counts reports and pays
 * rewards. The first Instance call builds the controller, and Load restores the saved record or
 * makes a new one, then tops up the main quests and checks the daily and marathon dates. Reports
 * enter through ProgressTask and claims through the reward methods, which change the shared
 * records in data and save them. A download works on the stored text instead and can drop the
 * controller, so that the next Instance call reads that text.
 */
#include "game/progression/quests/soft_task_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/dev/test_params.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/net_properties.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "game/progression/quests/soft_task_list.h"
#include "game/progression/quests/task_kinds.h"
#include "game/rewards/prize_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/training.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/record.h"
#include "platform/storage/preferences.h"

#include <algorithm>

namespace SoftTasks {
namespace {

using Type = SoftTask::Type;
using Data = SoftTaskController::Data;

/// Marks quests that were made up while the server's copy could not be fetched, and so must not replace it.
constexpr char provisionalKey[] = "SoftTaskProvisional";

std::unique_ptr<SoftTaskController> _instance;

int PlayerLevel() { return Preferences::GetInt("Level"); }

// The list is a copy but its pointers are shared, so a change to a quest in the result also
// reaches the list it came from. No entry may be null.
Quests Filter(Quests quests, const std::function<bool(const SoftTask&)>& keep)
{
    std::erase_if(quests, [&](const Quest& quest) { return !keep(*quest); });
    return quests;
}

Quest First(const Quests& quests, const std::function<bool(const SoftTask&)>& wanted)
{
    const auto found = std::ranges::find_if(quests, [&](const Quest& quest) { return wanted(*quest); });
    return found == quests.end() ? nullptr : *found;
}

Quest At(const Quests& quests, int position)
{
    return position >= 0 && position < std::ssize(quests) ? quests[static_cast<size_t>(position)] : nullptr;
}

bool HasKind(const Quests& quests, Type kind)
{
    return First(quests, [&](const SoftTask& quest) { return quest.type == kind; }) != nullptr;
}

Quests Unfinished(const Quests& quests, Type kind)
{
    return Filter(quests, [&](const SoftTask& quest) { return quest.type == kind && !quest.IsReady(); });
}

Quests DailyTasksOfPlayerTier()
{
    const int tier = PropManager::GetTier(PlayerLevel());
    return Filter(SoftTaskList::GetAllDailyTasks(),
        [&](const SoftTask& quest) { return PropManager::GetTier(quest.level) == tier; });
}

void Announce(std::string_view event, const SoftTask& quest, int adRefresh = -1)
{
    AnalyticsManager::EventSoftTask(event, EnumName(quest.type), quest.prizeType, quest.rewardCount, adRefresh);
}

std::optional<Data> ParseData(std::string_view text)
{
    std::optional<Data> data = TryFromJson<Data>(text);
    if (data) {
        // The helpers above dereference entries unchecked, so nulls have to go before the data is
        // used.
        for (Quests* list : {&data->dailyTasks, &data->dailyBlockTasks, &data->mainTasks, &data->marathonTasks})
            std::erase(*list, nullptr);
    }
    return data;
}

bool IsWarmUp()
{
    return ModeController::isOnline && ModeController::isTeamMode && PropManager::GetRoomBool("RoomWarmUp");
}

} // namespace

void Data::Describe(RecordFields& fields)
{
    fields.Add("dailyTasks", dailyTasks).Add("dailyBlockTasks", dailyBlockTasks).Add("mainTasks", mainTasks);
    fields.Add("marathonTasks", marathonTasks).Add("completedMainTasks", completedMainTasks);
    fields.Add("dailyDate", dailyDate)
        .Add("marathonDate", marathonDate)
        .Add("completedDailyBlocks", completedDailyBlocks);
    fields.Add("marathonDay", marathonDay).Add("startPlayerLevel", startPlayerLevel);
}

void Data::NewDailyMissions(int count)
{
    dailyTasks.clear();
    dailyDate = GetServerDateTime::DateForSQL();
    const Quests offered = DailyTasksOfPlayerTier();
    // One quest for each prize comes first, whatever the count: with all three groups filled, a
    // count of 5 leaves 2 to draw freely, and a count of 2 still gives 3.
    for (const PrizeType prize : {PrizeType::GEM, PrizeType::GOLD, PrizeType::KEY}) {
        const Quests group = Filter(offered, [&](const SoftTask& quest) { return quest.prizeType == prize; });
        if (!group.empty())
            dailyTasks.push_back(Random::Element(group));
    }
    while (!offered.empty() && std::ssize(dailyTasks) < count) {
        // From a fresh catalogue, so that a quest that is drawn twice is two records.
        const Quests fresh = DailyTasksOfPlayerTier();
        dailyTasks.push_back(Random::Element(fresh));
        Announce("DayTaskOpen", *dailyTasks.back());
    }
}

void Data::NewDailyBlocks()
{
    completedDailyBlocks = std::max(TestParams::CompletedDailyBlocks, 0);
    dailyBlockTasks = SoftTaskList::GetAllDailyBlockTasks();
}

void Data::NewMarathonBlocks()
{
    marathonDay = std::max(TestParams::CurrentMarathonDay, 1);
    marathonDate = GetServerDateTime::DateForSQL();
    marathonTasks = SoftTaskList::GetAllMarathonTasks();
}

SoftTaskController& SoftTaskController::Instance()
{
    if (!_instance)
        Init();
    return *_instance;
}

void SoftTaskController::Init()
{
    // Stored before Load runs, so that a call to Instance from within the loading finds this
    // controller and does not start another.
    _instance = std::make_unique<SoftTaskController>();
    _instance->Load();
}

// Changes not yet saved are lost, and references handed out by Instance end here.
void SoftTaskController::ReloadAll() { _instance.reset(); }

void SoftTaskController::Load()
{
    _tasksCountMain = TryParseInt(PropManager::GetConfigurationString(_tasksCountMainKey)).value_or(_tasksCountMain);
    _tasksCountDaily = TryParseInt(PropManager::GetConfigurationString(_tasksCountDailyKey)).value_or(_tasksCountDaily);
    if (!Preferences::HasKey(prefsToSave))
        return NewData();

    const std::string text = Preferences::GetString(prefsToSave);
    // Unreadable text is reported and leaves data empty, so the check below makes new quests. The
    // "{}" that SuccessDownload may store gets there too, but without an error.
    if (const std::optional<Data> stored = ParseData(text))
        data = *stored;
    else if (!text.empty() && text != "null")
        Log::Error("SOFT TASK DATA: JSON Deserializing error!");
    if (data.dailyTasks.empty() && data.marathonTasks.empty() && data.dailyBlockTasks.empty())
        NewData();
    if (data.dailyBlockTasks.empty())
        data.NewDailyBlocks();
    // Before the checks, which read the marathon day and the block count that this may change.
    ApplyTestOverrides();
    AddMainTask();
    CheckDailyTasks();
    CheckMarathonTasks();
}

void SoftTaskController::NewData()
{
    data = {};
    data.startPlayerLevel = PlayerLevel();
    for (const Quest& quest : SoftTaskList::GetAllMainTasks()) {
        if (quest->level == data.startPlayerLevel && std::ssize(data.mainTasks) < _tasksCountMain)
            data.mainTasks.push_back(quest);
    }
    data.NewDailyMissions(_tasksCountDaily);
    data.NewDailyBlocks();
    data.NewMarathonBlocks();
    newMarathonDay = true;
    SaveData();
}

void SoftTaskController::ApplyTestOverrides()
{
    if (TestParams::CurrentMarathonDay > 0)
        data.marathonDay = TestParams::CurrentMarathonDay;
    if (TestParams::CompletedDailyBlocks > 0)
        data.completedDailyBlocks = TestParams::CompletedDailyBlocks;
}

void SoftTaskController::SaveData() const
{
    const std::string text = ToJson(data);
    Preferences::SetString(prefsToSave, text);
    // Without an id of at least 1 the record stays on the device, as it does while the provisional
    // mark is set.
    const int sender = Transport::Settings::Go::HasMyUserId() ? DataTransfer::User::GetCurrentUserId() : 0;
    if (sender < 1 || Preferences::HasKey(provisionalKey))
        return;
    DataTransfer::TransferController::Instance().EnqueueTask(
        R"({ "sender":)" + ToText(sender) + R"(,"entity":"SoftTask", "data":)" + Json(text).ToCompactString() + "}");
}

Routine SoftTaskController::DownloadDataFromDb()
{
    std::optional<std::string> answer;
    co_await DataTransfer::TransferController::RequestToServerWait(
        R"({ "sender":)" + ToText(DataTransfer::User::GetCurrentUserId()) + R"(,"entity":"GetSoftTask"})", answer);
    // A failed download matters only when the device has no record either; with one, no mark is
    // set and that record stays in use.
    if ((!answer || !SuccessDownload(*answer)) && !Preferences::HasKey(prefsToSave))
        Preferences::SetBool(provisionalKey, true);
}

bool SoftTaskController::SuccessDownload(std::string_view answer)
{
    const Json record = Json::ParseOrNull(answer);
    if (!record.IsObject() || record["error"].AsInt() != 0)
        return false;
    const std::string& text = record["data"].AsText();
    const std::optional<Data> downloaded = ParseData(text);
    // No text, or "null", is taken as a valid answer without a record, unlike text that cannot be
    // read. It is stored as "{}", from which Load makes new quests.
    if (!downloaded && !text.empty() && text != "null")
        return false;
    Preferences::SetString(prefsToSave, downloaded ? ToJson(*downloaded) : "{}");
    Preferences::DeleteKey(provisionalKey);
    if (!text.empty())
        ReloadAll();
    return true;
}

void SoftTaskController::ProgressTask(Type taskType, int addProgress, const Extras& additionalData)
{
    // Reports during basic training or a warm-up count for nothing, except that a warm-up lets
    // ThrowGrenade through.
    if (Training::BasicTrainingInProgress() || (IsWarmUp() && taskType != Type::ThrowGrenade))
        return;
    // One report serves main and daily quests of the same kind alike. Finished ones are left out,
    // so they are not announced again.
    Quests matching = Unfinished(data.mainTasks, taskType);
    std::ranges::copy(Unfinished(data.dailyTasks, taskType), std::back_inserter(matching));
    for (const Quest& quest : matching) {
        if (ModeController::isBattleRoyale && !dynamic_cast<BattleRoyaleSoftTask*>(quest.get()))
            return;
        quest->AddProgress(addProgress, additionalData);
    }
    if (!matching.empty())
        SaveData();
    onProgress.Raise();
}

void SoftTaskController::ResetProgress(Type taskType)
{
    for (const Quests* list : {&data.mainTasks, &data.dailyTasks}) {
        // Just the first unfinished quest in each list is reset; a finished one keeps its progress
        // and with it the claim to its reward.
        if (const Quest quest = At(Unfinished(*list, taskType), 0))
            quest->ResetProgress();
    }
    SaveData();
    onProgress.Raise();
}

TaskState SoftTaskController::GetPanelStateForReward() const
{
    if (First(data.mainTasks, &SoftTask::IsRewardWaiting))
        return TaskState::Tasks;
    if (First(data.dailyTasks, &SoftTask::IsRewardWaiting))
        return TaskState::Daily;
    return First(data.marathonTasks, &SoftTask::IsRewardWaiting) ? TaskState::Marathon : TaskState::None;
}

void SoftTaskController::AddMainTask()
{
    const int level = PlayerLevel();
    for (const Quest& quest : data.mainTasks) {
        if (quest->type == Type::ReachLevel && dynamic_cast<ReachLevel*>(quest.get()))
            quest->AddProgress(level, {});
    }
    while (std::ssize(data.mainTasks) < _tasksCountMain) {
        const Quest next = NextMainTask(level);
        if (!next)
            return;
        Announce("TaskOpen", *next);
        data.mainTasks.push_back(next);
        SaveData();
    }
}

Quest SoftTaskController::NextMainTask(int level) const
{
    return First(SoftTaskList::GetAllMainTasks(), [&](const SoftTask& quest) {
        // A player who began at level 5 and is now at 8 can get quests of levels 5 to 8, in
        // catalogue order; those below 5 are passed over, as are those already paid.
        if (quest.level > level || quest.level < data.startPlayerLevel
            || std::ranges::count(data.completedMainTasks, quest.id) > 0)
            return false;
        if (const auto* reach = dynamic_cast<const ReachLevel*>(&quest); reach && reach->desiredLvl <= level)
            return false;
        // One quest for coins and one for gems may be open at a time, since a single report would
        // advance two of the same kind together.
        if ((quest.type == Type::SpendCoins || quest.type == Type::SpendGems) && HasKind(data.mainTasks, quest.type))
            return false;
        return !First(data.mainTasks, [&](const SoftTask& open) { return open.id == quest.id; });
    });
}

bool SoftTaskController::TimeIsCome(std::string_view date)
{
    const std::optional<DateTime> then = GetServerDateTime::TryParseDateTimeSQL(date);
    // A date that cannot be read counts as past, so damaged or missing data leads to a renewal.
    return !then || !DateTimeExtension::IsToday(*then);
}

// The number of completed blocks is also the index of the next: 2 completed gives the third block,
// and null follows the last.
Quest SoftTaskController::CurrentBlock() const { return At(data.dailyBlockTasks, data.completedDailyBlocks); }

Quest SoftTaskController::CurrentMarathonDay() const
{
    return data.marathonDay > 0 ? At(data.marathonTasks, data.marathonDay - 1) : nullptr;
}

void SoftTaskController::CheckDailyTasks()
{
    if (!TimeIsCome(data.dailyDate) && std::ssize(data.dailyTasks) >= _tasksCountDaily)
        return;
    // The current block starts again from 0 but keeps its place in the series; a new series begins
    // only when no block is left.
    if (const Quest block = CurrentBlock())
        block->ResetProgress();
    else
        data.NewDailyBlocks();
    data.NewDailyMissions(_tasksCountDaily);
    SaveData();
}

void SoftTaskController::CheckMarathonTasks()
{
    CheckMarathonTasksForReplace();
    if (const Quest today = CurrentMarathonDay()) {
        if (!TimeIsCome(data.marathonDate))
            return;
        Preferences::DeleteKey(FIRSTSHOWMARATHON);
        // A day waits until its reward is taken: day 3 untaken stays day 3 however long the player
        // is away, while day 3 taken yesterday becomes day 4.
        if (today->activated)
            return;
        ++data.marathonDay;
    }
    if (!CurrentMarathonDay())
        data.NewMarathonBlocks();
    if (!data.marathonTasks.empty())
        newMarathonDay = true;
    SaveData();
}

void SoftTaskController::CheckMarathonTasksForReplace()
{
    const Quests configured = SoftTaskList::GetAllMarathonTasks();
    // The configured prizes must go in before the search below; afterwards they could bring back
    // prizes that the player already owns.
    for (size_t day = 0; day < std::min(configured.size(), data.marathonTasks.size()); ++day)
        data.marathonTasks[day]->SetPrize(configured[day]->GetPrize());

    bool changed = false;
    for (Quests* list : {&data.marathonTasks, &data.mainTasks}) {
        for (Quest& quest : *list) {
            if (!quest->activated || !PrizeManager::CheckWeHaveThis(quest->prizeType, quest->prizeId))
                continue;
            // A marathon day is exchanged whole, but a main quest only changes its prize, so that
            // its id, task and progress stay.
            if (list == &data.marathonTasks)
                quest = SoftTaskList::ReplaceMarathonTask();
            else
                quest->SetPrize(SoftTaskList::ReplaceMarathonTask()->GetPrize());
            changed = true;
        }
    }
    if (changed)
        SaveData();
}

void SoftTaskController::GetMainTaskReward(int taskId)
{
    const Quest quest = First(data.mainTasks, [&](const SoftTask& open) { return open.id == taskId; });
    if (!quest || !quest->GetReward(true))
        return;
    Announce("TaskComplite", *quest);
    std::erase_if(data.mainTasks, [&](const Quest& open) { return open->id == taskId; });
    // Erasing alone would let NextMainTask offer the quest again. The id in completedMainTasks
    // prevents that, so it has to be added before AddMainTask runs.
    data.completedMainTasks.push_back(taskId);
    SaveData();
    AddMainTask();
}

void SoftTaskController::GetDailyTaskReward(int taskId)
{
    // The list may hold the same id twice, so the search asks for the copy whose reward is due.
    const Quest quest =
        First(data.dailyTasks, [&](const SoftTask& open) { return open.id == taskId && open.IsRewardWaiting(); });
    if (!quest || !quest->GetReward(true))
        return;
    Announce("DayTaskComplite", *quest);
    // The paid quest stays in the list, inactive, so it is not found again and counts towards the
    // block once.
    if (const Quest block = CurrentBlock())
        block->AddProgress(1, {});
    SaveData();
}

void SoftTaskController::GetMarathonTaskReward()
{
    const Quest today = CurrentMarathonDay();
    if (!today || !today->GetReward(true))
        return;
    AnalyticsManager::EventGetMarathonReward(data.marathonDay, today->prizeType, today->rewardCount);
    // Restarts the wait from the day of the claim, so CheckMarathonTasks moves on to the next day
    // tomorrow at the earliest.
    data.marathonDate = GetServerDateTime::DateForSQL();
    SaveData();
}

void SoftTaskController::ReplaceDailyTask(int taskId)
{
    // Of two copies, a finished one stays.
    const auto old = std::ranges::find_if(
        data.dailyTasks, [&](const Quest& open) { return open->id == taskId && !open->IsReady(); });
    if (old == data.dailyTasks.end())
        return;
    const Quests choices = Filter(DailyTasksOfPlayerTier(), [&](const SoftTask& quest) {
        // The old quest is still in the list, so its own kind is ruled out with the others, and
        // the replacement is a different task for the same type of prize. If no choice is left,
        // the old quest stays.
        return quest.prizeType == (*old)->prizeType && !HasKind(data.dailyTasks, quest.type);
    });
    if (!choices.empty()) {
        *old = Random::Element(choices);
        (*old)->replaced = true;
        Announce("DayTaskOpen", **old, 1);
    }
    SaveData();
}

} // namespace SoftTasks
