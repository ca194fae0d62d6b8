// The generic notice.
#include "game/shell/GenericOznamGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/VelkePismena.h"
#include "game/services/SoundManager.h"
#include "game/shell/UITextManager.h"

namespace game {

namespace {

// The confirming button alone in the middle, or the two answers of a question side by side.
void PolozTlacidla(engine::RectTransform* pokracovat, engine::Button* druhe, bool otazka) {
    // A question moves the confirming button from the centre to x = 225 and narrows it from 520 to
    // 420; its y and height are carried over from the current layout.
    constexpr float kJedno = 520, kDve = 420, kOdstup = 225;
    if (pokracovat) {
        pokracovat->SetAnchoredPosition({otazka ? kOdstup : 0.0f, pokracovat->AnchoredPosition().y});
        pokracovat->SetSizeDelta({otazka ? kDve : kJedno, pokracovat->SizeDelta().y});
    }
    // Set for both kinds, so a plain notice hides the second button that an earlier question left
    // visible.
    if (druhe) druhe->Owner().SetActive(otazka);
}

}  // namespace

void GenericOznamGO::UkazGenericOznam(const NotificationManager::GenericMessageContainer& message) {
    // The copy outlives the call: both click handlers later read the id from it.
    genericMessage = message;
    if (popis) popis->SetText(genericMessage.text);
    // A non-empty second caption is what makes a message a question. A plain notice ignores its
    // own potvrdenie and shows the localized OK text.
    const bool otazka = !genericMessage.druhe.empty();
    const std::string& ok = otazka ? genericMessage.potvrdenie : UITextManager::Instance().CL().OkText;
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(ok));
    if (druheText) druheText->SetText(NaVelkeInvariant(genericMessage.druhe));
    PolozTlacidla(pokracovatTlacidlo, druhe, otazka);
}

void GenericOznamGO::Click() {
    SoundManager::Instance().XClick();
    EventManager::Instance().GenericMessageFinished(genericMessage.id);
}

void GenericOznamGO::ClickDruhe() {
    SoundManager::Instance().XClick();
    // Click raises only the finished event, so this call is what tells the second answer from the
    // first. It goes first, so that the choice is reported before the notice counts as finished.
    NotificationManager::Instance().GenericQuestionSecondChosen(genericMessage.id);
    EventManager::Instance().GenericMessageFinished(genericMessage.id);
}

}  // namespace game
