// The economy's screens built from their layouts, and its components on the map's objects.
#include "game/economy/EkonomikaObrazovky.h"

#include <filesystem>
#include <functional>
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

namespace game {
namespace {

// A screen under construction: removed again when one of its parts is missing, so a content error leaves no
// half-built screen under the canvas.
class Stavba {
public:
    // The file is checked first so that a missing layout is reported by its path, and a
    // LayoutError is rethrown as a runtime_error, which leaves callers with one exception type to
    // handle. The path is kept as a bare pointer, so the string has to outlive this object.
    Stavba(const char* subor, engine::GameObject& platno) : subor_(subor) {
        if (!std::filesystem::exists(engine::AssetCache::FullPath(subor)))
            throw std::runtime_error(std::string("the screen layout ") + subor + " is missing");
        try {
            koren_ = &engine::LoadLayout(subor, platno);
        } catch (const engine::LayoutError& e) {
            throw std::runtime_error(e.what());
        }
    }
    // Runs on normal exit and while an exception unwinds. Unless Hotovo was reached, the root is
    // taken off the canvas and resetting the returned owner destroys it with everything already
    // attached.
    ~Stavba() {
        if (koren_ && !hotovo_) koren_->DetachFromParent().reset();
    }
    // Two copies would each try to remove the same root, so copying is ruled out.
    Stavba(const Stavba&) = delete;
    Stavba& operator=(const Stavba&) = delete;

