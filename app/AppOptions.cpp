// Parsing of the command line. Values are checked here, so that a typo ends the program at once with a
// message rather than silently running with a default.
#include "app/AppOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/platform/SystemLanguage.h"

namespace game {

// Nothing ties this text to the parser: an option added to ParseAppOptions must be added here by
// hand, and the limits written out (3600 and 4294967295) repeat kMaxAfterSeconds and the check in
// ParseSeed.
std::string UsageText() {
    return "Usage: binfall [options]\n"
           "\n"
           "  --help                   show this text and exit\n"
           "  --version                show the version and exit\n"
           "  --headless               run without a window (offscreen rendering, no sound card)\n"
           "  --no-pixels              with --headless: draw nothing, no screenshots (a bot that reads the state)\n"
           "  --fullscreen             start in full screen (F11 toggles)\n"
           "  --renderer NAME          auto (default), accelerated or software\n"
           "  --data-dir DIR           keep progress and the log in DIR\n"
           "  --config-dir DIR         keep settings in DIR\n"
           "  --seed N                 seed the game's random numbers (0 .. 4294967295)\n"
           "  --lang NAME              play in this language: a name (Slovak, English) or a locale (sk_SK);\n"
           "                           it stays the chosen language until changed in the settings\n"
           "  --verbose                show debug lines on standard error too (the log file keeps them always)\n"
           "  --utc-now TIME           pin the calendar clock, ISO-8601 (2026-12-22T10:00:00Z)\n"
           "  --screenshot FILE        render FILE (PNG) and exit ...\n"
           "  --after SECONDS          ... after this much game time (default 0, at most 3600)\n"
           "  --automation             read JSON commands from standard input, one a line\n"
           "  --script FILE            run the JSON commands of FILE, one a line\n"
           "  --scene NAME             open this scene instead of the game's start (generic_board)\n"
           "\n"
           "Exit codes: 0 done, 1 failed (or a script command failed), 2 bad command line.\n";
}

namespace {

// The characters are checked before the conversion because strtoull by itself skips leading blanks
// and takes a sign, turning "-1" into a huge value. `out` is written only on success.
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // At most ten digits reach this point, which always fit in 64 bits, so the range test decides:
    // "4294967295" passes, "4294967296" does not.
    if (errno == ERANGE || *end != '\0' || v > 0xffffffffULL) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// Takes whatever strtod reads as a whole, so "1.5" and "1e3" (1000) both work. `out` keeps its old
// value on failure.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // A text without a number leaves `end` at its start and fails the *end test. "nan" needs
    // isfinite, since both comparisons are false for it and would let it through.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxAfterSeconds) return false;
    out = v;
    return true;
}

bool KnownLanguage(const std::string& text) {
    if (engine::SystemLanguageFromName(text)) return true;
    return engine::SystemLanguageFromLocale(text) != engine::SystemLanguage::Unknown;
}

}  // namespace

