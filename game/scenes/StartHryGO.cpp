// The start-up sequence: "main", then the main menu.
#include "game/scenes/StartHryGO.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "game/persistence/TutorialsManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/VstupPotom.h"

namespace game {

void StartHryGO::Start() {
    if (started) return;
    started = true;
    StartRoutine(Postupnost());
}

engine::Routine StartHryGO::Postupnost() {
    auto& world = engine::World::Instance();
    // The load's callback may come after this loader is gone: it reaches it through a weak handle.
    engine::Weak<StartHryGO> ja(this);
    if (!world.LoadSceneAsync("main", [ja] {
            if (StartHryGO* s = ja.Get()) s->mainNacitana_ = true;
        })) {
        world.ReportFatal("the scene \"main\" is not part of this build");
        co_return;
    }
    co_await engine::WaitUntil([this] { return mainNacitana_; });
    if (!world.FatalError().empty()) co_return;
    // Every screen takes its first frame (safe area, start pose, hidden) before one of them is shown.
    co_await engine::NextFrame();

    GameManagerGO* obrazovky = GameManagerGO::Instance();
    engine::GameObject* menu = obrazovky ? obrazovky->UvodnaObrazovkaGO() : nullptr;
    if (!menu) {
        world.ReportFatal("the scene \"main\" has no main menu");
        co_return;
    }
    menu->SetActive(true);
    // The start-up scene goes once the menu is in; nothing that lives on may stay in it.
    const std::string mojaScena = Owner().GetScene() ? Owner().GetScene()->Name() : std::string();
    AnimationManager::Instance().PlayInitialLoad(
        nullptr, ZapniVstupAPotom([mojaScena] {
            // A first run greets the player over the menu; once signed up,
            // this shows nothing.
            TutorialsManager::Instance().ZobrazPrvotneTutorialUvitanie();
            // While the menu waits, the hidden screens' pictures are rasterised, one a frame.
            if (engine::GameObject* platno = engine::World::Instance().FindByPath("Canvas"))
                PredkreslenieGO::PredkresliSkryte(*platno);
            // The settings first: the menu opens them directly.
            if (auto* g = GameManagerGO::Instance(); g && g->NastaveniaObrazovkaGO())
                PredkreslenieGO::PredkresliNajprv(*g->NastaveniaObrazovkaGO());
            if (!mojaScena.empty()) engine::World::Instance().UnloadSceneAsync(mojaScena);
        }),
        true, false);
}

}  // namespace game
