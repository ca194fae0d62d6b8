// The balancing report: plays every map field many times with a simple greedy player on a model of the board
// (the game's own level files, field table, cube weights and win test) and prints, per field, the swaps and the
// seconds of play needed (median and 90th percentile) and the dead-board re-deals. It draws nothing and waits
// for no animation, so all 80 fields twenty times take well under a second; the seconds are counted from the
// board's own animation timings instead.
//
//   build/dev/binfall_balance                      # 20 games a field, a table on standard output
//   build/dev/binfall_balance --games 200 --csv docs/balance.csv
//   build/dev/binfall_balance --check              # exit 1 when the curve is not smooth
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/match3/Match3Cisla.h"
#include "game/scenes/LevelSubor.h"

namespace {

using game::TypMaterialuEnum;
using Board = std::vector<std::vector<int>>;  // material per cell, row 0 at the top; -1 empty

// The board's animation timings (game/match3/HernaDoskaGO.cpp): what a player waits for after a swap.
constexpr double kVymena = 0.15;    // the swap itself
constexpr double kLet = 0.6;        // the cleared icons fly to their bins
constexpr double kPosun = 0.2;      // one step of a column closing up
constexpr double kPolling = 0.1;    // the board looks at its groups this often: about half of it lost per wait
constexpr double kPrerozdanie = 1.4;  // a dead board: every icon flies off, the fresh board falls in
constexpr int kMaxPocetLosovani = 1000;  // as the board

struct Pole {
    int cislo = 0;
    int sirka = 0, vyska = 0;
    int ciel = 0;  // index into materialy
    std::vector<TypMaterialuEnum> materialy;
    float cielKg = 0;
};

struct Vysledok {
    int tahy = 0;
    double sekundy = 0;
    int prerozdania = 0;
    bool vyhrane = false;
};

bool VRade(const Board& b, int r, int c) {
    const int h = static_cast<int>(b.size()), w = static_cast<int>(b[0].size());
    const int m = b[r][c];
    if (m < 0) return false;
    int n = 1;
    for (int k = c - 1; k >= 0 && b[r][k] == m; --k) ++n;
    for (int k = c + 1; k < w && b[r][k] == m; ++k) ++n;
    if (n >= 3) return true;
    n = 1;
    for (int k = r - 1; k >= 0 && b[k][c] == m; --k) ++n;
    for (int k = r + 1; k < h && b[k][c] == m; ++k) ++n;
    return n >= 3;
}

// A material for (r, c) as the board draws it: at random, drawn again (a few times at most) while it completes a
// run with the two cubes left of it or the two above it.
int Nahodny(const Board& b, int r, int c, int pocet, std::mt19937& rng) {
    int m = 0;
    for (int pokus = 0; pokus < kMaxPocetLosovani; ++pokus) {
        m = static_cast<int>(rng() % static_cast<unsigned>(pocet));
        const bool vlavo = c >= 2 && b[r][c - 1] == m && b[r][c - 2] == m;
        const bool hore = r >= 2 && b[r - 1][c] == m && b[r - 2][c] == m;
        if (!vlavo && !hore) break;
    }
    return m;
}

Board Rozdaj(const Pole& p, std::mt19937& rng) {
    Board b(static_cast<size_t>(p.vyska), std::vector<int>(static_cast<size_t>(p.sirka), -1));
    for (int r = 0; r < p.vyska; ++r)
        for (int c = 0; c < p.sirka; ++c) b[r][c] = Nahodny(b, r, c, static_cast<int>(p.materialy.size()), rng);
    return b;
}

struct Tah {
    int r1, c1, r2, c2;
};

std::vector<Tah> Tahy(Board& b) {
    std::vector<Tah> out;
    const int h = static_cast<int>(b.size()), w = static_cast<int>(b[0].size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr, c2 = c + dc;
                if (r2 >= h || c2 >= w || b[r][c] == b[r2][c2]) continue;
                std::swap(b[r][c], b[r2][c2]);
                if (VRade(b, r, c) || VRade(b, r2, c2)) out.push_back({r, c, r2, c2});
                std::swap(b[r][c], b[r2][c2]);
            }
    return out;
}

// Target cubes a swap clears at once (the player cannot see what falls in after it).
int CielovychVTahu(Board& b, const Tah& t, int ciel) {
    std::swap(b[t.r1][t.c1], b[t.r2][t.c2]);
    int n = 0;
    const int h = static_cast<int>(b.size()), w = static_cast<int>(b[0].size());
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (b[r][c] == ciel && VRade(b, r, c)) ++n;
    std::swap(b[t.r1][t.c1], b[t.r2][t.c2]);
    return n;
}

// Clears every run, closes the columns and fills from the top, again while runs appear. Adds the target cubes
// cleared to `ciel` and the seconds the board takes.
void Usadni(Board& b, const Pole& p, std::mt19937& rng, int& cielovych, double& sekundy) {
    const int h = p.vyska, w = p.sirka;
    for (;;) {
        std::vector<std::vector<bool>> zmaz(static_cast<size_t>(h), std::vector<bool>(static_cast<size_t>(w)));
        bool nieco = false;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (VRade(b, r, c)) {
                    zmaz[r][c] = true;
                    nieco = true;
                }
        if (!nieco) return;
        int najviacDier = 0;
        for (int c = 0; c < w; ++c) {
            std::vector<int> stlpec;
            for (int r = h - 1; r >= 0; --r)
                if (!zmaz[r][c]) stlpec.push_back(b[r][c]);
                else if (b[r][c] == p.ciel) ++cielovych;
            const int diery = h - static_cast<int>(stlpec.size());
            najviacDier = std::max(najviacDier, diery);
            for (int r = h - 1, k = 0; r >= 0; --r, ++k) b[r][c] = k < static_cast<int>(stlpec.size()) ? stlpec[k] : -1;
        }
        // New cubes fall in from the top, drawn as the board draws them; cascades come from the cubes that fell.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (b[r][c] < 0) b[r][c] = Nahodny(b, r, c, static_cast<int>(p.materialy.size()), rng);
        sekundy += kLet + kPosun * najviacDier + kPolling;
    }
}

Vysledok Hraj(const Pole& p, std::mt19937& rng, int maxTahov) {
    Vysledok v;
    Board b = Rozdaj(p, rng);
    int cielovych = 0;
    const TypMaterialuEnum material = p.materialy[static_cast<size_t>(p.ciel)];
    while (v.tahy < maxTahov) {
        if (game::PercentaSplnenia(game::KilaZaKocky(material, cielovych), p.cielKg) >= 100) {
            v.vyhrane = true;
            break;
        }
        std::vector<Tah> tahy = Tahy(b);
        if (tahy.empty()) {
            ++v.prerozdania;
            v.sekundy += kPrerozdanie;
            b = Rozdaj(p, rng);
            continue;
        }
        // Greedy: the swap that clears most target cubes; among equals the first one found, as a player reading
        // the board from the top would.
        const Tah* najlepsi = &tahy.front();
        int najviac = -1;
        for (const Tah& t : tahy) {
            const int n = CielovychVTahu(b, t, p.ciel);
            if (n > najviac) {
                najviac = n;
                najlepsi = &t;
            }
        }
        std::swap(b[najlepsi->r1][najlepsi->c1], b[najlepsi->r2][najlepsi->c2]);
        ++v.tahy;
        v.sekundy += kVymena;
        Usadni(b, p, rng, cielovych, v.sekundy);
    }
    return v;
}

double Percentil(std::vector<double> x, double q) {
    std::sort(x.begin(), x.end());
    if (x.empty()) return 0;
    const double pos = q * static_cast<double>(x.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    const double f = pos - static_cast<double>(i);
    return i + 1 < x.size() ? x[i] * (1 - f) + x[i + 1] * f : x[i];
}

struct Riadok {
    Pole pole;
    double tahyMed = 0, tahyP90 = 0, sekMed = 0, sekP90 = 0, prerozdania = 0;
    int nevyhrane = 0;
};

int Pouzitie(const char* chyba) {
    if (chyba) std::fprintf(stderr, "binfall_balance: %s\n", chyba);
    std::fprintf(stderr,
                 "usage: binfall_balance [--games N] [--seed N] [--think S] [--assets DIR] [--csv FILE] [--check]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int hier = 20;
    unsigned seed = 20261224;
    double premyslanie = 1.0;  // seconds a player looks at the board before a swap
    std::string assets = BINFALL_SOURCE_ASSETS;
    std::string csv;
    bool kontrola = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto hodnota = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--games") {
            const char* v = hodnota();
            if (!v || (hier = std::atoi(v)) <= 0) return Pouzitie("--games needs a positive number");
        } else if (a == "--seed") {
            const char* v = hodnota();
            if (!v) return Pouzitie("--seed needs a number");
            seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        } else if (a == "--think") {
            const char* v = hodnota();
            if (!v || (premyslanie = std::atof(v)) < 0) return Pouzitie("--think needs seconds (0 or more)");
        } else if (a == "--assets") {
            const char* v = hodnota();
            if (!v) return Pouzitie("--assets needs a folder");
            assets = v;
        } else if (a == "--csv") {
            const char* v = hodnota();
            if (!v) return Pouzitie("--csv needs a file");
            csv = v;
        } else if (a == "--check") {
            kontrola = true;
        } else {
            return Pouzitie(("unknown option " + a).c_str());
        }
    }
    const auto zaciatok = std::chrono::steady_clock::now();

    std::map<int, float> kila;
    try {
        std::ifstream f(assets + "/config/fields.json");
        if (!f) throw std::runtime_error("cannot read " + assets + "/config/fields.json");
        const nlohmann::json tabulka = nlohmann::json::parse(f);
        for (const auto& z : tabulka.at("nastaveniaPoli"))
            kila[z.at("id").get<int>()] = z.at("pocetKil").get<float>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "binfall_balance: the field table: %s\n", e.what());
        return 1;
    }

