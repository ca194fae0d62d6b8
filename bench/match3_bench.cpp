// Game logic of the match-3 board on the null renderer: the busiest frame of a cascade (every cube of a 7 × 8
// board flying to its bin, every bin hopping), and a whole 60-second quick game played by a bot that makes a
// run-making swap a second after the board has come to rest. Budgets (release build): 0.3 ms for the busiest frame; 40
// ms of CPU for the whole game (about half its frames change nothing on screen: those reuse the last draw items).
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Randomer.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaPravidla.h"
#include "game/match3/HernaKockaGO.h"
#include "game/scenes/Obrazovky.h"
#include "game/shell/EventManagerGO.h"
#include "tests/support/RunMoves.h"

namespace {

using game::TypMaterialuEnum;
constexpr float kFrame = 1.0f / 60.0f;

// The round rules a timed round would apply while it goes on: count, and give the board back.
struct Rules : game::HernaDoskaPravidla {
    game::HernaDoskaGO* board = nullptr;
    int counted = 0;
    void PriratajMatchnutuHodnotu(TypMaterialuEnum) override { ++counted; }
    void VyhodnotHru(bool) override {
        game::HernaDoskaGO::ZapnutEventSystem();
        board->stop_counter = false;
    }
};

// A 7 × 8 board of five materials with its bins, on a canvas of the null renderer.
struct Board {
    std::unique_ptr<engine::NullRenderer> renderer;
    game::HernaDoskaGO* board = nullptr;
    Rules rules;

    Board() {
        engine::Time::Reset();
        game::Randomer::SetSeed(7u);
        renderer = std::make_unique<engine::NullRenderer>(1080, 1920);
        renderer->Install();
        auto& scene = engine::World::Instance().CreateScene("bench_board");
        scene.CreateRoot("EventSystem").AddComponent<game::EventManagerGO>();
        auto& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        board = &game::VytvorHernuDosku(canvas);
        rules.board = board;
        board->pravidla = &rules;
        for (int i = 0; i < 5; ++i) {
            auto m = static_cast<TypMaterialuEnum>(i);
            auto& bin = canvas.AddChild("Kos" + std::to_string(i));
            auto& rt = bin.AddComponent<engine::RectTransform>();
            rt.SetSizeDelta({170, 200});
            rt.SetAnchoredPosition({-420.0f + 210.0f * static_cast<float>(i), -820});
            bin.AddComponent<engine::Image>();
            std::vector<engine::Sprite> icons;
            for (int k = 1; k <= 4; ++k)
                icons.push_back(engine::Sprite::Load(std::string("svg/materials/") + game::kTextoveNazvyMaterialov[i] +
                                                     "_" + std::to_string(k) + ".svg"));
            board->ikonyKociekKuHodnote[m] = icons;
            board->farbyPozadiaKociekKuHodnote[m] = engine::Color::White();
            board->koseRectTransKuHodnote[m] = &rt;
            board->zoznamHodnot.push_back(m);
        }
        board->sirka = 7;
        board->vyska = 8;
        board->NastavVelkostPlochy();
        board->NastavDosku();
        board->RozdajDosku();
        board->stop_counter = false;
        engine::World::Instance().Step(kFrame);
        board->grid->SetEnabled(false);
    }
    // One board for the whole program: the game's holders are process-wide.
    static Board& Shared() {
        static Board* b = new Board();
        return *b;
    }

    bool Waiting() const { return !board->JeZaneprazdnena() && !game::HernaDoskaGO::JeEventSystemVypnuty(); }

    // A swap of neighbours that makes a run; false when there is none.
    bool Move(std::array<int, 4>& out) const {
        auto moves = testsupport::RunMoves(board->Stav().mriezka);
        if (moves.empty()) return false;
        out = moves[0];
        return true;
    }
};

void BM_BusiestCascadeFrame(benchmark::State& state) {
    Board& b = Board::Shared();
    auto& world = engine::World::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        // Every cube sets off for its bin (as the re-deal sends them); the measured frame is one in mid-flight.
        b.board->ClearBoard([] {});
        world.Step(kFrame);
        world.Step(kFrame);
        state.ResumeTiming();
        world.Step(kFrame);
        state.PauseTiming();
        for (int i = 0; i < 60; ++i) world.Step(kFrame);
        b.board->RozdajDosku();
        state.ResumeTiming();
    }
    state.counters["flying"] = 56;
}
BENCHMARK(BM_BusiestCascadeFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_WholeQuickGameByABot(benchmark::State& state) {
    int swaps = 0;
    long long frames = 0;
    Board* b = &Board::Shared();
    const long long presentsBefore = b->renderer->Stats().frames;
    for (auto _ : state) {
        state.PauseTiming();
        b->board->RozdajDosku();
        state.ResumeTiming();
        // 60 s on the round's clock, which runs only while the board waits for the player.
        double clock = 60;
        std::array<int, 4> m{};
        // (A board that stopped giving itself back would end the game after ten minutes of frames.)
        double thinking = 0;
        for (int frame = 0; clock > 0 && frame < 36000; ++frame) {
            // The bot thinks for a second, as a quick player does, before each swap.
            thinking = b->Waiting() ? thinking + kFrame : 0;
            if (thinking >= 1.0 && b->Move(m)) {
                thinking = 0;
                b->board->KliknutaKocka(b->board->KockaNa(m[0], m[1]));
                b->board->KliknutaKocka(b->board->KockaNa(m[2], m[3]));
                ++swaps;
            }
            if (!b->board->stop_counter) clock -= kFrame;
            engine::World::Instance().Step(kFrame);
            ++frames;
        }
    }
    state.counters["swaps"] = benchmark::Counter(swaps, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Frames whose draw list changed (drawn): the rest were idle.
    state.counters["presents"] = benchmark::Counter(static_cast<double>(b->renderer->Stats().frames - presentsBefore),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeQuickGameByABot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
