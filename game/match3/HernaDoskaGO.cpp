// The match-3 board: layout, fill, selection, swaps, runs, collapse, cascade, clearing and dead boards.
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
#include "game/core/Randomer.h"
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
constexpr int kMinimalnyMatch = 3;
constexpr int kMaxPocetLosovani = 1000;
// A dead deal is dealt again at most this often (a board of two materials on 3 × 3 needs a few tries).
constexpr int kMaxPocetRozdani = 100;

int Smer(float v) { return static_cast<int>(std::clamp(v, -1.0f, 1.0f)); }

bool Obsahuje(const ZoznamKociek& zoznam, const HernaKockaGO* k) {
    return std::find(zoznam.begin(), zoznam.end(), k) != zoznam.end();
}

// Appends the cubes of `z` that `do_` does not hold yet.
void PridajChybajuce(ZoznamKociek& do_, const ZoznamKociek& z) {
    for (auto* k : z)
        if (!Obsahuje(do_, k)) do_.push_back(k);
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
            if (k >= static_cast<int>(vsetkyKocky.size())) return;
            engine::GameObject* o = vsetkyKocky[static_cast<size_t>(k)];
            o->SetActive(true);
            o->SetName("HernaKocka (" + std::to_string(x) + "," + std::to_string(y) + ")");
            herneKockyGO(x, y) = o;
        }
    }
}

bool HernaDoskaGO::JePrazdna(int x, int y) const {
    const HernaKockaGO* k = herneKocky(x, y);
    return !k || k->isMatched;
}

engine::Routine HernaDoskaGO::VyplnDosku(bool animovat, bool vypnutEventSystem, std::function<void()> onEnd) {
    if (vypnutEventSystem) {
        VypnutEventSystem();
        stop_counter = true;
    }
    // One member per empty cell, each ended when its cube has its picture (at once without animation).
    engine::TweenGroup nacitanie;
    std::vector<std::pair<int, int>> prazdne;
    for (int x = 0; x < herneKocky.Vyska(); ++x)
        for (int y = 0; y < herneKocky.Sirka(); ++y)
            if (JePrazdna(x, y)) prazdne.emplace_back(x, y);
    std::vector<std::function<void()>> hotovo;
    for (size_t i = 0; i < prazdne.size(); ++i) hotovo.push_back(nacitanie.Member());
    for (size_t i = 0; i < prazdne.size(); ++i) VyplnKocku(prazdne[i].first, prazdne[i].second, animovat, hotovo[i]);
    while (nacitanie.IsActive()) co_await engine::Wait(kPolling);
    if (vypnutEventSystem) {
        ZapnutEventSystem();
        stop_counter = false;
    }
    if (onEnd) onEnd();
}

void HernaDoskaGO::RozdajDosku() {
    // Without animation the fill ends before StartRoutine returns.
    StartRoutine(VyplnDosku(false, false, {}));
    for (int pokus = 0; pokus < kMaxPocetRozdani && IsDeadlocked(kMinimalnyMatch); ++pokus) {
        for (int x = 0; x < herneKocky.Vyska(); ++x)
            for (int y = 0; y < herneKocky.Sirka(); ++y)
                if (HernaKockaGO* k = herneKocky(x, y)) k->isMatched = true;
        StartRoutine(VyplnDosku(false, false, {}));
    }
}

void HernaDoskaGO::VyplnKocku(int x, int y, bool animovat, std::function<void()> hotovo) {
    engine::GameObject* o = herneKockyGO(x, y);
    HernaKockaGO* k = o ? o->GetComponent<HernaKockaGO>() : nullptr;
    if (!k) {
        engine::Log::Error("HernaDoskaGO: cell (" + std::to_string(x) + "," + std::to_string(y) + ") has no cube");
        hotovo();
        return;
    }
    k->xIndex = x;
    k->yIndex = y;
    k->hernaDoska = this;
    k->isMatched = false;
    herneKocky(x, y) = k;
    if (zoznamHodnot.empty()) {
        engine::Log::Error("HernaDoskaGO: the round has no materials to draw a cube from");
        hotovo();
        return;
    }
    auto& random = Randomer::Instance();
    int n = static_cast<int>(zoznamHodnot.size());
    for (int pokus = 0; pokus < kMaxPocetLosovani; ++pokus) {
        k->matchValue = zoznamHodnot[static_cast<size_t>(random.Next(0, n))];
        if (!HasMatchOnFill(x, y, kMinimalnyMatch)) break;
    }
    engine::Sprite s = RandomIkonaZoSpritovPodlaMatchHodnoty(k->matchValue);
    engine::Color farba = engine::Color::White();
    if (auto it = farbyPozadiaKociekKuHodnote.find(k->matchValue); it != farbyPozadiaKociekKuHodnote.end())
        farba = it->second;
    k->NastavObrazok(vyslednaVelkostStranyGridu * GV::Instance().PomerStranSafeAreaVociKocke, s, farba, animovat,
                     std::move(hotovo));
}

