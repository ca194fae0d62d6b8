// Tearing down what a test left: the engine first (its scenes' components still reach the managers as they
// go), then the managers, last created first.
#include "tests/support/FreshState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/AssetCache.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace testsupport {

void StartFresh() {
    engine::Engine::DestroyCurrent();
    engine::Singletons::DestroyAll();
    // A manager's destructor may have reached the engine again.
    engine::Engine::DestroyCurrent();
    // Every "the one X" forgotten (their objects went with the engine).
    game::RegistrovanyDrzitelia::ZabudniVsetky();
    engine::Time::Reset();
    engine::SceneRegistry::Clear();
    engine::AssetCache::ResetAssetRoot();
    engine::Paths::ClearOverrides();
    engine::Clock::Release();
    engine::DeviceLanguage::ClearOverride();
    engine::Haptics::SetSink(nullptr);
    engine::Log::Reset();
}

}  // namespace testsupport
