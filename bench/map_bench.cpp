// The map world: loading a shipped level scene (its objects, and rasterising what the first frame shows on SDL's
// software renderer offscreen), drag and glide frames (allocations counted), an idle map frame, and the memory
// kept after moving through levels 1, 2, 3, 2, 1 (each switch unloads the old level, loads the new one and
// releases the pictures no loaded scene shows).
// Budgets (release build): a level loads in under 100 ms; a drag or glide frame allocates nothing; the idle map
// costs under 1 % of a core (under 0.17 ms a frame at 60 frames a second); after 1, 2, 3, 2, 1 the resident
// memory is within 5 MB of the first time level 1 was shown.
// Run: cmake --preset release && cmake --build --preset release &&
//      build/release/binfall_bench --benchmark_filter='Level|Drag|IdleMap'
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/AllocationCount.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/Camera.h"
#include "game/core/GVGameObj.h"
#include "game/core/GameContent.h"
#include "game/map/CameraManagerGO.h"
#include "game/map/CustomDragTranslate.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/scenes/LevelScena.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/SceneManager.h"

// Every allocation of the benchmark program is counted (bench/AllocationCount.cpp), so a frame can be checked for
// allocating nothing.

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The part of "main" the map needs: the camera with its controller and drag, the content holder, the input gate.
// Built once; the level scenes come from the shipped files.
struct MapaSvet {
    std::string root;
    MapaSvet() {
        std::string pattern = (std::filesystem::temp_directory_path() / "binfall-mapbench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root = pattern;
        engine::Paths::SetPersistentDataPath(root + "/data");
        engine::Paths::SetConfigPath(root + "/config");
        engine::Prefs::Instance().Reload();
        game::DatabaseManager::Instance().Init();
        engine::Input::Instance().SetWindowSize(540, 960);
        auto& scena = engine::World::Instance().CreateScene("bench_map_main");
        scena.CreateRoot("Obsah").AddComponent<game::GVGameObj>().Apply(game::LoadGameContent());
        scena.CreateRoot("EventSystem").AddComponent<game::EventManagerGO>();
        engine::GameObject& kamera = scena.CreateRoot("Main Camera");
        auto& cam = kamera.AddComponent<engine::Camera>();
        kamera.AddComponent<game::CameraManagerGO>().ortoCamera = &cam;
        kamera.AddComponent<game::CustomDragTranslate>().Camera(&cam);
        game::ZaregistrujLevely();
        game::SceneManager::Instance().GetAllScenesInBuild();
        engine::World::Instance().Step(kFrame);
    }
    ~MapaSvet() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    static MapaSvet& Instance() {
        static MapaSvet svet;
        return svet;
    }
    // Loads a level scene (under the one it replaces, which is unloaded first) and steps until it is in place.
    static bool Nacitaj(int level, bool uvolniMedzitym = false) {
        auto& w = engine::World::Instance();
        for (const std::string& s : w.LoadedSceneNames())
            if (s.find("_level") != std::string::npos) w.UnloadSceneAsync(s);
        if (uvolniMedzitym) {
            for (int i = 0; i < 10 && w.IsBusyLoading(); ++i) w.Step(kFrame);
            game::SceneManager::Instance().UvolniNepouziteProstriedky();
        }
        if (!w.LoadSceneAsync(game::NazovLevelovejSceny(level))) return false;
        for (int i = 0; i < 10 && w.IsBusyLoading(); ++i) w.Step(kFrame);
        return w.IsSceneLoaded(game::NazovLevelovejSceny(level)) && w.FatalError().empty();
    }
    static void Vyprazdni() {
        auto& w = engine::World::Instance();
        for (const std::string& s : w.LoadedSceneNames())
            if (s.find("_level") != std::string::npos) w.UnloadSceneAsync(s);
        for (int i = 0; i < 4; ++i) w.Step(kFrame);
    }
};

long long RezidentnaPamatKB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

void BM_LoadLevelSoftware(benchmark::State& state) {
    engine::SdlBackend backend;
    engine::WindowOptions o;
    o.headless = true;
    if (!backend.Open(o)) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    MapaSvet::Instance();
    const int level = static_cast<int>(state.range(0));
    double objekty = 0, snimka = 0;
    for (auto _ : state) {
        MapaSvet::Vyprazdni();
        engine::AssetCache::Instance().Clear();
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = MapaSvet::Nacitaj(level);
        game::CameraManagerGO::Instance()->ZamierKameruNaPole(-100);  // the left end, where the player arrives
        const auto t1 = std::chrono::steady_clock::now();
        engine::World::Instance().Step(kFrame);  // the first frame drawn
        const auto t2 = std::chrono::steady_clock::now();
        objekty += std::chrono::duration<double, std::milli>(t1 - t0).count();
        snimka += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        if (!ok) {
            state.SkipWithError(engine::World::Instance().FatalError().c_str());
            break;
        }
    }
    state.counters["objects ms"] = objekty / double(state.iterations());
    state.counters["first frame ms"] = snimka / double(state.iterations());
    MapaSvet::Vyprazdni();
    backend.Close();
}
BENCHMARK(BM_LoadLevelSoftware)->DenseRange(1, 5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames of the map under a dragging finger and then gliding, on the recording backend; counters: allocations a
// frame in each.
void BM_DragAndGlideFrames(benchmark::State& state) {
    engine::NullRenderer r(540, 960);
    r.SetRecording(false);
    r.Install();
    MapaSvet::Instance();
    if (!MapaSvet::Nacitaj(1)) {
        state.SkipWithError("level 1 did not load");
        r.Uninstall();
        return;
    }
    game::SettingsManager::Instance().InvertedScrolling(false);
    auto& in = engine::Input::Instance();
    auto& w = engine::World::Instance();
    long long tahAlokacie = 0, kluzAlokacie = 0, tahSnimky = 0, kluzSnimky = 0;
    bool prvy = true;  // the first pass meets every picture for the first time: not counted
    for (auto _ : state) {
        const long long tahPred = tahAlokacie, kluzPred = kluzAlokacie, tahSnimkyPred = tahSnimky,
                        kluzSnimkyPred = kluzSnimky;
        game::CameraManagerGO::Instance()->ZamierKameruNaPole(-12);
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, {100, 600}});
        w.Step(kFrame);
        for (int i = 1; i <= 20; ++i) {
            in.Push(engine::PointerEvent{engine::PointerEvent::Type::Move, 0, {100.0f + 12.0f * i, 600}});
            const long long a = benchalloc::Count();
            w.Step(kFrame);
            if (i > 2) {
                tahAlokacie += benchalloc::Count() - a;
                ++tahSnimky;
            }
        }
        in.Push(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, {340, 600}});
        w.Step(kFrame);
        for (int i = 0; i < 60; ++i) {
            const long long a = benchalloc::Count();
            w.Step(kFrame);
            kluzAlokacie += benchalloc::Count() - a;
            ++kluzSnimky;
        }
        if (prvy) {
            tahAlokacie = tahPred;
            kluzAlokacie = kluzPred;
            tahSnimky = tahSnimkyPred;
            kluzSnimky = kluzSnimkyPred;
            prvy = false;
        }
    }
    state.counters["allocs/drag frame"] = tahSnimky ? double(tahAlokacie) / double(tahSnimky) : 0;
    state.counters["allocs/glide frame"] = kluzSnimky ? double(kluzAlokacie) / double(kluzSnimky) : 0;
    MapaSvet::Vyprazdni();
    r.Uninstall();
}
BENCHMARK(BM_DragAndGlideFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame of the bare map when nothing moves, on SDL's software renderer offscreen.
void BM_IdleMapFrameSoftware(benchmark::State& state) {
    engine::SdlBackend backend;
    engine::WindowOptions o;
    o.headless = true;
    if (!backend.Open(o)) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    MapaSvet::Instance();
    if (!MapaSvet::Nacitaj(1)) {
        state.SkipWithError("level 1 did not load");
        backend.Close();
        return;
    }
    for (int i = 0; i < 60; ++i) engine::World::Instance().Step(kFrame);
    const long long a = benchalloc::Count();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) engine::World::Instance().Step(kFrame);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["allocs/frame"] = double(benchalloc::Count() - a) / double(state.iterations());
    // A frame's time at 60 frames a second, as a share of one core.
    state.counters["core % at 60 fps"] = s / double(state.iterations()) * 60.0 * 100.0;
    MapaSvet::Vyprazdni();
    backend.Close();
}
BENCHMARK(BM_IdleMapFrameSoftware)->Unit(benchmark::kMicrosecond);

