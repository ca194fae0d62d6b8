// Log sinks. Kept free of any platform headers beyond stdio.
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

// Sends each log line, with its level in front, to stderr, an optional file and two lists in
// memory. One LogState, made on first use, is shared by all calls. Lines and Contains read the
// first list; TakeRecent empties the second, so draining it leaves the first intact.
struct LogState {
    FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    std::vector<std::string> lines;
    std::vector<std::string> recent;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

constexpr size_t kMaxKept = 5000;

}  // namespace

void Log::Debug(const std::string& line) { Write(LogLevel::Debug, line); }
void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
    auto& s = State();
    std::string full = std::string(Prefix(level)) + ": " + line;
    // The console level filters stderr alone; the file and both lists take every level.
    if (level >= s.consoleLevel) std::fprintf(stderr, "%s\n", full.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", full.c_str());
        std::fflush(s.file);
    }
    // At 5000 lines the oldest 2500 go at once, so the costly shift of the rest happens once per
    // 2500 lines, and Contains cannot find what was dropped.
    if (s.lines.size() >= kMaxKept) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
    s.lines.push_back(full);
    if (s.recent.size() >= kMaxKept) s.recent.erase(s.recent.begin(), s.recent.begin() + kMaxKept / 2);
    s.recent.push_back(std::move(full));
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !s.file) Write(LogLevel::Warning, "cannot open log file " + path);
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

// Swapping leaves the shared list empty, so the next call returns just the lines written since.
std::vector<std::string> Log::TakeRecent() {
    std::vector<std::string> out;
    out.swap(State().recent);
    return out;
}

// The reference is to the live list, which the next write may reallocate or trim.
const std::vector<std::string>& Log::Lines() { return State().lines; }

void Log::Reset() {
    SetFile("");
    auto& s = State();
    s.consoleLevel = LogLevel::Info;
    s.lines.clear();
    s.recent.clear();
}

bool Log::Contains(const std::string& fragment) {
    for (const auto& l : State().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
