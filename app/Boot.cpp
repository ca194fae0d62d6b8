// Start-up steps before the first frame.
#include "app/Boot.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/tween/Tween.h"
#include "game/core/Randomer.h"
#include "game/persistence/SettingsManager.h"
#include "game/scenes/Scenes.h"
#include "game/services/Services.h"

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

}  // namespace game