// Resident memory after showing level 1, then after 2, 3, 2, 1 (each switch releasing the unused pictures).
void BM_LevelsOneTwoThreeTwoOne(benchmark::State& state) {
    engine::SdlBackend backend;
    engine::WindowOptions o;
    o.headless = true;
    if (!backend.Open(o)) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    MapaSvet::Instance();
    // With the argument 1 the pictures of the old level are let go before the new one is drawn, as the scene
    // manager's unload of a level scene does, so the two levels' pictures are never held at once; with 0 they
    // go only once the new level is in (the heap then keeps the peak of both).
    const bool medzitym = state.range(0) != 0;
    auto ukaz = [medzitym](int level) {
        if (!MapaSvet::Nacitaj(level, medzitym)) return false;
        auto& w = engine::World::Instance();
        for (float x : {-100.0f, -8.0f, 0.0f, 8.0f, 100.0f}) {
            game::CameraManagerGO::Instance()->ZamierKameruNaPole(x);
            for (int i = 0; i < 3; ++i) w.Step(kFrame);
        }
        game::SceneManager::Instance().UvolniNepouziteProstriedky();
        return true;
    };
    long long prve = 0, posledne = 0;
    for (auto _ : state) {
        MapaSvet::Vyprazdni();
        if (!ukaz(1)) {
            state.SkipWithError("level 1 did not load");
            break;
        }
        prve = RezidentnaPamatKB();
        int krok = 0;
        // Twice round, to see that nothing grows from one round to the next.
        for (int level : {2, 3, 2, 1, 2, 3, 2, 1}) {
            ukaz(level);
            ++krok;
            if (krok == 4) posledne = RezidentnaPamatKB();
        }
        state.counters["RSS after a second round MB"] = double(RezidentnaPamatKB()) / 1024.0;
    }
    state.counters["RSS first level 1 MB"] = double(prve) / 1024.0;
    state.counters["RSS after 1,2,3,2,1 MB"] = double(posledne) / 1024.0;
    state.counters["difference MB"] = double(posledne - prve) / 1024.0;
    state.counters["rasters kept"] = double(engine::AssetCache::Instance().TextureCount());
    MapaSvet::Vyprazdni();
    backend.Close();
}
BENCHMARK(BM_LevelsOneTwoThreeTwoOne)
    ->ArgName("release_between")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
