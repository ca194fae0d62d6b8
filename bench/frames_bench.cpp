// The worst frame of each stretch a player sees move, on SDL's software renderer at 540 × 960 with every frame
// drawn and presented (BINFALL_HEADLESS_DRAW=every-frame: the offscreen window stands in for a window; frames
// are drawn only where they changed, as in one): the real program as a child, stepped one frame at a time, the
// wall clock of this process around each frame's answer. Stretches: start-up until the menu takes input, the
// quick game's round coming in until the board takes input, the map opened from the menu, and a level switch
// (the lower level's link tapped, until the new level has settled). Each is measured with the raster cache warm
// (kept by a first uncounted pass, as for a returning player) and cold (an empty cache folder each run, as on a
// first start). Reported: the median over the runs of each stretch's worst frame (budget 16 ms). The round's end
// is roundend_bench's.
// After start-up the frames are paced as a window paces them (each given its 1/60 s), so that work handed to
// threads goes on between them as it does in a window.
// Measured (release, this machine shared with other builds, so single runs stray; median of 5, before partial
// frames and the work ahead on its own thread → after): start-up warm 12.4 → 12.6 ms, cold 42.7 → 40.4 ms; round
// coming in warm 6.4 → 6.5, cold 6.9 → 6.9; map opened warm 4.5 → 4.6, cold 4.5 → 4.7; level switch warm 7.5 →
// 6.9, cold 37.2 → 34.2; in the same run the settings screen's worst frame 8.7 → 3.6 ms and the round's end 6.8 →
// 6.5. Then, frames paced, before → after the world's new pictures were handed to three threads together (and
// not waited for under the loading screen) and the menu's while the level loads: start-up warm 12.0 → 12.6,
// cold 40.7 → 25.4 (the frame that first draws the level: a window does not present it, the menu not yet
// showing; the menu's first frame 12-13 ms); round coming in warm 6.6 → 6.6, cold 6.9 → 7.3; map opened warm
// 9.3 → 9.1, cold 9.0 → 7.6; level switch warm 7.9 → 7.4, cold 34.8 → 7.5; the quick game's end 6.9 → 8.0.
// Then, start-up frames paced too (both columns measured so), before → after freed memory was kept for reuse
// while any holder asks and all threads share one heap, and a start-up's held frames stopped waiting for
// pictures on the threads (the menu is presented once they are there): start-up warm 12.7 → 10.1, cold 25.9 →
// 8.9; round coming in warm 6.4 → 5.4, cold 6.4 → 5.7; map opened warm 4.7 → 4.0, cold 4.6 → 4.0; level switch
// warm 7.4 → 6.2, cold 7.5 → 4.2; the quick game's end 7.8 → 6.7.
// Run: build/release/binfall_bench --benchmark_filter=WorstFrame
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/GameChild.h"