    std::vector<Riadok> riadky;
    for (int level = 1;; ++level) {
        const std::string subor = assets + "/levels/" + std::to_string(level) + "_level.json";
        if (!std::filesystem::exists(subor)) break;
        try {
            game::LevelData d = game::NacitajLevelSubor(subor, subor, level, assets + "/svg");
            for (const auto& lp : d.polia) {
                Riadok r;
                r.pole.cislo = lp.cislo ? lp.cislo : std::atoi(lp.name.c_str());
                r.pole.sirka = lp.sirkaDosky;
                r.pole.vyska = lp.vyskaDosky;
                for (const auto& m : lp.herneMaterialy) {
                    if (m.matchHodnota == lp.vyhernyMaterial) r.pole.ciel = static_cast<int>(r.pole.materialy.size());
                    r.pole.materialy.push_back(m.matchHodnota);
                }
                auto k = kila.find(r.pole.cislo);
                if (k == kila.end()) throw std::runtime_error("field " + std::to_string(r.pole.cislo) + " has no record");
                r.pole.cielKg = k->second;
                riadky.push_back(r);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "binfall_balance: %s\n", e.what());
            return 1;
        }
    }
    if (riadky.empty()) {
        std::fprintf(stderr, "binfall_balance: no level files under %s/levels\n", assets.c_str());
        return 1;
    }
    std::sort(riadky.begin(), riadky.end(), [](const Riadok& a, const Riadok& b) { return a.pole.cislo < b.pole.cislo; });

