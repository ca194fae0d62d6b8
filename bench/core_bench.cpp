// Frame costs of the engine core: many live tweens, many waiting routines, a large idle world.
// Budgets (release build): 10 000 tweens under 1 ms a frame; an idle world of 2 000 objects under 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene of n objects under one root, hidden again when the benchmark ends so the next one starts clean.
struct Crowd {
    GameObject* root;
    std::vector<GameObject*> objects;
    Crowd(const std::string& name, int n) {
        root = &World::Instance().CreateScene(name).CreateRoot(name);
        objects.reserve(n);
        for (int i = 0; i < n; ++i) objects.push_back(&root->AddChild("o" + std::to_string(i)));
    }
    ~Crowd() {
        root->SetActive(false);
        GameObject::Destroy(root);
        World::Instance().Step(kFrame);
    }
};

void BM_TenThousandTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd crowd("tweens", n);
    for (int i = 0; i < n; ++i) {
        GameObject& o = *crowd.objects[i];
        // Long enough that none finishes while measured; a mix of the game's kinds of move.
        if (i % 3 == 0)
            tween::MoveLocal(o, {100, 50, 0}, 1e6f);
        else if (i % 3 == 1)
            tween::Scale(o, {2, 2, 1}, 1e6f).Ease(Ease::OutBack);
        else
            tween::RotateZBy(o, 360, 1e6f).Ease(Ease::Linear);
    }
    World::Instance().Step(kFrame);  // the frame they were made in
    for (auto _ : state) World::Instance().Step(kFrame);
    state.counters["tweens"] = static_cast<double>(TweenRunner::Instance().Count());
}
BENCHMARK(BM_TenThousandTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    long long resumes = 0;
    Routine Loop(int i) {
        // Half wait a frame, half wait a tenth of a second: both kinds of wait are checked every frame.
        for (;;) {
            if (i % 2)
                co_await NextFrame();
            else
                co_await Wait(0.1f);
            ++resumes;
        }
    }
    void Start() override { StartRoutine(Loop(static_cast<int>(resumes))); }
};

void BM_ThousandRoutines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd crowd("routines", n);
    std::vector<Waiter*> waiters;
    for (int i = 0; i < n; ++i) {
        auto& w = crowd.objects[i]->AddComponent<Waiter>();
        w.resumes = i;  // tells Start which kind of wait to use
        waiters.push_back(&w);
    }
    World::Instance().Step(kFrame);
    for (Waiter* w : waiters) w->resumes = 0;
    for (auto _ : state) World::Instance().Step(kFrame);
    long long total = 0;
    for (Waiter* w : waiters) total += w->resumes;
    state.counters["resumes/frame"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThousandRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct Idle : Component {
    void Update() override {}
};

void BM_IdleWorld(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd crowd("idle", n);
    // A screen-like tree: every object has a component whose Update does nothing.
    for (GameObject* o : crowd.objects) o->AddComponent<Idle>();
    World::Instance().Step(kFrame);
    for (auto _ : state) World::Instance().Step(kFrame);
}
BENCHMARK(BM_IdleWorld)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
