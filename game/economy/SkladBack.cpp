// Leaving the warehouse.
#include "game/economy/SkladBack.h"

#include "engine/core/GameObject.h"
#include "game/economy/SkladGO.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/core/EventManager.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/SceneData.h"
#include "game/shell/SceneManager.h"

namespace game {

// Lists the warehouse as an active window and listens for the back key while enabled; OnDisable
// reverses both. The key goes through Click to NavratDoMenu, which is ignored under a modal window
// and otherwise plays the way back to the menu.
void SkladBack::OnEnable() {
    SceneManager::Instance().AddActiveWindow(SceneData::Instance().SkladString());
    EventManager::Instance().OnBackButtonPress.Subscribe(this, &SkladBack::Click);
}

void SkladBack::OnDisable() {
    SceneManager::Instance().RemoveActiveWindow(SceneData::Instance().SkladString());
    EventManager::Instance().OnBackButtonPress.Unsubscribe(this, &SkladBack::Click);
}

void SkladBack::Click() { NavratDoMenu(); }

void SkladBack::NavratDoMenu() {
    if (SceneManager::Instance().IsModalWindowShowing()) return;
    SoundManager::Instance().XClick();
    auto* gm = GameManagerGO::Instance();
    // The menu is switched on before the animation is started, while the warehouse is switched off
    // only in the animation's callback.
    if (engine::GameObject* menu = gm ? gm->UvodnaObrazovkaGO() : nullptr) menu->SetActive(true);
    AnimationManager::Instance().PlaySkladBackClick(
        nullptr,
        [] {
            if (engine::GameObject* s = GameManagerGO::Obrazovka<SkladGO>()) s->SetActive(false);
        },
        kVypniVstup, kZapniVstup);
}

}  // namespace game