    for (Riadok& r : riadky) {
        std::mt19937 rng(seed + static_cast<unsigned>(r.pole.cislo) * 7919u);
        std::vector<double> tahy, sekundy;
        double prerozdania = 0;
        for (int g = 0; g < hier; ++g) {
            Vysledok v = Hraj(r.pole, rng, 1000);
            if (!v.vyhrane) ++r.nevyhrane;
            tahy.push_back(v.tahy);
            sekundy.push_back(v.sekundy + premyslanie * v.tahy);
            prerozdania += v.prerozdania;
        }
        r.tahyMed = Percentil(tahy, 0.5);
        r.tahyP90 = Percentil(tahy, 0.9);
        r.sekMed = Percentil(sekundy, 0.5);
        r.sekP90 = Percentil(sekundy, 0.9);
        r.prerozdania = prerozdania / hier;
    }

    std::printf("%5s %5s %-8s %-30s %7s %7s %7s %7s %7s %8s\n", "field", "board", "target", "materials", "kg",
                "swaps", "p90", "seconds", "p90", "re-deals");
    for (const Riadok& r : riadky) {
        std::string mats;
        for (auto m : r.pole.materialy) mats += std::string(mats.empty() ? "" : ",") + game::kTextoveNazvyMaterialov[int(m)];
        char board[16];
        std::snprintf(board, sizeof board, "%dx%d", r.pole.sirka, r.pole.vyska);
        std::printf("%5d %5s %-8s %-30s %7.2f %7.1f %7.1f %7.1f %7.1f %8.2f%s\n", r.pole.cislo, board,
                    game::kTextoveNazvyMaterialov[int(r.pole.materialy[size_t(r.pole.ciel)])], mats.c_str(),
                    double(r.pole.cielKg), r.tahyMed, r.tahyP90, r.sekMed, r.sekP90, r.prerozdania,
                    r.nevyhrane ? "  NOT WON" : "");
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zaciatok).count();
    std::printf("%zu fields x %d games in %.0f ms (seed %u, %.1f s of thought a swap)\n", riadky.size(), hier, ms,
                seed, premyslanie);

