// Encodings kept independent of the C locale: numbers are formatted and parsed with the classic rules only.
#include "game/persistence/ValueText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace game {
namespace {

// The cast matters: isspace on a negative char is undefined, and bytes above 127 are negative
// where char is signed. A zero byte counts as blank, so zero padding at the ends is trimmed too.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\0'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ValueText::FromInt(std::int32_t v) { return std::to_string(v); }

std::optional<std::int32_t> ValueText::ToInt(const std::string& text) {
    std::string s = Trim(text);
    size_t p = 0;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    if (p == s.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; p < s.size(); ++p) {
        if (!IsDigit(s[p])) return std::nullopt;
        v = v * 10 + (s[p] - '0');
        // Testing after each digit keeps v far from the int64 limit however long the text is. The
        // extra one lets 2147483648 through, since it is valid after a minus sign; the range test
        // below refuses it without one.
        if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::string ValueText::FromFloat(float v) {
    if (v == 0) return "0";  // also -0
    char buf[48];
    // Large and very small values take the exponent form: 12345678 becomes 1.234568E+07. ToFloat
    // reads both forms, but digits past the seventh are lost.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    // A C locale with another decimal mark must not leak into stored data.
    for (char* c = buf; *c; ++c)
        if (!IsDigit(*c) && *c != '-' && *c != '+' && *c != 'E' && !std::isalpha(static_cast<unsigned char>(*c)))
            *c = '.';
    return buf;
}

std::optional<float> ValueText::ToFloat(const std::string& text) {
    std::string s = Trim(text);
    // One comma and no point is a decimal comma ("12,5", as a program writing numbers the way a comma
    // language does would store it); with a point, or more than one, commas group digits.
    if (std::count(s.begin(), s.end(), ',') == 1 && s.find('.') == std::string::npos) s[s.find(',')] = '.';
    // Shape: [sign] digits-with-commas [. digits] [E [sign] digits]; at least one digit in the mantissa.
    std::string plain;
    size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) plain += s[p++];
    size_t mantissaDigits = 0;
    // Commas are skipped without checking group sizes, so 1,234.5 reads as 1234.5. After the point
    // they are not accepted: 1.2,3 stops at the comma and fails the end-of-text test.
    while (p < s.size() && (IsDigit(s[p]) || s[p] == ',')) {
        if (s[p] != ',') {
            plain += s[p];
            ++mantissaDigits;
        }
        ++p;
    }
    if (p < s.size() && s[p] == '.') {
        plain += s[p++];
        while (p < s.size() && IsDigit(s[p])) {
            plain += s[p++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        plain += 'e';
        ++p;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) plain += s[p++];
        size_t expDigits = 0;
        while (p < s.size() && IsDigit(s[p])) {
            plain += s[p++];
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (p != s.size()) return std::nullopt;
    std::istringstream in(plain);
    // A new stream takes the global locale, which could expect another decimal mark than the point
    // put into plain.
    in.imbue(std::locale::classic());
    double d = 0;
    in >> d;
    // Parsing into a double lets the range be tested before narrowing: 1e39 fits a double but not
    // a float and is refused.
    if (in.fail() || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

std::string ValueText::FromDate(const engine::DateTime& t) {
    char buf[16];
    // The second remainder keeps the year at two digits without a sign: 2024 gives 24, and a
    // negative year cannot put a minus into the text.
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d", t.day, t.month, ((t.year % 100) + 100) % 100, t.hour,
                  t.minute, t.second);
    return buf;
}

std::optional<engine::DateTime> ValueText::ToDate(const std::string& text) {
    return ToDate(text, engine::Clock::UtcNow());
}

std::optional<engine::DateTime> ValueText::ToDate(const std::string& text, const engine::DateTime& now) {
    if (text.size() != 12) return std::nullopt;
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    auto two = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    engine::DateTime t;
    t.day = two(0);
    t.month = two(2);
    int yy = two(4);
    t.year = yy < 30 ? 2000 + yy : 1900 + yy;
    t.hour = two(6);
    t.minute = two(8);
    t.second = two(10);
    if (!t.IsValid()) return std::nullopt;
    // From here both centuries are possible. For 010135120000, t is noon on 1 January 1935. If now
    // is June 2035, the 2035 date is already past and is returned; if now is in 2024, it lies
    // ahead and 1935 stands. The 86400 seconds are one day, so a date written shortly before the
    // clock was set back still counts.
    if (yy >= 30) {
        engine::DateTime thisCentury = t;
        thisCentury.year = 2000 + yy;
        if (thisCentury.IsValid() && thisCentury.ToUnix() <= now.ToUnix() + 86400) return thisCentury;
    }
    return t;
}

std::optional<bool> ValueText::ToBool(const std::string& text) {
    std::string s = Trim(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

}  // namespace game
