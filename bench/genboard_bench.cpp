// The generic board's host scene on the null renderer: a cascade set off by two colour bombs swapped together on
// the 8 × 9 board (every piece cleared in one frame, the refill dropping in a whole board of new pieces, whatever
// the refill lines up cleared after it). Budgets (release build): the busiest frame's logic under 0.3 ms; no
// allocation in a frame of a board at rest, and in a cascade none beyond what the pieces made for it take (the
// memory of destroyed pieces is reused: the live heap does not grow from one cascade to the next).
//
// The measured time of an iteration is its busiest frame, in CPU time of the thread (so that other programs on
// the machine do not count). Counters: frames of the cascade, pieces it created,
// heap allocations per created piece over the whole cascade, allocations per frame of the cascade in which no
// piece was made or cleared, allocations in 120 frames at rest, and the growth of the live heap over the measured
// cascades.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>

#include "bench/AllocationCount.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Randomer.h"
#include "game/genericboard/Board.h"
#include "game/genericboard/Bomb.h"
#include "game/genericboard/GamePiece.h"
#include "game/genericboard/Tile.h"
#include "game/scenes/GenerickaDoskaGO.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The CPU time of this thread: a frame's own work, without the time the machine gave to other programs.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Host {
    std::unique_ptr<engine::NullRenderer> renderer;
    game::Board* board = nullptr;

    Host() {
        engine::Time::Reset();
        game::Randomer::SetSeed(11u);
        renderer = std::make_unique<engine::NullRenderer>(540, 960);
        renderer->Install();
        auto& scene = engine::World::Instance().CreateScene("generic_board_bench");
        game::PostavGenerickuDoskuScenu(scene);
        engine::World::Instance().Step(kFrame);
        board = engine::World::Instance().FindFirst<game::Board>();
        Settle();
    }
    static Host& Shared() {
        static Host* h = new Host();
        return *h;
    }

    bool Settled() const {
        if (!board->m_playerInputEnabled || board->isRefilling) return false;
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y)
                if (const game::GamePiece* p = board->PieceAt(x, y); p && p->m_isMoving) return false;
        return true;
    }
    void Settle() {
        for (int i = 0; i < 60 * 60 && !Settled(); ++i) engine::World::Instance().Step(kFrame);
    }
    // Two colour bombs side by side in the middle of the board, swapped by a press, drag and release.
    void Swap() {
        board->PlacePiece(board->colorBombTemplate, 4, 7);
        board->PlacePiece(board->colorBombTemplate, 5, 7);
        board->ClickTile(board->TileAt(4, 7));
        board->DragToTile(board->TileAt(5, 7));
        board->ReleaseTile();
    }
};

void BM_ColourBombCascadeBusiestFrame(benchmark::State& state) {
    Host& h = Host::Shared();
    auto& world = engine::World::Instance();
    long long frames = 0, created = 0, cascadeAllocations = 0, idleAllocations = 0, quietAllocations = 0,
              quietFrames = 0;
    long long liveAtStart = 0;
    int iteration = 0;
    long long cleared = 0;
    h.board->onScorePoints = [&cleared](const game::GamePiece&, int) { ++cleared; };
    auto onGrid = [&h] {
        long long n = 0;
        for (int x = 0; x < h.board->width; ++x)
            for (int y = 0; y < h.board->height; ++y) n += h.board->PieceAt(x, y) != nullptr;
        return n;
    };
    for (auto _ : state) {
        h.Swap();
        double busiest = 0;
        const long long allocationsBefore = benchalloc::Count(), clearedBefore = cleared, piecesBefore = onGrid();
        for (int i = 0; i < 60 * 30 && !h.Settled(); ++i) {
            const long long allocs = benchalloc::Count(), clearedThen = cleared, onGridThen = onGrid();
            const double t0 = ThreadSeconds();
            world.Step(kFrame);
            busiest = std::max(busiest, ThreadSeconds() - t0);
            ++frames;
            // A frame in which no piece was made or cleared: pieces only move.
            if (cleared == clearedThen && onGrid() == onGridThen) {
                quietAllocations += benchalloc::Count() - allocs;
                ++quietFrames;
            }
        }
        // Every cleared piece was destroyed; what stands on the grid now beyond what stood there was made.
        created += cleared - clearedBefore + onGrid() - piecesBefore;
        cascadeAllocations += benchalloc::Count() - allocationsBefore;

        const long long idleBefore = benchalloc::Count();
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
        idleAllocations += benchalloc::Count() - idleBefore;
        if (iteration++ == 0) liveAtStart = benchalloc::LiveBytes();
        state.SetIterationTime(busiest);
    }
    const double n = static_cast<double>(std::max(iteration, 1));
    state.counters["frames"] = static_cast<double>(frames) / n;
    state.counters["piecesCreated"] = static_cast<double>(created) / n;
    state.counters["allocsPerCreatedPiece"] =
        created > 0 ? static_cast<double>(cascadeAllocations) / static_cast<double>(created) : 0;
    state.counters["allocsPerQuietFrame"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0;
    state.counters["allocsAtRest120Frames"] = static_cast<double>(idleAllocations) / n;
    state.counters["liveHeapGrowthBytes"] = static_cast<double>(benchalloc::LiveBytes() - liveAtStart);
}
BENCHMARK(BM_ColourBombCascadeBusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);

}  // namespace
