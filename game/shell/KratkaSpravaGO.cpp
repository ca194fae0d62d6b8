// The short answer line.
#include "game/shell/KratkaSpravaGO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace game {

// Shows one shared line of text on a countdown. Ukaz sets the text, refills the countdown and
// activates the object; Update counts down, fades the line and deactivates the object at zero.
// Awake has to come first, because the group it finds or adds is later used without a check.
void KratkaSpravaGO::Awake() {
    SkriptSlot<KratkaSpravaGO>::Awake();
    skupina = Owner().GetComponent<engine::CanvasGroup>();
    if (!skupina) skupina = &Owner().AddComponent<engine::CanvasGroup>();
    // A line over the screen: touches go through to what lies beneath.
    skupina->blocksRaycasts = false;
    skupina->interactable = false;
}

void KratkaSpravaGO::Start() {
    // Ukaz may have come before Start; the countdown is then above zero and the line stays up.
    if (zostava_ <= 0) Owner().SetActive(false);
}

void KratkaSpravaGO::Update() {
    zostava_ -= engine::Time::deltaTime;
    if (zostava_ <= 0) {
        Owner().SetActive(false);
        return;
    }
    // With 0.3 s left the alpha is 0.3 / 0.4 = 0.75; above 0.4 s it stays at 1.
    skupina->SetAlpha(zostava_ < kZhasnutie ? zostava_ / kZhasnutie : 1.0f);
}

void KratkaSpravaGO::Ukaz(const std::string& sprava) {
    KratkaSpravaGO* s = skript;
    if (!s) {
        engine::Log::Warning("no short-line screen for \"" + sprava + "\"");
        return;
    }
    if (s->text) s->text->SetText(sprava);
    s->zostava_ = kTrvanie + kZhasnutie;
    s->skupina->SetAlpha(1);
    s->Owner().SetActive(true);
}

std::string KratkaSpravaGO::Zobrazena() {
    KratkaSpravaGO* s = skript;
    // The label keeps its last text after hiding, so the object's activity decides.
    if (!s || !s->Owner().ActiveInHierarchy() || !s->text) return {};
    return s->text->Text();
}

}  // namespace game
