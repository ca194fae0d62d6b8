// The engine object: owns the world and the systems that run in its frame (input, tweens, UI, world colliders,
// render, asset cache, audio) and runs them in the one order written in Step. The systems' own Instance()
// accessors reach the current engine, so code that only needs one system keeps asking it directly.
#pragma once

#include <memory>

namespace engine {

class AssetCache;
class AudioEngine;
class ColliderInput;
class Input;
class RenderSystem;
class TweenRunner;
class UiSystem;
class World;

class Engine {
public:
    // The engine of this process, created at first use. The one created that way is never destroyed: objects
    // torn down at exit may still reach its systems.
    static Engine& Current() {
        if (!current_) CreateCurrent();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }
    // Tears the current engine down (every scene destroyed while all systems still run, then the systems, last
    // created first) and leaves none: the next use creates a fresh one. For tests, which want a new engine each.
    static void DestroyCurrent();

    // Tells engines apart (a new one may be created where an old one was): 1 for the first, then 2, ...
    unsigned Id() const { return id_; }

    // One frame of dt seconds (unscaled); the backend calls this (or World::Step) once a frame.
    void Step(float dt);

    World& GetWorld() { return *world_; }
    Input& GetInput() { return *input_; }
    TweenRunner& Tweens() { return *tweens_; }
    ColliderInput& Colliders() { return *colliders_; }
    UiSystem& Ui() { return *ui_; }
    RenderSystem& Render() { return *render_; }
    AssetCache& Assets() { return *assets_; }
    AudioEngine& Audio() { return *audio_; }

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

private:
    Engine();
    static void CreateCurrent();
    static inline Engine* current_ = nullptr;
    static inline unsigned created_ = 0;
    unsigned id_ = 0;

    // Created in this order, destroyed in the reverse one.
    std::unique_ptr<World> world_;
    std::unique_ptr<AssetCache> assets_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<ColliderInput> colliders_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioEngine> audio_;
};

}  // namespace engine
