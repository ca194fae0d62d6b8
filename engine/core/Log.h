// The log: information, warning and error lines to standard error, to a log file and to a memory tail
// that the automation protocol reads.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(const std::string& line);
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Opens (appends to) a log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Lines below this level are not written to standard error (the file and the tail keep everything).
    static void SetConsoleLevel(LogLevel level);
    // Every line since the last call, oldest first ("level: text").
    static std::vector<std::string> TakeRecent();
    // Every line written so far in this process (bounded), for tests.
    static const std::vector<std::string>& Lines();
    static bool Contains(const std::string& fragment);
    // Back to a fresh process's log: nothing kept, no file, the default console level (tests).
    static void Reset();
};

}  // namespace engine
