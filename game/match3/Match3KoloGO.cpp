// The round's rules: set-up, clock, bins, percentage, crediting and the end of a round.
#include "game/match3/Match3KoloGO.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/GV.h"
#include "game/core/GVGameObj.h"
#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/match3/Match3Cisla.h"
#include "game/match3/Match3KosGO.h"
#include "game/core/Match3Obrazky.h"
#include "game/match3/SumarMatch3GO.h"
#include "game/core/VelkePismena.h"
#include "game/persistence/DatabaseManager.h"
#include "game/persistence/SessionManager.h"
#include "game/services/RemoteAnalyticsManager.h"
#include "game/services/SoundManager.h"
#include "game/shell/AnimationManager.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/FitImageToRect.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/PredkreslenieGO.h"
#include "game/shell/UITextManager.h"

namespace game {
namespace {

// Null is accepted in both overloads, so callers can switch optional parts of the screen without
// checking each one; a component is shown or hidden through its whole owning object.
void Ukaz(engine::GameObject* o, bool ukaz) {
    if (o) o->SetActive(ukaz);
}
void Ukaz(engine::Component* c, bool ukaz) {
    if (c) c->Owner().SetActive(ukaz);
}

}  // namespace

void Match3KoloGO::Awake() {
    SkriptSlot<Match3KoloGO>::Awake();
    SkontrolujCasti();
}

// Only logs what is missing and lets the screen live on, so the methods below still test the board
// and each bin before use.
void Match3KoloGO::SkontrolujCasti() const {
    if (!doska) engine::Log::Error("the round screen \"" + Owner().Path() + "\" has no board");
    if (kose.size() < 5)
        engine::Log::Error("the round screen has " + std::to_string(kose.size()) + " bins, a round needs five");
}

// Without settings or a board it returns before touching any state. Otherwise it wires the board
// to this component, fills the goal or the clock display, and ends in ZacatHru, which deals. From
// then on the board reports cleared cubes and its coming to rest, while FixedUpdate reports the
// clock. When both kinds are set, jeNaPocet wins.
void Match3KoloGO::NastavHru(const NastaveniePola* nastaveniePolicka, HernaDoskaSettingsGO* nastavenia) {
    if (!nastavenia || !doska) {
        engine::Log::Error("a round cannot start without its settings and its board");
        return;
    }
    nastaveniaHry = nastavenia;
    // Emptied first, so a round started without a field does not keep the previous field's target
    // and reward.
    nastaveniePola.reset();
    if (nastaveniePolicka) nastaveniePola = *nastaveniePolicka;
    doska->nastaveniaHry = nastavenia;
    doska->pravidla = this;
    doska->pocetVsetkychUspesnychMatchov = 0;
    // The component is reused from round to round. A koniec_ left true would stop the clock, the
    // counting and the judging of the new round.
    koniec_ = false;
    pauza_ = false;
    odlozeneVyhodnotenie_ = false;

    auto& gv = GV::Instance();
    if (nastavenia->jeNaPocet) {
        Ukaz(casNaHru, false);
        Ukaz(casHry, false);
        Ukaz(percentaSplnenia, true);
        Ukaz(cielHry, true);
        if (percentaSplnenia) percentaSplnenia->SetText("0 %");
        vyhernyMaterial = nastavenia->vyhernyMaterial;
        // The weight of one cube is rounded before it is multiplied by the count, so progress
        // grows in equal steps of whole hundredths.
        hodnotaMatchnutejVyhernejKocky = Zaokruhli2(gv.HodnotaMatchnutejKockyPodlaTypuMaterialu(vyhernyMaterial));
        if (!nastaveniePola) engine::Log::Error("an amount round started without its field's record");
        // Without a field's record the target is 0, which PercentaSplnenia counts as met, so such
        // a round is won at its first judging.
        pocetKilPotrebnychNaVyhru = Zaokruhli2(nastaveniePola ? nastaveniePola->pocetKil : 0.0f);
        if (pocetKilZadanie)
            pocetKilZadanie->SetText(Extensions::CisloPreHraca(FormatujKila(pocetKilPotrebnychNaVyhru)) + " kg");
        if (typMaterialuZadanie)
            typMaterialuZadanie->SetText(NaVelkeInvariant(gv.TypMaterialuNaUITextString(vyhernyMaterial)));
        if (ikonaMaterialuZadanie) {
            const auto* ikony = gv.TypMaterialuNaIkony(vyhernyMaterial);
            // A material without pictures gets an empty sprite, so the previous round's icon does
            // not stay on the goal.
            ikonaMaterialuZadanie->SetSprite(ikony && !ikony->empty() ? ObrazokZCesty(ikony->front())
                                                                      : engine::Sprite{});
            if (ikonaMaterialuZadanieFitter) ikonaMaterialuZadanieFitter->FitImage();
        }
    } else if (nastavenia->jeNaCas) {
        Ukaz(percentaSplnenia, false);
        Ukaz(cielHry, false);
        Ukaz(casNaHru, true);
        Ukaz(casHry, true);
        if (highScoreText) highScoreText->SetText(NaVelkeInvariant(UITextManager::Instance().CL().highScoreText));
        if (najlepsieHighScore)
            najlepsieHighScore->SetText(
                Extensions::CisloPreHraca(FormatujKila(Zaokruhli2(SessionManager::Instance().HighScoreVZbierani()))) +
                " kg");
        // Goes through the setter so that the label's colour also follows the new time, for
        // instance back to brown after a round that ended in red.
        SetTimeCounter(gv.QuickGameCasNaHru);
        // Until the clock first ticks after the deal.
        if (casNaHru) casNaHru->SetText("00:00");
    }
    ZacatHru();
}

// Rebuilds the board's per-material tables from the settings and then deals. Position ties
// material and bin together: entry i of herneMaterialy belongs to kose[i], and bins past the list
// stay hidden.
void Match3KoloGO::ZacatHru() {
    doska->zoznamHodnot.clear();
    doska->ikonyKociekKuHodnote.clear();
    doska->farbyPozadiaKociekKuHodnote.clear();
    doska->pozbieraneSmetiKuHodnote.clear();
    doska->koseRectTransKuHodnote.clear();

    for (auto* k : kose) Ukaz(k, false);

    const auto& materialy = nastaveniaHry->herneMaterialy;
    for (size_t i = 0; i < materialy.size(); ++i) {
        const Match3Materialy& m = materialy[i];
        // Added for each entry, even a repeated one: a material listed twice stands twice in this
        // list but has one picture set, one tint and one counter in the maps below.
        doska->zoznamHodnot.push_back(m.matchHodnota);
        Match3KosGO* kos = i < kose.size() ? kose[i] : nullptr;
        if (!kos) engine::Log::Error("the round has more materials than the screen has bins");
        if (!doska->ikonyKociekKuHodnote.count(m.matchHodnota)) {
            doska->ikonyKociekKuHodnote[m.matchHodnota] = m.ikony;
            doska->farbyPozadiaKociekKuHodnote[m.matchHodnota] = m.podfarbenieKocky;
            // This counter is the round's single record of what was collected: the percentage, the
            // crediting and the back button's question all read it.
            doska->pozbieraneSmetiKuHodnote[m.matchHodnota] = 0;
            if (kos) {
                // Cleared icons fly to the bin's picture, and the picture hops.
                engine::RectTransform* ciel = kos->kosImage ? kos->kosImage->GetRectTransform() : nullptr;
                // A bin without a picture is still a target through its own rectangle. With a
                // repeated material the first bin stays the target, as this block runs once per
                // material.
                doska->koseRectTransKuHodnote[m.matchHodnota] =
                    ciel ? ciel : kos->Owner().GetComponent<engine::RectTransform>();
            }
        }
        if (kos) {
            Ukaz(kos, true);
            // The NEZNAMY test keeps a round without a target from marking a bin whose own
            // material is NEZNAMY.
            bool hlavny = nastaveniaHry->existujeHlavnyMaterial &&
                          nastaveniaHry->vyhernyMaterial != TypMaterialuEnum::NEZNAMY &&
                          nastaveniaHry->vyhernyMaterial == m.matchHodnota;
            kos->NastavKos(m.matchHodnota, m.ikonaKosa, hlavny);
        }
    }

    doska->sirka = nastaveniaHry->sirkaDosky;
    doska->vyska = nastaveniaHry->vyskaDosky;
    doska->NastavVelkostPlochy();
    doska->NastavDosku();

    // The board is full at once; then the clock runs.
    doska->stop_counter = true;
    doska->RozdajDosku();
    doska->stop_counter = false;
}

// The counter also falls in an amount round, where it ends nothing. While paused it stands still,
// so time cannot run out under the back button's question.
void Match3KoloGO::FixedUpdate() {
    if (!doska || doska->stop_counter || koniec_ || pauza_) return;
    SetTimeCounter(time_counter - engine::Time::fixedDeltaTime);
    // Ends only below zero. With 0.01 s left and a step of 0.02 s the counter reaches -0.01, is
    // set back to 0 for the display, and the round is judged; koniec_ then keeps this from
    // happening again.
    if (time_counter < 0 && nastaveniaHry && nastaveniaHry->jeNaCas) {
        SetTimeCounter(0);
        VyhodnotHru(/*koniecCasu=*/true);
    }
}

// The value is stored as given, even without a label or below zero; only the display is clamped.
// Seconds are cut, not rounded: 75.9 shows as 1:15.
void Match3KoloGO::SetTimeCounter(float v) {
    time_counter = v;
    if (!casNaHru) return;
    float zobraz = v > 0 ? v : 0.0f;
    int minuty = static_cast<int>(zobraz / 60.0f);
    int sekundy = static_cast<int>(std::fmod(zobraz, 60.0f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", minuty, sekundy);
    casNaHru->SetText(buf);
    auto* farby = GVGameObj::Instance();
    if (!farby) return;
    // The two flags remember the colour in use, so the label is recoloured only when the time
    // crosses the limit, not at each step. A time exactly at the limit is already red.
    if (v <= GV::Instance().QuickGameMinimumCasBlikanie) {
        if (!cervene_) {
            casNaHru->SetColor(farby->cervenaFarbaTextu);
            cervene_ = true;
            hnede_ = false;
        }
    } else if (!hnede_) {
        casNaHru->SetColor(farby->standardnaHnedaFarbaTextu);
        hnede_ = true;
        cervene_ = false;
    }
}

// Cubes that clear after the end are ignored, so the totals cannot change once credited or given
// up. In an amount round the percentage is refreshed here, but winning is decided only in
// VyhodnotHru.
void Match3KoloGO::PriratajMatchnutuHodnotu(TypMaterialuEnum matchHodnota) {
    if (!doska || koniec_) return;
    doska->pozbieraneSmetiKuHodnote[matchHodnota] += 1;
    PosliMatchKockyKosom(matchHodnota);
    if (nastaveniaHry && nastaveniaHry->jeNaPocet && percentaSplnenia)
        percentaSplnenia->SetText(std::to_string(VyratajPercentaSplnenia()) + " % ");
}

// Nothing is filtered here: each bin is told the material of each counted cube.
void Match3KoloGO::PosliMatchKockyKosom(TypMaterialuEnum matchHodnota) {
    for (auto* k : kose)
        if (k) k->PriratajHodnotu(matchHodnota);
}

// Computed afresh from the board's counter. With 0.05 kg a cube, 20 cubes make 1 kg, which is 25 %
// of a 4 kg target. A material missing from the map counts as zero cubes.
int Match3KoloGO::VyratajPercentaSplnenia() const {
    int n = 0;
    if (doska) {
        auto it = doska->pozbieraneSmetiKuHodnote.find(vyhernyMaterial);
        if (it != doska->pozbieraneSmetiKuHodnote.end()) n = it->second;
    }
    // Rounded again because the product of two floats can drift off the exact hundredth.
    float kg = Zaokruhli2(hodnotaMatchnutejVyhernejKocky * static_cast<float>(n));
    return PercentaSplnenia(kg, pocetKilPotrebnychNaVyhru);
}

// Adds each material to the player's store and returns the round's total weight. The counters are
// not reset, so a second call would credit everything again; VyhodnotHru sets koniec_ beforehand
// to prevent that.
float Match3KoloGO::PriratajVsetkyNazbieraneSmeti() {
    if (!doska || !nastaveniaHry) return 0;
    auto& gv = GV::Instance();
    auto& session = SessionManager::Instance();
    std::int64_t stotiny = 0;
    std::vector<TypMaterialuEnum> hotove;
    // In the round's material order; a material listed twice is credited once.
    for (const auto& m : nastaveniaHry->herneMaterialy) {
        TypMaterialuEnum t = m.matchHodnota;
        bool uz = false;
        for (auto h : hotove) uz = uz || h == t;
        if (uz) continue;
        hotove.push_back(t);
        auto it = doska->pozbieraneSmetiKuHodnote.find(t);
        int n = it == doska->pozbieraneSmetiKuHodnote.end() ? 0 : it->second;
        // Summed in whole hundredths so that no float error builds up: 3 cubes of 5 and 4 cubes of
        // 12 give 63, returned as 0.63.
        stotiny += static_cast<std::int64_t>(gv.StotinyKilNaKocku(t)) * n;
        session.PriratajHodnotuDoSkladuPodlaTypuMaterialu(t, KilaZaKocky(t, n));
    }
    return static_cast<float>(static_cast<double>(stotiny) / 100.0);
}

// Reached from the board at rest and from the clock. An amount round ignores koniecCasu and looks
// only at the percentage; a timed round ends only when it is true. In every other case the round
// goes on.
void Match3KoloGO::VyhodnotHru(bool koniecCasu) {
    if (!doska || !nastaveniaHry || koniec_) return;
    if (pauza_) {
        // Judged when the round goes on; the board's move is done with now, so its hold goes (the question's
        // buttons must take the player's answer).
        odlozeneVyhodnotenie_ = true;
        EventManagerGO::ZapniVstup(drzanie::kDoska);
        return;
    }
    auto& session = SessionManager::Instance();
    if (nastaveniaHry->jeNaPocet) {
        // The percentage is already rounded, so 9.95 of 10 kg wins too.
        if (VyratajPercentaSplnenia() == 100) {
            // Set before anything is credited, so a later call returns at the top and the reward
            // is paid once.
            koniec_ = true;
            doska->ZrusVyber();
            // This hold outlives the method: PustiKoniecKola releases it when the summary has
            // arrived, or at once if there is no summary.
            EventManagerGO::VypniVstup(drzanie::kKoniecKola, &Owner());
            doska->stop_counter = true;
            int odmena = nastaveniePola ? nastaveniePola->odmena : 0;
            {
                // The field, its reward, every material and the high score reach the file in one transaction.
                DatabaseManager::Davka davka;
                // Raised before the next line reads it back, so the analytics get the number
                // including this field.
                session.PocetZodpovedanychPolicok(session.PocetZodpovedanychPolicok() + 1);
                RemoteAnalyticsManager::Instance().SplneniePolicka(session.PocetZodpovedanychPolicok());
                session.Dollars(session.Dollars() + odmena);
                float t = Zaokruhli2(PriratajVsetkyNazbieraneSmeti());
                if (session.HighScoreVZbierani() < t) session.HighScoreVZbierani(t);
            }
            OtvorSumar(/*jeOdmenaDolare=*/true, odmena, /*jeOdmenaKila=*/false, 0, /*sHlavnymKosom=*/true);
            return;
        }
    } else if (nastaveniaHry->jeNaCas && koniecCasu) {
        koniec_ = true;
        // A cube chosen when the clock ran out would otherwise still swap under the summary.
        doska->ZrusVyber();
        EventManagerGO::VypniVstup(drzanie::kKoniecKola, &Owner());
        doska->stop_counter = true;
        float t = 0;
        // Read before the block below can overwrite it, because the summary is given the old
        // record. Equalling the record does not count as beating it.
        const float predtym = session.HighScoreVZbierani();
        {
            DatabaseManager::Davka davka;
            t = Zaokruhli2(PriratajVsetkyNazbieraneSmeti());
            if (predtym < t) session.HighScoreVZbierani(t);
        }
        OtvorSumar(/*jeOdmenaDolare=*/false, 0, /*jeOdmenaKila=*/true, t, /*sHlavnymKosom=*/false);
        if (auto* sumar = SumarMatch3GO::skript) sumar->NastavRekord(predtym < t, predtym);
        return;
    }
    // Not over: the board's move is done with (its hold goes here, where the board handed its end over).
    EventManagerGO::ZapniVstup(drzanie::kDoska);
    doska->stop_counter = false;
}

namespace {
// Releases both the end-of-round hold and the board's own, which VyhodnotHru leaves in place when
// the round ends. Any way out of OtvorSumar has to lead here, or input would stay off.
void PustiKoniecKola() {
    EventManagerGO::ZapniVstup(drzanie::kKoniecKola);
    EventManagerGO::ZapniVstup(drzanie::kDoska);
}
}  // namespace

// Fills the summary from the bins, has its pictures prepared, then shows the screen and plays its
// entrance.
void Match3KoloGO::OtvorSumar(bool jeOdmenaDolare, int pocetDolarov, bool jeOdmenaKila, float pocetKil,
                              bool sHlavnymKosom) {
    auto* sumarObj = GameManagerGO::Obrazovka<SumarMatch3GO>();
    auto* sumar = SumarMatch3GO::skript;
    if (!sumarObj || !sumar) {
        engine::Log::Error("the round ended but the scene has no round summary");
        PustiKoniecKola();
        return;
    }
    size_t pocet = nastaveniaHry->herneMaterialy.size();
    SumarMatch3GO::Sumar obsah;
    for (size_t k = 0; k < obsah.kose.size(); ++k) {
        // The summary has its own number of slots, so the index is checked against the round's
        // materials and the screen's bins as well; slots beyond them keep their default content.
        if (k < pocet && k < kose.size() && kose[k]) {
            obsah.kose[k].obrazok = kose[k]->SpriteKosa();
            obsah.kose[k].kila = kose[k]->FinalnaNazbieranaHodnota();
            obsah.kose[k].jeHlavny = sHlavnymKosom && kose[k]->JeTotoHlavnyKos();
        }
    }
    obsah.jeOdmenaDolare = jeOdmenaDolare;
    obsah.pocetDolarov = pocetDolarov;
    obsah.jeOdmenaKila = jeOdmenaKila;
    obsah.pocetKil = pocetKil;
    // The content goes in before the preparation below, so that the pictures made ready are those
    // of this round.
    sumar->NastavSumar(obsah);
    // Input comes back once the summary is in: the round's end and the board's last move let go of input there.
    Callback poPrichode = [jeOdmenaDolare] {
        if (jeOdmenaDolare) SoundManager::Instance().EcoDollarAcquired();
        PustiKoniecKola();
    };
    // The summary's pictures are made ready in the frames before it slides in (read back from the raster cache a
    // few a frame), so the frame the round ends in stays short; the screen stays hidden until then.
    engine::Weak<engine::GameObject> obrazovka(sumarObj);
    PredkreslenieGO::Priprav(*sumarObj, [obrazovka, poPrichode] {
        // The screen may be gone by the time the preparation calls back, hence the weak reference.
        if (engine::GameObject* o = obrazovka.Get()) o->SetActive(true);
        AnimationManager::Instance().PlayMatch3SumarIn(nullptr, poPrichode, kVypniVstup, kZapniVstup);
    });
}

// Repeating the current state does nothing. Leaving the pause carries out a judging that
// VyhodnotHru had put off.
void Match3KoloGO::Pozastav(bool pauza) {
    if (pauza_ == pauza) return;
    pauza_ = pauza;
    if (!pauza_ && odlozeneVyhodnotenie_) {
        odlozeneVyhodnotenie_ = false;
        // False is right here: the clock does not run during a pause, so only the board can have
        // asked. pauza_ is already cleared, otherwise the call would be put off again.
        VyhodnotHru(/*koniecCasu=*/false);
    }
}

// Ends the round without summary or credit. With koniec_ set, a cascade still running can neither
// count cubes nor have the round judged. Dropping the pause and the postponed judging makes a
// later Pozastav(false) do nothing.
void Match3KoloGO::ZahodKolo() {
    koniec_ = true;
    pauza_ = false;
    odlozeneVyhodnotenie_ = false;
    if (doska) {
        doska->ZrusVyber();
        doska->stop_counter = true;
        // Once emptied, the back button finds nothing collected and does not ask again.
        doska->pozbieraneSmetiKuHodnote.clear();
    }
}

}  // namespace game
