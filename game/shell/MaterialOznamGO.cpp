// The material notice.
#include "game/shell/MaterialOznamGO.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/VelkePismena.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/OznamCasti.h"
#include "game/shell/UITextManager.h"

namespace game {

namespace {
FitImageToRect* Fitter(engine::Image* img) { return img ? img->Owner().GetComponent<FitImageToRect>() : nullptr; }

void Obrazok(engine::Image* img, FitImageToRect* fitter, const engine::Sprite& s) {
    if (!img) return;
    img->SetSprite(s);
    if (fitter) fitter->FitImage();
}
}  // namespace

void MaterialOznamGO::Awake() {
    ObrazovkaGO<MaterialOznamGO>::Awake();
    auto& o = Owner();
    nadpis = CastOznamu<engine::Label>(o, "Nadpis");
    popis = CastOznamu<engine::Label>(o, "Popis");
    hlavnaIkona = CastOznamu<engine::Image>(o, "HlavnaIkona");
    ikona1 = CastOznamu<engine::Image>(o, "Ikona1");
    ikona2 = CastOznamu<engine::Image>(o, "Ikona2");
    ikona3 = CastOznamu<engine::Image>(o, "Ikona3");
    hlavnaIkonaFitter = Fitter(hlavnaIkona);
    ikona1Fitter = Fitter(ikona1);
    ikona2Fitter = Fitter(ikona2);
    ikona3Fitter = Fitter(ikona3);
    pokracovat = CastOznamu<engine::Label>(o, "PokracovatText");
    NaviazTlacidloOznamu(o, "Pokracovat", [this] { Click(); });
}

void MaterialOznamGO::NastavAnimZaciatok() {
    if (auto* a = AnimationsMaterialOznamCont::skript) a->NastavAnimZaciatok();
}

void MaterialOznamGO::UkazMaterialOznam(const NotificationManager::MaterialMessageContainer& message) {
    materialMessage = message;
    Obrazok(hlavnaIkona, hlavnaIkonaFitter, materialMessage.hlavnaIkona);
    Obrazok(ikona1, ikona1Fitter, materialMessage.ikona1);
    Obrazok(ikona2, ikona2Fitter, materialMessage.ikona2);
    Obrazok(ikona3, ikona3Fitter, materialMessage.ikona3);
    if (nadpis) nadpis->SetText(NaVelkeInvariant(materialMessage.nadpis));
    if (popis) popis->SetText(materialMessage.text);
    if (pokracovat) pokracovat->SetText(NaVelkeInvariant(UITextManager::Instance().CL().OkText));
}

void MaterialOznamGO::Click() {
    SoundManager::Instance().XClick();
    EventManager::Instance().MaterialMessageFinished(materialMessage.id);
}

}  // namespace game
