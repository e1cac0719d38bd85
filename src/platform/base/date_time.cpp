/*
 * Keeps dates as a count of milliseconds from the start of year 1 and turns them into text and
 * calendar fields and back. Parsing gathers one number per format token, MillisecondsOf checks
 * them and makes the count, and CalendarDate goes the other way. Sums work on the count and are
 * clamped to its ends, so the calendar code meets no date outside years 1 to 9999.
 */
#include "platform/base/date_time.h"

#include "platform/base/text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr int64_t dayMilliseconds = 86'400'000;
constexpr int64_t daysBefore1970 = 719'162;
// Years 1 to 9999 have 3,652,059 days. The number is far below 2^53, so a double holds such a
// count exactly.
constexpr int64_t lastMillisecond = 3'652'059 * dayMilliseconds - 1;

// The order is shared with Parts and with the names unpacked in MillisecondsOf; change them
// together.
constexpr std::array<std::string_view, 7> tokens = {"yyyy", "MM", "dd", "HH", "mm", "ss", "fff"};
/// One value for each of tokens.
using Parts = std::array<int, tokens.size()>;

std::optional<size_t> LeadingToken(std::string_view format)
{
    for (size_t index = 0; index < tokens.size(); ++index) {
        if (format.starts_with(tokens[index]))
            return index;
    }
    return std::nullopt;
}

bool IsDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

std::optional<int64_t> MillisecondsOf(const Parts& parts)
{
    const auto [year, month, day, hour, minute, second, millisecond] = parts;
    const auto within = [](int value, int least, int most) { return value >= least && value <= most; };
    // Checked before the chrono types are built, as those need not hold a month or day above 255.
    // The millisecond needs no check: callers pass 0 or the value of three digits.
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23)
        || !within(minute, 0, 59) || !within(second, 0, 59))
        return std::nullopt;
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    // Catches days that the month lacks, such as 30 February.
    if (!date.ok())
        return std::nullopt;
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + daysBefore1970;
    return days * dayMilliseconds + ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

std::chrono::year_month_day CalendarDate(int64_t milliseconds)
{
    return std::chrono::sys_days(std::chrono::days(milliseconds / dayMilliseconds - daysBefore1970));
}

/// Reads "", "Z" or "+02:00" as the distance ahead of UTC.
std::optional<TimeSpan> ParseZone(std::string_view text)
{
    if (text.empty() || text == "Z")
        return TimeSpan();
    // The clock is read as a time on the first day of year 1, so its time of day is the offset:
    // "-05:30" gives minus five and a half hours. Forms without the colon are refused.
    const auto clock = DateTime::TryParse(text.substr(1), "HH:mm");
    if (!clock || (text.front() != '+' && text.front() != '-'))
        return std::nullopt;
    return text.front() == '+' ? clock->TimeOfDay() : TimeSpan() - clock->TimeOfDay();
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    constexpr auto limit = static_cast<double>(lastMillisecond);
    TimeSpan span;
    // clamp lets NaN through, and llround has no defined result for values that are too large,
    // hence both guards.
    span.milliseconds = std::isnan(milliseconds) ? 0 : std::llround(std::clamp(milliseconds, -limit, limit));
    return span;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    const auto value = MillisecondsOf({year, month, day, hour, minute, second, 0});
    if (!value)
        throw std::out_of_range(
            FormatText("There is no {0}-{1}-{2} {3}:{4}:{5}", year, month, day, hour, minute, second));
    milliseconds = *value;
}

DateTime DateTime::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff holds the zone's offset at this moment, summer time included.
    return UtcNow().AddSeconds(static_cast<double>(local.tm_gmtoff));
}

DateTime DateTime::UtcNow()
{
    const std::chrono::duration<double> since1970 = std::chrono::system_clock::now().time_since_epoch();
    return FromUnixSeconds(0).AddSeconds(since1970.count());
}

