// Frame costs of drawing: a full screen of the game's kind (a background, an 8 × 8 board of cube pictures each
// with its number, a title and buttons) on the recording backend and on SDL's software renderer offscreen;
// each idle (nothing changed: nothing must be drawn), redrawn whole, with every cube moving, and with one cube
// moving (drawn where it changed, and whole). And the
// issue's board case: 300 pictures moving on the recording backend.
// Budgets: an idle frame presents nothing; a redrawn frame on the recording backend well under 0.3 ms.
// Measured (release, this machine, with stored screen parts): null backend about 17 us a frame idle or redrawn;
// SDL software 540 × 960 about 17 us idle and 1-1.5 ms redrawn (pixel work; 4.5 ms while opaque pictures were
// blended pixel by pixel); 300 moving pictures on the null backend about 33 us. With the change stamps (an
// unchanged canvas gives its last draw items again): null backend about 3.4 us idle (no element worked out:
// built/frame 0) and 2.8 us redrawn, against 8.4 and 8.0 us before; every cube moving about 9 us either way.
// Partial frames (SDL software, 540 × 960): one cube moving draws 4.5k of the 518k pixels, 14.8 us a frame against
// 803 us drawn whole; every cube moving 395 us (about half the frame) against 660 us before.
// Run: build/release/binfall_bench --benchmark_filter=UiScreenSdl
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// OneMoving: one cube goes up and down (a pulsing button, a selected cube), drawn where it changed;
// OneMovingWhole: the same, every frame drawn whole (as before partial frames).
enum Mode { Idle = 0, Redrawn = 1, Moving = 2, OneMoving = 3, OneMovingWhole = 4 };

RectTransform& Rect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
}

