// The command line of the game: what it accepts, the usage text, and the parse into AppOptions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;  // SDL's offscreen video driver (no window), dummy audio
    bool noPixels = false;  // with headless: nothing is drawn (bots that only read the state); no screenshots
    bool fullscreen = false;
    std::string renderer = "auto";  // auto, accelerated or software (a window's renderer)
    bool automation = false;  // one JSON command a line on standard input, one answer a line on standard output
    std::string script;       // the same commands from a file
    std::string dataDir;      // overrides the persistent data folder
    std::string configDir;    // overrides the configuration folder
    std::optional<std::uint32_t> seed;  // the game's random source (Randomer)
    std::string lang;      // a system-language name ("Slovak") or a locale ("sk_SK"); the player's language from now on
    bool verbose = false;  // debug lines on standard error too (the log file has them anyway)
    std::string utcNow;    // ISO-8601; pins the UTC clock
    std::string screenshot;  // render this PNG after `after` seconds of game time, then exit
    double after = 0;
    std::string scene;  // open this scene instead of the start-up scene (empty: "startup")
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// The arguments after the program name. A bad command line gives a message naming the offending option.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args);

std::string UsageText();

// The process exit code for a command line that was not understood.
constexpr int kExitUsage = 2;
// The longest game time a screenshot run steps through (an hour of play, as the automation's step).
constexpr double kMaxAfterSeconds = 3600;

}  // namespace game
