// Loading and checking a language file: every catalogue field must be present with its type and a usable value,
// so that a half-translated file is caught at start-up and not as an empty label in the middle of a round.
#include "game/shell/UILanguageSO.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

namespace game {

namespace {

using json = nlohmann::json;
using TextMember = std::string UILanguageSO::*;
using ListMember = std::vector<std::string> UILanguageSO::*;

// Turns a language file into a UILanguageSO plus a list of faults. One table, Katalog, pairs each
// JSON key with the member it fills and drives both the loading and the lookups by name.
// NacitajJazykZoSuboru reads the bytes, NacitajJazykZTextu parses them and walks the table, and
// Kontrola checks, stores and records faults. A bad field does not stop the walk, so one run
// reports the faults of all fields; the language may then be partly filled, and chyby has to be
// looked at before jazyk is used. SkontrolujNazvyProjektov is a separate check for a language
// already loaded.
enum class Special { Jazyk, IosInfoPlist };

// One row of the catalogue. The kind of pointer held in miesto decides how the value is checked: a
// text, a list of texts, or one of the two special fields with a shape of their own.
struct Pole {
    const char* nazov;
    std::variant<TextMember, ListMember, Special> miesto;
    // Field instructions carry the target weight and the reward into the text.
    bool sMiestamiNaCisla = false;
    // Another text the game fills in ("XYPOLE", the field's number in the field notice's heading).
    const char* ineMiesto = nullptr;
};

// The catalogue in file order. Lists must never be empty: screens pick a random entry or index them by project.
const std::vector<Pole>& Katalog() {
    // Built once, on the first call, and shared from then on. A new field needs a row here as well
    // as its member: without the row the loader neither fills it nor reports it missing. The
    // optional third and fourth values switch on the placeholder checks.
    static const std::vector<Pole> katalog = {
        {"jazyk", Special::Jazyk},
        {"iosInfoPlistStrings", Special::IosInfoPlist},
        {"ecoTipy", &UILanguageSO::ecoTipy},
        {"ecoVedeliSte", &UILanguageSO::ecoVedeliSte},
        {"projektTabula", &UILanguageSO::projektTabula},
        {"mainHra", &UILanguageSO::mainHra},
        {"mainMapa", &UILanguageSO::mainMapa},
        {"nastaveniaNastavenia", &UILanguageSO::nastaveniaNastavenia},
        {"nastaveniaAvatar", &UILanguageSO::nastaveniaAvatar},
        {"nastaveniaJazyk", &UILanguageSO::nastaveniaJazyk},
        {"nastaveniaHra", &UILanguageSO::nastaveniaHra},
        {"nastaveniaHraHudba", &UILanguageSO::nastaveniaHraHudba},
        {"nastaveniaHraZvuk", &UILanguageSO::nastaveniaHraZvuk},
        {"nastaveniaHraVibracie", &UILanguageSO::nastaveniaHraVibracie},
        {"nastaveniaHraInvertovanyPosun", &UILanguageSO::nastaveniaHraInvertovanyPosun},
        {"skladSklad", &UILanguageSO::skladSklad},
        {"skladPapier", &UILanguageSO::skladPapier},
        {"skladPlast", &UILanguageSO::skladPlast},
        {"skladKov", &UILanguageSO::skladKov},
        {"skladSklo", &UILanguageSO::skladSklo},
        {"skladBio", &UILanguageSO::skladBio},
        {"skladZmes", &UILanguageSO::skladZmes},
        {"skladEwaste", &UILanguageSO::skladEwaste},
        {"skladTextil", &UILanguageSO::skladTextil},
        {"OkText", &UILanguageSO::OkText},
        {"highScoreText", &UILanguageSO::highScoreText},
        {"projektPodmienkyRealizacieText", &UILanguageSO::projektPodmienkyRealizacieText},
        {"projektPouzitText", &UILanguageSO::projektPouzitText},
        {"projektRealizovatText", &UILanguageSO::projektRealizovatText},
        {"pochvaly", &UILanguageSO::pochvaly},
        {"match3Ciel", &UILanguageSO::match3Ciel},
        {"match3Odmena", &UILanguageSO::match3Odmena},
        {"poleNadpis", &UILanguageSO::poleNadpis, false, "XYPOLE"},
        {"desatinnaCiarka", &UILanguageSO::desatinnaCiarka},
        {"popisPochvalyDolare", &UILanguageSO::popisPochvalyDolare},
        {"popisPochvalyKila", &UILanguageSO::popisPochvalyKila},
        {"tutorialSignUpInstrukcie", &UILanguageSO::tutorialSignUpInstrukcie},
        {"tutorialVek", &UILanguageSO::tutorialVek},
        {"tutorialZadajVek", &UILanguageSO::tutorialZadajVek},
        {"tutorialPrvotneUvitanie1", &UILanguageSO::tutorialPrvotneUvitanie1},
        {"tutorialPrvotneUvitanie2", &UILanguageSO::tutorialPrvotneUvitanie2},
        {"tutorialPrvotneUvitanie3", &UILanguageSO::tutorialPrvotneUvitanie3},
        {"tutorialProjektu", &UILanguageSO::tutorialProjektu},
        {"tutorialQuickGame", &UILanguageSO::tutorialQuickGame},
        {"tutorialMatch3Instrukcie", &UILanguageSO::tutorialMatch3Instrukcie},
        {"poleInstrukciePapier", &UILanguageSO::poleInstrukciePapier, true},
        {"poleInstrukciePlast", &UILanguageSO::poleInstrukciePlast, true},
        {"poleInstrukcieSklo", &UILanguageSO::poleInstrukcieSklo, true},
        {"poleInstrukcieKov", &UILanguageSO::poleInstrukcieKov, true},
        {"poleInstrukcieBio", &UILanguageSO::poleInstrukcieBio, true},
        {"poleInstrukcieZmes", &UILanguageSO::poleInstrukcieZmes, true},
        {"poleInstrukcieEwaste", &UILanguageSO::poleInstrukcieEwaste, true},
        {"poleInstrukcieTextil", &UILanguageSO::poleInstrukcieTextil, true},
        {"materialInstrukciaPapier", &UILanguageSO::materialInstrukciaPapier},
        {"materialInstrukciaPlast", &UILanguageSO::materialInstrukciaPlast},
        {"materialInstrukciaSklo", &UILanguageSO::materialInstrukciaSklo},
        {"materialInstrukciaKov", &UILanguageSO::materialInstrukciaKov},
        {"materialInstrukciaBio", &UILanguageSO::materialInstrukciaBio},
        {"materialInstrukciaZmes", &UILanguageSO::materialInstrukciaZmes},
        {"materialInstrukciaEwaste", &UILanguageSO::materialInstrukciaEwaste},
        {"materialInstrukciaTextil", &UILanguageSO::materialInstrukciaTextil},
        {"projektyInstrukcie", &UILanguageSO::projektyInstrukcie},
        {"finalneUkoncenieHry", &UILanguageSO::finalneUkoncenieHry},
        {"vedeliSteZeText", &UILanguageSO::vedeliSteZeText},
        {"ecoHeroTipText", &UILanguageSO::ecoHeroTipText},
        {"ziskajDailyOdmenu", &UILanguageSO::ziskajDailyOdmenu},
        {"otazkaOdistZKola", &UILanguageSO::otazkaOdistZKola},
        {"otazkaOdist", &UILanguageSO::otazkaOdist},
        {"otazkaHratDalej", &UILanguageSO::otazkaHratDalej},
        {"nastaveniaHraNapovedy", &UILanguageSO::nastaveniaHraNapovedy},
        {"zamknutaRychlaHraText", &UILanguageSO::zamknutaRychlaHraText},
        {"zamknutyProjektText", &UILanguageSO::zamknutyProjektText},
        {"poleSplneneText", &UILanguageSO::poleSplneneText},
        {"dalsiDarcekText", &UILanguageSO::dalsiDarcekText},
        {"projektMasText", &UILanguageSO::projektMasText},
        {"novyRekordText", &UILanguageSO::novyRekordText},
        {"rekordNaPrekonanieText", &UILanguageSO::rekordNaPrekonanieText},
        {"vekChybaText", &UILanguageSO::vekChybaText},
    };
    return katalog;
}

// The JSON type of a value in words a translator understands.
std::string Druh(const json& v) {
    // The three number types of the library share one wording, because a translator sees no
    // difference between them.
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::string:
            return "a text";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// Checks single values and collects what is wrong with them. It holds references to the file name
// and the fault list, so both must outlive it.
class Kontrola {
public:
    Kontrola(const std::string& subor, std::vector<ChybaJazyka>& chyby) : subor_(subor), chyby_(chyby) {}

    void Chyba(const std::string& pole, const std::string& popis) { chyby_.push_back({subor_, pole, popis}); }

    // A text that is present and not empty.
    bool Text(const json& v, const std::string& pole, std::string& out) {
        if (!v.is_string()) {
            Chyba(pole, "must be a text, found " + Druh(v));
            return false;
        }
        // Stored before the blank check, so a blank text ends up in out even though the method
        // returns false.
        out = v.get<std::string>();
        // Finds nothing for an empty text as well as for one made only of spaces, tabs and line
        // ends, so " \n" is refused like "".
        if (out.find_first_not_of(" \t\r\n") == std::string::npos) {
            Chyba(pole, "must not be empty");
            return false;
        }
        return true;
    }

    // Stores the usable entries of a list and reports the others by position. From ["a", 5, "c"]
    // out becomes "a", "c" with a fault for entry [1]; later entries move up, so positions in out
    // match the file only when no fault was found.
    void Zoznam(const json& v, const std::string& pole, std::vector<std::string>& out) {
        if (!v.is_array()) {
            Chyba(pole, "must be a list of texts, found " + Druh(v));
            return;
        }
        if (v.empty()) {
            Chyba(pole, "must hold at least one text");
            return;
        }
        // Cleared only once the value is known to be a list with entries; a refused value leaves
        // out untouched.
        out.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            std::string t;
            if (Text(v[i], pole + "[" + std::to_string(i) + "]", t)) out.push_back(std::move(t));
        }
    }

    // Accepts the language as a name or as a whole number. On a fault out keeps its previous
    // value.
    void Jazyk(const json& v, engine::SystemLanguage& out) {
        if (v.is_string()) {
            auto j = engine::SystemLanguageFromName(v.get<std::string>());
            if (!j)
                Chyba("jazyk", "\"" + v.get<std::string>() + "\" is not a system-language name (e.g. \"English\")");
            else
                out = *j;
        } else if (v.is_number_integer()) {
            // A number with a decimal point, even 10.0, is not an integer to the library and falls
            // to the last branch. The range is checked before the cast, so no value outside it
            // becomes a SystemLanguage. The message spells its range out as fixed text, while the
            // check uses kSystemLanguageCount; a change of the count has to be made in both.
            long long j = v.get<long long>();
            if (j < 0 || j >= engine::kSystemLanguageCount)
                Chyba("jazyk", "system-language value " + std::to_string(j) + " is outside 0..42");
            else
                out = static_cast<engine::SystemLanguage>(j);
        } else {
            Chyba("jazyk", "must be a system-language name such as \"English\", found " + Druh(v));
        }
    }

    // Reads the language code and the key/value entries. A missing or bad code is reported without
    // giving up, so faults in the entries show up in the same run.
    void IosInfoPlist(const json& v, UILanguageIOSInfoPlistStrings& out) {
        const std::string pole = "iosInfoPlistStrings";
        if (!v.is_object()) {
            Chyba(pole, "must be an object with \"langCode\" and \"infoPlistEntries\", found " + Druh(v));
            return;
        }
        // Asked first because v is const: reading an absent key with [] on a const JSON object is
        // undefined behaviour, not an insertion.
        if (!v.contains("langCode"))
            Chyba(pole + ".langCode", "is missing");
        else
            Text(v["langCode"], pole + ".langCode", out.langCode);
        if (!v.contains("infoPlistEntries")) {
            Chyba(pole + ".infoPlistEntries", "is missing");
            return;
        }
        const json& zoznam = v["infoPlistEntries"];
        if (!zoznam.is_array()) {
            Chyba(pole + ".infoPlistEntries", "must be a list, found " + Druh(zoznam));
            return;
        }
        for (size_t i = 0; i < zoznam.size(); ++i) {
            const std::string p = pole + ".infoPlistEntries[" + std::to_string(i) + "]";
            const json& e = zoznam[i];
            // The order matters: the key tests count only for an object, and the reads of "key"
            // and "val" below rely on both being there.
            if (!e.is_object() || !e.contains("key") || !e.contains("val")) {
                Chyba(p, "must be an object with \"key\" and \"val\"");
                continue;
            }
            IOSInfoPlistStringsDataContainer c;
            // The result is kept instead of returning at once, so a bad key and a bad value in one
            // entry are both reported.
            bool ok = Text(e["key"], p + ".key", c.key);
            // A value may legitimately be empty in a property list; it must still be a text.
            if (!e["val"].is_string()) {
                Chyba(p + ".val", "must be a text, found " + Druh(e["val"]));
                ok = false;
            } else {
                c.val = e["val"].get<std::string>();
            }
            // Only an entry with both parts usable is kept. Entries are added to whatever out
            // already holds; the loader passes in a newly made language.
            if (ok) out.infoPlistEntries.push_back(std::move(c));
        }
    }

private:
    const std::string& subor_;
    std::vector<ChybaJazyka>& chyby_;
};

}  // namespace

// The JSON keys in catalogue order, the two special fields included, built once on the first call.
const std::vector<std::string>& UILanguageSO::NazvyPoli() {
    static const std::vector<std::string> nazvy = [] {
        std::vector<std::string> n;
        for (const Pole& p : Katalog()) n.emplace_back(p.nazov);
        return n;
    }();
    return nazvy;
}

// Finds a text by its JSON key with a walk through the catalogue. Only plain text fields match:
// the name of a list, a special field or an unknown name gives the empty text.
const std::string& UILanguageSO::TextPola(const std::string& nazov) const {
    // Static, because the method returns a reference and a local string would be gone by then.
    static const std::string prazdny;
    for (const Pole& p : Katalog())
        if (auto* text = std::get_if<TextMember>(&p.miesto); text && nazov == p.nazov) return this->*(*text);
    return prazdny;
}

// Project ids start at 1 and list positions at 0. With three titles, id 3 gives the entry at
// position 2, while 0 and 4 give the empty text.
const std::string& UILanguageSO::NazovProjektu(int projektId) const {
    static const std::string prazdny;
    if (projektId < 1 || projektId > static_cast<int>(projektyInstrukcie.size())) return prazdny;
    return projektyInstrukcie[static_cast<size_t>(projektId - 1)];
}

// An empty pole marks a fault of the file as a whole, which has no field to name. Otherwise the
// message reads like: en.json: field "OkText": is missing.
std::string ChybaJazyka::Sprava() const {
    if (pole.empty()) return subor + ": " + popis;
    return subor + ": field \"" + pole + "\": " + popis;
}

// Never throws for bad JSON or bad fields: each fault lands in the result's chyby. Keys of the
// file that are not in the catalogue are passed over without a word.
VysledokNacitaniaJazyka NacitajJazykZTextu(const std::string& text, const std::string& nazovSuboru) {
    VysledokNacitaniaJazyka vysledok;
    Kontrola kontrola(nazovSuboru, vysledok.chyby);

    json koren;
    try {
        koren = json::parse(text);
    } catch (const json::exception& e) {
        // The parser's message says where (byte offset) and why, which is what a translator needs.
        kontrola.Chyba("", std::string("is not valid JSON: ") + e.what());
        // Stops here, since walking the catalogue without a document would bury the one real fault
        // under a "missing" line for each field.
        return vysledok;
    }
    if (!koren.is_object()) {
        kontrola.Chyba("", "must hold one JSON object, found " + Druh(koren));
        return vysledok;
    }

    UILanguageSO& jazyk = vysledok.jazyk;
    // Goes by the catalogue and not by the file, which is how absent fields are noticed; faults
    // therefore come in catalogue order, wherever the keys stand in the file.
    for (const Pole& pole : Katalog()) {
        auto it = koren.find(pole.nazov);
        if (it == koren.end()) {
            kontrola.Chyba(pole.nazov, "is missing");
            continue;
        }
        const json& v = *it;
        if (auto* special = std::get_if<Special>(&pole.miesto)) {
            if (*special == Special::Jazyk)
                kontrola.Jazyk(v, jazyk.jazyk);
            else
                kontrola.IosInfoPlist(v, jazyk.iosInfoPlistStrings);
        } else if (auto* list = std::get_if<ListMember>(&pole.miesto)) {
            kontrola.Zoznam(v, pole.nazov, jazyk.*(*list));
        } else {
            std::string& out = jazyk.*std::get<TextMember>(pole.miesto);
            // The placeholders are looked for only in a text that passed its own check, so an
            // empty instruction gives one fault and not three. "Collect XYKG" gives one fault, for
            // the absent XYED.
            if (kontrola.Text(v, pole.nazov, out) && pole.sMiestamiNaCisla) {
                for (const char* miesto : {"XYKG", "XYED"})
                    if (out.find(miesto) == std::string::npos)
                        kontrola.Chyba(pole.nazov, std::string("must contain the placeholder \"") + miesto + "\"");
            }
            // An empty heading has already been reported by Text, so it gets no second fault for
            // its placeholder.
            if (pole.ineMiesto && !out.empty() && out.find(pole.ineMiesto) == std::string::npos)
                kontrola.Chyba(pole.nazov, std::string("must contain the placeholder \"") + pole.ineMiesto + "\"");
        }
    }
    return vysledok;
}

// Reads the whole file and hands it to NacitajJazykZTextu with the path as the name shown in
// faults. A file that cannot be opened or read gives a result with that single fault and an empty
// pole.
VysledokNacitaniaJazyka NacitajJazykZoSuboru(const std::string& cesta) {
    // Binary, so line ends are not translated and the byte offset in a parser message fits the
    // file on disk.
    std::ifstream subor(cesta, std::ios::binary);
    if (!subor) {
        VysledokNacitaniaJazyka vysledok;
        vysledok.chyby.push_back({cesta, "", "cannot be opened"});
        return vysledok;
    }
    std::ostringstream obsah;
    obsah << subor.rdbuf();
    // Tells a failed read from an empty file: an empty one sets a failure on obsah, not on subor,
    // goes on as an empty text and is reported by the parser.
    if (subor.bad()) {
        VysledokNacitaniaJazyka vysledok;
        vysledok.chyby.push_back({cesta, "", "cannot be read"});
        return vysledok;
    }
    return NacitajJazykZTextu(obsah.str(), cesta);
}

// Checks that each given project has a title. It works on a loaded language because the ids come
// from the caller, not from the file. For a list of four titles, id 5 is reported as entry 4,
// counted from 0 as in the file; an id given twice is reported twice.
std::vector<ChybaJazyka> SkontrolujNazvyProjektov(const UILanguageSO& jazyk, const std::string& nazovSuboru,
                                                  const std::vector<int>& projektIds) {
    std::vector<ChybaJazyka> chyby;
    for (int id : projektIds) {
        // Empty covers both an id beyond the list and an id below 1, since NazovProjektu answers
        // both in the same way.
        if (jazyk.NazovProjektu(id).empty())
            chyby.push_back(
                {nazovSuboru, "projektyInstrukcie",
                 "has no title for project " + std::to_string(id) + " (entry " + std::to_string(id - 1) + ")"});
    }
    return chyby;
}

}  // namespace game
