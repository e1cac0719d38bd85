/*
 * Runs actions once the server's clock has passed their date, and holds others back until the
 * garage scene loads. Init starts one endless routine that looks through the counters; a due
 * counter leaves the list, and its action runs at once or goes through AddGarageAction.
 * OnSceneLoaded calls Init on each load and, for the garage, runs the persistent actions together
 * with the queued ones. Label timers go their own way: a routine for each label reads a counter
 * that it shares with the list.
 */
#include "game/core/time/date_manager.h"

#include "game/core/global_variables.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/content.h"
#include "game/services/notifications/notification_controller.h"
#include "game/shop/offers/booster.h"
#include "game/shop/purchases/purchase_controller.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

#include <algorithm>

Event<bool> DateManager::OnPurchaseComplete;

bool DateManager::HadDonated() { return PurchaseController::LastPurchaseDate() > content::minDate; }

void DateManager::OnCreate()
{
    PersistentSingleton::OnCreate();
    NotificationController::NotificationsStop();
}

void DateManager::OnStart()
{
    PurchaseController::Instance().onPurchaseResult.Subscribe(
        this, [](const std::string&, bool success) { OnPurchaseComplete.Raise(success); });
}

void DateManager::OnPause(bool paused)
{
    paused ? NotificationController::NotificationsStart() : NotificationController::NotificationsStop();
}

void DateManager::OnQuit() { NotificationController::NotificationsStart(); }

void DateManager::Init()
{
    // The exchange sets the flag and gives its old value, so the repeated calls from OnSceneLoaded
    // never start a second loop.
    if (!std::exchange(initialized, true))
        Run(CheckCounters());
}

std::shared_ptr<TimeCounter> DateManager::FindCounter(TimeCounterType type) const
{
    const auto found =
        std::find_if(counters.begin(), counters.end(), [type](auto& each) { return each->type == type; });
    return found == counters.end() ? nullptr : *found;
}

void DateManager::SetTimeCounter(TimeCounterType type, DateTime end, Callback<> action, bool inGarage)
{
    // The counter is changed in place, so a label routine holding the same pointer shows the new
    // end from its next step.
    if (const auto existing = FindCounter(type); existing && type != TimeCounterType::SimpleAction) {
        existing->dateEnd = end;
        existing->actionEnd = std::move(action);
    } else {
        counters.push_back(std::make_shared<TimeCounter>(TimeCounter{type, end, std::move(action), inGarage}));
    }
}

void DateManager::SetTimeCounter(float waitSeconds, Callback<> action, bool inGarage)
{
    const DateTime end = GetServerDateTime::dtm.AddSeconds(waitSeconds);
    SetTimeCounter(TimeCounterType::SimpleAction, end, std::move(action), inGarage);
}

void DateManager::RemoveTimeCounter(TimeCounterType type)
{
    std::erase_if(counters, [type](const auto& counter) { return counter->type == type; });
}

Routine DateManager::CheckCounters()
{
    while (true) {
        co_await RealSeconds(checkCountersDelay);
        CheckCountersImidiately();
    }
}

void DateManager::CheckCountersImidiately()
{
    // Actions may add, re-arm and remove counters, so this walks a copy, and a counter leaves before its action runs.
    const std::vector<std::shared_ptr<TimeCounter>> newestFirst(counters.rbegin(), counters.rend());
    for (const std::shared_ptr<TimeCounter>& counter : newestFirst) {
        // The erase finds nothing when an earlier action of this pass has removed the counter, and
        // its action is then dropped. The date is read through the shared pointer, so a counter
        // re-armed to a later end is passed over too.
        if (!DateTimeExtension::IsThisPast(counter->dateEnd) || std::erase(counters, counter) == 0)
            continue;
        RunGuarded(this, "a timed action", [&] {
            if (counter->actionInGarage)
                AddGarageAction(counter->actionEnd);
            else
                counter->actionEnd();
        });
    }
}

void DateManager::AddGarageAction(Callback<> action)
{
    if (GlobalVariables::InGaragePlayer())
        action();
    else
        garageActions.push_back(std::move(action));
}

void DateManager::AddGaragePersistanceAction(Owner owner, std::string name, std::function<void()> action)
{
    // This comes before the search for a duplicate, so in the garage a repeated call runs its
    // action again, while the list keeps the function stored first.
    if (GlobalVariables::InGaragePlayer())
        action();
    for (const PersistentAction& kept : garagePersistanceActions) {
        if (kept.owner == owner && kept.name == name)
            return;
    }
    garagePersistanceActions.push_back({owner, std::move(name), std::move(action)});
}

void DateManager::OnSceneLoaded(const std::string& scene)
{
    Init();
    if (scene != "GaragePlayer")
        return;

    std::erase_if(garagePersistanceActions, [](const PersistentAction& kept) { return !kept.owner; });
    // The actions are copied out first, since one that registers another while running would
    // change the list during the walk.
    std::vector<Callback<>> due;
    for (const PersistentAction& kept : garagePersistanceActions)
        due.emplace_back(kept.owner, kept.action);
    due.insert(due.end(), garageActions.begin(), garageActions.end());
    garageActions.clear();

    BoosterOfQuazzle::QuazzleBaff::Instance().Init();
    // Newest first, with the queued ones ahead: persistent P1, P2 and queued G1, G2 run as G2, G1,
    // P2, P1.
    for (auto action = due.rbegin(); action != due.rend(); ++action)
        RunGuarded(this, "a garage action", *action);
}

void DateManager::WriteTimerOnLabel(Ref<Label> label, TimeCounterType type)
{
    _writers[label].Stop();
    _writers[label] = Run(WriteTimer(label, FindCounter(type)));
    std::erase_if(_writers, [](const auto& writer) { return writer.second.IsDone(); });
}

Routine DateManager::WriteTimer(Ref<Label> label, std::shared_ptr<TimeCounter> counter)
{
    while (label) {
        const TimeSpan left = counter ? counter->dateEnd - GetServerDateTime::dtm : TimeSpan();
        // A missing counter gives a zero span and leaves here as well, so the counter is not null
        // further down.
        if (left.TotalSeconds() < 2) {
            label->Object().SetActive(false);
            break;
        }
        // The hours are the total, not those of the day: 1 day, 2 hours, 3 minutes and 4 seconds
        // read 26:03:04.
        const std::string time =
            FormatText("{0:00}:{1:00}:{2:00}", FloorToInt(left.TotalHours()), left.Minutes(), left.Seconds());
        label->SetText(counter->type == TimeCounterType::CatTournament ? Texts::Format("1160", time) : time);
        co_await RealSeconds(1);
    }
}
