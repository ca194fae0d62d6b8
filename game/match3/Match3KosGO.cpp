// A bin beside the board.
#include "game/match3/Match3KosGO.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/match3/Match3Cisla.h"
#include "game/persistence/AvatarHlava.h"

namespace game {

// Keeps one material's cube count and the weight derived from it. NastavKos must come first, since
// it fixes the material and the weight per cube that PriratajHodnotu relies on. Both finish by
// redrawing the label, and a part that is null is skipped.
void Match3KosGO::NastavKos(TypMaterialuEnum typMaterialu, const engine::Sprite& s, bool jeToHlavnyKos) {
    jeHlavnyKos = jeToHlavnyKos;
    material = typMaterialu;
    pocetMatchnutychKociek = 0;
    finalnaNazbieranaHodnota = 0;
    if (kosImage) kosImage->SetSprite(s);
    hodnotaMatchnutejKocky = Zaokruhli2(GV::Instance().HodnotaMatchnutejKockyPodlaTypuMaterialu(typMaterialu));
    if (zobakAvatar) zobakAvatar->SetSprite(AvatarHlavaKruh());
    if (zobak) zobak->SetActive(jeHlavnyKos);
    UpdatniTextStavu();
}

void Match3KosGO::PriratajHodnotu(TypMaterialuEnum typMaterialu) {
    if (typMaterialu != material) return;
    ++pocetMatchnutychKociek;
    // Worked out afresh from the count instead of adding to the previous weight, so rounding
    // errors do not pile up cube by cube.
    finalnaNazbieranaHodnota = Zaokruhli2(hodnotaMatchnutejKocky * static_cast<float>(pocetMatchnutychKociek));
    UpdatniTextStavu();
}

void Match3KosGO::UpdatniTextStavu() {
    if (kolkoKg) kolkoKg->SetText(Extensions::CisloPreHraca(FormatujKila(finalnaNazbieranaHodnota)));
}

engine::Sprite Match3KosGO::SpriteKosa() const { return kosImage ? kosImage->GetSprite() : engine::Sprite{}; }

}  // namespace game