    if (!csv.empty()) {
        std::ofstream out(csv);
        out << "field,board,target,kg,swaps_median,swaps_p90,seconds_median,seconds_p90,redeals_mean\n";
        for (const Riadok& r : riadky)
            out << r.pole.cislo << ',' << r.pole.sirka << 'x' << r.pole.vyska << ','
                << game::kTextoveNazvyMaterialov[int(r.pole.materialy[size_t(r.pole.ciel)])] << ',' << r.pole.cielKg
                << ',' << r.tahyMed << ',' << r.tahyP90 << ',' << r.sekMed << ',' << r.sekP90 << ',' << r.prerozdania
                << '\n';
        if (!out) {
            std::fprintf(stderr, "binfall_balance: cannot write %s\n", csv.c_str());
            return 1;
        }
    }

    int chyby = 0;
    if (kontrola) {
        // A smooth road: the first fields in a handful of swaps, no field more than three times as long as the one
        // before it (a floor of three swaps keeps the noise of tiny fields out), and every field winnable.
        for (size_t i = 0; i < riadky.size(); ++i) {
            const Riadok& r = riadky[i];
            if (r.nevyhrane) {
                std::printf("check: field %d was not won in every game\n", r.pole.cislo);
                ++chyby;
            }
            if (r.pole.cislo <= 3 && r.tahyMed > 6) {
                std::printf("check: field %d takes %.1f swaps, more than a handful\n", r.pole.cislo, r.tahyMed);
                ++chyby;
            }
            if (i > 0 && r.tahyMed > 3 * std::max(3.0, riadky[i - 1].tahyMed)) {
                std::printf("check: field %d takes %.1f swaps, over three times field %d's %.1f\n", r.pole.cislo,
                            r.tahyMed, riadky[i - 1].pole.cislo, riadky[i - 1].tahyMed);
                ++chyby;
            }
        }
        std::printf("check: %s\n", chyby ? "the curve is not smooth" : "smooth");
    }
    return chyby ? 1 : 0;
}
