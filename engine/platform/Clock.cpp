// Civil-date arithmetic is done here by hand (days from 1970-01-01) so that it does not depend on the
// C library's time-zone handling or on <chrono> calendar support.
#include "engine/platform/Clock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Converts between Unix seconds and UTC calendar fields, reads and writes ISO-8601 text, and
// supplies the current time. The Clock functions share one optional pinned value: while it holds a
// number, that number is the time; otherwise the system clock is asked. DateTime does its
// conversions through DaysFromCivil and CivilFromDays, which undo each other.
std::optional<std::int64_t> pinned;

// Years are counted from 1 March, so a leap day comes last in its year and January and February
// belong to the year before. An era is 400 years, or 146097 days, and 719468 is the day count from
// 0000-03-01 to 1970-01-01. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
// 135080; 4 * 146097 + 135080 - 719468 gives 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days so that dividing by 365 gives a year from 0 to 399.
    // On the last day of an era, doe 146096, the sum is 146096 - 100 + 4 - 1 = 145999, which gives
    // 399; without the last term it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Plain division rounds toward zero, which is wrong for times before 1970. FloorDiv(-1, 86400)
// gives -1, so FromUnix(-1) gets 86399 remaining seconds and yields 1969-12-31T23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

// Reads exactly n digits at text[pos].
bool Digits(const std::string& text, size_t& pos, int n, int& out) {
    // On failure neither pos nor out is changed.
    if (pos + static_cast<size_t>(n) > text.size()) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        char c = text[pos + static_cast<size_t>(i)];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<size_t>(n);
    out = v;
    return true;
}

bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime DateTime::FromUnix(std::int64_t s) {
    DateTime t;
    std::int64_t days = FloorDiv(s, 86400);
    std::int64_t rest = s - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::int64_t DateTime::ToUnix() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

int DateTime::DayOfWeek() const {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Adding 7 keeps the remainder from going negative before 1970: day -1 gives (-1 + 7 + 4) % 7
    // = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

bool DateTime::IsValid() const {
    // The month is tested first because DaysInMonth uses it as an array index.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string DateTime::Iso8601() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso8601(const std::string& text) {
    DateTime t;
    size_t p = 0;
    if (!Digits(text, p, 4, t.year) || !Expect(text, p, '-') || !Digits(text, p, 2, t.month) || !Expect(text, p, '-') ||
        !Digits(text, p, 2, t.day))
        return std::nullopt;
    std::int64_t offset = 0;
    if (p < text.size()) {
        if (text[p] != 'T' && text[p] != 't' && text[p] != ' ') return std::nullopt;
        ++p;
        if (!Digits(text, p, 2, t.hour) || !Expect(text, p, ':') || !Digits(text, p, 2, t.minute)) return std::nullopt;
        if (p < text.size() && text[p] == ':') {
            ++p;
            if (!Digits(text, p, 2, t.second)) return std::nullopt;
            if (p < text.size() && (text[p] == '.' || text[p] == ',')) {
                ++p;
                size_t start = p;
                while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) ++p;
                // Fraction digits are skipped and dropped, but a separator needs at least one
                // digit after it.
                if (p == start) return std::nullopt;
            }
        }
        if (p < text.size()) {
            if (text[p] == 'Z' || text[p] == 'z') {
                ++p;
            } else if (text[p] == '+' || text[p] == '-') {
                int sign = text[p] == '-' ? -1 : 1;
                ++p;
                int oh = 0, om = 0;
                if (!Digits(text, p, 2, oh)) return std::nullopt;
                if (p < text.size() && text[p] == ':') ++p;
                if (!Digits(text, p, 2, om) || oh > 23 || om > 59) return std::nullopt;
                offset = sign * (oh * 3600 + om * 60);
            }
        }
    }
    // Leftover text is refused, and the fields are checked before the offset is applied because
    // ToUnix does no range checks.
    if (p != text.size() || !t.IsValid()) return std::nullopt;
    // Local time minus its offset is UTC, and this may change the date: 2026-01-01T01:00+02:00
    // becomes 2025-12-31T23:00:00Z.
    if (offset != 0) t = FromUnix(t.ToUnix() - offset);
    return t;
}

std::int64_t Clock::UtcNowUnix() {
    if (pinned) return *pinned;
    return static_cast<std::int64_t>(std::time(nullptr));
}

DateTime Clock::UtcNow() { return DateTime::FromUnix(UtcNowUnix()); }
void Clock::Set(const DateTime& utc) { pinned = utc.ToUnix(); }
// On a clock that is not pinned, this pins it at the present time plus the given seconds.
void Clock::Advance(std::int64_t seconds) { pinned = UtcNowUnix() + seconds; }
void Clock::Release() { pinned.reset(); }
bool Clock::IsPinned() { return pinned.has_value(); }

bool Clock::SetFromIso8601(const std::string& text) {
    auto t = DateTime::ParseIso8601(text);
    if (!t) return false;
    Set(*t);
    return true;
}

}  // namespace engine