// One pass fills the options and stops at the first error; rules between options wait until the
// pass is over. A repeated option keeps its last value. After an error `options` holds whatever
// was read before it, so callers must look at ok() first.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    AppOptions& o = r.options;
    bool sawAfter = false;
    // Returns a copy of the result, so that each check can end the parse in one statement. The
    // message must not be empty, because ok() takes an empty one as success.
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, because the name is cut at '=' below while args[i] stays whole for the
        // unknown-option message.
        std::string a = args[i];
        std::string value;
        bool hasInlineValue = false;
        // --name=value is accepted as well as --name value.
        if (a.rfind("--", 0) == 0) {
            // The first '=' splits, so a value may hold more of them: "--data-dir=/a=b" gives
            // "/a=b".
            size_t eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                hasInlineValue = true;
            }
        }
        // An inline value is refused, otherwise "--headless=no" would switch headless on.
        auto flag = [&](bool& field) {
            if (hasInlineValue) return false;
            field = true;
            return true;
        };
        // Without an inline value this takes the next argument and moves `i` past it, so it may be
        // called only once per option. An inline value may be empty ("--scene=") and still counts
        // as given.
        auto needValue = [&](std::string& out) {
            if (hasInlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };

        if (a == "--help" || a == "-h") {
            if (!flag(o.help)) return fail(a + " takes no value");
        } else if (a == "--version") {
            if (!flag(o.version)) return fail(a + " takes no value");
        } else if (a == "--headless") {
            if (!flag(o.headless)) return fail(a + " takes no value");
        } else if (a == "--no-pixels") {
            if (!flag(o.noPixels)) return fail(a + " takes no value");
        } else if (a == "--fullscreen") {
            if (!flag(o.fullscreen)) return fail(a + " takes no value");
        } else if (a == "--automation") {
            if (!flag(o.automation)) return fail(a + " takes no value");
        } else if (a == "--verbose") {
            if (!flag(o.verbose)) return fail(a + " takes no value");
        } else if (a == "--data-dir" || a == "--config-dir" || a == "--script" || a == "--screenshot" ||
                   a == "--scene") {
            std::string v;
            if (!needValue(v)) return fail(a + " needs a value");
            // Elsewhere an empty string in these fields means the option was not given, so an
            // empty value would be silently ignored.
            if (v.empty()) return fail(a + " needs a non-empty value");
            if (a == "--scene") o.scene = v;
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--config-dir") o.configDir = v;
            if (a == "--script") o.script = v;
            if (a == "--screenshot") o.screenshot = v;
        } else if (a == "--renderer") {
            std::string v;
            if (!needValue(v)) return fail("--renderer needs a value");
            if (v != "auto" && v != "accelerated" && v != "software")
                return fail("--renderer: not auto, accelerated or software: '" + v + "'");
            o.renderer = v;
        } else if (a == "--seed") {
            std::string v;
            if (!needValue(v)) return fail("--seed needs a value");
            std::uint32_t seed = 0;
            if (!ParseSeed(v, seed)) return fail("--seed: not a whole number from 0 to 4294967295: '" + v + "'");
            // Held as an optional, so that seed 0 differs from no seed.
            o.seed = seed;
        } else if (a == "--lang") {
            std::string v;
            if (!needValue(v)) return fail("--lang needs a value");
            if (!KnownLanguage(v)) return fail("--lang: unknown language '" + v + "'");
            o.lang = v;
        } else if (a == "--utc-now") {
            std::string v;
            if (!needValue(v)) return fail("--utc-now needs a value");
            // Parsed only as a check; the text itself is stored and ConfigurePlatform sets the
            // clock from it.
            if (!engine::DateTime::ParseIso8601(v)) return fail("--utc-now: not an ISO-8601 time: '" + v + "'");
            o.utcNow = v;
        } else if (a == "--after") {
            std::string v;
            if (!needValue(v)) return fail("--after needs a value");
            if (!ParseSeconds(v, o.after))
                return fail("--after: not a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxAfterSeconds)) + ": '" + v + "'");
            // `after` is 0 by default, so the value alone cannot tell "--after 0" from no option.
            sawAfter = true;
        } else {
            return fail("unknown option '" + args[i] + "'");
        }
    }
    // Checked after the loop so that the order of options does not matter: "--after 5 --screenshot
    // a.png" is fine.
    if (sawAfter && o.screenshot.empty()) return fail("--after needs --screenshot");
    if (o.noPixels && !o.headless) return fail("--no-pixels needs --headless");
    if (o.noPixels && !o.screenshot.empty()) return fail("--no-pixels draws nothing: --screenshot needs pixels");
    // RunApp tests for automation and script first, so the picture would never be taken.
    if (!o.screenshot.empty() && (o.automation || !o.script.empty()))
        return fail("--screenshot cannot be combined with --automation or --script (use the screenshot command)");
    return r;
}

}  // namespace game
