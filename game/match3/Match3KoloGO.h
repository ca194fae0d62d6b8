// The rules of one round on the match-3 screen: set-up from the round's settings (and a field's record), the
// round clock on the fixed step, counting cleared cubes into the bins, the fulfilment percentage, crediting the
// warehouse, the end test of amount and timed rounds, and opening the summary. The board (HernaDoskaGO) plays;
// this component keeps the score. It sits on the round screen next to the screen's holder.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/core/NastaveniaSO.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/match3/HernaDoskaPravidla.h"
#include "game/shell/Skript.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class FitImageToRect;
class HernaDoskaGO;
class HernaDoskaSettingsGO;
class Match3KosGO;

class Match3KoloGO : public SkriptSlot<Match3KoloGO>, public HernaDoskaPravidla {
public:
    // The registered round of the round screen (the board hands a round start to it).
    static Match3KoloGO* Skript() { return skript; }

    HernaDoskaGO* doska = nullptr;
    // The settings belong to the field that started the round, which goes with its level: a weak handle.
    engine::Weak<HernaDoskaSettingsGO> nastaveniaHry;
    std::optional<NastaveniePola> nastaveniePola;

    // Parts of the round screen, handed over by the screen's builder (the layout names them).
    std::vector<Match3KosGO*> kose;                     // "Kos1".."Kos5" (at least five)
    engine::Label* percentaSplnenia = nullptr;          // "PercentaSplnenia"
    engine::GameObject* cielHry = nullptr;              // "CielHry"
    engine::Label* pocetKilZadanie = nullptr;           // "PocetKilZadanie"
    engine::Label* typMaterialuZadanie = nullptr;       // "TypMaterialuZadanie"
    engine::Image* ikonaMaterialuZadanie = nullptr;     // "IkonaMaterialuZadanie"
    FitImageToRect* ikonaMaterialuZadanieFitter = nullptr;
    engine::Label* casNaHru = nullptr;                  // "CasNaHru"
    engine::GameObject* casHry = nullptr;               // "CasHry"
    engine::Label* highScoreText = nullptr;             // "HighScoreText"
    engine::Label* najlepsieHighScore = nullptr;        // "NajlepsieHighScore"

    TypMaterialuEnum vyhernyMaterial = TypMaterialuEnum::NEZNAMY;
    float hodnotaMatchnutejVyhernejKocky = 0;
    float pocetKilPotrebnychNaVyhru = 0;
    float time_counter = 0;

    void Awake() override;
    void FixedUpdate() override;

    // Sets up a round and starts it. nastaveniePolicka is the field's record (none in the quick game).
    void NastavHru(const NastaveniePola* nastaveniePolicka, HernaDoskaSettingsGO* nastavenia);
    // Prepares materials, bins and board and deals the board.
    void ZacatHru();

    float TimeCounter() const { return time_counter; }
    // Stores the remaining seconds and redraws the clock: "m:ss", red from 15 s down.
    void SetTimeCounter(float v);

    // One counted cleared cube (the board calls it for every cube a swap or cascade clears).
    void PriratajMatchnutuHodnotu(TypMaterialuEnum matchHodnota) override;
    void PosliMatchKockyKosom(TypMaterialuEnum matchHodnota);
    int VyratajPercentaSplnenia() const;
    // The end test: koniecCasu when the clock ran out, false when the board has come to rest after a move.
    void VyhodnotHru(bool koniecCasu) override;
    // Credits the round's collection to the warehouse; returns the whole collected total (also what the
    // warehouse had no room for).
    float PriratajVsetkyNazbieraneSmeti();

    // Whether the round is over and waits for its summary to be closed.
    bool JeKoniec() const { return koniec_; }
    bool PrijimaTahy() const override { return !koniec_; }
    // Drops the round: what the bins hold is forgotten (the back button).
    void ZahodKolo();
    // The round stands still (the question whether to leave is up): the clock stops, and the end test of a
    // cascade that comes to rest meanwhile waits until the round goes on, so a round is never won or timed out
    // under the question.
    void Pozastav(bool pauza);
    bool JePozastavene() const { return pauza_; }

private:
    // Says in the log when the builder left the board or bins out.
    void SkontrolujCasti() const;
    void OtvorSumar(bool jeOdmenaDolare, int pocetDolarov, bool jeOdmenaKila, float pocetKil, bool sHlavnymKosom);
    bool cervene_ = false;
    bool hnede_ = false;
    bool koniec_ = false;
    bool pauza_ = false;
    bool odlozeneVyhodnotenie_ = false;
};

}  // namespace game