namespace {

using benchsupport::Child;
using benchsupport::FrameMs;
using benchsupport::FreshFolder;
using benchsupport::Median;

// One frame, then the rest of its 1/60 s waited out, as a window paces its frames once the menu has shown:
// work the game hands to threads goes on meanwhile, as it does between a window's frames.
double PacedFrameMs(Child& c) {
    const auto t0 = std::chrono::steady_clock::now();
    const double ms = FrameMs(c);
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    return ms;
}

// The worst of `frames` single paced frames (stopping early once `done` says so after a frame).
double Worst(Child& c, int frames, const std::function<bool()>& done = nullptr) {
    double worst = 0;
    for (int i = 0; i < frames; ++i) {
        worst = std::max(worst, PacedFrameMs(c));
        if (done && done()) break;
    }
    return worst;
}

// Start-up frame by frame until the menu takes input; the first answer (the process starting) is not a frame.
// Paced too: a window's start-up frames follow one another at once, but each moves the game on by the time it
// took, while a stepped frame moves it on by 1/60 s; pacing keeps the game's clock and the wall clock together,
// so that the menu comes in as the work handed to threads goes on, as in a window (whose frames are held until
// the menu shows and its pictures are there).
double StartUp(Child& c) {
    c.Send(R"({"cmd":"state"})");
    double worst = 0;
    for (int i = 0; i < 600; ++i) {
        worst = std::max(worst, PacedFrameMs(c));
        nlohmann::json s = c.Send(R"({"cmd":"state"})");
        if (s.is_discarded()) return -1;
        const auto& in = s["input"];
        if (s["windows"] == nlohmann::json::array({"menu"}) && in["uiDispatch"].get<bool>() &&
            in["gestures"].get<bool>())
            return worst;
    }
    return -1;
}

enum Stretch { kStartUp, kRoundStart, kMapOpen, kLevelSwitch };

// One run of one stretch in a child of its own; negative when the stretch did not come.
double OneRun(const std::string& folder, Stretch stretch) {
    Child c(folder);
    if (!c.Ok()) return -1;
    const double start = StartUp(c);
    if (stretch == kStartUp || start < 0) return start;
    // The menu still for a while, as a player looks at it before tapping: work ahead gets its frames, and the
    // time on the wall clock its thread needs.
    c.Send(R"({"cmd":"step","seconds":4})");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    if (stretch == kRoundStart) {
        if (!c.Send(R"({"cmd":"tap","name":"RychlaHraButton"})").value("ok", false)) return -1;
        bool ready = false;
        const double worst = Worst(c, 300, [&] {
            nlohmann::json r = c.Send(R"({"cmd":"state"})")["round"];
            ready = r.is_object() && r.value("shown", false) && r.value("input", false) && !r.value("busy", true);
            return ready;
        });
        return ready ? worst : -1;
    }
    if (!c.Send(R"({"cmd":"tap","name":"MapaButton"})").value("ok", false)) return -1;
    const double map = Worst(c, 90);
    if (stretch == kMapOpen) return map;
    // The view to the level's left end, where the link to the lower level is.
    for (int i = 0; i < 6; ++i) {
        c.Send(R"({"cmd":"swipe","x":200,"y":500,"dir":"right","distance":300})");
        c.Send(R"({"cmd":"step","seconds":0.5})");
    }
    c.Send(R"({"cmd":"step","seconds":1})");
    if (!c.Send(R"({"cmd":"tap","name":"NizsiLevel"})").value("ok", false)) return -1;
    const double worst = Worst(c, 240);
    nlohmann::json m = c.Send(R"({"cmd":"state"})")["map"];
    return m.is_object() && m.value("level", 0) == 1 ? worst : -1;
}

// Sets an environment variable for the benchmark's children and puts the old value back when it ends.
struct ChildEnv {
    std::string name, old;
    bool had;
    ChildEnv(const char* n, const std::string& value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        old = o ? o : "";
        setenv(n, value.c_str(), 1);
    }
    ~ChildEnv() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

void WorstFrame(benchmark::State& state, Stretch stretch, bool warm) {
    ChildEnv draw("BINFALL_HEADLESS_DRAW", "every-frame");
    const std::string sharedCache = FreshFolder(true);
    std::vector<double> worst;
    bool warmed = !warm;
    for (auto _ : state) {
        double ms = -1;
        for (int pass = warmed ? 1 : 0; pass < 2; ++pass) {
            const std::string folder = FreshFolder(), cache = warm ? sharedCache : FreshFolder(true);
            ChildEnv xdg("XDG_CACHE_HOME", cache);
            ms = benchsupport::CompletedFields(folder, 17) ? OneRun(folder, stretch) : -1;
            std::filesystem::remove_all(folder);
            if (!warm) std::filesystem::remove_all(cache);
            if (ms < 0) break;
        }
        warmed = true;
        if (ms < 0) {
            state.SkipWithError("the stretch did not come to its end");
            break;
        }
        state.SetIterationTime(ms / 1000);
        worst.push_back(ms);
    }
    std::filesystem::remove_all(sharedCache);
    state.counters["worst_ms"] = Median(worst);
}

void BM_WorstFrameStartUp(benchmark::State& s, bool warm) { WorstFrame(s, kStartUp, warm); }
void BM_WorstFrameRoundStart(benchmark::State& s, bool warm) { WorstFrame(s, kRoundStart, warm); }
void BM_WorstFrameMapOpen(benchmark::State& s, bool warm) { WorstFrame(s, kMapOpen, warm); }
void BM_WorstFrameLevelSwitch(benchmark::State& s, bool warm) { WorstFrame(s, kLevelSwitch, warm); }

#define WORST_FRAME(fn)                                                                             \
    BENCHMARK_CAPTURE(fn, warm, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5); \
    BENCHMARK_CAPTURE(fn, cold, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
WORST_FRAME(BM_WorstFrameStartUp);
WORST_FRAME(BM_WorstFrameRoundStart);
WORST_FRAME(BM_WorstFrameMapOpen);
WORST_FRAME(BM_WorstFrameLevelSwitch);

}  // namespace
