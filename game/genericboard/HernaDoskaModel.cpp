// The match-3 board's rules: fill, runs, clearing, collapse, dead boards and re-deals.
#include "game/genericboard/HernaDoskaModel.h"

#include <algorithm>

#include "game/core/Randomer.h"

namespace game {
namespace {

// Keeps a match-3 board as a grid of cell contents and applies the rules to it without animation.
// A move goes through Zahraj: swap, look for runs, then clear, collapse and refill in waves until
// no run is left, and finally test for a dead board. Clearing sets a flag and leaves the material
// in place, while the run and dead-board searches compare materials without reading that flag, so
// they describe the board properly after Dopln has refilled it. Materials, picture counts and
// excluded cells shape the deal, so they must be set before it.
constexpr int kMaxPocetLosovani = 1000;
// A dead deal is dealt again at most this often (a board of two materials on 3 × 3 needs a few tries).
constexpr int kMaxPocetRozdani = 100;

// A linear search, which suits the short cell lists of one board. The functions that merge runs
// rely on it to keep a cell from being listed twice.
bool Obsahuje(const ZoznamBuniek& zoznam, BunkaDosky b) {
    return std::find(zoznam.begin(), zoznam.end(), b) != zoznam.end();
}

// Appends the cells of `z` that `do_` does not hold yet.
void PridajChybajuce(ZoznamBuniek& do_, const ZoznamBuniek& z) {
    for (BunkaDosky b : z)
        if (!Obsahuje(do_, b)) do_.push_back(b);
}

// One letter per material, in enum order: plast, kov, pApier, sklo, bio, zmes, ewaste, Textil.
constexpr const char* kPismena = "PKASBZET";

// The check comes first because the enum value is used as an index into the letters; an unknown
// material gives '?' instead of reading outside them.
char Pismeno(TypMaterialuEnum m) { return JeZnamyMaterial(m) ? kPismena[static_cast<int>(m)] : '?'; }

}  // namespace

// The exclusion grid starts zeroed, so no cell is excluded until VylucBunku marks it.
HernaDoskaModel::HernaDoskaModel(int vyska, int sirka) : mriezka_(vyska, sirka), vylucena_(vyska, sirka) {}

// True for a cell never filled, a cleared one and an excluded one alike. Dopln therefore has to
// ask the exclusion grid separately.
bool HernaDoskaModel::JePrazdna(int x, int y) const {
    const ObsahBunky& b = mriezka_(x, y);
    return !b.obsadena || b.vycistena;
}

std::vector<std::string> HernaDoskaModel::Obrazok() const {
    std::vector<std::string> riadky;
    for (int x = 0; x < Vyska(); ++x) {
        std::string r;
        for (int y = 0; y < Sirka(); ++y) r += JePrazdna(x, y) ? '.' : Pismeno(mriezka_(x, y).material);
        riadky.push_back(r);
    }
    return riadky;
}

// Besides setting the mark, this wipes the contents, so a piece standing there is dropped. With no
// piece in it, the cell ends runs, is left out of neighbour lists and is passed over by the
// collapse.
void HernaDoskaModel::VylucBunku(int x, int y) {
    if (!JeVnutri(x, y)) return;
    vylucena_(x, y) = 1;
    mriezka_(x, y) = {};
}

// ---------------------------------------------------------------------------------------------------------------
// Fill

bool HernaDoskaModel::HasMatchOnFill(int x, int y, int minLength) const {
    // Only left and up: the fill walks from the top-left, so those are the pieces already in place.
    return !FindMatches(x, y, 0, -1, minLength).empty() || !FindMatches(x, y, -1, 0, minLength).empty();
}

// Changes the cells in place and returns one record per filled cell in fill order. The check looks
// left and up, so a refill can still complete a run with live pieces to the right or below; that
// is how cascades start.
std::vector<VznikKocky> HernaDoskaModel::Dopln() {
    std::vector<VznikKocky> vzniky;
    auto& random = Randomer::Instance();
    const int n = static_cast<int>(materialy.size());
    for (int x = 0; x < Vyska(); ++x) {
        for (int y = 0; y < Sirka(); ++y) {
            if (vylucena_(x, y) || !JePrazdna(x, y)) continue;
            ObsahBunky& b = mriezka_(x, y);
            // Must be set before the draw: FindMatches returns nothing for a start cell without a
            // piece, so the run check would accept whatever was drawn.
            b.obsadena = true;
            b.vycistena = false;
            VznikKocky v{{x, y}, b.material, -1};
            if (n > 0) {
                // Each rejected draw also consumes a random number, so changing this loop or its
                // limit changes what a given seed deals. When the tries run out, the last material
                // drawn stays.
                for (int pokus = 0; pokus < kMaxPocetLosovani; ++pokus) {
                    b.material = materialy[static_cast<size_t>(random.Next(0, n))];
                    if (!HasMatchOnFill(x, y, kMinimalnyMatch)) break;
                }
                v.material = b.material;
                // The picture is drawn right after the material, from the same stream.
                if (auto it = pocetPodob.find(b.material); it != pocetPodob.end() && it->second > 0)
                    v.podoba = random.Next(0, it->second);
            }
            vzniky.push_back(v);
        }
    }
    return vzniky;
}

void HernaDoskaModel::VycistiVsetko() {
    for (int x = 0; x < Vyska(); ++x)
        for (int y = 0; y < Sirka(); ++y)
            if (mriezka_(x, y).obsadena) mriezka_(x, y).vycistena = true;
}

// Returns an empty list and draws nothing when the board already has a move. After several deals
// the list names the same cell more than once; the last record for a cell is the one that matches
// the board.
std::vector<VznikKocky> HernaDoskaModel::RozdajZnovaMrtvu() {
    std::vector<VznikKocky> vzniky;
    for (int pokus = 0; pokus < kMaxPocetRozdani && IsDeadlocked(kMinimalnyMatch); ++pokus) {
        VycistiVsetko();
        auto dalsie = Dopln();
        vzniky.insert(vzniky.end(), dalsie.begin(), dalsie.end());
    }
    return vzniky;
}

std::vector<VznikKocky> HernaDoskaModel::Rozdaj() {
    std::vector<VznikKocky> vzniky = Dopln();
    auto dalsie = RozdajZnovaMrtvu();
    vzniky.insert(vzniky.end(), dalsie.begin(), dalsie.end());
    return vzniky;
}

// Places the materials as given, without checking for runs or a dead board. Both dimensions are
// checked before the first write, so a refused call leaves the old board whole.
bool HernaDoskaModel::NastavMriezku(const std::vector<std::vector<TypMaterialuEnum>>& riadky,
                                    std::vector<VznikKocky>* vzniky) {
    if (static_cast<int>(riadky.size()) != Vyska()) return false;
    for (auto& riadok : riadky)
        if (static_cast<int>(riadok.size()) != Sirka()) return false;
    auto& random = Randomer::Instance();
    for (int x = 0; x < Vyska(); ++x) {
        for (int y = 0; y < Sirka(); ++y) {
            // The value given for an excluded cell is ignored, but its place in the row must still
            // be there for the size check to pass.
            if (vylucena_(x, y)) continue;
            ObsahBunky& b = mriezka_(x, y);
            b.obsadena = true;
            b.vycistena = false;
            b.material = riadky[static_cast<size_t>(x)][static_cast<size_t>(y)];
            VznikKocky v{{x, y}, b.material, -1};
            if (auto it = pocetPodob.find(b.material); it != pocetPodob.end() && it->second > 0)
                v.podoba = random.Next(0, it->second);
            // The list is optional and is appended to, not emptied. The picture is drawn even
            // without a list, so the random stream moves on equally either way.
            if (vzniky) vzniky->push_back(v);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Swap and runs

bool HernaDoskaModel::SuSusedia(BunkaDosky a, BunkaDosky b) {
    // One distance must be 0 and the other 1: (2,3) and (2,4) pass, while a diagonal pair or a
    // cell with itself does not.
    int dx = std::abs(a.riadok - b.riadok), dy = std::abs(a.stlpec - b.stlpec);
    return (dx == 0 && dy == 1) || (dx == 1 && dy == 0);
}

// The whole contents change places, cleared flag included, which lets the collapse use it to lift
// a gap. Calling it again with the same cells undoes it.
void HernaDoskaModel::Vymen(BunkaDosky a, BunkaDosky b) {
    if (!JeVnutri(a.riadok, a.stlpec) || !JeVnutri(b.riadok, b.stlpec)) return;
    std::swap(mriezka_(a.riadok, a.stlpec), mriezka_(b.riadok, b.stlpec));
}

RadyVymeny HernaDoskaModel::RadyPoVymene(BunkaDosky a, BunkaDosky b) const {
    RadyVymeny rady;
    rady.prvej = FindMatchesAt(a.riadok, a.stlpec, kMinimalnyMatch);
    // Both swapped cells can lie in one run only where runs were already standing (a round whose fill could not
    // avoid them); a cell cleared twice would be counted twice.
    for (BunkaDosky c : FindMatchesAt(b.riadok, b.stlpec, kMinimalnyMatch))
        if (!Obsahuje(rady.prvej, c)) rady.druhej.push_back(c);
    return rady;
}

// The start cell is part of the result, so a lone piece gives a run of 1. A cleared piece still
// counts as its old material here.
ZoznamBuniek HernaDoskaModel::FindMatches(int startX, int startY, int dRiadok, int dStlpec, int minLength) const {
    if (!JeVnutri(startX, startY)) return {};
    const ObsahBunky& start = mriezka_(startX, startY);
    if (!start.obsadena) return {};
    ZoznamBuniek run{{startX, startY}};
    // The scan looks at most this far beyond its start (on a board whose longer side is 3, one cell).
    int limit = std::max(Sirka(), Vyska()) - 1;
    for (int i = 1; i < limit; ++i) {
        int x = startX + i * dRiadok, y = startY + i * dStlpec;
        if (!JeVnutri(x, y)) break;
        const ObsahBunky& b = mriezka_(x, y);
        // The last test matters for the direction (0, 0): the first step lands on the start again
        // and ends the scan instead of counting that cell repeatedly.
        if (!b.obsadena || b.material != start.material || Obsahuje(run, {x, y})) break;
        run.push_back({x, y});
    }
    if (static_cast<int>(run.size()) < minLength) return {};
    return run;
}

// Joins the halves right and left of the cell. Each half needs just 2 cells, start included,
// because a piece in the middle of a run of three has one equal neighbour on either side: 2 + 2
// less the shared start makes 3. The required length is applied to the joined run.
ZoznamBuniek HernaDoskaModel::FindHorizontalMatches(int x, int y, int minLength) const {
    ZoznamBuniek vysledok = FindMatches(x, y, 0, 1, 2);
    PridajChybajuce(vysledok, FindMatches(x, y, 0, -1, 2));
    if (static_cast<int>(vysledok.size()) < minLength) return {};
    return vysledok;
}

ZoznamBuniek HernaDoskaModel::FindVerticalMatches(int x, int y, int minLength) const {
    ZoznamBuniek vysledok = FindMatches(x, y, 1, 0, 2);
    PridajChybajuce(vysledok, FindMatches(x, y, -1, 0, 2));
    if (static_cast<int>(vysledok.size()) < minLength) return {};
    return vysledok;
}

// Each direction must reach minLength by itself: a row of 3 crossed by a column of 2 gives the 3
// cells of the row, while two crossing runs of 3 give 5, the shared cell once.
ZoznamBuniek HernaDoskaModel::FindMatchesAt(int x, int y, int minLength) const {
    ZoznamBuniek vysledok = FindHorizontalMatches(x, y, minLength);
    PridajChybajuce(vysledok, FindVerticalMatches(x, y, minLength));
    return vysledok;
}

// A run is found again from its other cells, so the merge drops repeats. The result is one flat
// list in which separate runs are not told apart.
ZoznamBuniek HernaDoskaModel::FindAllMatches() const {
    ZoznamBuniek vysledok;
    for (int x = 0; x < Vyska(); ++x)
        for (int y = 0; y < Sirka(); ++y) PridajChybajuce(vysledok, FindMatchesAt(x, y, kMinimalnyMatch));
    return vysledok;
}

// ---------------------------------------------------------------------------------------------------------------
// Clearing and collapse

bool HernaDoskaModel::Vycisti(BunkaDosky b, bool ajVycistenu) {
    if (!JeVnutri(b.riadok, b.stlpec)) return false;
    ObsahBunky& c = mriezka_(b.riadok, b.stlpec);
    if (!c.obsadena || (c.vycistena && !ajVycistenu)) return false;
    // The piece stays in the grid with its material; the collapse and the refill act on this flag.
    c.vycistena = true;
    return true;
}

std::optional<VymenaBuniek> HernaDoskaModel::ZosunStlpecOKrok(int y, bool prvyKrok) {
    // A cell that holds no piece is neither a gap nor a live piece, so pieces drop past excluded
    // cells.
    auto vycistena = [this, y](int x) { return mriezka_(x, y).obsadena && mriezka_(x, y).vycistena; };
    if (!prvyKrok) {
        int prvyVycisteny = -1;
        for (int x = 0; x < Vyska(); ++x)
            if (vycistena(x)) {
                prvyVycisteny = x;
                break;
            }
        // Covers both settled cases: -1 when nothing is cleared, 0 when the top cell is. For a
        // column of cleared, A, B, cleared, the first step swaps rows 3 and 2, and the next stops
        // here with a gap left in row 2.
        if (prvyVycisteny <= 0) return std::nullopt;
    }
    int riadokVycisteneho = -1;
    for (int x = Vyska() - 1; x >= 0; --x)
        if (vycistena(x)) {
            riadokVycisteneho = x;
            break;
        }
    if (riadokVycisteneho < 0) return std::nullopt;
    for (int x = riadokVycisteneho - 1; x >= 0; --x) {
        const ObsahBunky& b = mriezka_(x, y);
        if (b.obsadena && !b.vycistena) {
            VymenaBuniek v{{riadokVycisteneho, y}, {x, y}};
            Vymen(v.a, v.b);
            return v;
        }
    }
    return std::nullopt;
}

// Ends because an exchange moves a gap up and a live piece down. With A, B, cleared from the top,
// B drops to row 2, then A to row 1, and the third call finds the gap in row 0.
std::vector<VymenaBuniek> HernaDoskaModel::Zosun() {
    std::vector<VymenaBuniek> vymeny;
    for (int y = 0; y < Sirka(); ++y)
        for (bool prvy = true;; prvy = false) {
            auto v = ZosunStlpecOKrok(y, prvy);
            if (!v) break;
            vymeny.push_back(*v);
        }
    return vymeny;
}

// ---------------------------------------------------------------------------------------------------------------
// Dead boards

ZoznamBuniek HernaDoskaModel::GetRowOrColumnList(int x, int y, int listLength, bool checkRow) const {
    ZoznamBuniek zoznam;
    for (int i = 0; i < listLength; ++i) {
        int r = checkRow ? x + i : x, s = checkRow ? y : y + i;
        if (JeVnutri(r, s) && mriezka_(r, s).obsadena) zoznam.push_back({r, s});
    }
    return zoznam;
}

// The cells must lie on the board, since they are looked up without a bounds check.
ZoznamBuniek HernaDoskaModel::GetMinimumMatches(const ZoznamBuniek& bunky, int minForMatch) const {
    std::vector<ZoznamBuniek> skupiny;
    for (BunkaDosky b : bunky) {
        TypMaterialuEnum m = mriezka_(b.riadok, b.stlpec).material;
        auto it = std::find_if(skupiny.begin(), skupiny.end(), [&](const ZoznamBuniek& g) {
            return mriezka_(g.front().riadok, g.front().stlpec).material == m;
        });
        if (it == skupiny.end())
            skupiny.push_back({b});
        else
            it->push_back(b);
    }
    ZoznamBuniek vysledok;
    for (auto& g : skupiny)
        if (static_cast<int>(g.size()) >= minForMatch &&
            mriezka_(g.front().riadok, g.front().stlpec).material != TypMaterialuEnum::NEZNAMY)
            vysledok = g;
    return vysledok;
}

ZoznamBuniek HernaDoskaModel::GetNeighbors(int x, int y) const {
    ZoznamBuniek susedia;
    const int posuny[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (auto& p : posuny) {
        int r = x + p[0], s = y + p[1];
        if (JeVnutri(r, s) && mriezka_(r, s).obsadena) susedia.push_back({r, s});
    }
    return susedia;
}

// With length 3, the segment A, A, B has a move when a third A touches B, since swapping that A
// with B completes the run. Three equal cells already in line also count as a move.
bool HernaDoskaModel::HasMoveAt(int x, int y, int listLength, bool checkRow) const {
    ZoznamBuniek seg = GetRowOrColumnList(x, y, listLength, checkRow);
    ZoznamBuniek m = GetMinimumMatches(seg, listLength - 1);
    if (static_cast<int>(seg.size()) == listLength && static_cast<int>(m.size()) == listLength - 1) {
        // Two equal pieces and one odd one: a move when a piece of their material touches the odd one from
        // outside.
        auto odd = std::find_if(seg.begin(), seg.end(), [&m](BunkaDosky b) { return !Obsahuje(m, b); });
        if (odd != seg.end()) {
            TypMaterialuEnum material = mriezka_(m.front().riadok, m.front().stlpec).material;
            // The pair's own cells are skipped: in A, B, A both touch B, and adding them again
            // would report a move that does not exist.
            for (BunkaDosky b : GetNeighbors(odd->riadok, odd->stlpec))
                if (!Obsahuje(m, b) && mriezka_(b.riadok, b.stlpec).material == material) m.push_back(b);
        }
    }
    return static_cast<int>(m.size()) >= listLength;
}

// Tries each cell as the upper or left end of a segment and stops at the first move found.
bool HernaDoskaModel::IsDeadlocked(int listLength) const {
    for (int x = 0; x < Vyska(); ++x)
        for (int y = 0; y < Sirka(); ++y)
            if (HasMoveAt(x, y, listLength, true) || HasMoveAt(x, y, listLength, false)) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// A whole move

PriebehTahu HernaDoskaModel::Zahraj(BunkaDosky a, BunkaDosky b) {
    PriebehTahu p;
    if (!JeVnutri(a.riadok, a.stlpec) || !JeVnutri(b.riadok, b.stlpec) || !SuSusedia(a, b)) return p;
    Vymen(a, b);
    RadyVymeny rady = RadyPoVymene(a, b);
    if (!rady.Uspesna()) {
        // The same swap again restores the board exactly, so a refused move leaves no trace in it.
        Vymen(a, b);
        return p;
    }
    p.vymenene = true;
    ZoznamBuniek vlna = rady.prvej;
    vlna.insert(vlna.end(), rady.druhej.begin(), rady.druhej.end());
    // The order is fixed: the collapse needs the cleared flags, the refill needs the gaps where
    // the collapse left them, and the search needs a full board. Cleared cells are grouped by
    // wave, while exchanges and new pieces run on in one list each.
    for (;;) {
        ZoznamBuniek odstranene;
        for (BunkaDosky c : vlna)
            if (Vycisti(c)) odstranene.push_back(c);
        p.odstranene.push_back(std::move(odstranene));
        auto posuny = Zosun();
        p.posuny.insert(p.posuny.end(), posuny.begin(), posuny.end());
        auto vzniky = Dopln();
        p.vzniky.insert(p.vzniky.end(), vzniky.begin(), vzniky.end());
        vlna = FindAllMatches();
        if (vlna.empty()) break;
    }
    // Tested after the last cascade, because a refill in between may still bring a move.
    if (IsDeadlocked(kMinimalnyMatch)) {
        // The re-deal clears every cell and fills the board again; a dead new deal is dealt once more.
        p.prerozdane = true;
        for (int x = 0; x < Vyska(); ++x)
            for (int y = 0; y < Sirka(); ++y) Vycisti({x, y}, true);
        auto vzniky = Dopln();
        p.vzniky.insert(p.vzniky.end(), vzniky.begin(), vzniky.end());
        vzniky = RozdajZnovaMrtvu();
        p.vzniky.insert(p.vzniky.end(), vzniky.begin(), vzniky.end());
    }
    return p;
}

}  // namespace game
