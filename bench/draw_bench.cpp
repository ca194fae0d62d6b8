// What drawing costs on SDL's software renderer (no GPU, and the headless screenshots), in allocations and
// microseconds a frame, drawn once through SDL's own paths (the renderer's copies off, as before they were
// made) and once through ours, one after the other on the same frame:
// - a quick game's busiest frame: the real game booted in a child process (offscreen, 540 × 960, seed 7),
//   played by a bot until the round ends; the frame with the most draws SDL must resample, turn, fade or
//   tint (the most draws on a tie) is drawn again 40 times as the render system drew it;
// - a screen of game pictures turned, mirrored, faded, tinted and drawn smaller than their rasters, with flat
//   fills, once held still (the same frame drawn again) and once animating (angles, fades and sizes change
//   every frame), 200 frames.
// Allocations are the program's own (operator new) and SDL's (its allocator, counted through
// SDL_SetMemoryFunctions), where SDL's software renderer makes its temporary surfaces; the medians of the
// frames after three first ones. Measured (release, this machine at a load of 5-6, three runs of
// `build/release/binfall_bench --benchmark_filter=Draw`): the busiest frame (139 draws, 64 of them resampled:
// settled pictures are a pixel larger than SDL draws them) 256 allocations and 1.07-1.14 ms through SDL's paths,
// 0.2 allocations and 0.80-0.85 ms through ours (1.32-1.34 times faster); the still screen 286 allocations and
// 1.84-1.92 ms against 12 and 0.69-0.72 ms (2.6-2.7 times); animating 286 and 1.72-1.86 ms against 100 (the
// turns that change every frame) and 1.15-1.24 ms (1.5 times).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "app/Host.h"
#include "bench/AllocationCount.h"
#include "bench/GameChild.h"
#include "engine/automation/Automation.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/AutomationStav.h"
#include "tests/support/RunMoves.h"

using namespace engine;

