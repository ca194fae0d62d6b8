// The match-3 board on screen: a grid of cubes taken from an authored pool, one per cell of the board's rules
// (HernaDoskaModel, which decides what stands where); the player's pair selection (two taps, or a tap and a
// swipe), the animation of swaps and swap-backs, of the column collapse, the refill and the cascade, the flight
// of cleared icons to their bins, and the dead-board re-deal. The round rules (clock, bins, end of round) live
// with the round; the board calls them by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/RegistrovanyDrzitel.h"
#include "engine/core/Weak.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenGroup.h"
#include "game/core/NastaveniaSO.h"
#include "game/core/TypMaterialuEnum.h"
#include "game/genericboard/HernaDoskaModel.h"

namespace engine {
class GameObject;
class GridLayout;
class RectTransform;
}  // namespace engine

namespace game {

class HernaKockaGO;
class HernaDoskaPravidla;
class HernaDoskaSettingsGO;

using ZoznamKociek = std::vector<HernaKockaGO*>;

// What the automation protocol reports of the board: material names row by row from the top ("" for a
// cleared cell or a cell without a cube), and whether a swap, its cascade or a re-deal is still running.
struct HernaDoskaStav {
    int sirka = 0;
    int vyska = 0;
    std::vector<std::vector<std::string>> mriezka;
    bool zaneprazdnena = false;
};

class HernaDoskaGO : public engine::Component {
public:
    // The registered board, set when the board is first activated.
    static inline HernaDoskaGO* Skript = nullptr;

    // --- Grid ---
    // The pool of cube objects authored inside the board, in layout order (at least sirka × vyska).
    std::vector<engine::GameObject*> vsetkyKocky;
    int sirka = 7;
    int vyska = 8;
    // The cube shown in each cell (none before the cell's first fill), and the pool object each cell was given;
    // both follow the cells' contents as the rules move them. Each object is named "HernaKocka (x,y)" after
    // the cell it stands in.
    HernaMriezka<HernaKockaGO*> herneKocky;
    HernaMriezka<engine::GameObject*> herneKockyGO;
    engine::GridLayout* grid = nullptr;
    engine::RectTransform* plochaTrans = nullptr;
    float vyslednaVelkostStranyGridu = 0;
    // Materials a new cube is drawn from; a material listed twice is twice as likely.
    std::vector<TypMaterialuEnum> zoznamHodnot;
    std::map<TypMaterialuEnum, std::vector<engine::Sprite>> ikonyKociekKuHodnote;
    std::map<TypMaterialuEnum, engine::Color> farbyPozadiaKociekKuHodnote;
    std::vector<engine::RoutineHandle> crtns;

    // --- Swaps and cascades ---
    HernaKockaGO* prvaKocka = nullptr;
    HernaKockaGO* druhaKocka = nullptr;
    int pocetPosunutychStlpcov = 0;

    // --- Round state: the round rules set it up, the board reads and writes it during play ---
    // The round rules the board reports to; none on a board that plays by itself (tests, tools).
    HernaDoskaPravidla* pravidla = nullptr;
    // The round's settings (the board reads whether the round is timed); may be none.
    // The settings belong to the field that started the round, which goes with its level: a weak handle.
    engine::Weak<HernaDoskaSettingsGO> nastaveniaHry;
    // The round clock is stopped: the round's clock runs only while this is false. True until a round's first
    // fill ends; the board sets it while it is busy.
    bool stop_counter = true;
    // Cubes removed by the player's own swaps this round (cascades do not count); the round resets it.
    int pocetVsetkychUspesnychMatchov = 0;
    // The on-screen rectangle of each round material's bin: where cleared icons fly, and what hops.
    std::map<TypMaterialuEnum, engine::RectTransform*> koseRectTransKuHodnote;
    // Cleared cubes counted per round material (the round rules fill it; the summary reads it).
    std::map<TypMaterialuEnum, int> pozbieraneSmetiKuHodnote;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- Layout and fill ---
    void NastavVelkostPlochy();
    void NastavDosku();
    // The rules fill every empty cell; each new cube is shown (animated: fading in), and onEnd runs once all are.
    engine::Routine VyplnDosku(bool animovat, bool vypnutEventSystem, std::function<void()> onEnd);
    // The deal of a new round: every cell filled at once (VyplnDosku without animation). A deal without any
    // move would leave the player nothing to do until the clock ran out (or for ever in an amount round), so
    // such a deal is dealt again at once, before anything is shown; nothing is counted.
    void RozdajDosku();
    // Picture `podoba` of the material (none when the material has no pictures).
    engine::Sprite IkonaPodoby(TypMaterialuEnum matchHodnota, int podoba) const;
    void ZapniGrid();

    // --- Selection ---
    void KliknutaKocka(HernaKockaGO* kocka);
    void SwipeUp();
    void SwipeDown();
    void SwipeLeft();
    void SwipeRight();
    void PokracovanieSvajpnutia(HernaKockaGO* kocka);
    // Forgets the chosen cube (its ring comes off): a round that ends leaves no half-made pair behind.
    void ZrusVyber();

    // --- Swap and runs ---
    static bool SuKockyPriSebe(const HernaKockaGO* start, const HernaKockaGO* end);
    void VyhodnotKocky();
    // The rules swap the two cubes' cells at once; the cubes then move to each other's places.
    void VymenKocky(HernaKockaGO* k1, HernaKockaGO* k2, std::function<void()> onEnd, float rychlost);
    void VyhodnotMatchKociek(HernaKockaGO* k1, HernaKockaGO* k2);
    // The cubes of every run standing on the board.
    ZoznamKociek FindAllMatches() const;

