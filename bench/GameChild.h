// The real program as a child process for whole-process benchmarks: `binfall --headless --automation` next to
// the benchmark binary, with its own fresh folders, driven over pipes one JSON line at a time.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

inline std::string BinfallPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "binfall").string();
}

// One game process driven over pipes.
class Child {
public:
    explicit Child(const std::string& folder) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        const std::string bin = BinfallPath(), data = folder + "/data", config = folder + "/config";
        std::vector<std::string> args = {
            bin, "--headless", "--automation", "--data-dir", data, "--config-dir", config, "--seed", "7"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, bin.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Child() {
        if (to_) {
            std::fputs("{\"cmd\":\"quit\"}\n", to_);
            std::fclose(to_);
        }
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Ok() const { return pid_ > 0 && to_ && from_; }

    nlohmann::json Send(const std::string& line) {
        std::fputs(line.c_str(), to_);
        std::fputc('\n', to_);
        std::fflush(to_);
        std::string answer;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer += static_cast<char>(c);
        return nlohmann::json::parse(answer, nullptr, false);
    }

    // Steps one frame at a time until the menu is the only window (and, when `interactive`, every input switch
    // is on again after its entrance).
    bool StepToMenu(bool interactive, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Send(R"({"cmd":"step","frames":1})");
            nlohmann::json s = Send(R"({"cmd":"state"})");
            if (s.is_discarded() || !s.value("ok", false)) return false;
            if (s["windows"] != nlohmann::json::array({"menu"})) continue;
            const auto& in = s["input"];
            if (!interactive ||
                (in["uiDispatch"].get<bool>() && in["uiInput"].get<bool>() && in["gestures"].get<bool>()))
                return true;
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The middle value (0 for none): a run's spike from a busy machine is not the game's.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One frame stepped, as the wall clock of this process sees it around the answer.
inline double FrameMs(Child& c) {
    const auto t0 = std::chrono::steady_clock::now();
    c.Send(R"({"cmd":"step","frames":1})");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A new folder for one run. Unless `firstRun`, the player has signed up already (the welcome is done), so the
// menu is free at once, as for a returning player.
inline std::string FreshFolder(bool firstRun = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "binfall-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string();
    if (!firstRun) {
        std::filesystem::create_directories(pattern + "/config");
        std::ofstream(pattern + "/config/prefs.json") << "{\"mozemUkazatTutorialUvodnaObrazovka\": 0}\n";
    }
    return pattern;
}

// A returning player's store in `folder`'s data folder with `completed` fields done (17: the second level and
// the quick game open; 4: the quick game open).
inline bool CompletedFields(const std::string& folder, int completed) {
    const std::string dir = folder + "/data/Databases/Player";
    std::filesystem::create_directories(dir);
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/player_data.db").c_str(), &db) != SQLITE_OK) return false;
    const std::string sql =
        "CREATE TABLE PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, DVALUE VARCHAR (25) NOT NULL);"
        "INSERT INTO PDATA VALUES ('pocetZodpovedanychPolicok', '" + std::to_string(completed) + "');";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace benchsupport