engine::Sprite HernaDoskaGO::RandomIkonaZoSpritovPodlaMatchHodnoty(TypMaterialuEnum matchHodnota) {
    auto it = ikonyKociekKuHodnote.find(matchHodnota);
    if (it == ikonyKociekKuHodnote.end() || it->second.empty()) return {};
    int n = static_cast<int>(it->second.size());
    return it->second[static_cast<size_t>(Randomer::Instance().Next(0, n))];
}

bool HernaDoskaGO::HasMatchOnFill(int x, int y, int minLength) {
    // Only left and up: the fill walks from the top-left, so those are the cubes already in place.
    return !FindMatches(x, y, {-1, 0}, minLength).empty() || !FindMatches(x, y, {0, -1}, minLength).empty();
}

ZoznamKociek HernaDoskaGO::FindMatches(int startX, int startY, engine::Vec2 searchDirection, int minLength) {
    if (!herneKocky.JeVnutri(startX, startY)) return {};
    HernaKockaGO* start = herneKocky(startX, startY);
    if (!start) return {};
    ZoznamKociek run{start};
    int limit = std::max(sirka, vyska) - 1;
    int dRiadok = Smer(searchDirection.y), dStlpec = Smer(searchDirection.x);
    for (int i = 1; i < limit; ++i) {
        int x = startX + i * dRiadok, y = startY + i * dStlpec;
        if (!herneKocky.JeVnutri(x, y)) break;
        HernaKockaGO* k = herneKocky(x, y);
        if (!k || k->matchValue != start->matchValue || Obsahuje(run, k)) break;
        run.push_back(k);
    }
    if (static_cast<int>(run.size()) < minLength) return {};
    return run;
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
    if (!start || !end) return false;
    int dx = std::abs(start->xIndex - end->xIndex), dy = std::abs(start->yIndex - end->yIndex);
    return (dx == 0 && dy == 1) || (dx == 1 && dy == 0);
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
    engine::Vec2 p1 = AnchoredPos(k1->rectTrans);
    engine::Vec2 p2 = AnchoredPos(k2->rectTrans);

    std::swap(k1->xIndex, k2->xIndex);
    std::swap(k1->yIndex, k2->yIndex);
    std::string meno1 = k1->Owner().Name();
    k1->Owner().SetName(k2->Owner().Name());
    k2->Owner().SetName(meno1);

    std::swap(herneKocky(k1->xIndex, k1->yIndex), herneKocky(k2->xIndex, k2->yIndex));
    std::swap(herneKockyGO(k1->xIndex, k1->yIndex), herneKockyGO(k2->xIndex, k2->yIndex));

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
    ZoznamKociek m1 = FindMatchesAt(k1->xIndex, k1->yIndex, kMinimalnyMatch);
    ZoznamKociek m2 = FindMatchesAt(k2->xIndex, k2->yIndex, kMinimalnyMatch);
    if (!m1.empty() || !m2.empty()) {
        ZapisRutinu(StartRoutine(PokracujPoVyhodnoteni(std::move(m1), std::move(m2))));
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

ZoznamKociek HernaDoskaGO::FindHorizontalMatches(int x, int y, int minLength) {
    ZoznamKociek vysledok = FindMatches(x, y, {1, 0}, 2);
    PridajChybajuce(vysledok, FindMatches(x, y, {-1, 0}, 2));
    if (static_cast<int>(vysledok.size()) < minLength) return {};
    return vysledok;
}

ZoznamKociek HernaDoskaGO::FindVerticalMatches(int x, int y, int minLength) {
    ZoznamKociek vysledok = FindMatches(x, y, {0, 1}, 2);
    PridajChybajuce(vysledok, FindMatches(x, y, {0, -1}, 2));
    if (static_cast<int>(vysledok.size()) < minLength) return {};
    return vysledok;
}

ZoznamKociek HernaDoskaGO::FindMatchesAt(int x, int y, int minLength) {
    ZoznamKociek vysledok = FindHorizontalMatches(x, y, minLength);
    PridajChybajuce(vysledok, FindVerticalMatches(x, y, minLength));
    return vysledok;
}

ZoznamKociek HernaDoskaGO::FindAllMatches() {
    ZoznamKociek vysledok;
    for (int x = 0; x < herneKocky.Vyska(); ++x)
        for (int y = 0; y < herneKocky.Sirka(); ++y) PridajChybajuce(vysledok, FindMatchesAt(x, y, kMinimalnyMatch));
    return vysledok;
}

// ---------------------------------------------------------------------------------------------------------------
// Collapse and cascade

void HernaDoskaGO::PosunVsetkPrazdneRiadkyVoVsetkychStlpcoch() {
    for (int y = 0; y < sirka; ++y) PosunVsetkyPrazdneRiadkyStlpca(y);
}

void HernaDoskaGO::PosunVsetkyPrazdneRiadkyStlpca(int y) {
    int riadokVycisteneho = -1;
    for (int x = herneKocky.Vyska() - 1; x >= 0; --x) {
        HernaKockaGO* k = herneKocky(x, y);
        if (k && k->isMatched) {
            riadokVycisteneho = x;
            break;
        }
    }
    HernaKockaGO* k2 = nullptr;
    for (int x = riadokVycisteneho - 1; riadokVycisteneho >= 0 && x >= 0; --x) {
        HernaKockaGO* k = herneKocky(x, y);
        if (k && !k->isMatched) {
            k2 = k;
            break;
        }
    }
    if (riadokVycisteneho >= 0 && k2) {
        // The lowest gap and the nearest live cube above it change places; then the column is looked at again.
        VymenKocky(
            herneKocky(riadokVycisteneho, y), k2, [this, y] { PosunKonkretnyStlpec(y); }, kRychlostPosunu);
        return;
    }
    ++pocetPosunutychStlpcov;
}

void HernaDoskaGO::PosunKonkretnyStlpec(int y) {
    int prvyVycisteny = -1;
    for (int x = 0; x < herneKocky.Vyska(); ++x) {
        HernaKockaGO* k = herneKocky(x, y);
        if (k && k->isMatched) {
            prvyVycisteny = x;
            break;
        }
    }
    // A cleared top cell settles the column even with a gap lower down: the refill fills it where it is.
    if (prvyVycisteny <= 0) {
        ++pocetPosunutychStlpcov;
        return;
    }
    PosunVsetkyPrazdneRiadkyStlpca(y);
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
    ZapisRutinu(StartRoutine(VyplnDosku(true, false, [hotovo] { *hotovo = true; })));
    while (!*hotovo) co_await engine::Wait(kPolling);
}

engine::Routine HernaDoskaGO::PokracujPoVyhodnoteni(ZoznamKociek matchesK1, ZoznamKociek matchesK2) {
    // Both swapped cubes can lie in one run only where runs were already standing (a round whose fill could not
    // avoid them); a cube counted twice would never finish its second flight and the board would hang.
    ZoznamKociek m2;
    for (auto* k : matchesK2)
        if (!Obsahuje(matchesK1, k)) m2.push_back(k);
    const ZoznamKociek& m1 = matchesK1;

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
    if (!m1.empty()) SoundManager::Instance().MatchMaterial(m1.front()->matchValue);
    if (!m2.empty()) SoundManager::Instance().MatchMaterial(m2.front()->matchValue);

    while (odstranenie.IsActive()) co_await engine::Wait(kPolling);
    co_await PosunAZapln();
    ZapisRutinu(StartRoutine(SkusCiNiesuNejakeRandomMatche()));
}

engine::Routine HernaDoskaGO::SkusCiNiesuNejakeRandomMatche() {
    ZoznamKociek vsetky = FindAllMatches();
    if (vsetky.empty()) {
        if (IsDeadlocked(kMinimalnyMatch))
            ZapisRutinu(StartRoutine(ZmazVsetkoANahodEsteRaz()));
        else
            VyhodnotHru(false);
        co_return;
    }
    // The flights may outlive this routine if the board is hidden meanwhile; their ends then reach no group.
    engine::TweenGroup letiace;
    for (auto* k : vsetky) SoundManager::Instance().MatchMaterial(k->matchValue);
    OdstranMatchnuteKocky(vsetky, letiace);
    ZvukVelkostiMatchu(vsetky.size());
    while (letiace.IsActive()) co_await engine::Wait(kPolling);
    co_await PosunAZapln();
    ZapisRutinu(StartRoutine(SkusCiNiesuNejakeRandomMatche()));
}

// ---------------------------------------------------------------------------------------------------------------
// Clearing and dead boards

void HernaDoskaGO::OdstranMatchnuteKocky(const ZoznamKociek& matches, engine::TweenGroup& lety) {
    // Members first: a flight that ends at once must not complete the group before the others are counted.
    std::vector<std::function<void()>> konce;
    for (size_t i = 0; i < matches.size(); ++i) konce.push_back(lety.Member());
    for (size_t i = 0; i < matches.size(); ++i)
        ClearPieceAt(matches[i]->xIndex, matches[i]->yIndex, false, std::move(konce[i]));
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
    if (!c) return;
    if (c->isMatched && !celyBoard) return;
    if (!celyBoard) PriratajMatchnutuHodnotu(c->matchValue);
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

ZoznamKociek HernaDoskaGO::GetRowOrColumnList(int x, int y, int listLength, bool checkRow) {
    ZoznamKociek zoznam;
    for (int i = 0; i < listLength; ++i) {
        int r = checkRow ? x + i : x, s = checkRow ? y : y + i;
        if (!herneKocky.JeVnutri(r, s)) continue;
        if (HernaKockaGO* k = herneKocky(r, s)) zoznam.push_back(k);
    }
    return zoznam;
}

ZoznamKociek HernaDoskaGO::GetMinimumMatches(const ZoznamKociek& hernaKockaGOs, int minForMatch) {
    std::vector<ZoznamKociek> skupiny;
    for (auto* k : hernaKockaGOs) {
        auto it = std::find_if(skupiny.begin(), skupiny.end(),
                               [k](const ZoznamKociek& g) { return g.front()->matchValue == k->matchValue; });
        if (it == skupiny.end())
            skupiny.push_back({k});
        else
            it->push_back(k);
    }
    ZoznamKociek vysledok;
    for (auto& g : skupiny)
        if (static_cast<int>(g.size()) >= minForMatch && g.front()->matchValue != TypMaterialuEnum::NEZNAMY)
            vysledok = g;
    return vysledok;
}

ZoznamKociek HernaDoskaGO::GetNeighbors(int x, int y) {
    ZoznamKociek susedia;
    const int posuny[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (auto& p : posuny) {
        int r = x + p[0], s = y + p[1];
        if (!herneKocky.JeVnutri(r, s)) continue;
        if (HernaKockaGO* k = herneKocky(r, s)) susedia.push_back(k);
    }
    return susedia;
}

bool HernaDoskaGO::HasMoveAt(int x, int y, int listLength, bool checkRow) {
    ZoznamKociek seg = GetRowOrColumnList(x, y, listLength, checkRow);
    ZoznamKociek m = GetMinimumMatches(seg, listLength - 1);
    if (static_cast<int>(seg.size()) == listLength && static_cast<int>(m.size()) == listLength - 1) {
        // Two equal cubes and one odd one: a move when a cube of their material touches the odd one from outside.
        HernaKockaGO* odd = nullptr;
        for (auto* k : seg)
            if (!Obsahuje(m, k)) {
                odd = k;
                break;
            }
        if (odd) {
            TypMaterialuEnum material = m.front()->matchValue;
            for (auto* k : GetNeighbors(odd->xIndex, odd->yIndex))
                if (!Obsahuje(m, k) && k->matchValue == material) m.push_back(k);
        }
    }
    return static_cast<int>(m.size()) >= listLength;
}

bool HernaDoskaGO::IsDeadlocked(int listLength) {
    for (int x = 0; x < herneKocky.Vyska(); ++x)
        for (int y = 0; y < herneKocky.Sirka(); ++y)
            if (HasMoveAt(x, y, listLength, true) || HasMoveAt(x, y, listLength, false)) return false;
    return true;
}

engine::Routine HernaDoskaGO::ZmazVsetkoANahodEsteRaz() {
    VypnutEventSystem();
    stop_counter = true;
    // Every cell holds a cube during play; counting the cubes there keeps the wait honest all the same.
    int kocky = 0;
    for (int x = 0; x < herneKocky.Vyska(); ++x)
        for (int y = 0; y < herneKocky.Sirka(); ++y)
            if (herneKocky(x, y)) ++kocky;
    auto letiace = std::make_shared<int>(kocky);
    ClearBoard([letiace] { --*letiace; });
    while (*letiace > 0) co_await engine::Wait(kPolling);

    // Input stays off through the fill: the end test below decides whether the player gets the board back
    // (a winning swap can leave a dead board, and that round is over once the new deal lies).
    auto hotovo = std::make_shared<bool>(false);
    ZapisRutinu(StartRoutine(VyplnDosku(true, false, [hotovo] { *hotovo = true; })));
    while (!*hotovo) co_await engine::Wait(kPolling);
    // A new deal that is dead again is dealt once more at once, as at a round's start: an endless chain of
    // animated re-deals would never reach the end test.
    for (int pokus = 0; pokus < kMaxPocetRozdani && IsDeadlocked(kMinimalnyMatch); ++pokus) {
        for (int x = 0; x < herneKocky.Vyska(); ++x)
            for (int y = 0; y < herneKocky.Sirka(); ++y)
                if (HernaKockaGO* k = herneKocky(x, y)) k->isMatched = true;
        StartRoutine(VyplnDosku(false, false, {}));
    }
    if (IsDeadlocked(kMinimalnyMatch))
        engine::Log::Warning("HernaDoskaGO: no deal of this board has a move; the round's materials are too few");
    VyhodnotHru(false);
}

void HernaDoskaGO::ClearBoard(const std::function<void()>& onEnd) {
    for (int x = 0; x < herneKocky.Vyska(); ++x)
        for (int y = 0; y < herneKocky.Sirka(); ++y) ClearPieceAt(x, y, true, onEnd);
}

// ---------------------------------------------------------------------------------------------------------------
// Tests, tools and automation

bool HernaDoskaGO::NastavMriezku(const std::vector<std::vector<TypMaterialuEnum>>& materialy) {
    if (static_cast<int>(materialy.size()) != vyska || herneKockyGO.Vyska() != vyska || herneKockyGO.Sirka() != sirka)
        return false;
    for (auto& riadok : materialy)
        if (static_cast<int>(riadok.size()) != sirka) return false;
    float box = vyslednaVelkostStranyGridu * GV::Instance().PomerStranSafeAreaVociKocke;
    for (int x = 0; x < vyska; ++x) {
        for (int y = 0; y < sirka; ++y) {
            engine::GameObject* o = herneKockyGO(x, y);
            HernaKockaGO* k = o ? o->GetComponent<HernaKockaGO>() : nullptr;
            if (!k) return false;
            k->xIndex = x;
            k->yIndex = y;
            k->hernaDoska = this;
            k->isMatched = false;
            k->matchValue = materialy[static_cast<size_t>(x)][static_cast<size_t>(y)];
            herneKocky(x, y) = k;
            engine::Color farba = engine::Color::White();
            if (auto it = farbyPozadiaKociekKuHodnote.find(k->matchValue); it != farbyPozadiaKociekKuHodnote.end())
                farba = it->second;
            k->NastavObrazok(box, RandomIkonaZoSpritovPodlaMatchHodnoty(k->matchValue), farba, false, {});
        }
    }
    return true;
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
            const HernaKockaGO* k = herneKocky(x, y);
            riadok.push_back(k && !k->isMatched && JeZnamyMaterial(k->matchValue)
                                 ? kTextoveNazvyMaterialov[static_cast<int>(k->matchValue)]
                                 : "");
        }
    }
    stav.zaneprazdnena = JeZaneprazdnena();
    return stav;
}

}  // namespace game
