// How long the frames take around a quick game's end, on SDL's software renderer at 540 × 960 with every frame
// drawn (BINFALL_HEADLESS_DRAW=every-frame) and the raster cache on disk as the program keeps it: the real
// program as a child, stepped one frame at a time from a second before the clock runs out until the summary
// stands and takes input, the wall clock of this process around each frame's answer. Reported: the worst
// frame of that stretch (budget 16 ms) and the frame the round ends in (the booking, the summary set up), as
// medians over the runs. The cache folder is warmed by a first game that is not counted.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/GameChild.h"

namespace {

using benchsupport::Child;
using benchsupport::FrameMs;
using benchsupport::FreshFolder;
using benchsupport::Median;

struct Koniec {
    bool ok = false;
    double worst = 0, endFrame = 0;
};

Koniec OneGame(const std::string& folder) {
    Koniec k;
    Child c(folder);
    if (!c.Ok() || !c.StepToMenu(true)) return k;
    c.Send(R"({"cmd":"step","seconds":2})");
    if (!c.Send(R"({"cmd":"tap","name":"RychlaHraButton"})").value("ok", false)) return k;
    c.Send(R"({"cmd":"step","seconds":3})");
    for (int i = 0; i < 120; ++i) {
        nlohmann::json r = c.Send(R"({"cmd":"state"})");
        if (r.is_discarded() || !r["round"].is_object()) return k;
        if (r["round"].value("timeLeft", 0.0) <= 1.0) break;
        c.Send(R"({"cmd":"step","seconds":0.5})");
    }
    bool over = false;
    for (int i = 0; i < 600; ++i) {
        const double ms = FrameMs(c);
        k.worst = std::max(k.worst, ms);
        nlohmann::json s = c.Send(R"({"cmd":"state"})");
        if (s.is_discarded()) return k;
        if (!over && s["round"].is_object() && s["round"].value("over", false)) {
            over = true;
            k.endFrame = ms;
        }
        const auto& in = s["input"];
        const bool summary = s["windows"].is_array() &&
                             std::find(s["windows"].begin(), s["windows"].end(), "match3Sumar") != s["windows"].end();
        if (over && summary && in["uiDispatch"].get<bool>() && in["gestures"].get<bool>()) {
            k.ok = true;
            return k;
        }
    }
    return k;
}

void BM_QuickGameEndWorstFrame(benchmark::State& state) {
    const std::string cache = FreshFolder(true);
    const char* oldDraw = std::getenv("BINFALL_HEADLESS_DRAW");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string keepDraw = oldDraw ? oldDraw : "", keepCache = oldCache ? oldCache : "";
    setenv("BINFALL_HEADLESS_DRAW", "every-frame", 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    std::vector<double> worst, ends;
    bool warmed = false;
    for (auto _ : state) {
        Koniec k;
        for (int pass = warmed ? 1 : 0; pass < 2; ++pass) {
            const std::string folder = FreshFolder();
            k = benchsupport::CompletedFields(folder, 4) ? OneGame(folder) : Koniec{};
            std::filesystem::remove_all(folder);
            if (!k.ok) break;
        }
        warmed = true;
        if (!k.ok) {
            state.SkipWithError("the quick game did not reach its summary");
            break;
        }
        state.SetIterationTime(k.worst / 1000);
        worst.push_back(k.worst);
        ends.push_back(k.endFrame);
    }
    if (oldDraw)
        setenv("BINFALL_HEADLESS_DRAW", keepDraw.c_str(), 1);
    else
        unsetenv("BINFALL_HEADLESS_DRAW");
    if (oldCache)
        setenv("XDG_CACHE_HOME", keepCache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(cache);
    state.counters["worst_ms"] = Median(worst);
    state.counters["end_frame_ms"] = Median(ends);
}
BENCHMARK(BM_QuickGameEndWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
