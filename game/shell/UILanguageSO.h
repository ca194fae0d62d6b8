// One language of the game: every text the player reads, loaded from its JSON file under assets/lang/.
// The loader checks the whole catalogue and reports each missing or malformed field by file and field name.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"

namespace game {

// One key/value pair of the iOS property list of a language.
struct IOSInfoPlistStringsDataContainer {
    std::string key;
    std::string val;
};

// Data for the iOS build step; the game itself does not read it.
struct UILanguageIOSInfoPlistStrings {
    std::string langCode;
    std::vector<IOSInfoPlistStringsDataContainer> infoPlistEntries;
};

struct UILanguageSO {
    engine::SystemLanguage jazyk = engine::SystemLanguage::English;
    UILanguageIOSInfoPlistStrings iosInfoPlistStrings;
    std::vector<std::string> ecoTipy;
    std::vector<std::string> ecoVedeliSte;
    // A picture path below assets/svg/ (for example "ui/projektTabula_en.svg").
    std::string projektTabula;
    std::string mainHra;
    std::string mainMapa;
    std::string nastaveniaNastavenia;
    std::string nastaveniaAvatar;
    std::string nastaveniaJazyk;
    std::string nastaveniaHra;
    std::string nastaveniaHraHudba;
    std::string nastaveniaHraZvuk;
    std::string nastaveniaHraVibracie;
    std::string nastaveniaHraInvertovanyPosun;  // the map's drag turned the other way
    std::string skladSklad;
    std::string skladPapier;
    std::string skladPlast;
    std::string skladKov;
    std::string skladSklo;
    std::string skladBio;
    std::string skladZmes;
    std::string skladEwaste;
    std::string skladTextil;
    std::string OkText;
    std::string highScoreText;
    std::string projektPodmienkyRealizacieText;
    std::string projektPouzitText;
    std::string projektRealizovatText;
    std::vector<std::string> pochvaly;
    std::string match3Ciel;
    std::string match3Odmena;
    // The field notice's heading, "XYPOLE" standing for the field's number ("Field 7").
    std::string poleNadpis;
    // How the language writes the decimal point of a number ("." in English, "," in Slovak).
    std::string desatinnaCiarka;
    std::string popisPochvalyDolare;
    std::string popisPochvalyKila;
    std::string tutorialSignUpInstrukcie;
    std::string tutorialVek;
    std::string tutorialZadajVek;
    std::string tutorialPrvotneUvitanie1;
    std::string tutorialPrvotneUvitanie2;
    std::string tutorialPrvotneUvitanie3;
    std::string tutorialProjektu;
    std::string tutorialQuickGame;
    std::string tutorialMatch3Instrukcie;
    std::string poleInstrukciePapier;
    std::string poleInstrukciePlast;
    std::string poleInstrukcieSklo;
    std::string poleInstrukcieKov;
    std::string poleInstrukcieBio;
    std::string poleInstrukcieZmes;
    std::string poleInstrukcieEwaste;
    std::string poleInstrukcieTextil;
    std::string materialInstrukciaPapier;
    std::string materialInstrukciaPlast;
    std::string materialInstrukciaSklo;
    std::string materialInstrukciaKov;
    std::string materialInstrukciaBio;
    std::string materialInstrukciaZmes;
    std::string materialInstrukciaEwaste;
    std::string materialInstrukciaTextil;
    // Project titles: project id n at index n - 1.
    std::vector<std::string> projektyInstrukcie;
    std::string finalneUkoncenieHry;
    std::string vedeliSteZeText;
    std::string ecoHeroTipText;
    std::string ziskajDailyOdmenu;
    // Leaving a round with something collected, the settings' hint toggle, what a locked or finished thing says
    // when tapped, the daily gift's wait, the project panel's stock, the quick game's best and the age's refusal.
    // XYN stands for a number, XYT for a time ("13:24").
    std::string otazkaOdistZKola;
    std::string otazkaOdist;
    std::string otazkaHratDalej;
    std::string nastaveniaHraNapovedy;
    std::string zamknutaRychlaHraText;
    std::string zamknutyProjektText;
    std::string poleSplneneText;
    std::string dalsiDarcekText;
    std::string projektMasText;
    std::string novyRekordText;
    std::string rekordNaPrekonanieText;
    std::string vekChybaText;

    // The catalogue's field names in file order, as a language file must spell them.
    static const std::vector<std::string>& NazvyPoli();
    // A text field by its catalogue name ("mainHra"); the empty text for a name that is not a text field.
    const std::string& TextPola(const std::string& nazov) const;
    // The title of project `projektId` (1-based), or the empty text when the list has none for it.
    const std::string& NazovProjektu(int projektId) const;
};

// A problem with one language file: which file, which field (empty when the file as a whole is at fault) and what.
struct ChybaJazyka {
    std::string subor;
    std::string pole;
    std::string popis;
    // "assets/lang/sk.json: field "ecoTipy": must be a non-empty list of texts"
    std::string Sprava() const;
};

struct VysledokNacitaniaJazyka {
    UILanguageSO jazyk;
    // Empty when the file is complete; otherwise one entry per faulty field, and `jazyk` must not be used.
    std::vector<ChybaJazyka> chyby;
    bool Ok() const { return chyby.empty(); }
};

// Reads and checks one language file. Never throws: an unreadable file, broken JSON, a missing field or a field
// of the wrong type comes back as an error that names the file and the field.
VysledokNacitaniaJazyka NacitajJazykZoSuboru(const std::string& cesta);
// The same from text already read; `nazovSuboru` is only used in the messages.
VysledokNacitaniaJazyka NacitajJazykZTextu(const std::string& text, const std::string& nazovSuboru);

// Checks that a language has a title for every project id in `projektIds`; one error per missing title.
std::vector<ChybaJazyka> SkontrolujNazvyProjektov(const UILanguageSO& jazyk, const std::string& nazovSuboru,
                                                  const std::vector<int>& projektIds);

}  // namespace game
