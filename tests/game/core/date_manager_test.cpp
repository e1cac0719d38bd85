/*
 * Checks DateManager's timed and garage actions and the server clock they depend on. The fixture
 * holds a reference to the shared clock, the DateManager instance and a string to which fired
 * callbacks append their word, so one comparison shows both what ran and in which order. Tests arm
 * counters, then move the clock by hand or let frames pass. The later tests cover stored dates,
 * the clock's own stepping and the strict date form.
 */
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/pref_helpers.h"
#include "game/data_layer/transport_settings.h"
#include "platform/base/numbers.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "support/game_test.h"

namespace {

using enum TimeCounterType;

class TimedActions : public GameTest {
protected:
    Callback<> Note(std::string word)
    {
        return {dates, [this, word] { ran += word; }};
    }

    // Moves the clock and checks the counters at once, without running a frame.
    void Pass(double seconds)
    {
        now = now.AddSeconds(seconds);
        dates->CheckCountersImidiately();
    }

    DateTime& now = GetServerDateTime::dtm;
    const Ref<DateManager> dates = DateManager::Instance();
    std::string ran;
};

TEST_F(TimedActions, RunOnceTheClockHasPassedThemNewestFirst)
{
    dates->SetTimeCounter(5.f, Note("a"));
    dates->SetTimeCounter(5.f, Note("b"));
    dates->SetTimeCounter(VipEnd, now.AddSeconds(1), Note("old"));
    // Takes the place of the counter above under the same key, otherwise "old" would have run by
    // the fifth second. At exactly 5 seconds nothing is due yet, as the clock must have passed the
    // date.
    dates->SetTimeCounter(VipEnd, now.AddSeconds(5), Note("v"));
    Pass(5);
    EXPECT_EQ(ran, "");

    dates->Init();
    now = now.AddSeconds(1);
    Time::SetScale(0);
    RunFor(1.2f);
    EXPECT_EQ(ran, "vba");
}

TEST_F(TimedActions, MayRearmAndRemoveCounters)
{
    dates->SetTimeCounter(Slot1, now, Note("removed"));
    // Changes the counters from inside a running callback. Slot1 is due in the same check but is
    // removed before its turn. The new date is 1 + 10 = 11 seconds from the start, and the second
    // Pass reaches 12.
    const auto rearm = [this] {
        dates->RemoveTimeCounter(Slot1);
        dates->SetTimeCounter(BattleChestReset, now.AddSeconds(10), Note("again"));
    };
    dates->SetTimeCounter(BattleChestReset, now, {dates, rearm});
    Pass(1);
    EXPECT_EQ(ran, "");
    Pass(11);
    EXPECT_EQ(ran, "again");
}

TEST_F(TimedActions, GarageActionsWaitForTheGarage)
{
    dates->SetTimeCounter(0.f, Note("once "), true);
    // The same key twice must leave one action, run once for each of the two garage loads below.
    for (int i = 0; i < 2; ++i)
        dates->AddGaragePersistanceAction(dates, "note", Note("always "));
    Pass(1);
    LoadEmptyScene("Battle");
    EXPECT_EQ(ran, "");

    LoadEmptyScene("GaragePlayer");
    LoadEmptyScene("GaragePlayer");
    dates->AddGarageAction(Note("now"));
    EXPECT_EQ(ran, "once always always now");
}

TEST_F(TimedActions, ALabelCountsDownAndHidesAtTheEnd)
{
    const Ref<Label> label = SceneObject::Create("Timer")->Add<Label>();
    dates->SetTimeCounter(VipEnd, now.AddSeconds(100 * 3600 + 5 * 60 + 9), {});
    dates->WriteTimerOnLabel(label, VipEnd);
    EXPECT_EQ(label->Text(), "100:05:09");

    dates->SetTimeCounter(VipEnd, now.AddSeconds(3599), {});
    RunFor(1.1f);
    EXPECT_EQ(label->Text(), "00:59:59");
    Pass(3598);
    RunFor(1);
    EXPECT_FALSE(label->Object().IsActive());
}

TEST_F(TimedActions, StoredDatesAreReadWithCare)
{
    EXPECT_FALSE(DateManager::HadDonated());
    for (const std::string date : {"", "2000-01-01 01:01:01", "2024-01-01 10:00:00"}) {
        Preferences::SetString("LastDonate", date);
        EXPECT_EQ(DateManager::HadDonated(), date.starts_with("2024")) << date;
    }

    Preferences::SetString("Seen", "yesterday");
    EXPECT_EQ(PropManager::GetTimeFromPrefs("Seen"), now);
    EXPECT_EQ(PropManager::ConvertStringToDate(Preferences::GetString("Seen")), now);
    // A day here is 24 full hours, not a change of date: 23 hours 59 minutes ago is not enough,
    // although that was yesterday.
    EXPECT_FALSE(GetServerDateTime::IsNextDay(now.AddMinutes(-24 * 60 + 1)));
    EXPECT_TRUE(GetServerDateTime::IsNextDay(now.AddHours(-24)));
    EXPECT_FALSE(GetServerDateTime::IsNextDay(now.AddDays(2)));
}

TEST_F(TimedActions, TheClockStepsByTheRealTimeGatheredPastASecond)
{
    Transport::Settings::Go::SetWebHost("http://127.0.0.1:1/");
    const DateTime start = now;
    Time::SetScale(0);
    GetServerDateTime::Instance()->ForceServerTime();
    float gathered = 0;
    // At sixty frames a second, 61 frames gather about 1.017 seconds. The clock stands still up to
    // one second, then takes the whole gathered time, fraction included.
    for (int frame = 1; frame <= 61; ++frame) {
        Step();
        gathered += frameSeconds;
        if (gathered <= 1)
            EXPECT_EQ(now, start) << frame;
    }
    EXPECT_EQ((now - start).TotalMilliseconds(), std::lround(gathered * 1000));
    EXPECT_EQ(GetServerDateTime::Instance()->time, "2024-06-15 12:00:01");
}

TEST_F(TimedActions, OnlyTheServersDateFormIsRead)
{
    const std::pair<const char*, bool> cases[] = {{"2024-06-15 12:00:09", true}, {"15.06.2024 12:00:09", false},
        {"15-06-2024 12:00:09", false}, {"2024-6-15 12:00:09", false}, {"2024-06-15 12:00:09Z", false},
        {"2024-06-15T12:00:09", false}, {"2024-06-15", false}, {"", false}};
    // Both parsers must agree: a text is read and written back unchanged, or the first returns
    // nothing and the second throws.
    for (const auto& [text, read] : cases) {
        EXPECT_EQ(GetServerDateTime::TryParseDateTimeSQL(text).has_value(), read) << text;
        if (read)
            EXPECT_EQ(GetServerDateTime::ConvertDateToString(GetServerDateTime::ParseDateTimeSQL(text)), text);
        else
            EXPECT_THROW(GetServerDateTime::ParseDateTimeSQL(text), FormatError) << text;
    }
}

} // namespace
