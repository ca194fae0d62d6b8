// The numeric keypad of the age entry.
#include "game/shell/KlavesnicaGO.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
// Connects the keypad's keys to one text entry. Each key is found by its object name and given a
// click handler that types, deletes or submits; a key that cannot be found is logged and skipped,
// so the others still work. The handlers hold the entry weakly, so a press after the entry is gone
// does nothing.
engine::Button* Klaves(engine::GameObject& klavesnica, const std::string& meno) {
    engine::GameObject* o = klavesnica.FindDeep(meno);
    engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b) engine::Log::Error(std::string(KlavesnicaGO::kRozlozenie) + ": no key \"" + meno + "\"");
    return b;
}
}  // namespace

void KlavesnicaGO::Pripoj(engine::TextInput& vstup) {
    engine::GameObject& o = Owner();
    engine::Weak<engine::TextInput> ciel(&vstup);
    for (char c = '0'; c <= '9'; ++c) {
        // Appending the char gives the key's name, so '7' looks up "Klaves7". The handler captures
        // c by value, as the loop goes on changing it.
        if (auto* b = Klaves(o, std::string("Klaves") + c))
            b->AddOnClick([ciel, c] {
                if (auto* v = ciel.Get()) {
                    SoundManager::Instance().DefaultUISound();
                    v->Type(std::string(1, c));
                }
            });
    }
    if (auto* b = Klaves(o, "KlavesZmaz"))
        b->AddOnClick([ciel] {
            if (auto* v = ciel.Get()) {
                SoundManager::Instance().DefaultUISound();
                v->Backspace();
            }
        });
    if (auto* b = Klaves(o, "KlavesOk"))
        b->AddOnClick([ciel] {
            if (auto* v = ciel.Get()) v->Submit();
        });
    // Handed over last, when the keys already have their handlers.
    vstup.UseKeypad(&o, /*touchOnly=*/true);
}

}  // namespace game
