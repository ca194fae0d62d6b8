// The engine object and the frame order. docs/architecture.md describes the same order; keep the two in step.
#include "engine/core/Engine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Http.h"
#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Collider.h"

namespace engine {

void Engine::CreateCurrent() {
    // Leaked on purpose when it is the process's engine (see Current); tests destroy it through DestroyCurrent.
    new Engine();
}

Engine::Engine() {
    // Current while the systems are created: a system's constructor may already ask for another one.
    current_ = this;
    id_ = ++created_;
    world_.reset(new World());
    assets_.reset(new AssetCache());
    input_.reset(new Input());
    tweens_.reset(new TweenRunner());
    colliders_.reset(new ColliderInput());
    render_.reset(new RenderSystem());
    ui_.reset(new UiSystem());
    audio_.reset(new AudioEngine());
}

Engine::~Engine() {
    // The scenes go first, while every system is still there for their components' OnDisable and OnDestroy.
    world_->DestroyAllScenes();
    audio_.reset();
    ui_.reset();
    render_.reset();
    colliders_.reset();
    tweens_.reset();
    input_.reset();
    assets_.reset();
    world_.reset();
    if (current_ == this) current_ = nullptr;
}

void Engine::DestroyCurrent() {
    Engine* e = current_;
    if (!e) return;
    delete e;
    current_ = nullptr;
}

// The frame. Each stage runs the engine's own system first, then what was hooked into its phase with
// World::AddSystem, in the order it was hooked.
void Engine::Step(float dt) {
    World& w = *world_;
    w.BeginFrame(dt);

    // 1. Scene loads and unloads advance one step; their callbacks run.
    w.AdvanceSceneOps();
    // 2. Input: UI first (topmost element first), then world colliders, then gestures; finished transfers.
    input_->Dispatch();
    HttpClient::PollIfCreated();
    w.RunSystems(Phase::Input);
    // 3. Fixed steps while the accumulator allows (FixedUpdate).
    w.RunFixedSteps();
    // 4. Start for what was enabled since, then Update.
    w.RunStartsAndUpdate();
    // 5. Routines whose wait is over resume.
    w.Routines().ResumeDue();
    // 6. Tweens advance; their start and completion callbacks run.
    tweens_->Update(Time::deltaTime);
    w.RunSystems(Phase::Tweens);
    // 7. LateUpdate, layout groups, then the frame is drawn (when anything changed) and presented.
    w.RunLateUpdate();
    ui_->RunLayoutIfInstalled();
    w.RunSystems(Phase::Layout);
    render_->RenderFrame();
    w.RunSystems(Phase::Render);
    // 8. What was destroyed during the frame is removed; then sound catches up with the frame.
    w.EndFrame();
    audio_->FrameUpdate(Time::unscaledDeltaTime);
    w.RunSystems(Phase::EndOfFrame);
}

}  // namespace engine
