// The text forms of stored values in the player-data table: integers, floats (7 significant digits, "."),
// dates ("ddMMyyHHmmss", years 00-29 = 2000s, 30-99 = 1900s unless that century is already here) and truth
// values ("True"/"False").
// Every reader returns nothing for text it does not accept; the callers then use their defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"

namespace game {

struct ValueText {
    static std::string FromInt(std::int32_t v);
    // Optional blanks around, optional sign, decimal digits, within int32.
    static std::optional<std::int32_t> ToInt(const std::string& text);

    // General format, at most 7 significant digits, "." as the point whatever the C locale says.
    static std::string FromFloat(float v);
    // "." as the point; "," digit groups and an exponent are accepted; finite values only. A lone comma in a
    // number without a point is its decimal comma: "12,5" is 12.5.
    static std::optional<float> ToFloat(const std::string& text);

    // Seconds precision; the year is written with two digits.
    static std::string FromDate(const engine::DateTime& t);
    // Exactly twelve digits forming a valid date and time. Years 00-29 are 2000-2029; 30-99 are 1930-1999,
    // except that a year 2030-2099 that is no later than a day after `now` stays in this century: otherwise a
    // date written from 2030 on would read back seventy years old (a daily gift at every start).
    static std::optional<engine::DateTime> ToDate(const std::string& text);
    static std::optional<engine::DateTime> ToDate(const std::string& text, const engine::DateTime& now);

    static std::string FromBool(bool v) { return v ? "True" : "False"; }
    // "true"/"false" in any letter case, blanks around allowed.
    static std::optional<bool> ToBool(const std::string& text);
};

}  // namespace game
