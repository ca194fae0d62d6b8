// What a tap in the economy costs the frame it lands in: one warehouse upgrade (the capacity and the dollars
// written through, each its own connection to the player's file) and one project payment (the stock and the
// paid flag). Each is driven through the component the button calls; "max_ms" is the slowest tap of the run,
// the figure that must stay under a 16 ms frame. BINFALL_BENCH_DIR picks the disk, as for the other stores.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/economy/KosGO.h"
#include "game/economy/ProjektMaterialGO.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"

namespace {

struct EconomyStorage {
    std::string root;
    EconomyStorage() {
        const char* base = std::getenv("BINFALL_BENCH_DIR");
        std::string pattern = ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                              "binfall-economy-XXXXXX";
        if (::mkdtemp(pattern.data())) root = pattern;
        engine::Paths::SetPersistentDataPath(root + "/data");
        engine::Paths::SetConfigPath(root + "/config");
        engine::Prefs::Instance().Reload();
        game::DatabaseManager::Instance().Init();
    }
    ~EconomyStorage() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
};

template <class P, class F>
void TimeTaps(benchmark::State& state, P prepare, F tap) {
    double maxMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        tap();
        const auto t1 = std::chrono::steady_clock::now();
        maxMs = std::max(maxMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["max_ms"] = maxMs;
    state.SetItemsProcessed(state.iterations());
}

void BM_WarehouseUpgrade(benchmark::State& state) {
    static EconomyStorage storage;
    auto& session = game::SessionManager::Instance();
    engine::GameObject o("KosPlast");
    auto& kos = o.AddComponent<game::KosGO>();
    kos.plast = true;
    kos.cenaUpgradu = 50;
    kos.hodnotaUpgradu = 7.5f;
    TimeTaps(
        state, [&] { session.Dollars(1000); }, [&] { kos.Click(); });
}
BENCHMARK(BM_WarehouseUpgrade)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_ProjectPayment(benchmark::State& state) {
    static EconomyStorage storage;
    auto& session = game::SessionManager::Instance();
    session.NastavMaxSklad(game::TypMaterialuEnum::SKLO, 1e9f);
    engine::GameObject o("Material1");
    auto& riadok = o.AddComponent<game::ProjektMaterialGO>();
    int projekt = 1;
    TimeTaps(
        state,
        [&] {
            session.NastavSklad(game::TypMaterialuEnum::SKLO, 10);
            riadok.material = game::TypMaterialuEnum::SKLO;
            riadok.projektId = ++projekt;  // a fresh project each time, so the flag row is an insert
            riadok.pocetNutnychNazbieranychKil = 2.12f;
            riadok.jeMaterialSplneny = false;
        },
        [&] { riadok.Click(); });
}
BENCHMARK(BM_ProjectPayment)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
