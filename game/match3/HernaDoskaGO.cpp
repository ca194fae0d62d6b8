// The match-3 board on screen: layout, selection, and the animation of what the board's rules report (fills,
// swaps, collapses, cascades, clearing and re-deals).
#include "game/match3/HernaDoskaGO.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GV.h"
#include "game/match3/HernaDoskaPravidla.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/HernaKockaGO.h"
#include "game/match3/Match3KoloGO.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"
#include "game/shell/EventManagerGO.h"

namespace game {
namespace {

constexpr float kPolling = 0.1f;          // every board routine looks at its groups this often
constexpr float kRychlostVymeny = 0.15f;  // a swap and a swap-back
constexpr float kRychlostPosunu = 0.2f;   // one exchange of the column collapse
constexpr float kTrvanieLetu = 0.6f;      // a cleared icon's flight to its bin
constexpr float kTrvanieZmiznutia = 0.55f;
constexpr float kTrvanieSkoku = 0.55f;
constexpr float kSilaSkoku = 30.0f;
constexpr int kPocetSkokov = 2;
constexpr int kMinimalnyMatch = HernaDoskaModel::kMinimalnyMatch;

// The cell a cube stands in, as the board last placed it there.
BunkaDosky BunkaKocky(const HernaKockaGO& k) { return {k.xIndex, k.yIndex}; }

std::string MenoKocky(BunkaDosky b) {
    return "HernaKocka (" + std::to_string(b.riadok) + "," + std::to_string(b.stlpec) + ")";
}

engine::Vec2 AnchoredPos(engine::RectTransform* rt) { return rt->AnchoredPosition(); }

engine::Tween PosunAnchored(engine::RectTransform& rt, engine::Vec2 ciel, float trvanie) {
    return engine::tween::AnchorPos(rt, ciel, trvanie);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Lifecycle

void HernaDoskaGO::Awake() {
    RegistrovanyDrzitel<HernaDoskaGO>::Zrkadli(&Skript);
    RegistrovanyDrzitel<HernaDoskaGO>::ZaregistrujPrvy(this);
    crtns.clear();
    plochaTrans = Owner().GetComponent<engine::RectTransform>();
    grid = Owner().GetComponent<engine::GridLayout>();
}

void HernaDoskaGO::OnEnable() {
    auto& bus = EventManager::Instance();
    bus.OnSwipeUp.Subscribe(this, &HernaDoskaGO::SwipeUp);
    bus.OnSwipeDown.Subscribe(this, &HernaDoskaGO::SwipeDown);
    bus.OnSwipeLeft.Subscribe(this, &HernaDoskaGO::SwipeLeft);
    bus.OnSwipeRight.Subscribe(this, &HernaDoskaGO::SwipeRight);
}

void HernaDoskaGO::OnDisable() {
    auto& bus = EventManager::Instance();
    bus.OnSwipeUp.Unsubscribe(this, &HernaDoskaGO::SwipeUp);
    bus.OnSwipeDown.Unsubscribe(this, &HernaDoskaGO::SwipeDown);
    bus.OnSwipeLeft.Unsubscribe(this, &HernaDoskaGO::SwipeLeft);
    bus.OnSwipeRight.Unsubscribe(this, &HernaDoskaGO::SwipeRight);
    // Stopping a routine that has already ended is harmless, so every handle is simply stopped in turn.
    for (auto h : crtns) StopRoutine(h);
    vyhodnocujePar_ = false;
}

void HernaDoskaGO::OnDestroy() {
    RegistrovanyDrzitel<HernaDoskaGO>::Odregistruj(this);
}

void HernaDoskaGO::VypnutEventSystem() { EventManagerGO::VypniVstup(drzanie::kDoska, Skript ? &Skript->Owner() : nullptr); }

void HernaDoskaGO::ZapnutEventSystem() { EventManagerGO::ZapniVstup(drzanie::kDoska); }

bool HernaDoskaGO::JeEventSystemVypnuty() { return EventManagerGO::JeVstupVypnuty(); }

void HernaDoskaGO::NastavHru(const NastaveniePola* nastaveniePolicka, HernaDoskaSettingsGO* nastavenia) {
    auto* kolo = Match3KoloGO::Skript();
    if (!kolo) {
        engine::Log::Error("a round cannot start: the round screen has no round rules");
        return;
    }
    kolo->NastavHru(nastaveniePolicka, nastavenia);
}

void HernaDoskaGO::PriratajMatchnutuHodnotu(TypMaterialuEnum matchHodnota) {
    if (pravidla) pravidla->PriratajMatchnutuHodnotu(matchHodnota);
}

void HernaDoskaGO::VyhodnotHru(bool koniecCasu) {
    if (pravidla) {
        pravidla->VyhodnotHru(koniecCasu);
        return;
    }
    ZapnutEventSystem();
    stop_counter = false;
}

std::function<void()> HernaDoskaGO::VTomtoRozdani(std::function<void()> f) {
    return [self = engine::Weak<HernaDoskaGO>(this), rozdanie = rozdanie_, f = std::move(f)] {
        HernaDoskaGO* doska = self.Get();
        if (doska && doska->rozdanie_ == rozdanie && f) f();
    };
}

void HernaDoskaGO::ZastavAnimacieKocky(HernaKockaGO& k) {
    auto& tweeny = engine::TweenRunner::Instance();
    tweeny.KillAll(&k.Owner());
    if (k.ikonaGO) tweeny.KillAll(k.ikonaGO);
}

void HernaDoskaGO::ZapisRutinu(engine::RoutineHandle h) {
    auto& rutiny = engine::World::Instance().Routines();
    crtns.erase(
        std::remove_if(crtns.begin(), crtns.end(), [&](engine::RoutineHandle x) { return !rutiny.IsRunning(x); }),
        crtns.end());
    if (h) crtns.push_back(h);
}

// ---------------------------------------------------------------------------------------------------------------
// Layout and fill

void HernaDoskaGO::NastavVelkostPlochy() {
    if (!grid || !plochaTrans) {
        engine::Log::Error("HernaDoskaGO: the board has no rectangle or grid layout");
        return;
    }
    grid->SetEnabled(true);
    float w = plochaTrans->Width();
    float h = plochaTrans->Height();
    float s = grid->spacing.x;
    grid->constraint = engine::GridLayout::Constraint::FixedRowCount;
    grid->constraintCount = vyska;
    // The horizontal spacing is taken off in both directions: the cells stay square.
    float c = std::min(w / static_cast<float>(sirka) - s, h / static_cast<float>(vyska) - s);
    vyslednaVelkostStranyGridu = c;
    grid->cellSize = {c, c};
}

void HernaDoskaGO::NastavDosku() {
    // A pair still under way belongs to the old deal: its end will not run here (see VTomtoRozdani).
    ++rozdanie_;
    vyhodnocujePar_ = false;
    for (auto* o : vsetkyKocky)
        if (auto* k = o ? o->GetComponent<HernaKockaGO>() : nullptr) ZastavAnimacieKocky(*k);
    herneKocky = HernaMriezka<HernaKockaGO*>(vyska, sirka);
    herneKockyGO = HernaMriezka<engine::GameObject*>(vyska, sirka);
    model_ = HernaDoskaModel(vyska, sirka);
    prvaKocka = druhaKocka = nullptr;
    OznacPrvuKocku();
    for (auto* o : vsetkyKocky) o->SetActive(false);
    if (grid) grid->SetEnabled(true);
    if (static_cast<int>(vsetkyKocky.size()) < sirka * vyska)
        engine::Log::Error("HernaDoskaGO: the cube pool holds " + std::to_string(vsetkyKocky.size()) +
                           " cubes, the board needs " + std::to_string(sirka * vyska));
    int k = 0;
    for (int x = 0; x < vyska; ++x) {
        for (int y = 0; y < sirka; ++y, ++k) {
            engine::GameObject* o =
                k < static_cast<int>(vsetkyKocky.size()) ? vsetkyKocky[static_cast<size_t>(k)] : nullptr;
            if (o) {
                o->SetActive(true);
                o->SetName(MenoKocky({x, y}));
                herneKockyGO(x, y) = o;
            }
            // A cell without a cube to show it never gets a piece.
            if (!o || !o->GetComponent<HernaKockaGO>()) model_.VylucBunku(x, y);
        }
    }
}

void HernaDoskaGO::PripravZdroj() {
    // Called before every fill: the lists are only copied over when the round has changed them.
    if (model_.materialy != zoznamHodnot) model_.materialy = zoznamHodnot;
    auto& podoby = model_.pocetPodob;
    bool rovnake = podoby.size() == ikonyKociekKuHodnote.size();
    for (auto it = ikonyKociekKuHodnote.begin(); rovnake && it != ikonyKociekKuHodnote.end(); ++it) {
        auto p = podoby.find(it->first);
        rovnake = p != podoby.end() && p->second == static_cast<int>(it->second.size());
    }
    if (rovnake) return;
    podoby.clear();
    for (auto& [material, ikony] : ikonyKociekKuHodnote) podoby[material] = static_cast<int>(ikony.size());
}

void HernaDoskaGO::UkazVzniky(const std::vector<VznikKocky>& vzniky, bool animovat, engine::TweenGroup& nacitanie) {
    // Members first: a cube shown at once must not complete the group before the others are counted.
    std::vector<std::function<void()>> hotovo;
    for (size_t i = 0; i < vzniky.size(); ++i) hotovo.push_back(nacitanie.Member());
    if (zoznamHodnot.empty() && !vzniky.empty())
        engine::Log::Error("HernaDoskaGO: the round has no materials to draw a cube from");
    for (size_t i = 0; i < vzniky.size(); ++i) {
        HernaKockaGO* k = PolozKocku(vzniky[i]);
        if (!k || zoznamHodnot.empty())
            hotovo[i]();
        else
            UkazObrazok(*k, vzniky[i], animovat, std::move(hotovo[i]));
    }
}

HernaKockaGO* HernaDoskaGO::PolozKocku(const VznikKocky& v) {
    engine::GameObject* o = herneKockyGO(v.bunka.riadok, v.bunka.stlpec);
    HernaKockaGO* k = o ? o->GetComponent<HernaKockaGO>() : nullptr;
    if (!k) return nullptr;
    k->xIndex = v.bunka.riadok;
    k->yIndex = v.bunka.stlpec;
    k->hernaDoska = this;
    k->isMatched = false;
    k->matchValue = v.material;
    herneKocky(v.bunka.riadok, v.bunka.stlpec) = k;
    return k;
}

void HernaDoskaGO::UkazObrazok(HernaKockaGO& k, const VznikKocky& v, bool animovat, std::function<void()> hotovo) {
    engine::Color farba = engine::Color::White();
    if (auto it = farbyPozadiaKociekKuHodnote.find(v.material); it != farbyPozadiaKociekKuHodnote.end())
        farba = it->second;
    k.NastavObrazok(vyslednaVelkostStranyGridu * GV::Instance().PomerStranSafeAreaVociKocke,
                    IkonaPodoby(v.material, v.podoba), farba, animovat, std::move(hotovo));
}

engine::Routine HernaDoskaGO::VyplnDosku(bool animovat, bool vypnutEventSystem, std::function<void()> onEnd) {
    if (vypnutEventSystem) {
        VypnutEventSystem();
        stop_counter = true;
    }
    // One member per new cube, each ended when the cube has its picture (at once without animation).
    engine::TweenGroup nacitanie;
    PripravZdroj();
    UkazVzniky(model_.Dopln(), animovat, nacitanie);
    while (nacitanie.IsActive()) co_await engine::Wait(kPolling);
    if (vypnutEventSystem) {
        ZapnutEventSystem();
        stop_counter = false;
    }
    if (onEnd) onEnd();
}

void HernaDoskaGO::RozdajDosku() {
    // Without animation every cube is shown before this returns.
    engine::TweenGroup nacitanie;
    PripravZdroj();
    UkazVzniky(model_.Rozdaj(), /*animovat=*/false, nacitanie);
}

engine::Sprite HernaDoskaGO::IkonaPodoby(TypMaterialuEnum matchHodnota, int podoba) const {
    auto it = ikonyKociekKuHodnote.find(matchHodnota);
    if (it == ikonyKociekKuHodnote.end() || podoba < 0 || podoba >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<size_t>(podoba)];
}

void HernaDoskaGO::ZapniGrid() {
    if (grid) grid->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Selection

void HernaDoskaGO::KliknutaKocka(HernaKockaGO* kocka) {
    if (!PrijimaTahy()) {
        ZrusVyber();
        return;
    }
    // From the first touch on, cube positions belong to the tweens.
    if (grid && grid->Enabled()) grid->SetEnabled(false);
    if (!prvaKocka) {
        prvaKocka = kocka;
        OznacPrvuKocku();
        return;
    }
    if (!druhaKocka && kocka != prvaKocka) {
        druhaKocka = kocka;
        vyhodnocujePar_ = true;
        VypnutEventSystem();
        stop_counter = true;
        VyhodnotKocky();
    }
}

void HernaDoskaGO::ZrusVyber() {
    if (vyhodnocujePar_) return;  // a pair under way finishes with its own clean-up
    prvaKocka = druhaKocka = nullptr;
    OznacPrvuKocku();
}

bool HernaDoskaGO::PrijimaTahy() const { return !pravidla || pravidla->PrijimaTahy(); }

void HernaDoskaGO::OznacPrvuKocku() {
    if (oznacena_ && oznacena_ != prvaKocka) oznacena_->UkazVyber(false);
    oznacena_ = prvaKocka;
    if (oznacena_) oznacena_->UkazVyber(true);
}

void HernaDoskaGO::SwipeUp() {
    if (JeEventSystemVypnuty() || !prvaKocka || !PrijimaTahy()) return;
    int x = prvaKocka->xIndex - 1, y = prvaKocka->yIndex;
    if (herneKocky.JeVnutri(x, y)) PokracovanieSvajpnutia(herneKocky(x, y));
}

void HernaDoskaGO::SwipeDown() {
    if (JeEventSystemVypnuty() || !prvaKocka || !PrijimaTahy()) return;
    int x = prvaKocka->xIndex + 1, y = prvaKocka->yIndex;
    if (herneKocky.JeVnutri(x, y)) PokracovanieSvajpnutia(herneKocky(x, y));
}

void HernaDoskaGO::SwipeLeft() {
    if (JeEventSystemVypnuty() || !prvaKocka || !PrijimaTahy()) return;
    int x = prvaKocka->xIndex, y = prvaKocka->yIndex - 1;
    if (herneKocky.JeVnutri(x, y)) PokracovanieSvajpnutia(herneKocky(x, y));
}

void HernaDoskaGO::SwipeRight() {
    if (JeEventSystemVypnuty() || !prvaKocka || !PrijimaTahy()) return;
    int x = prvaKocka->xIndex, y = prvaKocka->yIndex + 1;
    if (herneKocky.JeVnutri(x, y)) PokracovanieSvajpnutia(herneKocky(x, y));
}

void HernaDoskaGO::PokracovanieSvajpnutia(HernaKockaGO* kocka) {
    // A swipe from the first cube onto itself cannot happen; a missing target cube leaves the choice as it is.
    if (!kocka || kocka == prvaKocka) return;
    druhaKocka = kocka;
    vyhodnocujePar_ = true;
    VypnutEventSystem();
    stop_counter = true;
    VyhodnotKocky();
}

// ---------------------------------------------------------------------------------------------------------------
// Swap and runs

bool HernaDoskaGO::SuKockyPriSebe(const HernaKockaGO* start, const HernaKockaGO* end) {
    return start && end && HernaDoskaModel::SuSusedia(BunkaKocky(*start), BunkaKocky(*end));
}

void HernaDoskaGO::VyhodnotKocky() {
    HernaKockaGO* prva = prvaKocka;
    HernaKockaGO* druha = druhaKocka;
    if (SuKockyPriSebe(prva, druha)) {
        VymenKocky(
            prva, druha,
            [this, prva, druha] {
                VyhodnotMatchKociek(prva, druha);
                prvaKocka = druhaKocka = nullptr;
                OznacPrvuKocku();
            },
            kRychlostVymeny);
        return;
    }
    // Not neighbours: refused with a vibration and a shake of both, and the next touch starts a new pair.
    VibrationManager::Instance().Vibrate();
    engine::tween::ShakeParams p;
    p.duration = kRychlostVymeny;
    p.strength = 30;
    p.vibrato = 10;
    p.randomness = 90;
    p.snapping = false;
    p.fadeOut = true;
    auto shake = [&p](HernaKockaGO* k) {
        engine::RectTransform* rt = k->rectTrans;
        return engine::tween::Shake(
            &k->Owner(), engine::TweenProperty::Shake, [rt] { return rt->AnchoredPosition(); },
            [rt](engine::Vec2 v) { rt->SetAnchoredPosition(v); }, p);
    };
    // The pair is done with once both shakes have ended, however they end (a newer shake of a cube takes its
    // over): a cube touched again while it still shook would start its next move from a shaken position.
    auto zostava = std::make_shared<int>(2);
    auto koniec = VTomtoRozdani([this, zostava] {
        if (--*zostava > 0) return;
        prvaKocka = druhaKocka = nullptr;
        OznacPrvuKocku();
        vyhodnocujePar_ = false;
        ZapnutEventSystem();
        stop_counter = false;
    });
    shake(prva).OnEnd(koniec);
    shake(druha).OnEnd(koniec);
}

void HernaDoskaGO::VymenKocky(HernaKockaGO* k1, HernaKockaGO* k2, std::function<void()> onEnd, float rychlost) {
    BunkaDosky a = BunkaKocky(*k1), b = BunkaKocky(*k2);
    model_.Vymen(a, b);
    PrehodKockyBuniek(a, b);
    AnimujVymenu(k1, k2, std::move(onEnd), rychlost);
}

void HernaDoskaGO::PrehodKockyBuniek(BunkaDosky a, BunkaDosky b) {
    std::swap(herneKocky(a.riadok, a.stlpec), herneKocky(b.riadok, b.stlpec));
    std::swap(herneKockyGO(a.riadok, a.stlpec), herneKockyGO(b.riadok, b.stlpec));
    for (BunkaDosky c : {a, b}) {
        if (HernaKockaGO* k = herneKocky(c.riadok, c.stlpec)) {
            k->xIndex = c.riadok;
            k->yIndex = c.stlpec;
        }
        if (engine::GameObject* o = herneKockyGO(c.riadok, c.stlpec)) o->SetName(MenoKocky(c));
    }
}

void HernaDoskaGO::AnimujVymenu(HernaKockaGO* k1, HernaKockaGO* k2, std::function<void()> onEnd, float rychlost) {
    engine::Vec2 p1 = AnchoredPos(k1->rectTrans);
    engine::Vec2 p2 = AnchoredPos(k2->rectTrans);
    // The cells have changed hands already; the next step waits for both movements, and goes on even when one of
    // them is taken over or killed (each cube then ends wherever the newer animation puts it).
    auto zostava = std::make_shared<int>(2);
    auto koniec = VTomtoRozdani([zostava, onEnd = std::move(onEnd)] {
        if (--*zostava == 0 && onEnd) onEnd();
    });
    PosunAnchored(*k1->rectTrans, p2, rychlost).OnEnd(koniec);
    PosunAnchored(*k2->rectTrans, p1, rychlost).OnEnd(koniec);
}

void HernaDoskaGO::VyhodnotMatchKociek(HernaKockaGO* k1, HernaKockaGO* k2) {
    RadyVymeny rady = model_.RadyPoVymene(BunkaKocky(*k1), BunkaKocky(*k2));
    if (rady.Uspesna()) {
        ZapisRutinu(StartRoutine(PokracujPoVyhodnoteni(std::move(rady))));
        vyhodnocujePar_ = false;
        return;
    }
    VibrationManager::Instance().Vibrate();
    VymenKocky(
        k1, k2,
        [this] {
            vyhodnocujePar_ = false;
            ZapnutEventSystem();
            stop_counter = false;
        },
        kRychlostVymeny);
}

ZoznamKociek HernaDoskaGO::FindAllMatches() const {
    ZoznamKociek vysledok;
    for (BunkaDosky b : model_.FindAllMatches()) vysledok.push_back(herneKocky(b.riadok, b.stlpec));
    return vysledok;
}

// ---------------------------------------------------------------------------------------------------------------
// Collapse and cascade

void HernaDoskaGO::PosunVsetkPrazdneRiadkyVoVsetkychStlpcoch() {
    for (int y = 0; y < sirka; ++y) PosunVsetkyPrazdneRiadkyStlpca(y);
}

void HernaDoskaGO::PosunVsetkyPrazdneRiadkyStlpca(int y) { KrokStlpca(y, /*prvyKrok=*/true); }

void HernaDoskaGO::PosunKonkretnyStlpec(int y) { KrokStlpca(y, /*prvyKrok=*/false); }

void HernaDoskaGO::KrokStlpca(int y, bool prvyKrok) {
    std::optional<VymenaBuniek> v = model_.ZosunStlpecOKrok(y, prvyKrok);
    if (!v) {
        ++pocetPosunutychStlpcov;
        return;
    }
    // The gap and the live cube above it change places; then the column is looked at again.
    HernaKockaGO* k1 = herneKocky(v->a.riadok, v->a.stlpec);
    HernaKockaGO* k2 = herneKocky(v->b.riadok, v->b.stlpec);
    PrehodKockyBuniek(v->a, v->b);
    AnimujVymenu(k1, k2, [this, y] { PosunKonkretnyStlpec(y); }, kRychlostPosunu);
}

void HernaDoskaGO::ZvukVelkostiMatchu(size_t pocet) {
    auto& zvuk = SoundManager::Instance();
    if (pocet >= 6)
        zvuk.Matched6Plus();
    else if (pocet == 4)
        zvuk.Matched4();
    else if (pocet == 5)
        zvuk.Matched5();
}

engine::Routine HernaDoskaGO::PosunAZapln() {
    pocetPosunutychStlpcov = 0;
    PosunVsetkPrazdneRiadkyVoVsetkychStlpcoch();
    while (pocetPosunutychStlpcov < sirka) co_await engine::Wait(kPolling);

    auto hotovo = std::make_shared<bool>(false);
    ZapisRutinu(
        StartRoutine(VyplnDosku(/*animovat=*/true, /*vypnutEventSystem=*/false, [hotovo] { *hotovo = true; })));
    while (!*hotovo) co_await engine::Wait(kPolling);
}

engine::Routine HernaDoskaGO::PokracujPoVyhodnoteni(RadyVymeny rady) {
    // The rules leave the cells of the first run out of the second: a cube counted twice would never finish its
    // second flight and the board would hang.
    const ZoznamBuniek& m1 = rady.prvej;
    const ZoznamBuniek& m2 = rady.druhej;
    auto material = [this](BunkaDosky b) { return model_(b.riadok, b.stlpec).material; };

    int n = static_cast<int>(m1.size() + m2.size());
    pocetVsetkychUspesnychMatchov += n;
    engine::TweenGroup odstranenie;
    OdstranMatchnuteKocky(m1, odstranenie);
    OdstranMatchnuteKocky(m2, odstranenie);

    if (nastaveniaHry && nastaveniaHry->jeNaCas) {
        int q = pocetVsetkychUspesnychMatchov / GV::Instance().PocetKociekNaZmenuGame2ProgressMusic;
        if (q >= 4)
            SoundManager::Instance().SetGame2ProgressMusicState(4);
        else if (q >= 1)
            SoundManager::Instance().SetGame2ProgressMusicState(q);
    }
    ZvukVelkostiMatchu(static_cast<size_t>(n));
    if (!m1.empty()) SoundManager::Instance().MatchMaterial(material(m1.front()));
    if (!m2.empty()) SoundManager::Instance().MatchMaterial(material(m2.front()));

    while (odstranenie.IsActive()) co_await engine::Wait(kPolling);
    co_await PosunAZapln();
    ZapisRutinu(StartRoutine(SkusCiNiesuNejakeRandomMatche()));
}

engine::Routine HernaDoskaGO::SkusCiNiesuNejakeRandomMatche() {
    ZoznamBuniek vsetky = model_.FindAllMatches();
    if (vsetky.empty()) {
        if (model_.IsDeadlocked(kMinimalnyMatch))
            ZapisRutinu(StartRoutine(ZmazVsetkoANahodEsteRaz()));
        else
            VyhodnotHru(/*koniecCasu=*/false);
        co_return;
    }
    // The flights may outlive this routine if the board is hidden meanwhile; their ends then reach no group.
    engine::TweenGroup letiace;
    for (BunkaDosky b : vsetky) SoundManager::Instance().MatchMaterial(model_(b.riadok, b.stlpec).material);
    OdstranMatchnuteKocky(vsetky, letiace);
    ZvukVelkostiMatchu(vsetky.size());
    while (letiace.IsActive()) co_await engine::Wait(kPolling);
    co_await PosunAZapln();
    ZapisRutinu(StartRoutine(SkusCiNiesuNejakeRandomMatche()));
}

// ---------------------------------------------------------------------------------------------------------------
// Clearing and dead boards

void HernaDoskaGO::OdstranMatchnuteKocky(const ZoznamBuniek& matches, engine::TweenGroup& lety) {
    // Members first: a flight that ends at once must not complete the group before the others are counted.
    std::vector<std::function<void()>> konce;
    for (size_t i = 0; i < matches.size(); ++i) konce.push_back(lety.Member());
    for (size_t i = 0; i < matches.size(); ++i)
        ClearPieceAt(matches[i].riadok, matches[i].stlpec, /*celyBoard=*/false, std::move(konce[i]));
}

void HernaDoskaGO::PoskocKos(engine::RectTransform* kos) {
    // Many cubes hop the same bin at once; each hop lands where the bin rests, not where the last one lifted it.
    auto it = kosPokoj_.find(kos);
    if (it == kosPokoj_.end() || engine::Time::time >= it->second.second)
        kosPokoj_[kos] = {kos->AnchoredPosition(), engine::Time::time + kTrvanieSkoku + 0.05};
    else
        it->second.second = engine::Time::time + kTrvanieSkoku + 0.05;
    engine::Vec2 pokoj = kosPokoj_[kos].first;
    engine::tween::Jump(
        &kos->Owner(), engine::TweenProperty::Jump, [kos] { return kos->AnchoredPosition(); },
        [kos](engine::Vec2 v) { kos->SetAnchoredPosition(v); }, pokoj, kSilaSkoku, kPocetSkokov, kTrvanieSkoku);
}

void HernaDoskaGO::ClearPieceAt(int x, int y, bool celyBoard, std::function<void()> onEnd) {
    if (!herneKocky.JeVnutri(x, y)) return;
    HernaKockaGO* c = herneKocky(x, y);
    if (!c || !model_.Vycisti({x, y}, celyBoard)) return;
    if (!celyBoard) PriratajMatchnutuHodnotu(model_(x, y).material);
    c->isMatched = true;

    engine::RectTransform* ikonaRt = c->ikonaRectTrans;
    engine::Transform& ikonaT = c->ikonaGO->GetTransform();
    engine::Vec3 povodna = ikonaT.localPosition;

    // Where the icon must go, in the cube's own units: over the centre of its material's bin.
    engine::Vec3 ciel = povodna;
    auto kosIt = koseRectTransKuHodnote.find(c->matchValue);
    engine::RectTransform* kos = kosIt != koseRectTransKuHodnote.end() ? kosIt->second : nullptr;
    if (kos && c->rectTrans) {
        engine::Affine naKocku = c->rectTrans->WorldMatrix().Inverse();
        engine::Vec2 cielVKocke = naKocku.Apply(kos->WorldPosition());
        engine::Vec2 ikonaVKocke = naKocku.Apply(ikonaRt->WorldPosition());
        engine::Vec2 d = cielVKocke - ikonaVKocke;
        ciel = {povodna.x + d.x, povodna.y + d.y, 0};
        PoskocKos(kos);
    }

    engine::tween::Fade(*c->ikona, 0.0f, kTrvanieZmiznutia);
    // The flight counts as landed however it ends: a flight taken over or killed on the way must not leave the
    // board waiting for it.
    engine::tween::MoveLocal(*c->ikonaGO, ciel, kTrvanieLetu)
        .OnEnd([kocka = engine::Weak<HernaKockaGO>(c), povodna, onEnd = std::move(onEnd)] {
            if (HernaKockaGO* k = kocka.Get(); k && k->ikonaGO) k->ikonaGO->GetTransform().localPosition = povodna;
            if (onEnd) onEnd();
        });
}

bool HernaDoskaGO::HasMoveAt(int x, int y, int listLength, bool checkRow) const {
    return model_.HasMoveAt(x, y, listLength, checkRow);
}

bool HernaDoskaGO::IsDeadlocked(int listLength) const { return model_.IsDeadlocked(listLength); }

engine::Routine HernaDoskaGO::ZmazVsetkoANahodEsteRaz() {
    VypnutEventSystem();
    stop_counter = true;
    // Every cell holds a cube during play; counting the cubes there keeps the wait honest all the same.
    int kocky = 0;
    for (int x = 0; x < model_.Vyska(); ++x)
        for (int y = 0; y < model_.Sirka(); ++y)
            if (model_(x, y).obsadena && herneKocky(x, y)) ++kocky;
    auto letiace = std::make_shared<int>(kocky);
    ClearBoard([letiace] { --*letiace; });
    while (*letiace > 0) co_await engine::Wait(kPolling);

    // Input stays off through the fill: the end test below decides whether the player gets the board back
    // (a winning swap can leave a dead board, and that round is over once the new deal lies).
    auto hotovo = std::make_shared<bool>(false);
    ZapisRutinu(
        StartRoutine(VyplnDosku(/*animovat=*/true, /*vypnutEventSystem=*/false, [hotovo] { *hotovo = true; })));
    while (!*hotovo) co_await engine::Wait(kPolling);
    // A new deal that is dead again is dealt once more at once, as at a round's start: an endless chain of
    // animated re-deals would never reach the end test.
    {
        engine::TweenGroup nacitanie;
        PripravZdroj();
        UkazVzniky(model_.RozdajZnovaMrtvu(), /*animovat=*/false, nacitanie);
    }
    if (model_.IsDeadlocked(kMinimalnyMatch))
        engine::Log::Warning("HernaDoskaGO: no deal of this board has a move; the round's materials are too few");
    VyhodnotHru(/*koniecCasu=*/false);
}

void HernaDoskaGO::ClearBoard(const std::function<void()>& onEnd) {
    for (int x = 0; x < herneKocky.Vyska(); ++x)
        for (int y = 0; y < herneKocky.Sirka(); ++y) ClearPieceAt(x, y, /*celyBoard=*/true, onEnd);
}

// ---------------------------------------------------------------------------------------------------------------
// Tests, tools and automation

bool HernaDoskaGO::NastavMriezku(const std::vector<std::vector<TypMaterialuEnum>>& materialy) {
    if (static_cast<int>(materialy.size()) != vyska || herneKockyGO.Vyska() != vyska || herneKockyGO.Sirka() != sirka)
        return false;
    for (int x = 0; x < vyska; ++x)
        for (int y = 0; y < sirka; ++y)
            if (!herneKockyGO(x, y) || !herneKockyGO(x, y)->GetComponent<HernaKockaGO>()) return false;
    std::vector<VznikKocky> vzniky;
    PripravZdroj();
    if (!model_.NastavMriezku(materialy, &vzniky)) return false;
    for (const VznikKocky& v : vzniky)
        if (HernaKockaGO* k = PolozKocku(v)) UkazObrazok(*k, v, /*animovat=*/false, {});
    return true;
}

void HernaDoskaGO::OznacVycistenu(int x, int y) {
    if (!herneKocky.JeVnutri(x, y) || !model_.Vycisti({x, y})) return;
    if (HernaKockaGO* k = herneKocky(x, y)) k->isMatched = true;
}

bool HernaDoskaGO::JeZaneprazdnena() const {
    if (vyhodnocujePar_) return true;
    auto& rutiny = engine::World::Instance().Routines();
    for (auto h : crtns)
        if (rutiny.IsRunning(h)) return true;
    return false;
}

HernaKockaGO* HernaDoskaGO::KockaNa(int x, int y) const {
    return herneKocky.JeVnutri(x, y) ? herneKocky(x, y) : nullptr;
}

HernaDoskaStav HernaDoskaGO::Stav() const {
    HernaDoskaStav stav;
    stav.vyska = herneKocky.Vyska();
    stav.sirka = herneKocky.Sirka();
    stav.mriezka.resize(static_cast<size_t>(stav.vyska));
    for (int x = 0; x < stav.vyska; ++x) {
        auto& riadok = stav.mriezka[static_cast<size_t>(x)];
        for (int y = 0; y < stav.sirka; ++y) {
            const ObsahBunky& b = model_(x, y);
            riadok.push_back(herneKocky(x, y) && !model_.JePrazdna(x, y) && JeZnamyMaterial(b.material)
                                 ? kTextoveNazvyMaterialov[static_cast<int>(b.material)]
                                 : "");
        }
    }
    stav.zaneprazdnena = JeZaneprazdnena();
    return stav;
}

}  // namespace game
