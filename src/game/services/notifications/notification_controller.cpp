#include "game/services/notifications/notification_controller.h"

#include "game/core/debug_gv.h"
#include "platform/base/record.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

namespace NotificationController {
namespace {

using enum NotificationType;

constexpr char CHANNEL_ID[] = "GV_1.5";

void Note(std::string_view line) { DebugGV::Log(DebugGV::Type::NOTIFICATIONS, line); }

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

void UpdateReminder()
{
    Note("Notifications   UpdateReminder");
    for (const auto& [type, hours] :
        {std::pair{Hour24AfterEnter, 24}, {Hour170AfterEnter, 170}, {Hour340AfterEnter, 340}})
        AddNotificationData(type, Texts::Get("1227"), Texts::Get("1228"), hours * 3600);
}

} // namespace

void AddNotificationData(NotificationType type, std::string title, std::string text, double seconds)
{
    Note(FormatText("AddNotificationData    {0}  after  {1}", Name(type), seconds));
    if (seconds < 0)
        return Note("Передано время меньше нуля");
    Notifications[Name(type)] = {
        static_cast<int>(type), std::move(title), std::move(text), DateTime::Now().AddSeconds(seconds + 2)};
}

void RegisterChannel()
{
    Note("RegisterChannel");
    if (const auto stored = TryFromJson<decltype(Notifications)>(Preferences::GetString(CHANNEL_ID)))
        Notifications = *stored;
    UpdateReminder();
}

void UpdateAllNotifications()
{
    UpdateReminder();
    std::erase_if(Notifications, [](const auto& entry) { return entry.second.date < DateTime::Now(); });
    for (const auto& [name, record] : Notifications) {
        Note("Notifications      SEND");
        Note(FormatText("Send    {0}     id:{1}     after time:{2}", name, record.id,
            (record.date - DateTime::Now()).TotalSeconds()));
    }
    Preferences::SetString(CHANNEL_ID, ToJson(Notifications));
}

} // namespace NotificationController
