// Numbers as the economy screens show them: warehouse weights in the general number format with a decimal
// comma ("12,5"), and the plain default text of a project's kilograms ("0.3").
#pragma once

#include <string>

namespace game {

// Up to 7 significant digits, no trailing zeros, "." replaced by "," (12.5 -> "12,5", 35 -> "35").
std::string VseobecneCisloSCiarkou(float x);
// The same general format with the decimal point.
std::string VseobecneCislo(float x);

}  // namespace game
