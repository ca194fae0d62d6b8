// The field notice.
#include "game/shell/PoleOznamGO.h"

#include "engine/ui/Label.h"
#include "game/core/VelkePismena.h"
#include "game/services/SoundManager.h"
#include "game/shell/UITextManager.h"

namespace game {

// Shows one field notice and reports its confirmation: UkazPoleOznam stores the message and fills
// the labels that exist, and Click sends the stored id through EventManager.
void PoleOznamGO::UkazPoleOznam(const NotificationManager::PoleMessageContainer& message) {
    // A copy, because the queue's vector may move its entries while this notice is up.
    poleMessage = message;
    const auto& cl = UITextManager::Instance().CL();
    if (cielText) cielText->SetText(NaVelkeInvariant(cl.match3Ciel));
    if (odmenaText) odmenaText->SetText(NaVelkeInvariant(cl.match3Odmena));
    // Target and reward arrive ready for display and keep their case.
    if (cielPocetKil) cielPocetKil->SetText(poleMessage.cielPocetKil);
    if (odmenaPocet) odmenaPocet->SetText(poleMessage.odmenaPocet);
    if (nadpis) nadpis->SetText(NaVelkeInvariant(poleMessage.nadpis));
    if (popis) popis->SetText(poleMessage.text);
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(cl.OkText));
}

void PoleOznamGO::Click() {
    SoundManager::Instance().XClick();
    EventManager::Instance().PoleMessageFinished(poleMessage.id);
}

}  // namespace game
