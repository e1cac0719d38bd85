#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A length of time, exact to the millisecond. It may be negative.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    /// These round to the millisecond and stop at ten thousand years either way.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }

    /// The parts, as a clock shows them: 90 minutes are 1 hour and 30 minutes.
    int Days() const { return static_cast<int>(milliseconds / 86'400'000); }
    int Hours() const { return static_cast<int>(milliseconds / 3'600'000 % 24); }
    int Minutes() const { return static_cast<int>(milliseconds / 60'000 % 60); }
    int Seconds() const { return static_cast<int>(milliseconds / 1000 % 60); }

    int64_t TotalMilliseconds() const { return milliseconds; }
    double TotalSeconds() const { return static_cast<double>(milliseconds) / 1000; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalSeconds() / 3600; }
    double TotalDays() const { return TotalHours() / 24; }

    TimeSpan operator+(TimeSpan other) const { return FromMilliseconds(double(milliseconds + other.milliseconds)); }
    TimeSpan operator-(TimeSpan other) const { return FromMilliseconds(double(milliseconds - other.milliseconds)); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t milliseconds = 0;
};

/// A date and a time of day without a time zone, from year 1 (the default value) to 9999. Sums stop at those ends.
class DateTime {
public:
    /// How dates travel between game and server.
    static constexpr std::string_view wireFormat = "yyyy-MM-dd HH:mm:ss";

    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Now(); ///< The device's clock in its own time zone.
    static DateTime UtcNow();
    static DateTime Max();
    static DateTime FromUnixSeconds(int64_t seconds);

    /// A format is made of yyyy, MM, dd, HH, mm, ss and fff; any other character stands for itself.
    static std::optional<DateTime> TryParse(std::string_view text, std::string_view format = wireFormat);
    /// Throws FormatError.
    static DateTime Parse(std::string_view text, std::string_view format = wireFormat);
    /// ISO 8601: a date, optionally with a time after "T" or a blank. A time with a zone is turned into UTC.
    static std::optional<DateTime> TryParseIso(std::string_view text);

    std::string ToString(std::string_view format = wireFormat) const;
    /// "2024-02-29T18:05:00", with a fraction only when there is one.
    std::string ToIso() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const;

    [[nodiscard]] DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    [[nodiscard]] DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    [[nodiscard]] DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    [[nodiscard]] DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (TimeSpan() - span); }
    TimeSpan operator-(DateTime earlier) const;
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t milliseconds = 0; ///< Since the start of year 1.
};
