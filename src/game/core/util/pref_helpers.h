#pragma once

#include "platform/base/date_time.h"

namespace PropManager {

/// Deletes the preference when it holds the empty text.
void CheckPrefsStringForEmpty(std::string_view key);
void AddPrefsInt(std::string_view key, int value);

/// "2020_03_07_18_05_09".
std::string ConvertDateToMyString(DateTime date);
/// Throws for a text that is not six numbers that make a date.
DateTime ConvertStringToDate(std::string_view text);

// A stored date, in the form above or the server's. One that is missing or unreadable is replaced by the present.
DateTime GetTimeFromPrefs(std::string_view key);
DateTime GetTimeFromPrefsSQL(std::string_view key);

} // namespace PropManager
