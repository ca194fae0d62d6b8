// Whole-process timings of the real program under SDL's offscreen driver (software rendering, dummy audio):
// cold start to the first frame with the main menu and to the frame in which it takes input, a window run's exec
// to its first presented frame with the main menu (cold and with the raster cache kept), and the cost of one
// frame of the idle menu. The game runs as a child (`binfall --headless --automation`, next to this benchmark) with
// fresh folders; the clock is the wall clock of this process around the child's answers.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/GameChild.h"

extern char** environ;

namespace {

using benchsupport::BinfallPath;
using benchsupport::Child;
using benchsupport::FreshFolder;

// From spawning the process to the answer after the frame in which the menu first stands (`interactive` false:
// shown, its fade starting) or takes input (true: its entrance has ended). Game time only moves on `step`, so the
// second is the work of start-up plus the 24 frames of the fade, not the 0.4 s the fade lasts on a screen.
void ColdStart(benchmark::State& state, bool interactive) {
    for (auto _ : state) {
        const std::string folder = FreshFolder();
        const auto t0 = std::chrono::steady_clock::now();
        bool ok = false;
        {
            Child c(folder);
            ok = c.Ok() && c.StepToMenu(interactive);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        std::filesystem::remove_all(folder);
        if (!ok) {
            state.SkipWithError("the menu did not come");
            break;
        }
    }
}
void BM_ColdStartToMenuShown(benchmark::State& state) { ColdStart(state, false); }
void BM_ColdStartToInteractiveMenu(benchmark::State& state) { ColdStart(state, true); }
BENCHMARK(BM_ColdStartToMenuShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ColdStartToInteractiveMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A whole `binfall --headless --screenshot F --after 0.5` run, from spawn to exit: start-up, half a second of
// game time, the picture saved.
void BM_HeadlessScreenshotRun(benchmark::State& state) {
    for (auto _ : state) {
        const std::string folder = FreshFolder();
        const std::string bin = BinfallPath(), data = folder + "/data", config = folder + "/config",
                          png = folder + "/menu.png";
        std::vector<std::string> args = {bin,          "--headless", "--screenshot", png,   "--after", "0.5",
                                         "--data-dir", data,         "--config-dir", config};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
        const auto t0 = std::chrono::steady_clock::now();
        pid_t pid = -1;
        int status = -1;
        if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        posix_spawn_file_actions_destroy(&fa);
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(png);
        std::filesystem::remove_all(folder);
        if (!ok) {
            state.SkipWithError("the screenshot run failed");
            break;
        }
    }
}
BENCHMARK(BM_HeadlessScreenshotRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

double MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A window run as a player starts it (no --headless; SDL's offscreen video driver stands in for the display, so
// its frames are drawn and presented as in a window), until it logs "main menu first presented (monotonic clock
// N ms)": exec to N. Returns a negative time when the line never came.
double WindowRunToMenuFrame(const std::string& folder, const std::string& cache) {
    const std::string bin = BinfallPath(), data = folder + "/data", config = folder + "/config";
    std::vector<std::string> args = {bin, "--data-dir", data, "--config-dir", config, "--seed", "7"};
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + cache};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 &&
            std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0)
            env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int err[2];
    if (pipe(err) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", 0 /* O_RDONLY */, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    const double t0 = MonotonicMs();
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&fa);
    close(err[1]);
    double ms = -1;
    if (FILE* from = fdopen(err[0], "r")) {
        char line[512];
        const char* mark = "main menu first presented (monotonic clock ";
        while (spawned && std::fgets(line, sizeof line, from))
            if (const char* at = std::strstr(line, mark)) {
                ms = std::strtod(at + std::strlen(mark), nullptr) - t0;
                break;
            }
        if (spawned) kill(pid, SIGTERM);
        std::fclose(from);
    } else {
        close(err[0]);
        if (spawned) kill(pid, SIGTERM);
    }
    if (spawned) waitpid(pid, nullptr, 0);
    return ms;
}

void WindowStartToMenuFrame(benchmark::State& state, bool warm) {
    const std::string cacheRoot = FreshFolder();
    if (warm) {
        const std::string first = FreshFolder();
        if (WindowRunToMenuFrame(first, cacheRoot) < 0) state.SkipWithError("the window run logged no main menu frame");
        std::filesystem::remove_all(first);
    }
    for (auto _ : state) {
        const std::string folder = FreshFolder();
        const double ms = WindowRunToMenuFrame(folder, warm ? cacheRoot : folder + "/cache");
        std::filesystem::remove_all(folder);
        if (ms < 0) {
            state.SkipWithError("the window run logged no main menu frame");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
    std::filesystem::remove_all(cacheRoot);
}
void BM_WindowStartToMenuFrameCold(benchmark::State& state) { WindowStartToMenuFrame(state, false); }
void BM_WindowStartToMenuFrameWarm(benchmark::State& state) { WindowStartToMenuFrame(state, true); }
BENCHMARK(BM_WindowStartToMenuFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowStartToMenuFrameWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the main menu when nothing moves (software rendering offscreen), from 600 frames stepped at once.
void BM_IdleMenuFrame(benchmark::State& state) {
    const std::string folder = FreshFolder();
    {
        Child c(folder);
        if (!c.Ok() || !c.StepToMenu(true)) {
            state.SkipWithError("the menu did not become interactive");
        } else {
            c.Send(R"({"cmd":"step","seconds":2})");
            constexpr int kFrames = 600;
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                c.Send(R"({"cmd":"step","frames":600})");
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                                       kFrames);
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IdleMenuFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
