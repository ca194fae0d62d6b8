// What the saving sign tells the player, in the game's two languages. The stores say which case it is; the
// text is chosen in the display language when the sign comes up.
#pragma once

#include <string>

#include "engine/platform/SystemLanguage.h"

namespace game {

enum class ProblemUkladania {
    Ziadny,
    PriecinokNedaSaZapisat,   // the data folder cannot be written: nothing of this run is kept
    PoskodeneNedaSaNahradit,  // a damaged file could not be moved aside: nothing of this run is kept
    NedaSaPrecitat,           // the file could not be read: this run plays from a fresh start, nothing is kept
    ZamknuteInymProgramom,    // another program holds the file: played from memory, the game keeps trying
    ZapisZlyhal,              // a write failed (a full disk, a lock): kept in memory, tried again
};

// Slovak for Slovak, English for every other language.
std::string TextProblemuUkladania(ProblemUkladania problem, engine::SystemLanguage jazyk);

}  // namespace game
