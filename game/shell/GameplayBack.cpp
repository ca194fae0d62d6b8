// Back from the map: the menu fades in over the map and the back button slides away.
#include "game/shell/GameplayBack.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/SceneManager.h"

namespace game {

// Takes the player from the map back to the menu while this object is enabled. The back key and
// the on-screen button end in the same handler, which does nothing while a window is open.
// Otherwise it sets the sound, activates the menu and starts the transition, whose callback hides
// the button.
void GameplayBack::OnEnable() { EventManager::Instance().OnBackButtonPress.Subscribe(this, &GameplayBack::Click); }

void GameplayBack::OnDisable() { EventManager::Instance().OnBackButtonPress.Unsubscribe(this, &GameplayBack::Click); }

void GameplayBack::Click() { NavratDoMenu(); }

void GameplayBack::NavratDoMenu() {
    auto& okna = SceneManager::Instance();
    // MenuGO adds itself to the active windows when it is enabled, so a second press during the
    // fade ends here.
    if (okna.IsModalWindowShowing() || okna.AreAnyWindowsActive()) return;
    auto& zvuk = SoundManager::Instance();
    zvuk.XClick();
    zvuk.SetMenuMusicState();
    auto* gm = GameManagerGO::Instance();
    if (engine::GameObject* menu = gm ? gm->UvodnaObrazovkaGO() : nullptr) menu->SetActive(true);
    AnimationManager::Instance().PlayGameplayBackClick(
        nullptr,
        [] {
            // Looked up again because this runs later, when the registry may be gone.
            auto* g = GameManagerGO::Instance();
            if (engine::GameObject* spat = g ? g->BackButtonGO() : nullptr) spat->SetActive(false);
        },
        kVypniVstup, kZapniVstup);
}

}  // namespace game