    engine::GameObject& Koren() { return *koren_; }
    engine::GameObject& Cast(const std::string& meno) const { return Cast(*koren_, meno); }
    // Searches the whole subtree below v. Passing a row or a bin as v is what lets repeated parts
    // share a name, such as the "Stav" label in each of the eight bins. A missing element throws,
    // which makes the destructor remove the screen.
    engine::GameObject& Cast(engine::GameObject& v, const std::string& meno) const {
        engine::GameObject* o = v.FindDeep(meno);
        if (!o) throw std::runtime_error(std::string(subor_) + ": no element named \"" + meno + "\"");
        return *o;
    }
    // Tells two content errors apart: an absent element throws inside Cast, while one that exists
    // without a T throws here as the wrong type. The returned reference is therefore always
    // usable.
    template <class T>
    T& Suciastka(engine::GameObject& v, const std::string& meno) const {
        if (auto* t = Cast(v, meno).GetComponent<T>()) return *t;
        throw std::runtime_error(std::string(subor_) + ": the element \"" + meno + "\" is of the wrong type");
    }
    template <class T>
    T& Suciastka(const std::string& meno) const {
        return Suciastka<T>(*koren_, meno);
    }
    // The handler is stored in the button and runs long after the builder has returned, so it may
    // capture components but not locals of the builder function.
    void Tlacidlo(engine::GameObject& v, const std::string& meno, std::function<void()> f) const {
        Suciastka<engine::Button>(v, meno).AddOnClick(std::move(f));
    }
    // Must be the last step of a build: whatever throws after it would leave the screen standing,
    // and leaving it out would delete a finished screen.
    engine::GameObject& Hotovo() {
        hotovo_ = true;
        return *koren_;
    }

private:
    const char* subor_;
    engine::GameObject* koren_ = nullptr;
    bool hotovo_ = false;
};

// Reuses a component the object already has, so a layout that brings its own, or a second call,
// does not end up with two.
template <class T>
T& Pridaj(engine::GameObject& o) {
    if (auto* t = o.GetComponent<T>()) return *t;
    return o.AddComponent<T>();
}

void ZakladObrazovky(engine::GameObject& obrazovka) {
    Pridaj<engine::CanvasGroup>(obrazovka);
    Pridaj<SafeAreaFitter>(obrazovka);
}

// Ties a bin's element name to the KosGO flag that selects its material; the pointer to member
// lets one loop set a different flag on each pass.
struct KosVSklade {
    const char* meno;
    bool KosGO::*material;
};
constexpr KosVSklade kKose[] = {{"KosPapier", &KosGO::papier}, {"KosPlast", &KosGO::plast},
                                {"KosKov", &KosGO::kov},       {"KosSklo", &KosGO::sklo},
                                {"KosBio", &KosGO::bio},       {"KosEwaste", &KosGO::ewaste},
                                {"KosZmes", &KosGO::zmes},     {"KosTextil", &KosGO::textil}};

}  // namespace

// Builds the warehouse screen and returns its root, still owned by the canvas tree. A missing part
// throws and takes the whole screen with it.
engine::GameObject& VytvorSklad(engine::GameObject& platno) {
    Stavba s(kObrazovkaSklad, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& sklad = o.AddComponent<SkladGO>();
    sklad.sklad = &s.Suciastka<engine::Label>("Nadpis");
    sklad.dolare = &s.Suciastka<engine::Label>("Dolare");
    // Runs parallel to kKose and is read with the same index, so both lists must keep the same
    // order and length: index 5 is "KosEwaste" there and the ewaste label here. A swap would put
    // one material's name on another's bin.
    engine::Label* SkladGO::*nazvy[] = {&SkladGO::papier, &SkladGO::plast,  &SkladGO::kov,  &SkladGO::sklo,
                                        &SkladGO::bio,    &SkladGO::ewaste, &SkladGO::zmes, &SkladGO::textil};
    for (size_t i = 0; i < std::size(kKose); ++i) {
        engine::GameObject& kosObj = s.Cast(kKose[i].meno);
        sklad.*nazvy[i] = &s.Suciastka<engine::Label>(kosObj, "Nazov");
        // The flags and parts are set before the component first wakes (it wakes when added to a live object).
        auto kos = std::make_unique<KosGO>();
        // Awake picks the capacity step and price from this flag, so setting it after the attach
        // would leave both at 0.
        kos.get()->*kKose[i].material = true;
        kos->stav = &s.Suciastka<engine::Label>(kosObj, "Stav");
        kos->cena = &s.Suciastka<engine::Label>(kosObj, "Cena");
        kos->upgradeIkona = &s.Suciastka<engine::CanvasGroup>(kosObj, "UpgradeIkona");
        kos->napln = &s.Suciastka<engine::Image>(kosObj, "Napln");
        // The plain pointer is taken before the move, which empties the unique_ptr; the click
        // handler below needs it.
        KosGO* k = kos.get();
        kosObj.AttachComponent(std::move(kos), engine::TicksOf<KosGO>());
        s.Tlacidlo(kosObj, "UpgradeButton", [k] { k->Click(); });
    }
    auto& spat = s.Cast("SkladSpat").AddComponent<SkladBack>();
    // The capture refers to the component itself, not to the local reference, so it stays valid
    // after this function returns.
    s.Tlacidlo(s.Koren(), "SkladSpat", [&spat] { spat.Click(); });
    o.AddComponent<AnimationsSkladCont>();
    return s.Hotovo();
}

// Builds the project summary with its material rows. The same rows are wired to their own buttons
// and listed in materialProjektov, through which the summary reaches them.
engine::GameObject& VytvorProjektSumar(engine::GameObject& platno) {
    Stavba s(kObrazovkaProjektSumar, platno);
    engine::GameObject& o = s.Koren();
    ZakladObrazovky(o);
    auto& sumar = o.AddComponent<ProjektSumarGO>();
    sumar.nazov = &s.Suciastka<engine::Label>("Nazov");
    sumar.popis = &s.Suciastka<engine::Label>("Popis");
    sumar.cenaDolare = &s.Suciastka<engine::Label>("CenaDolare");
    sumar.pokracovat = &s.Suciastka<engine::Label>("RealizovatText");
    sumar.pokracovatDoska = &s.Suciastka<engine::Image>("Realizovat");
    s.Tlacidlo(o, "Realizovat", [&sumar] { sumar.Click(); });
    // The layout numbers its rows from 1, so the elements are "Material1" up to "Material"
    // followed by kPocetRiadkovProjektu; one row too few throws.
    for (int i = 1; i <= kPocetRiadkovProjektu; ++i) {
        engine::GameObject& r = s.Cast("Material" + std::to_string(i));
        auto& riadok = r.AddComponent<ProjektMaterialGO>();
        riadok.pouzit = &s.Suciastka<engine::Label>(r, "Pouzit");
        riadok.ikona = &s.Suciastka<engine::Image>(r, "Ikona");
        riadok.pocetKil = &s.Suciastka<engine::Label>(r, "PocetKil");
        riadok.drievkoNaKupu = &s.Cast(r, "Drievko");
        riadok.kupenePiktogram = &s.Cast(r, "Kupene");
        engine::GameObject& ikona = s.Cast(r, "Ikona");
        // The icon is fitted into its frame "IkonaRam", a separate element, so the frame keeps its
        // size whatever picture the row receives.
        auto& fitter = ikona.AddComponent<FitImageToRect>();
        fitter.imgToFit = riadok.ikona;
        fitter.rectToFitInto = &s.Suciastka<engine::RectTransform>(r, "IkonaRam");
        riadok.ikonaFitter = &fitter;
        s.Tlacidlo(r, "Drievko", [&riadok] { riadok.Click(); });
        // Rows are appended in layout order, so index 0 is "Material1".
        sumar.materialProjektov.push_back(&riadok);
    }
    auto& spat = s.Cast("ProjektSpat").AddComponent<ProjektSumarBack>();
    s.Tlacidlo(o, "ProjektSpat", [&spat] { spat.Click(); });
    auto& animacia = o.AddComponent<AnimationsProjektSumarCont>();
    // The animator moves the inner "Panel", not the screen's root.
    animacia.oznam = &s.Suciastka<engine::RectTransform>("Panel");
    return s.Hotovo();
}

// Builds the gift notice. Only the parts are wired here; texts, amount and callback arrive later
// through NastavDailyGiftOznam.
engine::GameObject& VytvorDailyGiftOznam(engine::GameObject& platno) {
    Stavba s(kObrazovkaDailyGiftOznam, platno);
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

ProjektGO& PripojProjekt(engine::GameObject& projekt) { return Pridaj<ProjektGO>(projekt); }

// The button is optional here, unlike in the screens above: without one the component is still
// attached and returned. The component is reused on a repeated call, but a click handler is added
// each time, so call this once per button.
DailyGiftGO& PripojDailyGift(engine::GameObject& tlacidlo) {
    auto& dar = Pridaj<DailyGiftGO>(tlacidlo);
    if (auto* b = tlacidlo.GetComponent<engine::Button>()) b->AddOnClick([&dar] { dar.Click(); });
    return dar;
}

}  // namespace game
