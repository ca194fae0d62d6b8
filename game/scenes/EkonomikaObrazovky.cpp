// The economy's screens built from their layouts, and its components on the map's objects.
#include "game/scenes/EkonomikaObrazovky.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RozostavanaObrazovka.h"
#include "game/economy/DailyGiftGO.h"
#include "game/economy/DailyGiftOznamGO.h"
#include "game/economy/KosGO.h"
#include "game/economy/ProjektGO.h"
#include "game/economy/ProjektMaterialGO.h"
#include "game/economy/ProjektSumarBack.h"
#include "game/economy/ProjektSumarGO.h"
#include "game/economy/SkladBack.h"
#include "game/economy/SkladGO.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/SafeAreaFitter.h"
#include "game/scenes/ZakladObrazovky.h"

namespace game {
namespace {

// Ties the name of a bin object in the warehouse layout to the KosGO flag for its material.
// Holding the flag as a pointer to member lets one loop in VytvorSklad set up every bin.
struct KosVSklade {
    const char* meno;
    bool KosGO::*material;
};
// The row order is shared with the `nazvy` array in VytvorSklad, since both are read with the same
// index: row 0, "KosPapier", sets KosGO::papier and fills SkladGO::papier. The loop runs to the
// length of this table, so a row added here needs its label added there at the same place.
constexpr KosVSklade kKose[] = {{"KosPapier", &KosGO::papier}, {"KosPlast", &KosGO::plast},
                                {"KosKov", &KosGO::kov},       {"KosSklo", &KosGO::sklo},
                                {"KosBio", &KosGO::bio},       {"KosEwaste", &KosGO::ewaste},
                                {"KosZmes", &KosGO::zmes},     {"KosTextil", &KosGO::textil}};

}  // namespace

engine::GameObject& VytvorSklad(engine::GameObject& platno) {
    // The screen stays under construction until Hotovo() at the end; a part the layout lacks
    // throws from one of the lookups before that, so a half-wired screen is never returned.
    RozostavanaObrazovka s(kObrazovkaSklad, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& sklad = o.AddComponent<SkladGO>();
    sklad.sklad = &s.Suciastka<engine::Label>("Nadpis");
    sklad.dolare = &s.Suciastka<engine::Label>("Dolare");
    // Same material order as kKose; swapping two entries in one list alone would put a bin's name
    // label under another material.
    engine::Label* SkladGO::*nazvy[] = {&SkladGO::papier, &SkladGO::plast,  &SkladGO::kov,  &SkladGO::sklo,
                                        &SkladGO::bio,    &SkladGO::ewaste, &SkladGO::zmes, &SkladGO::textil};
    for (size_t i = 0; i < std::size(kKose); ++i) {
        engine::GameObject& kosObj = s.Cast(kKose[i].meno);
        // The name label is handed to the screen's component, while the status, price, upgrade
        // icon and fill below go to the bin's own. The lookup starts from the bin object because
        // each bin has parts with these same names.
        sklad.*nazvy[i] = &s.Suciastka<engine::Label>(kosObj, "Nazov");
        // The flags and parts are set before the component first wakes (it wakes when added to a live object).
        auto kos = std::make_unique<KosGO>();
        // Sets one material flag per bin, picked by the table row.
        kos.get()->*kKose[i].material = true;
        kos->stav = &s.Suciastka<engine::Label>(kosObj, "Stav");
        kos->cena = &s.Suciastka<engine::Label>(kosObj, "Cena");
        kos->upgradeIkona = &s.Suciastka<engine::CanvasGroup>(kosObj, "UpgradeIkona");
        kos->napln = &s.Suciastka<engine::Image>(kosObj, "Napln");
        // The plain pointer is taken before the move empties `kos`. Moving the unique_ptr does not
        // move the component itself, so the click handler can keep using this address.
        KosGO* k = kos.get();
        kosObj.AttachComponent(std::move(kos), engine::TicksOf<KosGO>());
        s.Tlacidlo(kosObj, "UpgradeButton", [k] { k->Click(); });
    }
    auto& spat = s.Cast("SkladSpat").AddComponent<SkladBack>();
    s.Tlacidlo(s.Koren(), "SkladSpat", [&spat] { spat.Click(); });
    o.AddComponent<AnimationsSkladCont>();
    return s.Hotovo();
}

engine::GameObject& VytvorProjektSumar(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaProjektSumar, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    // The component belongs to the screen's root, so the reference stays good after this function
    // returns and the click handler can capture it.
    auto& sumar = o.AddComponent<ProjektSumarGO>();
    sumar.nazov = &s.Suciastka<engine::Label>("Nazov");
    sumar.popis = &s.Suciastka<engine::Label>("Popis");
    sumar.cenaDolare = &s.Suciastka<engine::Label>("CenaDolare");
    sumar.pokracovat = &s.Suciastka<engine::Label>("RealizovatText");
    sumar.pokracovatDoska = &s.Suciastka<engine::Image>("Realizovat");
    s.Tlacidlo(o, "Realizovat", [&sumar] { sumar.Click(); });
    // The layout numbers its rows from 1, "Material1" to "Material4", and they are pushed in that
    // order, so materialProjektov[0] is "Material1". A layout with fewer rows than
    // kPocetRiadkovProjektu fails here.
    for (int i = 1; i <= kPocetRiadkovProjektu; ++i) {
        engine::GameObject& r = s.Cast("Material" + std::to_string(i));
        auto& riadok = r.AddComponent<ProjektMaterialGO>();
        riadok.pouzit = &s.Suciastka<engine::Label>(r, "Pouzit");
        riadok.ikona = &s.Suciastka<engine::Image>(r, "Ikona");
        riadok.pocetKil = &s.Suciastka<engine::Label>(r, "PocetKil");
        riadok.mamKil = &s.Suciastka<engine::Label>(r, "MamKil");
        riadok.drievkoNaKupu = &s.Cast(r, "Drievko");
        riadok.kupenePiktogram = &s.Cast(r, "Kupene");
        engine::GameObject& ikona = s.Cast(r, "Ikona");
        // The fitter sits on the icon but takes its bounds from a separate rectangle, "IkonaRam",
        // so the frame in the layout sets the room for the picture, whatever the icon's own size.
        auto& fitter = ikona.AddComponent<FitImageToRect>();
        fitter.imgToFit = riadok.ikona;
        fitter.rectToFitInto = &s.Suciastka<engine::RectTransform>(r, "IkonaRam");
        riadok.ikonaFitter = &fitter;
        // "Drievko" is both the object the row keeps as drievkoNaKupu and the button that calls
        // the row's Click().
        s.Tlacidlo(r, "Drievko", [&riadok] { riadok.Click(); });
        sumar.materialProjektov.push_back(&riadok);
    }
    auto& spat = s.Cast("ProjektSpat").AddComponent<ProjektSumarBack>();
    s.Tlacidlo(o, "ProjektSpat", [&spat] { spat.Click(); });
    // The animation is given the inner "Panel" and not the root it is attached to.
    auto& animacia = o.AddComponent<AnimationsProjektSumarCont>();
    animacia.oznam = &s.Suciastka<engine::RectTransform>("Panel");
    return s.Hotovo();
}

engine::GameObject& VytvorDailyGiftOznam(engine::GameObject& platno) {
    RozostavanaObrazovka s(kObrazovkaDailyGiftOznam, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& oznam = o.AddComponent<DailyGiftOznamGO>();
    oznam.nadpis = &s.Suciastka<engine::Label>("Nadpis");
    oznam.popis = &s.Suciastka<engine::Label>("Popis");
    oznam.pocetDolarov = &s.Suciastka<engine::Label>("PocetDolarov");
    oznam.pokracovat = &s.Suciastka<engine::Label>("PotvrditText");
    s.Tlacidlo(o, "Potvrdit", [&oznam] { oznam.Click(); });
    auto& animacia = o.AddComponent<AnimationsDailyGiftOznamCont>();
    animacia.oznam = &s.Suciastka<engine::RectTransform>("Panel");
    return s.Hotovo();
}

// No parts are handed over here, so the object's name, children and collider have to be in place
// before the call; PostavProjekt makes it its last step.
ProjektGO& PripojProjekt(engine::GameObject& projekt) { return Pridaj<ProjektGO>(projekt); }

DailyGiftGO& PripojDailyGift(engine::GameObject& tlacidlo) {
    // The picture is handed over before the gift first wakes (it wakes when added to a live object).
    auto novy = std::make_unique<DailyGiftGO>();
    // Unlike the screen builders, a missing part does not throw here: without "DarcekIkona" no
    // picture is set, and without a Button no click is connected.
    if (auto* p = tlacidlo.FindDeep("DarcekIkona")) novy->piktogram = p->GetComponent<engine::Image>();
    DailyGiftGO& dar = *novy;
    tlacidlo.AttachComponent(std::move(novy), engine::TicksOf<DailyGiftGO>());
    if (auto* b = tlacidlo.GetComponent<engine::Button>()) b->AddOnClick([&dar] { dar.Click(); });
    return dar;
}

}  // namespace game
