// Whole-process timings of the real program under SDL's offscreen driver (software rendering, dummy audio):
// cold start to the first frame with the main menu and to the frame in which it takes input, and the cost of one
// frame of the idle menu. The game runs as a child (`binfall --headless --automation`, next to this benchmark) with
// fresh folders; the clock is the wall clock of this process around the child's answers.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
