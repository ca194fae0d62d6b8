// The round's arithmetic.
#include "game/match3/Match3Cisla.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/GV.h"

namespace game {

float Zaokruhli2(float x) {
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    float sto = x * 100.0f;
    return std::nearbyint(sto) / 100.0f;
}

int PercentaSplnenia(float nazbieraneKg, float cielKg) {
    // Each weight is rounded to hundredths in double before the division, so single-precision
    // noise cannot tip the result: 3.4 of 10 kg becomes 340 and 1000, which gives 34.
    double nazbierane = std::nearbyint(static_cast<double>(nazbieraneKg) * 100.0);
    double ciel = std::nearbyint(static_cast<double>(cielKg) * 100.0);
    // Also keeps the division below away from zero; a target under half a hundredth, such as 0.004
    // kg, has already rounded to 0 here.
    if (ciel <= 0) return 100;
    double p = std::nearbyint(nazbierane * 100.0 / ciel);
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

float KilaZaKocky(TypMaterialuEnum material, int pocetKociek) {
    // Widened to 64 bits before multiplying, so a large count cannot overflow int.
    std::int64_t stotiny = static_cast<std::int64_t>(GV::Instance().StotinyKilNaKocku(material)) * pocetKociek;
    return Zaokruhli2(static_cast<float>(static_cast<double>(stotiny) / 100.0));
}

std::string FormatujKila(float kg) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(Zaokruhli2(kg)));
    std::string s = buf;
    // Trimming stops at the point, so "10.00" becomes "10" and keeps its own zero.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (s == "-0") s.erase(0, 1);
    return s;
}

}  // namespace game
