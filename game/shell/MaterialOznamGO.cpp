// The material notice.
#include "game/shell/MaterialOznamGO.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/VelkePismena.h"
#include "game/services/SoundManager.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/UITextManager.h"

namespace game {

namespace {
// Fills the material notice and reports when it is confirmed. The message is copied first, then
// the four pictures go through one helper and the texts follow; parts that were not handed over
// are skipped. The confirming click sends the id from the stored copy.
void Obrazok(engine::Image* img, FitImageToRect* fitter, const engine::Sprite& s) {
    if (!img) return;
    img->SetSprite(s);
    // Fitted only after the new sprite is set, so that the fit does not use the previous picture.
    if (fitter) fitter->FitImage();
}
}  // namespace

void MaterialOznamGO::UkazMaterialOznam(const NotificationManager::MaterialMessageContainer& message) {
    materialMessage = message;
    Obrazok(hlavnaIkona, hlavnaIkonaFitter, materialMessage.hlavnaIkona);
    Obrazok(ikona1, ikona1Fitter, materialMessage.ikona1);
    Obrazok(ikona2, ikona2Fitter, materialMessage.ikona2);
    Obrazok(ikona3, ikona3Fitter, materialMessage.ikona3);
    if (nadpis) nadpis->SetText(NaVelkeInvariant(materialMessage.nadpis));
    if (popis) popis->SetText(materialMessage.text);
    // Read at each showing; this class does not listen for language changes.
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(UITextManager::Instance().CL().OkText));
}

void MaterialOznamGO::Click() {
    SoundManager::Instance().XClick();
    EventManager::Instance().MaterialMessageFinished(materialMessage.id);
}

}  // namespace game
