// Numbers as the economy screens show them: warehouse stocks and a project's kilograms in the general number
// format ("12.5"); the screens write the decimal point as the player's language does (Extensions::CisloPreHraca).
#pragma once

#include <string>

namespace game {

// Up to 7 significant digits, no trailing zeros, a decimal point (12.5 -> "12.5", 35 -> "35", -0 -> "0").
std::string VseobecneCislo(float x);

}  // namespace game
