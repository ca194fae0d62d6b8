// Registration of the content holder and the id index of the two tables.
#include "game/core/GVGameObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameContent.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace game {
namespace {
using Drzitel = RegistrovanyDrzitel<GVGameObj>;
}

GVGameObj* GVGameObj::Instance() {
    // Inactive ones too: the content is there before the holder is first shown.
    return Drzitel::RegistrovanyAleboZapamatanyPrvy(true);
}

void GVGameObj::Apply(const GameContent& c) {
    cervenaFarbaTextu = c.cervenaFarbaTextu;
    standardnaHnedaFarbaTextu = c.standardnaHnedaFarbaTextu;
    standardnaHnedaFarbaTextuPolopriesvitna = c.standardnaHnedaFarbaTextuPolopriesvitna;
    toggleOn = c.toggleOn;
    toggleOff = c.toggleOff;
    avatars = c.avatars;
    nastaveniaPolicok = c.nastaveniaPolicok;
    nastaveniaProjektov = c.nastaveniaProjektov;
    struct Slot {
        std::vector<SpritePath>* icons;
        SpritePath* bin;
        engine::Color* tint;
    };
    // In TypMaterialuEnum order.
    const Slot slots[kPocetMaterialov] = {
        {&plastSprites, &prazdnyKosPlast, &podfarbenieKockyPlast},
        {&kovSprites, &prazdnyKosKov, &podfarbenieKockyKov},
        {&papierSprites, &prazdnyKosPapier, &podfarbenieKockyPapier},
        {&skloSprites, &prazdnyKosSklo, &podfarbenieKockySklo},
        {&bioSprites, &prazdnyKosBio, &podfarbenieKockyBio},
        {&zmesSprites, &prazdnyKosZmes, &podfarbenieKockyZmes},
        {&ewasteSprites, &prazdnyKosEwaste, &podfarbenieKockyEwaste},
        {&textilSprites, &prazdnyKosTextil, &podfarbenieKockyTextil},
    };
    for (int i = 0; i < kPocetMaterialov; ++i) {
        *slots[i].icons = c.materials[i].icons;
        *slots[i].bin = c.materials[i].emptyBin;
        *slots[i].tint = c.materials[i].cubeTint;
    }
    if (Drzitel::Registrovany() == this) IndexTables();
}

void GVGameObj::Awake() {
    if (!Drzitel::Zaregistruj(this)) return;
    // Indexed at the first activation rather than at the first frame, so that every component of the scene
    // can look records up from its own first activation on, whatever order the components wake in.
    IndexTables();
}

void GVGameObj::OnDestroy() { Drzitel::Odregistruj(this); }

void GVGameObj::IndexTables() {
    // The first record of an id wins; later duplicates are ignored.
    nastaveniaPolicokDict.clear();
    for (const auto& r : nastaveniaPolicok.nastaveniaPoli) nastaveniaPolicokDict.emplace(r.id, r);
    nastaveniaProjektovDict.clear();
    for (const auto& r : nastaveniaProjektov.nastaveniaProjektu) nastaveniaProjektovDict.emplace(r.id, r);
}

const NastaveniePola* GVGameObj::ZiskajNastaveniePolaPodlaIdPola(std::int32_t id) const {
    auto it = nastaveniaPolicokDict.find(id);
    return it == nastaveniaPolicokDict.end() ? nullptr : &it->second;
}

const NastavenieProjektu* GVGameObj::ZiskajNastavenieProjektuPodlaIdProjektu(std::int32_t id) const {
    auto it = nastaveniaProjektovDict.find(id);
    return it == nastaveniaProjektovDict.end() ? nullptr : &it->second;
}

}  // namespace game
