// Reading and checking a level file.
#include "game/scenes/LevelSubor.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace game {
namespace {

using Json = nlohmann::json;

// Typed access to the JSON of one level file. The methods either return a value that passed its
// check or throw through Chyba, so the code that fills LevelData needs no error paths and reading
// ends at the first fault.
class Citac {
public:
    Citac(std::string subor, std::string svgDir) : subor_(std::move(subor)), svgDir_(std::move(svgDir)) {}

    // Empty parts are left out of the message. A full one reads: level file
    // assets/levels/3_level.json, object limits[0] "L", field "x": is missing. Because it never
    // returns, Treba can use its iterator right after the check and Material can end without a
    // return value.
    [[noreturn]] void Chyba(const std::string& objekt, const std::string& pole, const std::string& problem) const {
        std::string m = "level file " + subor_;
        if (!objekt.empty()) m += ", object " + objekt;
        if (!pole.empty()) m += ", field \"" + pole + "\"";
        throw LevelError(m + ": " + problem);
    }

    // Unknown fields are errors: a misspelt one would otherwise be silently ignored.
    void LenZname(const Json& j, const std::string& objekt, std::initializer_list<const char*> zname) const {
        // The value must already be known to be an object, since key() throws for the elements of
        // a list; callers therefore check with Objekt or is_object first.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* z : zname) ok = ok || it.key() == z;
            if (ok) continue;
            std::string zoznam;
            for (const char* z : zname) zoznam += (zoznam.empty() ? "" : ", ") + std::string(z);
            Chyba(objekt, it.key(), "unknown field (allowed: " + zoznam + ")");
        }
    }

    // The result refers into `j` and is valid only as long as `j` is. A field that is present but
    // null passes here and is refused by the type check of the caller.
    const Json& Treba(const Json& j, const std::string& objekt, const char* pole) const {
        auto it = j.find(pole);
        if (it == j.end()) Chyba(objekt, pole, "is missing");
        return *it;
    }

    // Whole numbers and decimals are both accepted, so 3 and 3.0 give the same value.
    float Cislo(const Json& j, const std::string& objekt, const char* pole) const {
        const Json& v = Treba(j, objekt, pole);
        if (!v.is_number() || !std::isfinite(v.get<double>())) Chyba(objekt, pole, "must be a number");
        return v.get<float>();
    }

    float Kladne(const Json& j, const std::string& objekt, const char* pole) const {
        float v = Cislo(j, objekt, pole);
        // The test runs on the value after it became a float, so a number too small for a float,
        // such as 1e-60, counts as 0 and is refused.
        if (!(v > 0)) Chyba(objekt, pole, "must be a number greater than 0");
        return v;
    }

    int Cele(const Json& j, const std::string& objekt, const char* pole, int od, int po) const {
        const Json& v = Treba(j, objekt, pole);
        // A number written as 3.0 is a decimal to the JSON library and is refused. The range is
        // compared as long long before narrowing to int; otherwise 4294967301 would wrap round to
        // 5 and pass.
        if (!v.is_number_integer() || v.get<long long>() < od || v.get<long long>() > po)
            Chyba(objekt, pole, "must be a whole number from " + std::to_string(od) + " to " + std::to_string(po));
        return v.get<int>();
    }

    bool Bool(const Json& j, const std::string& objekt, const char* pole, bool predvolene) const {
        auto it = j.find(pole);
        // Only a field that is left out takes the default; one that is present with null or 0 is
        // an error.
        if (it == j.end()) return predvolene;
        if (!it->is_boolean()) Chyba(objekt, pole, "must be true or false");
        return it->get<bool>();
    }

    std::string Text(const Json& j, const std::string& objekt, const char* pole) const {
        const Json& v = Treba(j, objekt, pole);
        if (!v.is_string() || v.get<std::string>().empty()) Chyba(objekt, pole, "must be a non-empty text");
        return v.get<std::string>();
    }

