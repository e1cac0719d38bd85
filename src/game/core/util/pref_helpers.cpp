/*
 * Keeps dates and counters in the preferences. Both date getters share StoredOrPresent and differ
 * just in the text format, so a key should keep to one getter: a stored date that does not parse
 * in the format asked for is overwritten with the server's present.
 */
#include "game/core/util/pref_helpers.h"

#include "game/core/time/server_date_time.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"

namespace PropManager {
namespace {

DateTime StoredOrPresent(std::string_view key, std::string_view format)
{
    if (const std::optional<DateTime> stored = DateTime::TryParse(Preferences::GetString(key), format))
        return *stored;
    Preferences::SetString(key, GetServerDateTime::dtm.ToString(format));
    return GetServerDateTime::dtm;
}

} // namespace

void CheckPrefsStringForEmpty(std::string_view key)
{
    // The fallback text keeps a missing key apart from one that holds empty text.
    if (Preferences::GetString(key, "absent").empty())
        Preferences::DeleteKey(key);
}

void AddPrefsInt(std::string_view key, int value)
{
    // A double holds the sum of two ints exactly, so the addition itself cannot overflow.
    Preferences::SetInt(key, TruncateToInt(static_cast<double>(Preferences::GetInt(key)) + value));
}

std::string ConvertDateToMyString(DateTime date) { return date.ToString(GetServerDateTime::FORMAT_DATE_UGLY); }

DateTime ConvertStringToDate(std::string_view text)
{
    const std::vector<std::string> parts = Split(text, '_');
    const auto part = [&](std::size_t index) { return ParseInt(parts.at(index)); };
    return DateTime(part(0), part(1), part(2), part(3), part(4), part(5));
}

DateTime GetTimeFromPrefs(std::string_view key) { return StoredOrPresent(key, GetServerDateTime::FORMAT_DATE_UGLY); }
DateTime GetTimeFromPrefsSQL(std::string_view key) { return StoredOrPresent(key, GetServerDateTime::FORMAT_DATE_SQL); }

} // namespace PropManager
