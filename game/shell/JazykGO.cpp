// A language flag.
#include "game/shell/JazykGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/services/SoundManager.h"

namespace game {

// Keeps a flag's two pictures in step with the display language. The state is worked out afresh on
// a click, on the language event and on enabling, because a disabled flag is unsubscribed and
// would miss a change.
void JazykGO::Awake() {
    priehladnaFarba = {1, 1, 1, 150.0f / 255.0f};
    if (auto* b = Owner().GetComponent<engine::Button>()) b->AddOnClick([this] { Click(); });
}

void JazykGO::OnEnable() {
    EventManager::Instance().OnSystemLanguageChange.Subscribe(this, &JazykGO::ZmenaJazyka);
    ZmenaJazyka();
}

void JazykGO::OnDisable() { EventManager::Instance().OnSystemLanguageChange.Unsubscribe(this, &JazykGO::ZmenaJazyka); }

void JazykGO::Click() {
    // The setting must be stored before ZmenaJazyka runs, since that reads it back to decide which
    // picture to show.
    SettingsManager::Instance().DisplayLanguage(jazyk);
    SoundManager::Instance().DefaultUISound();
    ZmenaJazyka();
}

void JazykGO::ZmenaJazyka() {
    bool zvoleny = SettingsManager::Instance().DisplayLanguage() == jazyk;
    if (oznacenyJazyk) oznacenyJazyk->Owner().SetActive(zvoleny);
    if (neoznacenyJazyk) {
        neoznacenyJazyk->Owner().SetActive(!zvoleny);
        // Only the unselected picture is tinted: white at 150/255, about 59 % opaque.
        if (!zvoleny) neoznacenyJazyk->SetColor(priehladnaFarba);
    }
}

}  // namespace game
