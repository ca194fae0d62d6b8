// Leaving a project's summary. Nothing paid is given back.
#include "game/economy/ProjektSumarBack.h"

#include "engine/core/GameObject.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/persistence/TutorialsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/core/EventManager.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace game {

// Ties the summary's window entry and back key handler to the component being enabled; OnDisable
// undoes both. Click serves the key, does nothing while a modal window is showing, and otherwise
// hands the closing step to the tutorial manager, which decides when it runs.
void ProjektSumarBack::OnEnable() {
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().ProjektSumarString());
    EventManager::Instance().OnBackButtonPress.Subscribe(this, &ProjektSumarBack::Click);
}

void ProjektSumarBack::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().ProjektSumarString());
    EventManager::Instance().OnBackButtonPress.Unsubscribe(this, &ProjektSumarBack::Click);
}

void ProjektSumarBack::Click() {
    if (SceneManager::Instance().IsModalWindowShowing()) return;
    SoundManager::Instance().XClick();
    auto zavri = [] {
        AnimationManager::Instance().PlayProjektSumarOut(
            nullptr,
            [] {
                // Looked up inside the callback rather than captured, so a summary that is gone by
                // then is simply skipped.
                if (auto* s = ProjektSumarGO::skript) s->Owner().SetActive(false);
            },
            kVypniVstup, kZapniVstup);
    };
    // Runs `zavri` at once when the tutorial is no longer due.
    TutorialsManager::Instance().ZobrazTutorialQuickGame(zavri);
}

}  // namespace game
