#pragma once

#include "game/core/singleton.h"
#include "platform/base/date_time.h"
#include "platform/scene/event.h"

/// The server's clock: fetched at the start and whenever the game regains focus, and advanced with real time in
/// between. Dates that matter never come from the device.
class GetServerDateTime final : public DesignPatterns::PersistentSingleton<GetServerDateTime> {
public:
    static constexpr std::string_view FORMAT_DATE = "dd.MM.yyyy HH:mm:ss";
    static constexpr std::string_view FORMAT_DATE_SQL = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view FORMAT_DATE_UGLY = "yyyy_MM_dd_HH_mm_ss";

    /// The present on the server. It moves in steps of a little over a second, from year 1 until the first answer.
    static inline DateTime dtm;

    static std::string DateForSQL() { return ConvertDateToString(dtm); }
    static std::string ConvertDateToString(DateTime date) { return date.ToString(FORMAT_DATE_SQL); }
    /// Throws FormatError for any other form.
    static DateTime ParseDateTimeSQL(std::string_view text) { return DateTime::Parse(text, FORMAT_DATE_SQL); }
    static std::optional<DateTime> TryParseDateTimeSQL(std::string_view text);
    /// 24 hours or more have passed since then.
    static bool IsNextDay(DateTime compareWith);

    /// Fetches the time and raises Events::waitServerTime, or calls `onFail` when the server gives no usable date.
    void ForceServerTime(Callback<> onFail = {});

    void OnUpdate() override;
    void OnFocus(bool focused) override;

    std::string time; ///< The clock as it read at its last step, for a look in the developer tools.

private:
    Routine GetTimeSync(Callback<> onFail);

    float counter = 0; ///< Real seconds that `dtm` does not hold yet.
    bool _inited = false;
    std::string _uri;
};

/// Tests of a date against the server's clock.
namespace DateTimeExtension {

inline bool IsThisPast(DateTime date, DateTime compareDate) { return date < compareDate; }
inline bool IsThisPast(DateTime date) { return IsThisPast(date, GetServerDateTime::dtm); }
inline bool IsToday(DateTime date) { return date.Date() == GetServerDateTime::dtm.Date(); }

} // namespace DateTimeExtension
