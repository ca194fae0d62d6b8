// What the player waits for when progress is saved and when the game reads its content: one write-through of a
// session value (a connection opened, one UPDATE, closed: SQLite's journal and syncs included), a round's credit
// one write at a time and in one transaction, a first start's twenty rows likewise, one settings change (the
// preference file replaced atomically), and reading and checking every configuration table.
// The stores live in a fresh folder under the system's temporary folder (BINFALL_BENCH_DIR overrides it, to
// measure on the disk a device would use).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/core/GameContent.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"

namespace {

// One temporary data and configuration folder for the whole run, removed at exit.
struct BenchStorage {
    std::string root;
    BenchStorage() {
        const char* base = std::getenv("BINFALL_BENCH_DIR");
        std::string pattern = ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                              "binfall-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) root = pattern;
        engine::Paths::SetPersistentDataPath(root + "/data");
        engine::Paths::SetConfigPath(root + "/config");
        engine::Prefs::Instance().Reload();
        game::DatabaseManager::Instance().Init();
    }
    ~BenchStorage() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
};

void UseBenchStorage() { static BenchStorage storage; }

void BM_SessionWriteDollars(benchmark::State& state) {
    UseBenchStorage();
    game::SessionManager& session = game::SessionManager::Instance();
    std::int32_t dollars = 100;
    for (auto _ : state) session.Dollars(++dollars);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SessionWriteDollars)->Unit(benchmark::kMicrosecond);

// The end of a round credits eight materials: eight writes.
void BM_SessionCreditRound(benchmark::State& state) {
    UseBenchStorage();
    game::SessionManager& session = game::SessionManager::Instance();
    for (int i = 0; i < game::kPocetMaterialov; ++i)
        session.NastavMaxSklad(static_cast<game::TypMaterialuEnum>(i), 1e9f);
    for (auto _ : state)
        for (int i = 0; i < game::kPocetMaterialov; ++i)
            session.PriratajHodnotuDoSkladuPodlaTypuMaterialu(static_cast<game::TypMaterialuEnum>(i), 0.37f);
}
BENCHMARK(BM_SessionCreditRound)->Unit(benchmark::kMicrosecond);

// The same credit as the round books it: every change in one transaction.
void BM_SessionCreditRoundInOneBatch(benchmark::State& state) {
    UseBenchStorage();
    game::SessionManager& session = game::SessionManager::Instance();
    for (int i = 0; i < game::kPocetMaterialov; ++i)
        session.NastavMaxSklad(static_cast<game::TypMaterialuEnum>(i), 1e9f);
    for (auto _ : state) {
        game::DatabaseManager::Davka davka;
        for (int i = 0; i < game::kPocetMaterialov; ++i)
            session.PriratajHodnotuDoSkladuPodlaTypuMaterialu(static_cast<game::TypMaterialuEnum>(i), 0.37f);
        session.HighScoreVZbierani(static_cast<float>(state.iterations()));
    }
}
BENCHMARK(BM_SessionCreditRoundInOneBatch)->Unit(benchmark::kMicrosecond);

// Twenty new rows, as a first start writes its defaults: one transaction each, or all in one.
void TwentyNewRows(benchmark::State& state, bool batch) {
    UseBenchStorage();
    auto& db = game::DatabaseManager::Instance();
    long n = 0;
    for (auto _ : state) {
        if (batch) {
            game::DatabaseManager::Davka davka;
            for (int i = 0; i < 20; ++i) db.SetPlayerData("bench" + std::to_string(n++), "0");
        } else {
            for (int i = 0; i < 20; ++i) db.SetPlayerData("bench" + std::to_string(n++), "0");
        }
    }
}
void BM_DefaultRowsOneByOne(benchmark::State& state) { TwentyNewRows(state, false); }
void BM_DefaultRowsInOneTransaction(benchmark::State& state) { TwentyNewRows(state, true); }
BENCHMARK(BM_DefaultRowsOneByOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefaultRowsInOneTransaction)->Unit(benchmark::kMicrosecond);

void BM_SettingsWrite(benchmark::State& state) {
    UseBenchStorage();
    game::SettingsManager& settings = game::SettingsManager::Instance();
    bool on = true;
    for (auto _ : state) settings.VibrationEnabled(on = !on);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

void BM_ContentLoad(benchmark::State& state) {
    for (auto _ : state) {
        try {
            game::GameContent content = game::LoadGameContent();
            benchmark::DoNotOptimize(content);
        } catch (const game::ContentError& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(BM_ContentLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