    // A picture under assets/svg/: no way out of it, and the file must be there.
    std::string Obrazok(const Json& j, const std::string& objekt, const char* pole) const {
        std::string p = Text(j, objekt, pole);
        std::filesystem::path cesta(p);
        // A backslash separates folders on Windows but is an ordinary character elsewhere, so it
        // is refused to make a file mean the same on each platform.
        bool von = cesta.is_absolute() || p.find('\\') != std::string::npos;
        // The path is compared part by part: "map/../a.svg" is refused even though it would end
        // inside the folder, while a name such as "a..b.svg" is allowed.
        for (const auto& kus : cesta) von = von || kus == "..";
        if (von) Chyba(objekt, pole, "picture \"" + p + "\" must be a path inside assets/svg");
        if (!std::filesystem::is_regular_file(std::filesystem::path(svgDir_) / cesta))
            Chyba(objekt, pole, "picture \"" + p + "\" does not exist in assets/svg");
        // The path is returned as written, relative to the picture folder; the scene builder puts
        // "svg/" in front of it.
        return p;
    }

    TypMaterialuEnum Material(const Json& j, const std::string& objekt, const char* pole) const {
        std::string meno = Text(j, objekt, pole);
        // The position in the name table becomes the enum value, so the table and TypMaterialuEnum
        // must keep the same order. The name has to match exactly, including upper and lower case.
        for (int i = 0; i < kPocetMaterialov; ++i)
            if (meno == kTextoveNazvyMaterialov[i]) return static_cast<TypMaterialuEnum>(i);
        Chyba(objekt, pole, "unknown material \"" + meno + "\"");
    }

    // Meant for the lists at the top of the file, which is why errors name no object.
    const Json& Pole(const Json& j, const char* pole) const {
        const Json& v = Treba(j, "", pole);
        if (!v.is_array()) Chyba("", pole, "must be a list");
        return v;
    }

    // Makes the label used in messages, such as background[0] "Obloha". It runs before the entry
    // has been checked, so it must cope with any kind of value and adds the name only when there
    // is one and it is a text.
    static std::string Objekt(const char* zoznam, size_t i, const Json& j) {
        std::string o = std::string(zoznam) + "[" + std::to_string(i) + "]";
        auto it = j.find("name");
        if (j.is_object() && it != j.end() && it->is_string()) o += " \"" + it->get<std::string>() + "\"";
        return o;
    }

    // The caller passes one set for the whole file, so a name must be unique across all lists: a
    // decoration cannot share its name with a field.
    std::string Meno(const Json& j, const std::string& objekt, std::set<std::string>& mena) const {
        std::string meno = Text(j, objekt, "name");
        if (meno.find('/') != std::string::npos) Chyba(objekt, "name", "must not contain '/'");
        if (!mena.insert(meno).second) Chyba(objekt, "name", "\"" + meno + "\" is used twice");
        return meno;
    }

    void Objekt(const Json& j, const std::string& objekt) const {
        if (!j.is_object()) Chyba(objekt, "", "must be an object");
    }

private:
    std::string subor_;
    std::string svgDir_;
};

// The whole text must be digits: "12" gives 12, while "12a", an empty text and a number too large
// for 32 bits fail. The value 0 passes. After a failure `n` may already have been changed, so
// callers must not use it.
bool CeleCislo(const std::string& text, std::int32_t& n) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size();
}

// Serves both the background and the decorations; `nazov` only labels the errors. The entries keep
// the order they have in the file.
std::vector<LevelObrazok> Obrazky(const Citac& c, const Json& zoznam, const char* nazov, std::set<std::string>& mena) {
    std::vector<LevelObrazok> out;
    for (size_t i = 0; i < zoznam.size(); ++i) {
        const Json& j = zoznam[i];
        const std::string o = Citac::Objekt(nazov, i, j);
        c.Objekt(j, o);
        c.LenZname(j, o, {"name", "picture", "x", "y", "w", "h", "order"});
        LevelObrazok b;
        b.name = c.Meno(j, o, mena);
        b.picture = c.Obrazok(j, o, "picture");
        b.x = c.Cislo(j, o, "x");
        b.y = c.Cislo(j, o, "y");
        b.w = c.Kladne(j, o, "w");
        b.h = c.Kladne(j, o, "h");
        // The scene builder's own parts use orders 5 to 34, so the file can place a picture
        // between them: 10 lies above a project, which ends at 7, and below a link, which starts
        // at 20.
        b.order = j.contains("order") ? c.Cele(j, o, "order", -1000, 1000) : 0;
        out.push_back(std::move(b));
    }
    return out;
}

