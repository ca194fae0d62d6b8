// The match-3 board's rules without its view: which material stands in which cell, the deal without ready-made
// runs, swaps, the runs through a cell, clearing, the column collapse, the refill, the dead-board test and the
// re-deal. Nothing here knows of game objects or animation: every change is reported as plain data (cells that
// changed contents, pieces that came into being), and the board component (HernaDoskaGO) animates it. New
// materials are drawn from the game's one random source, so a seeded board deals the same cubes as ever.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/TypMaterialuEnum.h"

namespace game {

// A [vyska, sirka] array addressed as (row from the top, column from the left).
template <class T>
class HernaMriezka {
public:
    HernaMriezka() = default;
    HernaMriezka(int vyska, int sirka) : vyska_(vyska), sirka_(sirka), data_(static_cast<size_t>(vyska * sirka)) {}
    int Vyska() const { return vyska_; }
    int Sirka() const { return sirka_; }
    bool JeVnutri(int x, int y) const { return x >= 0 && y >= 0 && x < vyska_ && y < sirka_; }
    T& operator()(int x, int y) { return data_[static_cast<size_t>(x * sirka_ + y)]; }
    const T& operator()(int x, int y) const { return data_[static_cast<size_t>(x * sirka_ + y)]; }

private:
    int vyska_ = 0, sirka_ = 0;
    std::vector<T> data_;
};

// A cell of the board: row from the top, column from the left.
struct BunkaDosky {
    int riadok = 0;
    int stlpec = 0;
    bool operator==(const BunkaDosky&) const = default;
};

using ZoznamBuniek = std::vector<BunkaDosky>;

// What stands in a cell.
struct ObsahBunky {
    // A piece stands here: false before the cell's first fill, and always in a cell that has no cube to show.
    bool obsadena = false;
    // Cleared: the cell waits for the refill. Its material stays until then.
    bool vycistena = false;
    TypMaterialuEnum material = TypMaterialuEnum::NEZNAMY;
};

// A piece that came into being in a cell: its material and which of the material's pictures it wears (-1 when
// the material has none).
struct VznikKocky {
    BunkaDosky bunka;
    TypMaterialuEnum material = TypMaterialuEnum::NEZNAMY;
    int podoba = -1;
};

// Two cells that changed contents: in the collapse `a` is the cleared cell and `b` the live piece above it.
struct VymenaBuniek {
    BunkaDosky a;
    BunkaDosky b;
};

// The runs a swap made: through the first cell and through the second (cells of the first left out).
struct RadyVymeny {
    ZoznamBuniek prvej;
    ZoznamBuniek druhej;
    bool Uspesna() const { return !prvej.empty() || !druhej.empty(); }
};

// What one player's move did, from the swap until the board came to rest (the model played alone, at once).
struct PriebehTahu {
    bool vymenene = false;  // the cells were neighbours and the swap made a run (otherwise nothing changed)
    std::vector<ZoznamBuniek> odstranene;  // the cells cleared, one list per wave (the swap's, then cascades)
    std::vector<VymenaBuniek> posuny;      // every exchange of the collapses, in order
    std::vector<VznikKocky> vzniky;        // every piece of the refills and a re-deal, in order
    bool prerozdane = false;               // the board was dead at rest and was dealt again
};

class HernaDoskaModel {
public:
    static constexpr int kMinimalnyMatch = 3;

    HernaDoskaModel() = default;
    HernaDoskaModel(int vyska, int sirka);

    int Vyska() const { return mriezka_.Vyska(); }
    int Sirka() const { return mriezka_.Sirka(); }
    bool JeVnutri(int x, int y) const { return mriezka_.JeVnutri(x, y); }
    const ObsahBunky& operator()(int x, int y) const { return mriezka_(x, y); }
    // No piece, or a cleared one: the refill fills it.
    bool JePrazdna(int x, int y) const;
    // The board row by row, one letter per material ("PKASBZET" in enum order, '.' for a cleared or empty
    // cell): for logs and tests.
    std::vector<std::string> Obrazok() const;

