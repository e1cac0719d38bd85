/*
 * Keeps a schedule of reminders in a map, one record for each kind, and stores it as JSON in the
 * preferences. RegisterChannel has to run before UpdateAllNotifications, which writes the map back
 * and would otherwise overwrite a stored schedule that was never loaded. AddNotificationData
 * changes only the map, so a new record is not stored until the next UpdateAllNotifications.
 */
#include "game/services/notifications/notification_controller.h"

#include "game/core/debug_gv.h"
#include "platform/base/record.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

namespace NotificationController {
namespace {

using enum NotificationType;

// Also the preferences key of the schedule: with another value, a stored schedule is no longer
// found.
constexpr char CHANNEL_ID[] = "GV_1.5";

void Note(std::string_view line) { DebugGV::Log(DebugGV::Type::NOTIFICATIONS, line); }

// These names are the keys of the map and of its stored form, so renaming one orphans its stored
// record.
const char* Name(NotificationType type)
{
    switch (type) {
    case VipDayLost: return "VipDayLost";
    case VipHourLost: return "VipHourLost";
    case Hour24AfterEnter: return "Hour24AfterEnter";
    case Hour170AfterEnter: return "Hour170AfterEnter";
    case Hour340AfterEnter: return "Hour340AfterEnter";
    default: return "TEST_NOTIFICATION";
    }
}

// UpdateAllNotifications walks this list, so a kind left out of it would never be dropped when
// due.
constexpr NotificationType kinds[] = {
    VipDayLost, VipHourLost, Hour24AfterEnter, Hour170AfterEnter, Hour340AfterEnter, TEST_NOTIFICATION};

std::string TimeOfDay(const DateTime& date)
{
    return FormatText("{0}:{1}:{2}", date.Hour(), date.Minute(), date.Second());
}

void SaveData()
{
    Note("Notifications   SaveData");
    Preferences::SetString(CHANNEL_ID, ToJson(Notifications));
}

// The delays count from now, so each call pushes the three reminders further out.
void UpdateReminder()
{
    Note("Notifications   UpdateReminder");
    for (const auto& [type, hours] :
        {std::pair{Hour24AfterEnter, 24}, {Hour170AfterEnter, 170}, {Hour340AfterEnter, 340}})
        AddNotificationData(type, Texts::Get("1227"), Texts::Get("1228"), hours * 3600);
}

} // namespace

std::string NotificationData::ToString() const
{
    return FormatText("<{0}  {1}>", Name(static_cast<NotificationType>(id)), TimeOfDay(date));
}

void AddNotificationData(NotificationType type, std::string title, std::string text, double seconds)
{
    Note(FormatText("AddNotificationData    {0}  after  {1}", Name(type), seconds));
    if (seconds < 0)
        return Note("Передано время меньше нуля");
    Note(Notifications.contains(Name(type)) ? "UpdateNotification" : "CreateNotification");
    // The date is set two seconds later than asked: 24 hours, or 86400 seconds, become 86402.
    const NotificationData& record = Notifications[Name(type)] = {
        static_cast<int>(type), std::move(title), std::move(text), DateTime::Now().AddSeconds(seconds + 2)};
    Note(FormatText("SendNotification   id:{0}    {1}    {2}  to  {3}", record.id, record.title, record.text,
        record.date.ToString()));
}

void RegisterChannel()
{
    Note("RegisterChannel");
    isRegister = true;
    if (const auto stored = TryFromJson<decltype(Notifications)>(Preferences::GetString(CHANNEL_ID)))
        Notifications = *stored;
    // Comes after the load, which replaces the whole map and would discard fresh reminders.
    UpdateReminder();
}

void UpdateAllNotifications()
{
    UpdateReminder();
    Note("Notifications   UpdateAllNotifications");
    for (const NotificationType type : kinds) {
        Note(FormatText("NotificationType: {0}   ", Name(type)));
        const auto record = Notifications.find(Name(type));
        if (record == Notifications.end())
            continue;
        // The loop runs over the kinds, not the map, so erasing here does not upset it.
        if (record->second.date < DateTime::Now()) {
            Note(FormatText("Notifications   Invalid Date: {0}    Removing", TimeOfDay(record->second.date)));
            Notifications.erase(record);
            continue;
        }
        Note("Notifications      SEND");
        Note(FormatText("Send    {0}     id:{1}     after time:{2}", Name(type), record->second.id,
            (record->second.date - DateTime::Now()).TotalSeconds()));
    }
    SaveData();
}

} // namespace NotificationController
