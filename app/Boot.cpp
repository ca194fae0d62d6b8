// Start-up steps before the first frame.
#include "app/Boot.h"

#include <time.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Randomer.h"
#include "game/persistence/SettingsManager.h"
#include "game/scenes/Scenes.h"
#include "game/services/Services.h"
#include "game/shell/GameManagerGO.h"

namespace game {

bool ConfigurePlatform(const AppOptions& o, std::string& error) {
    if (o.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
    if (!o.dataDir.empty()) engine::Paths::SetPersistentDataPath(o.dataDir);
    if (!o.configDir.empty()) engine::Paths::SetConfigPath(o.configDir);
    if (!engine::Paths::Init()) {
        error = "the data folder " + engine::Paths::PersistentDataPath() + " cannot be created";
        return false;
    }
    if (!engine::Paths::EnsureDirectory(engine::Paths::ConfigPath()))
        engine::Log::Warning("the configuration folder " + engine::Paths::ConfigPath() +
                             " cannot be created; settings will not be kept");
    // The parser has checked these values already.
    if (!o.utcNow.empty()) engine::Clock::SetFromIso8601(o.utcNow);
    if (!o.lang.empty()) {
        engine::DeviceLanguage::SetOverride(o.lang);
        // Asked for on the command line, it is what the player reads, whatever an earlier run stored; stored in
        // turn, as a choice on the settings screen would be.
        SettingsManager::Instance().DisplayLanguage(engine::DeviceLanguage::Get());
    }
    if (o.seed) {
        Randomer::SetSeed(*o.seed);
        engine::tween::SeedShakes(*o.seed);
    }
    return true;
}

bool StartGame(std::string& error, const std::string& scene) {
    // Analytics and the connectivity settings; a missing or broken services file is logged and the game
    // plays on without them.
    try {
        InitServices();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the outside services are off: ") + e.what());
    }
    RegisterScenes();
    if (!scene.empty() && !engine::SceneRegistry::Has(scene)) {
        error = "there is no scene named '" + scene + "' (scenes:";
        for (const auto& name : engine::SceneRegistry::Names()) error += " " + name;
        error += ")";
        return false;
    }
    if (!engine::World::Instance().LoadSceneAsync(scene.empty() ? "startup" : scene)) {
        error = scene.empty() ? "the start-up scene is missing" : "the scene '" + scene + "' cannot be loaded";
        return false;
    }
    return true;
}

namespace {

bool MenuShows() {
    const GameManagerGO* obrazovky = GameManagerGO::Instance();
    const engine::GameObject* menu = obrazovky ? obrazovky->UvodnaObrazovkaGO() : nullptr;
    if (!menu || !menu->ActiveInHierarchy()) return false;
    const auto* skupina = menu->GetComponent<engine::CanvasGroup>();
    return !skupina || skupina->Alpha() > 0.0f;
}

}  // namespace

void HoldFramesUntilMenu() {
    constexpr int kMaxHeldFrames = 60;
    // Once the menu shows, frames are held for pictures still being rasterised for at most this long (frames
    // held so are quick, so this is counted in time, not frames).
    constexpr double kMaxHeldForPictures = 1.0;
    auto id = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);
    auto heldSince = std::make_shared<double>(-1);
    // After tweens and layout, before the frame is drawn: whether this one is presented.
    *id = engine::World::Instance().AddSystem(engine::Phase::Layout, [id, held, heldSince] {
        auto& render = engine::RenderSystem::Instance();
        if (render.FramesDrawn() == 0) return;
        // Held until the menu shows and the last frame found every picture it asked for: the pictures a first
        // start rasterises for the level and the menu are drawn on the warming threads while the held frames go
        // on, so that the first frame presented finds them ready instead of one frame waiting for them all.
        bool hold = false;
        if (!MenuShows()) {
            hold = ++*held <= kMaxHeldFrames;
        } else if (render.LastFrameLeftPictures()) {
            if (*heldSince < 0) *heldSince = engine::Time::unscaledTime;
            hold = engine::Time::unscaledTime - *heldSince <= kMaxHeldForPictures;
        }
        if (hold) {
            render.HoldFrames(true);
            return;
        }
        render.HoldFrames(false);
        render.Invalidate();
        engine::World::Instance().RemoveSystem(*id);
    });
}

void ReportMenuFirstPresented(std::function<void()> shown) {
    auto& world = engine::World::Instance();
    auto id = std::make_shared<int>(0);
    auto drawn = std::make_shared<long long>(engine::RenderSystem::Instance().FramesDrawn());
    // Right after the frame's drawing: a frame counts when it was presented (not skipped as unchanged).
    *id = world.AddSystem(engine::Phase::Render, [id, drawn, shown = std::move(shown)] {
        const long long now = engine::RenderSystem::Instance().FramesDrawn();
        const bool presented = now != *drawn;
        *drawn = now;
        if (!presented || !MenuShows()) return;
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        char line[96];
        std::snprintf(line, sizeof line, "main menu first presented (monotonic clock %.3f ms)",
                      double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6);
        engine::Log::Info(line);
        engine::World::Instance().RemoveSystem(*id);
        if (shown) shown();
    });
}

}  // namespace game
