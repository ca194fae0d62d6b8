// Number texts of the economy screens.
#include "game/economy/EkonomikaCisla.h"

#include <cstdio>

namespace game {

std::string VseobecneCislo(float x) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(x));
    std::string s = buf;
    // A stock emptied to a tiny negative rest still reads as nothing, not as "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace game
