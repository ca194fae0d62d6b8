// The round's arithmetic: weights rounded to hundredths (halves to the even neighbour), the fulfilment
// percentage and the crediting of collected cubes, kept apart from the screens so that they can be checked alone.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/TypMaterialuEnum.h"

namespace game {

// Multiplies by 100 in single precision, rounds to a whole number with halves to even, divides by 100.
float Zaokruhli2(float x);

// The percentage of a target met: both weights are taken in whole hundredths, so that 9.95 of 10 kg is exactly
// 99.5 % and rounds to the even 100. Clamped to 0..100; a target of nothing counts as met.
int PercentaSplnenia(float nazbieraneKg, float cielKg);

// The kilograms n cubes of a material credit: whole hundredths per cube times n, exact to the hundredth.
float KilaZaKocky(TypMaterialuEnum material, int pocetKociek);

// A weight as the screens show it: a plain number with at most two decimals and no trailing zeros ("3.4", "0").
std::string FormatujKila(float kg);

}  // namespace game