// Fills the board part of `p`. Its list of materials must be empty on entry, because entries are
// appended and compared with those already there.
void NastaveniaPola(const Citac& c, const Json& s, const std::string& o, LevelPole& p) {
    c.Objekt(s, o + " settings");
    c.LenZname(s, o, {"sirkaDosky", "vyskaDosky", "vyhernyMaterial", "herneMaterialy"});
    // Errors name the nested field with its full path, such as settings.sirkaDosky, since the
    // object label covers only the field entry.
    auto pole = [&](const char* f) { return "settings." + std::string(f); };
    auto cele = [&](const char* f) {
        // Reading a missing key of a constant JSON object is not allowed, so a null stands in for
        // it. A null written in the file is therefore reported as missing too.
        const Json& v = s.contains(f) ? s[f] : Json();
        if (!v.is_number_integer() || v.get<long long>() < kMinStranaDosky || v.get<long long>() > kMaxStranaDosky)
            c.Chyba(o, pole(f),
                    v.is_null() ? std::string("is missing")
                                : "must be a whole number from " + std::to_string(kMinStranaDosky) + " to " +
                                      std::to_string(kMaxStranaDosky));
        return v.get<int>();
    };
    p.sirkaDosky = cele("sirkaDosky");
    p.vyskaDosky = cele("vyskaDosky");
    if (!s.contains("vyhernyMaterial")) c.Chyba(o, pole("vyhernyMaterial"), "is missing");
    // Material looks a value up by the same key it reports. Wrapping the value in a small object
    // keyed by the full path makes the error show that path. The target has to be read before the
    // list, whose entries are compared with it.
    Json v = Json::object({{"settings.vyhernyMaterial", s["vyhernyMaterial"]}});
    p.vyhernyMaterial = c.Material(v, o, "settings.vyhernyMaterial");
    if (!s.contains("herneMaterialy") || !s["herneMaterialy"].is_array())
        c.Chyba(o, pole("herneMaterialy"), "must be a list");
    const Json& herne = s["herneMaterialy"];
    if (herne.size() < size_t(kMinMaterialovPola) || herne.size() > size_t(kMaxMaterialovPola))
        c.Chyba(o, pole("herneMaterialy"),
                "must hold " + std::to_string(kMinMaterialovPola) + " to " + std::to_string(kMaxMaterialovPola) +
                    " materials, it holds " + std::to_string(herne.size()));
    bool maVyherny = false;
    for (size_t k = 0; k < herne.size(); ++k) {
        const std::string f = "settings.herneMaterialy[" + std::to_string(k) + "]";
        const Json& m = herne[k];
        if (!m.is_object()) c.Chyba(o, f, "must be an object");
        for (auto it = m.begin(); it != m.end(); ++it)
            if (it.key() != "typ" && it.key() != "ibaHlavnaIkona" && it.key() != "sPodfarbenim")
                c.Chyba(o, f + "." + it.key(), "unknown field (allowed: typ, ibaHlavnaIkona, sPodfarbenim)");
        // The same device for a list entry: its keys are copied with the path in front, so that a
        // bad type in the second entry is reported as settings.herneMaterialy[1].typ.
        Json kopia = Json::object();
        for (auto it = m.begin(); it != m.end(); ++it) kopia[f + "." + it.key()] = it.value();
        Match3Materialy mat;
        mat.matchHodnota = c.Material(kopia, o, (f + ".typ").c_str());
        mat.ibaHlavnaIkona = c.Bool(kopia, o, (f + ".ibaHlavnaIkona").c_str(), false);
        // The two flags differ in their defaults: left out, `ibaHlavnaIkona` is false and
        // `sPodfarbenim` is true.
        mat.sPodfarbenim = c.Bool(kopia, o, (f + ".sPodfarbenim").c_str(), true);
        // Each material may appear once. The entry is compared with the ones accepted before it,
        // so the later of two equal ones is reported.
        for (const auto& ine : p.herneMaterialy)
            if (ine.matchHodnota == mat.matchHodnota) c.Chyba(o, f + ".typ", "material listed twice");
        maVyherny = maVyherny || mat.matchHodnota == p.vyhernyMaterial;
        p.herneMaterialy.push_back(std::move(mat));
    }
    if (!maVyherny) c.Chyba(o, pole("vyhernyMaterial"), "the target material is not among herneMaterialy");
}

}  // namespace

