// The start-up sequence: "main", the level, the view, the main menu, the welcome, then the loader's scene goes.
#include "game/scenes/InitialGameLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/core/World.h"
#include "game/core/GV.h"
#include "game/map/CameraManagerGO.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/TutorialsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/Callback.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/SceneManager.h"
#include "game/shell/VstupPotom.h"

namespace game {

namespace {
bool Zlyhanie() { return !engine::World::Instance().FatalError().empty(); }
}  // namespace

void InitialGameLoader::Start() {
    if (started) return;
    started = true;
    if (!SceneManager::Instance().SceneExists("main")) {
        engine::World::Instance().ReportFatal("the scene \"main\" is not part of this build");
        return;
    }
    StartRoutine(
        SceneManager::Instance().LoadSceneAsyncC("main", LoadSceneMode::Additive, [this] { NacitajLevelie(); }));
}

void InitialGameLoader::NacitajLevelie() {
    if (Zlyhanie()) return;
    SceneManager& sm = SceneManager::Instance();
    level = GV::Instance().LevelToLoad();
    levelName = NazovLevelovejSceny(level);
    // A player past the last level is shown the last one; a build with a gap steps down one level at a time.
    while (level >= 1 && !sm.SceneExists(levelName)) {
        --level;
        levelName = NazovLevelovejSceny(level);
    }
    if (level < 1) {
        engine::World::Instance().ReportFatal("no level scene is part of this build: the folder " +
                                              std::string("assets/levels holds no <n>_level.json file"));
        return;
    }
    SoundManager::Instance().StartLevelAmbient(level);
    // The menu shows once the level is there: its pictures are rasterised meanwhile, beside the loading.
    if (GameManagerGO* g = GameManagerGO::Instance(); g && g->UvodnaObrazovkaGO())
        PredkreslenieGO::PredkresliHned(*g->UvodnaObrazovkaGO());
    StartRoutine(sm.LoadSceneAsyncC(levelName, LoadSceneMode::Additive, [this] { NastavKameru(); }));
}

void InitialGameLoader::NastavKameru() {
    if (Zlyhanie()) return;
    CameraManagerGO* kamera = CameraManagerGO::Instance();
    if (!kamera) {
        engine::World::Instance().ReportFatal("the scene \"main\" has no map camera");
        return;
    }
    if (SessionManager::Instance().PocetZodpovedanychPolicok() != 0)
        kamera->ZamierKameruNaNajblizsiePole(false, nullptr, nullptr);
    else
        kamera->ZamierKameruNaPrvePolicko(false, nullptr, nullptr);
    ZobrazBudTutorialAleboMenu();
}

void InitialGameLoader::ZobrazBudTutorialAleboMenu() {
    GameManagerGO* obrazovky = GameManagerGO::Instance();
    engine::GameObject* menu = obrazovky ? obrazovky->UvodnaObrazovkaGO() : nullptr;
    if (!menu) {
        engine::World::Instance().ReportFatal("the scene \"main\" has no main menu");
        return;
    }
    menu->SetActive(true);
    engine::Weak<InitialGameLoader> ja(this);
    // Input comes back before the welcome, whose notices turn it off for themselves.
    AnimationManager::Instance().PlayInitialLoad(
        nullptr, ZapniVstupAPotom([ja] {
            if (InitialGameLoader* l = ja.Get()) {
                // A first run greets the player over the menu; once
                // signed up, this shows nothing.
                TutorialsManager::Instance().ZobrazPrvotneTutorialUvitanie();
                // While the menu waits, the hidden screens' pictures are
                // rasterised, one a frame.
                if (engine::GameObject* platno = engine::World::Instance().FindByPath("Canvas"))
                    PredkreslenieGO::PredkresliSkryte(*platno);
                // The settings first: the menu opens them directly.
                if (auto* g = GameManagerGO::Instance(); g && g->NastaveniaObrazovkaGO())
                    PredkreslenieGO::PredkresliNajprv(*g->NastaveniaObrazovkaGO());
                l->SelfDelete();
            }
        }),
        kVypniVstup, kNechajVypnuty);
}

void InitialGameLoader::SelfDelete() {
    const engine::Scene* scena = Owner().GetScene();
    if (!scena) return;
    StartRoutine(SceneManager::Instance().UnloadSceneAsyncC(scena->Name(), nullptr));
}

}  // namespace game