    // --- What new pieces are drawn from ---
    // A material listed twice is twice as likely.
    std::vector<TypMaterialuEnum> materialy;
    // How many pictures each material has; a new piece draws one of them right after its material.
    std::map<TypMaterialuEnum, int> pocetPodob;
    // A cell no piece can stand in (the view has no cube for it): never filled.
    void VylucBunku(int x, int y);

    // --- Fill ---
    // Every empty cell row by row from the top-left, each drawn so that it closes no run with the cells left of
    // and above it (the draw gives up after many tries). Without materials the cells are taken as they are.
    std::vector<VznikKocky> Dopln();
    // A new round's deal: a fill, then RozdajZnovaMrtvu.
    std::vector<VznikKocky> Rozdaj();
    // A board without a move is dealt again, at most kMaxPocetRozdani times: every piece cleared, a new fill.
    std::vector<VznikKocky> RozdajZnovaMrtvu();
    // The given materials (rows from the top) in every usable cell, each with a drawn picture. The rows must
    // match vyska × sirka; returns false (and changes nothing) otherwise.
    bool NastavMriezku(const std::vector<std::vector<TypMaterialuEnum>>& riadky, std::vector<VznikKocky>* vzniky);

    // --- Swap and runs ---
    static bool SuSusedia(BunkaDosky a, BunkaDosky b);
    void Vymen(BunkaDosky a, BunkaDosky b);
    // The runs through the two cells of a swap that has been made.
    RadyVymeny RadyPoVymene(BunkaDosky a, BunkaDosky b) const;
    // The run of equal materials from the start cell in one direction (dRiadok, dStlpec each -1, 0 or 1);
    // empty when it is shorter than minLength or the start cell has no piece.
    ZoznamBuniek FindMatches(int startX, int startY, int dRiadok, int dStlpec, int minLength) const;
    ZoznamBuniek FindHorizontalMatches(int x, int y, int minLength) const;
    ZoznamBuniek FindVerticalMatches(int x, int y, int minLength) const;
    ZoznamBuniek FindMatchesAt(int x, int y, int minLength) const;
    ZoznamBuniek FindAllMatches() const;

    // --- Clearing and collapse ---
    // Clears the piece of a cell. False (nothing changes) off the board, in a cell without a piece, and in a
    // cleared cell unless ajVycistenu (a re-deal clears every cell again).
    bool Vycisti(BunkaDosky b, bool ajVycistenu = false);
    // One exchange of a column's collapse, made at once: the lowest cleared cell and the nearest live piece above
    // it change places. The first exchange of a collapse looks only for those two; each later one first asks
    // whether the column has settled: it has once its topmost cleared cell is the top cell (the refill fills a
    // gap lower down where it is) or it has none. None when the column has settled.
    std::optional<VymenaBuniek> ZosunStlpecOKrok(int y, bool prvyKrok);
    // The whole collapse, column by column.
    std::vector<VymenaBuniek> Zosun();

    // --- Dead boards ---
    // The listLength cells from (x, y) downwards (checkRow) or to the right, without cells off the board or
    // without a piece.
    ZoznamBuniek GetRowOrColumnList(int x, int y, int listLength, bool checkRow) const;
    // The cells grouped by material in order of first appearance: the last group of at least minForMatch cells
    // (NEZNAMY never groups); empty when there is none.
    ZoznamBuniek GetMinimumMatches(const ZoznamBuniek& bunky, int minForMatch) const;
    // Up, left, down, right; cells off the board or without a piece are left out.
    ZoznamBuniek GetNeighbors(int x, int y) const;
    bool HasMoveAt(int x, int y, int listLength, bool checkRow) const;
    bool IsDeadlocked(int listLength = kMinimalnyMatch) const;

    // --- A whole move at once (tools and tests; the view plays the same steps with animation) ---
    PriebehTahu Zahraj(BunkaDosky a, BunkaDosky b);

private:
    bool HasMatchOnFill(int x, int y, int minLength) const;
    void VycistiVsetko();

    HernaMriezka<ObsahBunky> mriezka_;
    HernaMriezka<char> vylucena_;
};

}  // namespace game