namespace {

// SDL's allocations, counted on the way to its own allocator.
std::atomic<long long> gSdlAllocations{0};
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;
void* CountMalloc(size_t n) {
    ++gSdlAllocations;
    return gMalloc(n);
}
void* CountCalloc(size_t n, size_t s) {
    ++gSdlAllocations;
    return gCalloc(n, s);
}
void* CountRealloc(void* p, size_t n) {
    ++gSdlAllocations;
    return gRealloc(p, n);
}
void CountFree(void* p) { gFree(p); }

void CountSdlAllocations() {
    if (gMalloc) return;
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    SDL_SetMemoryFunctions(CountMalloc, CountCalloc, CountRealloc, CountFree);
}

long long Allocations() { return benchalloc::Count() + gSdlAllocations; }

struct FrameCost {
    double us = 0;           // median of the redraws
    double allocations = 0;  // a frame
    int draws = 0;
    int special = 0;  // scaled, turned, mirrored, faded, tinted or flat
};

// Whether SDL's software renderer has more to do for the item than a plain copy.
bool Special(const DrawItem& d) {
    if (!d.texture) return true;
    const float sw = d.source.w > 0 ? d.source.w : float(d.texture->Width());
    const float sh = d.source.h > 0 ? d.source.h : float(d.texture->Height());
    return d.rotation != 0 || d.flipX || d.flipY || d.color.a < 1 || d.color.r < 1 || d.color.g < 1 || d.color.b < 1 ||
           int(d.size.x) != int(std::lround(sw)) || int(d.size.y) != int(std::lround(sh));
}

// Draws the items from `first` on as the render system draws a frame, `frames` times; the median frame.
FrameCost Redraw(Renderer& r, const std::vector<DrawItem>& items, size_t first, int frames,
                 void (*change)(std::vector<DrawItem>&, int) = nullptr) {
    std::vector<DrawItem> list = items;
    std::vector<double> us;
    long long before = Allocations();
    for (int f = -3; f < frames; ++f) {  // three frames first: what is made once is made
        if (f == 0) before = Allocations();
        if (change) change(list, f);
        const auto t0 = std::chrono::steady_clock::now();
        r.BeginFrame(Color::Hex(0x2b2b2b));
        for (size_t i = first; i < list.size(); ++i) r.Draw(list[i]);
        r.Present();
        if (f >= 0)
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    FrameCost c;
    c.allocations = double(Allocations() - before) / frames;
    std::sort(us.begin(), us.end());
    c.us = us[us.size() / 2];
    c.draws = int(list.size() - first);
    for (size_t i = first; i < list.size(); ++i) c.special += Special(list[i]);
    return c;
}

// SDL's own draw paths (as before the software renderer's copies) and ours, drawn one after the other.
struct Both {
    FrameCost sdl, ours;
};

void Report(benchmark::State& state, const Both& c) {
    state.counters["sdl_us"] = c.sdl.us;
    state.counters["ours_us"] = c.ours.us;
    state.counters["sdl_allocs"] = c.sdl.allocations;
    state.counters["ours_allocs"] = c.ours.allocations;
    state.counters["sdl/ours_time"] = c.ours.us > 0 ? c.sdl.us / c.ours.us : 0;
    state.counters["draws"] = c.ours.draws;
    state.counters["special"] = c.ours.special;
}

Both RedrawBoth(SdlRenderer& r, const std::vector<DrawItem>& items, size_t first, int frames,
                void (*change)(std::vector<DrawItem>&, int) = nullptr) {
    Both b;
    r.UseDrawCopies(false);
    b.sdl = Redraw(r, items, first, frames, change);
    r.UseDrawCopies(true);
    b.ours = Redraw(r, items, first, frames, change);
    return b;
}

// The quick game in this process (a child of the benchmark, so that the game's process-wide managers stay out
// of the other benchmarks): the busiest frame's cost, or false.
bool PlayQuickGame(const std::string& folder, Both& out) {
    CountSdlAllocations();
    {
        // Four fields done: the quick game is open.
        const std::string db = folder + "/data/Databases/Player";
        std::filesystem::create_directories(db);
        sqlite3* h = nullptr;
        if (sqlite3_open((db + "/player_data.db").c_str(), &h) != SQLITE_OK) return false;
        sqlite3_exec(h,
                     "CREATE TABLE PDATA (DKEY VARCHAR (25) NOT NULL UNIQUE ON CONFLICT IGNORE, DVALUE VARCHAR (25) "
                     "NOT NULL); INSERT INTO PDATA VALUES ('pocetZodpovedanychPolicok', '4');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    game::AppOptions app;
    app.dataDir = folder + "/data";
    app.configDir = folder + "/config";
    app.seed = 7;
    app.utcNow = "2026-12-22T10:00:00Z";
    app.lang = "English";
    app.headless = true;
    std::string error;
    if (!game::ConfigurePlatform(app, error)) return false;
    game::Host host;
    if (!host.Open(game::HostKind::Offscreen, false, error) || !host.HasPixels()) return false;
    RenderSystem& rs = RenderSystem::Instance();
    rs.SetDrawOnlyForScreenshots(false);  // every changed frame drawn, as in a window
    Automation automation;
    automation.SetFrameFunction([&host](float dt) {
        host.Pump();
        World::Instance().Step(dt);
    });
    if (!game::StartGame(error)) return false;
    automation.StepFrames(150);
    automation.Handle({{"cmd", "tap"}, {"name", "RychlaHraButton"}});
    auto& r = static_cast<SdlRenderer&>(*rs.GetRenderer());
    int bestDraws = -1, bestSpecial = -1;
    auto ready = [](const nlohmann::json& k) {
        return k.is_object() && k.value("shown", false) && k.value("input", false) && !k.value("busy", true);
    };
    bool started = false;
    for (int frame = 0, think = 0; frame < 60 * 120; ++frame) {
        automation.StepFrames(1);
        const nlohmann::json k = game::StavKola();
        if (!k.is_object()) continue;
        started = started || ready(k);
        if (!started) continue;
        if (k.value("over", false)) break;
        // Scored as the render system drew it: what a full-screen picture hides is left out.
        const auto& items = rs.LastList().Items();
        const size_t first = items.size() - size_t(r.Stats().drawCalls);
        int special = 0;
        for (size_t i = first; i < items.size(); ++i) special += Special(items[i]);
        const int draws = int(items.size() - first);
        if (special > bestSpecial || (special == bestSpecial && draws > bestDraws)) {
            bestDraws = draws;
            bestSpecial = special;
            out = RedrawBoth(r, items, first, 40);
        }
        // A move a second after the board came to rest.
        if (!ready(k)) {
            think = 0;
            continue;
        }
        if (++think < 60) continue;
        think = 0;
        std::vector<std::vector<std::string>> board = k["board"];
        auto moves = testsupport::RunMoves(board);
        if (moves.empty()) continue;
        const auto& m = moves[0];
        const auto& a = k["cells"][m[0]][m[1]];
        const auto& b = k["cells"][m[2]][m[3]];
        automation.Handle({{"cmd", "tap"}, {"x", a[0]}, {"y", a[1]}});
        automation.StepFrames(int(automation.PendingInputFrames()));
        automation.Handle({{"cmd", "tap"}, {"x", b[0]}, {"y", b[1]}});
    }
    host.Close();
    return bestDraws > 0;
}

void BM_DrawQuickGameBusiestFrame(benchmark::State& state) {
    Both c;
    for (auto _ : state) {
        const std::string folder = benchsupport::FreshFolder();
        int fd[2];
        if (folder.empty() || pipe(fd) != 0) {
            state.SkipWithError("no folder or pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            Both got;
            const bool ok = PlayQuickGame(folder, got);
            if (ok && write(fd[1], &got, sizeof got) != ssize_t(sizeof got)) _exit(2);
            _exit(ok ? 0 : 1);
        }
        close(fd[1]);
        const bool ok = pid > 0 && read(fd[0], &c, sizeof c) == ssize_t(sizeof c);
        close(fd[0]);
        if (pid > 0) waitpid(pid, nullptr, 0);
        std::filesystem::remove_all(folder);
        if (!ok) {
            state.SkipWithError("the quick game did not play");
            return;
        }
        state.SetIterationTime(c.ours.us / 1e6);
    }
    Report(state, c);
}
BENCHMARK(BM_DrawQuickGameBusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

// A screen of the game's pictures with every kind of draw the software renderer finds hard, on an offscreen
// window of 540 × 960: a background, six rows of six cubes (turned, mirrored, faded, tinted, drawn a little
// smaller than their raster, or plain), flat fills plain, tinted and see-through, and a turned fill.
struct HardScreen {
    SdlBackend backend;
    std::vector<DrawItem> items;
    bool ok = false;
    HardScreen() {
        CountSdlAllocations();
        WindowOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        if (!backend.Open(o)) return;
        AssetCache& cache = AssetCache::Instance();
        auto picture = [&](const char* path, float w, float h) {
            auto info = cache.Picture(path);
            return info ? cache.PictureTexture(*info, w, h) : nullptr;
        };
        DrawItem bg;
        bg.texture = picture("svg/ui/bg_round.svg", 540, 960);
        bg.center = {270, 480};
        bg.size = {540, 960};
        if (bg.texture) bg.size = {float(bg.texture->Width()), float(bg.texture->Height())};  // one to one
        items.push_back(bg);
        const char* cubes[] = {"svg/ui/cube.svg", "svg/ui/icon_star.svg", "svg/ui/icon_coin.svg",
                               "svg/ui/icon_clock.svg"};
        for (int i = 0; i < 36; ++i) {
            DrawItem d;
            d.texture = picture(cubes[i % 4], 72, 72);
            d.center = {60.0f + float(i % 6) * 84, 180.0f + float(i / 6) * 84};
            d.size = {72, 72};
            switch (i % 6) {
                case 0:
                    d.rotation = 15.0f + float(i);
                    break;  // turned
                case 1:
                    d.flipX = true;
                    break;  // mirrored
                case 2:
                    d.color.a = 0.5f;
                    break;  // faded
                case 3:
                    d.color = Color::Hex(0x88cc66);
                    break;  // tinted
                case 4:
                    d.size = {64.5f, 64.5f};
                    break;  // drawn smaller than its raster
                default:
                    break;  // plain
            }
            items.push_back(d);
        }
        DrawItem fill;
        fill.kind = DrawKind::Fill;
        fill.center = {270, 820};
        fill.size = {500, 120};
        fill.color = Color::Hex(0x7a4e2d);
        items.push_back(fill);
        fill.center = {270, 100};
        fill.size = {540, 90};
        fill.color = Color{0.1f, 0.1f, 0.1f, 0.6f};
        items.push_back(fill);
        fill.center = {400, 880};
        fill.size = {120, 40};
        fill.rotation = 8;
        fill.color = Color::Hex(0xe0c070);
        items.push_back(fill);
        ok = bg.texture != nullptr;
    }
    ~HardScreen() {
        AssetCache::Instance().Clear();
        backend.Close();
    }
};

// Every frame a little different: turns go on turning, fades and sizes breathe.
void Animate(std::vector<DrawItem>& list, int frame) {
    for (size_t i = 1; i + 3 < list.size(); ++i) {
        DrawItem& d = list[i];
        switch ((i - 1) % 6) {
            case 0:
                d.rotation = 15.0f + float(i) + float(frame) * 3;
                break;
            case 2:
                d.color.a = 0.3f + 0.4f * float(frame % 20) / 20;
                break;
            case 4:
                d.size.x = d.size.y = 60.0f + float(frame % 10);
                break;
            default:
                break;
        }
    }
}

void BM_DrawTurnedFadedScaledFrame(benchmark::State& state) {
    HardScreen screen;
    if (!screen.ok) {
        state.SkipWithError("no offscreen SDL window or pictures");
        return;
    }
    auto& r = static_cast<SdlRenderer&>(screen.backend.GetRenderer());
    Both c;
    for (auto _ : state) {
        c = RedrawBoth(r, screen.items, 0, 200, state.range(0) == 1 ? Animate : nullptr);
        state.SetIterationTime(c.ours.us / 1e6);
    }
    Report(state, c);
}
BENCHMARK(BM_DrawTurnedFadedScaledFrame)
    ->ArgName("still0_animating1")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1);

}  // namespace
