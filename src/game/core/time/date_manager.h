#pragma once

#include "game/core/singleton.h"
#include "platform/base/date_time.h"
#include "platform/scene/event.h"

#include <map>

class Label;

enum class TimeCounterType {
    VipEnd = 0,
    VipEndReminder = 1,
    Slot1 = 2,
    Slot2 = 3,
    BattleChestReset = 7,
    CatTournament = 8,
    SimpleAction = 9, ///< The only kind of which there can be several.
    QuazzleBaff = 10,
    OfferSale = 11,
};

struct TimeCounter {
    TimeCounterType type;
    DateTime dateEnd; ///< On the server's clock.
    Callback<> actionEnd;
    bool actionInGarage = false; ///< Outside the garage, the action waits for the next visit.
};

/// Runs actions when the server's clock passes their date, or on the next visit to the garage. It lives for the whole
/// process, so code without an object of its own runs its routines here: `DateManager::Instance()->Run(...)`.
class DateManager final : public DesignPatterns::PersistentSingleton<DateManager> {
public:
    static constexpr float checkCountersDelay = 0.5f; ///< Real seconds.

    /// Whether a real-money purchase succeeded, after each one.
    static Event<bool> OnPurchaseComplete;
    /// A real-money purchase is on record.
    static bool HadDonated();

    /// An existing counter of that kind takes the new end and action, and keeps its `inGarage`.
    void SetTimeCounter(TimeCounterType type, DateTime end, Callback<> action, bool inGarage = false);
    /// A one-off delay. It ends up to 1.5 seconds late.
    void SetTimeCounter(float waitSeconds, Callback<> action, bool inGarage = false);
    void RemoveTimeCounter(TimeCounterType type);
    void CheckCountersImidiately();

    /// Runs now in the garage, else when it next loads.
    void AddGarageAction(Callback<> action);
    /// Runs now in the garage, and whenever it loads. The same owner and name are kept once.
    void AddGaragePersistanceAction(Owner owner, std::string name, std::function<void()> action);

    /// Writes that counter's remaining time each second, and hides the label when there is none.
    void WriteTimerOnLabel(Ref<Label> label, TimeCounterType type);

    /// Starts the regular check; later calls do nothing.
    void Init();

    void OnCreate() override;
    void OnStart() override;
    void OnSceneLoaded(const std::string& scene) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    struct PersistentAction {
        Owner owner;
        std::string name;
        std::function<void()> action;
    };

    std::shared_ptr<TimeCounter> FindCounter(TimeCounterType type) const;
    Routine CheckCounters();
    Routine WriteTimer(Ref<Label> label, std::shared_ptr<TimeCounter> counter);

    bool initialized = false;
    std::vector<std::shared_ptr<TimeCounter>> counters;
    std::vector<Callback<>> garageActions;
    std::vector<PersistentAction> garagePersistanceActions;
    std::map<Ref<Label>, RoutineHandle> _writers;
};
