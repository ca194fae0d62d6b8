// UTC wall-clock time for the few things that need the calendar (the daily gift, timestamps of set-aside files).
// Tests and the command line (--utc-now) can pin it; game time never comes from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A UTC calendar date and time of day at second precision.
struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;

    static DateTime FromUnix(std::int64_t secondsSinceEpoch);
    std::int64_t ToUnix() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    DateTime AddSeconds(std::int64_t seconds) const { return FromUnix(ToUnix() + seconds); }
    // True when every field is in range (day within its month).
    bool IsValid() const;
    // "2026-12-22T10:00:00Z".
    std::string Iso8601() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fff]]" with "Z", "+hh:mm" or "-hh:mm" (or nothing: UTC).
    static std::optional<DateTime> ParseIso8601(const std::string& text);

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ToUnix() <=> o.ToUnix(); }
};

class Clock {
public:
    static DateTime UtcNow();
    static std::int64_t UtcNowUnix();
    // Pins the clock at a time; it stays there until moved or released.
    static void Set(const DateTime& utc);
    static void Advance(std::int64_t seconds);
    static void Release();
    static bool IsPinned();
    // For --utc-now: false (and the clock unchanged) when the text is not an ISO-8601 time.
    static bool SetFromIso8601(const std::string& text);
};

}  // namespace engine
