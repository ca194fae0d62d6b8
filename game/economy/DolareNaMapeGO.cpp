// The map's eco-dollar sign.
#include "game/economy/DolareNaMapeGO.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/persistence/SessionManager.h"

namespace game {

// Subscribing alone is not enough: dollars changed while the sign was hidden went unheard, so the
// text is also read afresh here.
void DolareNaMapeGO::OnEnable() {
    EventManager::Instance().OnDollarsChange.Subscribe(this, &DolareNaMapeGO::Refreshni);
    Refreshni();
}

// Ends the subscription made in OnEnable, so a hidden sign is not called.
void DolareNaMapeGO::OnDisable() { EventManager::Instance().OnDollarsChange.Unsubscribe(this, &DolareNaMapeGO::Refreshni); }

void DolareNaMapeGO::Refreshni() {
    if (text) text->SetText(std::to_string(SessionManager::Instance().Dollars()));
}

}  // namespace game