DateTime DateTime::Max() { return DateTime() + TimeSpan::FromMilliseconds(lastMillisecond); }

DateTime DateTime::FromUnixSeconds(int64_t seconds)
{
    return DateTime().AddDays(daysBefore1970).AddSeconds(static_cast<double>(seconds));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, std::string_view format)
{
    // Each token is as long as the text it stands for, so one position serves both strings and no
    // piece runs past the end.
    if (text.size() != format.size())
        return std::nullopt;
    // Fields absent from the format keep these values: "18:05" read as HH:mm is 18:05 on 1 January
    // of year 1.
    Parts parts = {1, 1, 1, 0, 0, 0, 0};
    for (size_t at = 0; at < format.size();) {
        const auto token = LeadingToken(format.substr(at));
        const std::string_view piece = text.substr(at, token ? tokens[*token].size() : 1);
        if (token ? !IsDigits(piece) : piece.front() != format[at])
            return std::nullopt;
        if (token)
            parts[*token] = ParseInt(piece);
        at += piece.size();
    }
    const auto value = MillisecondsOf(parts);
    if (!value)
        return std::nullopt;
    return DateTime() + TimeSpan::FromMilliseconds(static_cast<double>(*value));
}

DateTime DateTime::Parse(std::string_view text, std::string_view format)
{
    if (const auto date = TryParse(text, format))
        return *date;
    throw FormatError(FormatText("\"{0}\" is not a date of the form {1}", text, format));
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text)
{
    if (text.size() < wireFormat.size())
        return TryParse(text, "yyyy-MM-dd");
    const auto whole = TryParse(Replace(text.substr(0, wireFormat.size()), "T", " "));
    const std::string_view rest = text.substr(wireFormat.size());
    // In ".5+02:00" the zone starts at 2; without a fraction the whole rest is the zone.
    const size_t zoneStart = rest.starts_with('.') ? std::min(rest.find_first_of("Z+-"), rest.size()) : 0;
    const auto fraction = zoneStart > 0 ? TryParseDouble(rest.substr(0, zoneStart)) : 0.0;
    const auto zone = ParseZone(rest.substr(zoneStart));
    if (!whole || !fraction || !zone)
        return std::nullopt;
    // The zone is how far the clock runs ahead of UTC, so 18:05 at +02:00 becomes 16:05.
    return whole->AddSeconds(*fraction) - *zone;
}

std::string DateTime::ToString(std::string_view format) const
{
    const Parts parts = {Year(), Month(), Day(), Hour(), Minute(), Second(), static_cast<int>(milliseconds % 1000)};
    std::string text;
    // Each token is padded to its own width, so the text's length is also the place in the format.
    while (text.size() < format.size()) {
        if (const auto token = LeadingToken(format.substr(text.size())))
            text += PadLeft(ToText(parts[*token]), tokens[*token].size(), '0');
        else
            text += format[text.size()];
    }
    return text;
}

std::string DateTime::ToIso() const
{
    return ToString("yyyy-MM-ddTHH:mm:ss") + ToText(static_cast<double>(milliseconds % 1000) / 1000, ".###");
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(milliseconds).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned{CalendarDate(milliseconds).month()}); }
int DateTime::Day() const { return static_cast<int>(unsigned{CalendarDate(milliseconds).day()}); }

TimeSpan DateTime::TimeOfDay() const
{
    return TimeSpan::FromMilliseconds(static_cast<double>(milliseconds % dayMilliseconds));
}

DateTime DateTime::operator+(TimeSpan span) const
{
    DateTime sum;
    // Ten days before the default date is still the default date.
    sum.milliseconds = std::clamp<int64_t>(milliseconds + span.TotalMilliseconds(), 0, lastMillisecond);
    return sum;
}

TimeSpan DateTime::operator-(DateTime earlier) const
{
    return TimeSpan::FromMilliseconds(static_cast<double>(milliseconds - earlier.milliseconds));
}
