/*
 * Turns a saving problem and a display language into the sentence for the player. The language is
 * first reduced to one yes-or-no choice, then the problem picks a pair of fixed texts and that
 * choice takes one of the two. Nothing is kept between calls, so a change of language shows from
 * the next call on.
 */
#include "game/persistence/UkladanieTexty.h"

namespace game {

std::string TextProblemuUkladania(ProblemUkladania problem, engine::SystemLanguage jazyk) {
    const bool sk = jazyk == engine::SystemLanguage::Slovak;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out one added to ProblemUkladania without a text here.
    switch (problem) {
        case ProblemUkladania::Ziadny:
            return "";
        case ProblemUkladania::PriecinokNedaSaZapisat:
            return sk ? "Postup sa v tomto zariadení nedá uložiť: do priečinka s údajmi hry sa nedá zapisovať. "
                        "Postup tejto hry sa neuchová."
                      : "Progress cannot be saved on this device: the game's data folder cannot be written. This "
                        "game's progress will not be kept.";
        case ProblemUkladania::PoskodeneNedaSaNahradit:
            return sk ? "Uložený postup je poškodený a nedá sa nahradiť: postup tejto hry sa neuchová."
                      : "Saved progress is damaged and cannot be replaced: this game's progress will not be kept.";
        case ProblemUkladania::NedaSaPrecitat:
            return sk ? "Uložený postup sa nepodarilo prečítať: hra začína odznova a jej postup sa neuchová. Váš "
                        "uložený postup zostáva nedotknutý."
                      : "Saved progress could not be read: this game runs from a fresh start and its progress will "
                        "not be kept. Your saved progress is left as it is.";
        case ProblemUkladania::ZamknuteInymProgramom:
            return sk ? "Uložený postup drží iný program. Hra zatiaľ beží bez neho a skúša ho načítať znova; kým sa "
                        "to nepodarí, postup sa neuchová."
                      : "Saved progress is held by another program. The game runs without it for now and keeps "
                        "trying to read it; until then, progress will not be kept.";
        case ProblemUkladania::ZapisZlyhal:
            return sk ? "Postup sa nepodarilo uložiť (úložisko zariadenia môže byť plné). Hra si ho drží a uloží "
                        "ho, hneď ako to pôjde."
                      : "Progress could not be saved (the device's storage may be full). The game keeps it and "
                        "saves it as soon as it can.";
    }
    // Reached only by a value outside the named enumerators, as each case above returns; without
    // this line such a value would run off the end of the function.
    return "";
}

}  // namespace game