// The screen, removed again when the benchmark ends so the next one starts clean.
struct BoardScreen {
    GameObject* root;
    std::vector<RectTransform*> cubes;
    BoardScreen(const std::string& name, int cubeCount, bool withLabels) {
        root = &World::Instance().CreateScene(name).CreateRoot(name);
        root->AddComponent<Canvas>();
        GameObject& bg = root->AddChild("Pozadie");
        Rect(bg, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        bg.AddComponent<Image>().SetPicture("svg/ui/bg_round.svg");
        GameObject& title = root->AddChild("Nadpis");
        Rect(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 120});
        auto& t = title.AddComponent<Label>();
        t.SetText("Úroveň 12 – triedime plasty");
        t.font = FontStyle::Bold;
        t.fontSize = 64;
        GameObject& board = root->AddChild("Doska");
        Rect(board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
        board.AddComponent<Image>().SetPicture("svg/ui/board_panel.svg");
        auto& grid = board.AddComponent<GridLayout>();
        grid.constraint = GridLayout::Constraint::FixedColumnCount;
        grid.constraintCount = cubeCount > 64 ? 15 : 8;
        grid.cellSize = cubeCount > 64 ? Vec2{62, 62} : Vec2{120, 120};
        grid.spacing = {4, 4};
        grid.childAlignment = TextAlign::Center;
        const char* pictures[] = {"svg/ui/cube.svg", "svg/ui/icon_star.svg", "svg/ui/icon_coin.svg",
                                  "svg/ui/icon_clock.svg"};
        for (int i = 0; i < cubeCount; ++i) {
            GameObject& cube = board.AddChild("Kocka" + std::to_string(i));
            cubes.push_back(&cube.AddComponent<RectTransform>());
            cube.AddComponent<Image>().SetPicture(pictures[i % 4]);
            if (!withLabels) continue;
            GameObject& n = cube.AddChild("Cislo");
            Rect(n, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            auto& l = n.AddComponent<Label>();
            l.SetText(std::to_string(i % 9 + 1));
            l.font = FontStyle::Bold;
            l.fontSize = 48;
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& b = root->AddChild("Tlacidlo" + std::to_string(i));
            Rect(b, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {(i - 1) * 340.0f, 80}, {300, 140});
            b.AddComponent<Image>().SetPicture("svg/ui/button_wood.svg");
            GameObject& cap = b.AddChild("Text");
            Rect(cap, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            cap.AddComponent<Label>().SetText(i == 0 ? "Späť" : i == 1 ? "Mapa" : "Ďalej");
        }
        // Layout, rasters and text textures made once; the pictures settle at their drawn size.
        for (int i = 0; i < CachedTexture::kSettleFrames + 2; ++i) World::Instance().Step(kFrame);
        grid.SetEnabled(false);  // from here the cubes fly freely
    }
    ~BoardScreen() {
        root->SetActive(false);
        GameObject::Destroy(root);
        World::Instance().Step(kFrame);
    }
    void Run(benchmark::State& state, Mode mode, Renderer& r) {
        RenderSystem::Instance().SetPartialFrames(mode != OneMovingWhole);
        const long long presents = r.Stats().frames;
        const long long partial = r.Stats().partialFrames;
        const long long built = UiSystem::Instance().GetStats().elementsBuilt;
        long long frame = 0;
        for (auto _ : state) {
            if (mode == Redrawn) RenderSystem::Instance().Invalidate();
            if (mode == Moving) {
                // Every cube falls a little, as in the busiest cascade.
                float dy = (frame++ % 2) ? 3.0f : -3.0f;
                for (RectTransform* c : cubes) c->SetAnchoredPosition(c->AnchoredPosition() + Vec2{0, dy});
            }
            if (mode == OneMoving || mode == OneMovingWhole) {
                float dy = (frame++ % 2) ? 3.0f : -3.0f;
                cubes[27]->SetAnchoredPosition(cubes[27]->AnchoredPosition() + Vec2{0, dy});
            }
            World::Instance().Step(kFrame);
        }
        state.counters["presents/frame"] =
            static_cast<double>(r.Stats().frames - presents) / static_cast<double>(state.iterations());
        state.counters["draws"] = static_cast<double>(RenderSystem::Instance().LastList().Size());
        state.counters["partial/frame"] =
            static_cast<double>(r.Stats().partialFrames - partial) / static_cast<double>(state.iterations());
        state.counters["pixels"] = static_cast<double>(r.Stats().pixelsDrawn);
        RenderSystem::Instance().SetPartialFrames(true);
        // Elements worked out again per frame (an unchanged one gives its last draw items again).
        state.counters["built/frame"] = static_cast<double>(UiSystem::Instance().GetStats().elementsBuilt - built) /
                                        static_cast<double>(state.iterations());
    }
};

void BM_UiScreenNull(benchmark::State& state) {
    NullRenderer r(1080, 1920);
    r.SetRecording(false);
    r.Install();
    {
        BoardScreen screen("ui_null", 64, true);
        screen.Run(state, static_cast<Mode>(state.range(0)), r);
    }
    r.Uninstall();
}
BENCHMARK(BM_UiScreenNull)
    ->ArgName("idle0_redrawn1_moving2")
    ->Arg(Idle)
    ->Arg(Redrawn)
    ->Arg(Moving)
    ->Unit(benchmark::kMicrosecond);

void BM_UiScreenSdlSoftware(benchmark::State& state) {
    SdlBackend backend;
    WindowOptions o;
    o.headless = true;  // offscreen video, the software renderer
    o.width = 540;
    o.height = 960;
    if (!backend.Open(o)) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    {
        BoardScreen screen("ui_sdl", 64, true);
        screen.Run(state, static_cast<Mode>(state.range(0)), backend.GetRenderer());
    }
    backend.Close();
}
BENCHMARK(BM_UiScreenSdlSoftware)
    ->ArgName("idle0_redrawn1_moving2_one3_onewhole4")
    ->Arg(Idle)
    ->Arg(Redrawn)
    ->Arg(Moving)
    ->Arg(OneMoving)
    ->Arg(OneMovingWhole)
    ->Unit(benchmark::kMicrosecond);

void BM_BoardOf300PicturesNull(benchmark::State& state) {
    NullRenderer r(1080, 1920);
    r.SetRecording(false);
    r.Install();
    {
        BoardScreen screen("board300", 300, false);
        screen.Run(state, Moving, r);
    }
    r.Uninstall();
}
BENCHMARK(BM_BoardOf300PicturesNull)->Unit(benchmark::kMicrosecond);

}  // namespace