    // --- Collapse and cascade ---
    // Every column's collapse, each exchange of the rules animated before the column's next one.
    void PosunVsetkPrazdneRiadkyVoVsetkychStlpcoch();
    void PosunVsetkyPrazdneRiadkyStlpca(int y);
    void PosunKonkretnyStlpec(int y);
    engine::Routine PokracujPoVyhodnoteni(RadyVymeny rady);
    engine::Routine SkusCiNiesuNejakeRandomMatche();

    // --- Clearing and dead boards ---
    // Each cube's flight is one member of the group, ended when the flight lands.
    void OdstranMatchnuteKocky(const ZoznamBuniek& matches, engine::TweenGroup& lety);
    void ClearPieceAt(int x, int y, bool celyBoard, std::function<void()> onEnd);
    bool HasMoveAt(int x, int y, int listLength, bool checkRow) const;
    bool IsDeadlocked(int listLength) const;
    engine::Routine ZmazVsetkoANahodEsteRaz();
    void ClearBoard(const std::function<void()>& onEnd);

    // --- The round rules, as the board calls them (passed on to `pravidla`) ---
    // Sets up a round and starts it: the round rules of the round screen (Match3KoloGO) do the set-up.
    // nastaveniePolicka is the field's record, none in the quick game.
    void NastavHru(const NastaveniePola* nastaveniePolicka, HernaDoskaSettingsGO* nastavenia);
    // One counted cleared cube: its material's count and its bin.
    void PriratajMatchnutuHodnotu(TypMaterialuEnum matchHodnota);
    // The end test once the board has come to rest; without round rules the board simply waits for the player
    // again (input on, clock running).
    void VyhodnotHru(bool koniecCasu);

    // --- The input gate, as the board uses it (through EventManagerGO's front) ---
    static void VypnutEventSystem();
    static void ZapnutEventSystem();
    static bool JeEventSystemVypnuty();

    // --- For tests, tools and the automation protocol ---
    // Puts the given materials (rows from the top) into the cells of the current board, shown at once, every
    // cube live. The rows must match vyska × sirka; returns false (and changes nothing) otherwise.
    bool NastavMriezku(const std::vector<std::vector<TypMaterialuEnum>>& materialy);
    // True from a completed pair until the board is waiting for the player again (also during a re-deal or
    // an animated fill).
    bool JeZaneprazdnena() const;
    HernaDoskaStav Stav() const;
    HernaKockaGO* KockaNa(int x, int y) const;
    // The rules of the current deal.
    const HernaDoskaModel& Model() const { return model_; }
    // Marks a cell cleared at once, without a flight and without counting it (tests and tools).
    void OznacVycistenu(int x, int y);

private:
    // Records a routine handle (and forgets the handles of routines that have ended).
    void ZapisRutinu(engine::RoutineHandle h);
    // The board's own continuation after an animation, run only while this board lives and still plays the deal
    // it was made for: an animation that ends late (a round given up mid-swap, a tween ended by a new deal) never
    // moves the cubes of the next round.
    std::function<void()> VTomtoRozdani(std::function<void()> f);
    // Ends whatever still animates a pool cube (a flight, a swap, a fade left over from the last round), so that
    // a new deal starts from rest; the ended animations still report their ends.
    void ZastavAnimacieKocky(HernaKockaGO& k);
    // Counts the deals of new rounds (NastavDosku).
    int rozdanie_ = 0;
    // What stands in which cell: the cubes only show it.
    HernaDoskaModel model_;
    // The rules draw new pieces from the round's materials and pictures as they stand now.
    void PripravZdroj();
    // Shows the pieces that came into being: each cell's cube takes its material and picture; the group gets
    // one member per piece, ended once the piece is shown.
    void UkazVzniky(const std::vector<VznikKocky>& vzniky, bool animovat, engine::TweenGroup& nacitanie);
    // The cell's cube takes the new piece (indices, material, not cleared); none when the cell has no cube.
    HernaKockaGO* PolozKocku(const VznikKocky& v);
    // The cube shows the piece's picture on its material's colour; hotovo runs once it is shown.
    void UkazObrazok(HernaKockaGO& k, const VznikKocky& v, bool animovat, std::function<void()> hotovo);
    // The cubes of two cells that the rules have just exchanged change cells too (names and indices included).
    void PrehodKockyBuniek(BunkaDosky a, BunkaDosky b);
    // The two cubes move to each other's places; onEnd runs once both have got there (or been taken over).
    void AnimujVymenu(HernaKockaGO* k1, HernaKockaGO* k2, std::function<void()> onEnd, float rychlost);
    // One exchange of column y's collapse, or the column counted as settled.
    void KrokStlpca(int y, bool prvyKrok);
    // The bin's hop: to its resting place, not to wherever an earlier hop has lifted it.
    void PoskocKos(engine::RectTransform* kos);
    void ZvukVelkostiMatchu(size_t pocet);
    // The collapse, then the refill, each waited for: the common tail of a swap's removal and a cascade step.
    engine::Routine PosunAZapln();
    // Whether the round still takes the player's taps and swipes.
    bool PrijimaTahy() const;
    // The chosen first cube wears its highlight ring; the cube that wore it before takes it off.
    void OznacPrvuKocku();
    HernaKockaGO* oznacena_ = nullptr;

    // From a completed pair until the swap's evaluation hands over to a routine, or the pair is done with.
    bool vyhodnocujePar_ = false;
    // A press anywhere: passed to the cube of this board that the screen shows under it, if any.
    // Per bin: where it rests, and until when a hop of this board may still be lifting it.
    std::map<engine::RectTransform*, std::pair<engine::Vec2, double>> kosPokoj_;
};

}  // namespace game
