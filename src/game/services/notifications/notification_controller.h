#pragma once

#include "platform/base/date_time.h"

#include <map>
#include <string>

/// The schedule of reminders for a player who is away. No edition hands them to the operating system yet.
namespace NotificationController {

enum class NotificationType {
    VipDayLost = 1004,
    VipHourLost = 1005,
    Hour24AfterEnter = 1008,
    Hour170AfterEnter = 1009,
    Hour340AfterEnter = 1010,
    TEST_NOTIFICATION = 1012,
};

struct NotificationData {
    int id = 0;
    std::string title, text;
    DateTime date; ///< On the device's clock.

    void Describe(auto& fields) { fields.Add("id", id).Add("title", title).Add("text", text).Add("date", date); }
    /// For the log: "<Hour24AfterEnter  9:5:0>".
    std::string ToString() const;
};

/// By the name of their kind.
inline std::map<std::string, NotificationData> Notifications;
/// Set once the schedule has been set up.
inline bool isRegister = false;

// Where an edition with notifications would tell the operating system.
inline void SendNotification(NotificationType, std::string_view title, std::string_view text, double seconds) {}
inline void CancelNotification(NotificationType) {}
inline void NotificationsStart() {}
inline void NotificationsStop() {}

/// Replaces the record of that kind. A negative delay is refused.
void AddNotificationData(NotificationType type, std::string title, std::string text, double seconds);
/// Loads the stored schedule, and sets the come-back reminders.
void RegisterChannel();
/// Sets the come-back reminders anew, drops what is due, and stores the rest.
void UpdateAllNotifications();

} // namespace NotificationController