// `fullPath` is opened, while `subor` is only the name shown in messages. The lists are read one
// after another into one LevelData, which is returned only when the last check has passed.
LevelData NacitajLevelSubor(const std::string& fullPath, const std::string& subor, std::int32_t level,
                            const std::string& svgDir) {
    Citac c(subor, svgDir);
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) c.Chyba("", "", "cannot be read");
    std::stringstream obsah;
    obsah << in.rdbuf();
    // The last argument turns off the library's own exceptions; a syntax error gives a discarded
    // value instead, which is then reported with the file's name like the other faults.
    Json j = Json::parse(obsah.str(), nullptr, false);
    if (j.is_discarded()) c.Chyba("", "", "is not valid JSON");
    if (!j.is_object()) c.Chyba("", "", "must hold one JSON object");
    c.LenZname(j, "", {"level", "background", "limits", "fields", "links", "projects", "decorations"});

    LevelData d;
    d.subor = subor;
    d.level = c.Cele(j, "", "level", 1, 1000);
    // The number inside must agree with the one asked for, so a level file copied under a new name
    // without being edited is noticed.
    if (d.level != level)
        c.Chyba("", "level", "says " + std::to_string(d.level) + " but the file is level " + std::to_string(level));
    std::set<std::string> mena;

    d.pozadie = Obrazky(c, c.Pole(j, "background"), "background", mena);
    if (d.pozadie.empty()) c.Chyba("", "background", "must hold at least one picture");

    const Json& limity = c.Pole(j, "limits");
    for (size_t i = 0; i < limity.size(); ++i) {
        const Json& l = limity[i];
        const std::string o = Citac::Objekt("limits", i, l);
        c.Objekt(l, o);
        c.LenZname(l, o, {"name", "side", "lavyLimit", "pravyLimit", "x"});
        LevelLimit m;
        m.name = c.Meno(l, o, mena);
        m.x = c.Cislo(l, o, "x");
        // A marker is described in one of two ways: `side` sets exactly one flag, or the flags are
        // given directly. Mixing them is refused because they could contradict each other.
        if (l.contains("side")) {
            std::string strana = c.Text(l, o, "side");
            if (strana != "left" && strana != "right") c.Chyba(o, "side", "must be \"left\" or \"right\"");
            if (l.contains("lavyLimit") || l.contains("pravyLimit"))
                c.Chyba(o, "side", "give either \"side\" or the flags lavyLimit/pravyLimit, not both");
            m.lavyLimit = strana == "left";
            m.pravyLimit = strana == "right";
        } else {
            // The flags as the marker holds them; a marker with both or neither is reported when it wakes.
            m.lavyLimit = c.Bool(l, o, "lavyLimit", false);
            m.pravyLimit = c.Bool(l, o, "pravyLimit", false);
        }
        d.limity.push_back(m);
    }
    if (d.limity.size() != 2) c.Chyba("", "limits", "must hold exactly two markers");

    const Json& polia = c.Pole(j, "fields");
    // Levels hold consecutive blocks of field numbers. If a level had 10 fields, level 3 would run
    // from 2 * 10 + 1 = 21 to 30.
    const std::int32_t prve = kPolicokVLeveliSuboru * (level - 1) + 1;
    const std::int32_t posledne = kPolicokVLeveliSuboru * level;
    std::set<std::int32_t> cisla;
    for (size_t i = 0; i < polia.size(); ++i) {
        const Json& f = polia[i];
        const std::string o = Citac::Objekt("fields", i, f);
        c.Objekt(f, o);
        c.LenZname(f, o, {"name", "x", "y", "settings"});
        LevelPole p;
        p.name = c.Meno(f, o, mena);
        if (!CeleCislo(p.name, p.cislo)) c.Chyba(o, "name", "a field is named by its number, not \"" + p.name + "\"");
        if (p.cislo < prve || p.cislo > posledne)
            c.Chyba(o, "name",
                    "field " + p.name + " does not belong to level " + std::to_string(level) + " (fields " +
                        std::to_string(prve) + " to " + std::to_string(posledne) + ")");
        cisla.insert(p.cislo);
        p.x = c.Cislo(f, o, "x");
        p.y = c.Cislo(f, o, "y");
        NastaveniaPola(c, c.Treba(f, o, "settings"), o, p);
        d.polia.push_back(std::move(p));
    }
    // The numbers were already held to the level's range, so this pass looks for gaps and reports
    // the lowest missing number. An empty list fails here as well.
    for (std::int32_t n = prve; n <= posledne; ++n)
        if (!cisla.count(n)) c.Chyba("fields", "", "field " + std::to_string(n) + " is missing");

    const Json& prechody = c.Pole(j, "links");
    int nizsich = 0, vyssich = 0;
    for (size_t i = 0; i < prechody.size(); ++i) {
        const Json& l = prechody[i];
        const std::string o = Citac::Objekt("links", i, l);
        c.Objekt(l, o);
        c.LenZname(l, o, {"name", "nizsiLevel", "vyssiLevel", "x", "y"});
        LevelPrechod p;
        p.name = c.Meno(l, o, mena);
        p.nizsiLevel = c.Bool(l, o, "nizsiLevel", false);
        p.vyssiLevel = c.Bool(l, o, "vyssiLevel", false);
        // Equal flags cover both wrong cases, both set and neither set; the message then tells
        // them apart.
        if (p.nizsiLevel == p.vyssiLevel)
            c.Chyba(o, p.nizsiLevel ? "vyssiLevel" : "nizsiLevel",
                    p.nizsiLevel ? "a link leads either down or up: both nizsiLevel and vyssiLevel are set"
                                 : "a link leads either down or up: neither nizsiLevel nor vyssiLevel is set");
        // A flag adds 1 or 0. As each link has exactly one flag set, the check after the loop also
        // means that there are exactly two links, and it applies to level 1 as to the others.
        nizsich += p.nizsiLevel;
        vyssich += p.vyssiLevel;
        p.x = c.Cislo(l, o, "x");
        p.y = c.Cislo(l, o, "y");
        d.prechody.push_back(p);
    }
    if (nizsich != 1 || vyssich != 1) c.Chyba("", "links", "must hold one lower and one upper link");

    if (j.contains("projects")) {
        const Json& projekty = c.Pole(j, "projects");
        for (size_t i = 0; i < projekty.size(); ++i) {
            const Json& p = projekty[i];
            const std::string o = Citac::Objekt("projects", i, p);
            c.Objekt(p, o);
            c.LenZname(p, o, {"name", "x", "y", "w", "h", "pred", "po", "tabula"});
            LevelProjekt pr;
            pr.name = c.Meno(p, o, mena);
            // The first underscore splits the name: "4_25" is project 4 needing 25 fields. "4_2_5"
            // fails because "2_5" is not a number, and "0_5" because ids start at 1, while "4_0"
            // is accepted.
            size_t podt = pr.name.find('_');
            if (podt == std::string::npos || !CeleCislo(pr.name.substr(0, podt), pr.id) ||
                !CeleCislo(pr.name.substr(podt + 1), pr.potrebnePolia) || pr.id < 1)
                c.Chyba(o, "name", "a project is named \"<id>_<fields needed>\", not \"" + pr.name + "\"");
            pr.x = c.Cislo(p, o, "x");
            pr.y = c.Cislo(p, o, "y");
            pr.w = c.Kladne(p, o, "w");
            pr.h = c.Kladne(p, o, "h");
            pr.pred = c.Obrazok(p, o, "pred");
            pr.po = c.Obrazok(p, o, "po");
            // The sign's place is required. The scene builder uses it as a position relative to
            // the project's own point, not to the level.
            const Json& t = c.Treba(p, o, "tabula");
            c.Objekt(t, o + " tabula");
            c.LenZname(t, o, {"x", "y"});
            pr.tabulaX = c.Cislo(t, o, "x");
            pr.tabulaY = c.Cislo(t, o, "y");
            d.projekty.push_back(std::move(pr));
        }
    }
    // Projects and decorations may be left out, and their lists then stay empty; the other lists
    // must be present. The decorations are still checked against the names gathered so far.
    if (j.contains("decorations")) d.dekoracie = Obrazky(c, c.Pole(j, "decorations"), "decorations", mena);
    return d;
}

}  // namespace game
