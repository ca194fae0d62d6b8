// The start-up sequence: "main", then the main menu.
#include "game/scenes/StartHryGO.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/MenuGO.h"

namespace game {

void StartHryGO::Start() {
    if (started) return;
    started = true;
    StartRoutine(Postupnost());
}

engine::Routine StartHryGO::Postupnost() {
    auto& world = engine::World::Instance();
    // Shared with the load's callback, which may outlive this routine.
    auto nacitana = std::make_shared<bool>(false);
    if (!world.LoadSceneAsync("main", [nacitana] { *nacitana = true; })) {
        world.ReportFatal("the scene \"main\" is not part of this build");
        co_return;
    }
    co_await engine::WaitUntil([nacitana] { return *nacitana; });
    if (!world.FatalError().empty()) co_return;
    // Every screen takes its first frame (safe area, start pose, hidden) before one of them is shown.
    co_await engine::NextFrame();

    engine::GameObject* menu = GameManagerGO::Obrazovka<MenuGO>();
    if (!menu) {
        world.ReportFatal("the scene \"main\" has no main menu");
        co_return;
    }
    menu->SetActive(true);
    // The start-up scene goes once the menu is in; nothing that lives on may stay in it.
    const std::string mojaScena = Owner().GetScene() ? Owner().GetScene()->Name() : std::string();
    AnimationManager::Instance().PlayInitialLoad(
        nullptr,
        [mojaScena] {
            if (!mojaScena.empty()) engine::World::Instance().UnloadSceneAsync(mojaScena);
        },
        true, true);
}

}  // namespace game
