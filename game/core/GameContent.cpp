// The content loader: strict about shape, so that an authoring slip is caught at start-up with one message.
#include "game/core/GameContent.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace game {
namespace {

using nlohmann::json;

// One content file being read: knows its name so that every error can say where it is.
class Reader {
public:
    // Reads the whole file into memory and parses it at once. A failure here concerns the file as
    // a whole, so the entry in the error stays empty. Once construction succeeds, doc_ is an
    // object, and the loaders can look up top-level keys in Doc() without testing its shape again.
    Reader(const std::string& configDir, const std::string& fileName, std::string svgDir)
        : path_(configDir + "/" + fileName), svgDir_(std::move(svgDir)) {
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw ContentError(path_, "", "the file is missing or cannot be read");
        std::stringstream buffer;
        buffer << in.rdbuf();
        try {
            doc_ = json::parse(buffer.str());
        } catch (const json::parse_error& e) {
            throw ContentError(path_, "", std::string("not valid JSON (") + e.what() + ")");
        }
        if (!doc_.is_object()) throw ContentError(path_, "", "the top level must be a JSON object");
    }

    const json& Doc() const { return doc_; }
    [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
        throw ContentError(path_, entry, problem);
    }
    // Every lookup of a required key ends here, so a wrong shape or an absent key becomes a
    // ContentError with the full entry name instead of an exception from the JSON library. The
    // returned reference points into doc_ and is valid only while this Reader lives.
    const json& Member(const json& obj, const std::string& entry, const char* key) const {
        if (!obj.is_object()) Fail(entry, "must be an object");
        auto it = obj.find(key);
        if (it == obj.end()) Fail(Join(entry, key), "is missing");
        return *it;
    }
    const json& Array(const json& obj, const std::string& entry, const char* key, size_t minSize) const {
        const json& a = Member(obj, entry, key);
        if (!a.is_array()) Fail(Join(entry, key), "must be an array");
        if (a.size() < minSize) Fail(Join(entry, key), "must have at least " + std::to_string(minSize) + " element(s)");
        return a;
    }
    std::string Text(const json& obj, const std::string& entry, const char* key) const {
        const json& v = Member(obj, entry, key);
        if (!v.is_string() || v.get<std::string>().empty()) Fail(Join(entry, key), "must be a non-empty text");
        return v.get<std::string>();
    }
    std::int32_t Int(const json& obj, const std::string& entry, const char* key, std::int64_t min) const {
        const json& v = Member(obj, entry, key);
        // The type is tested first, because get on a text value would throw the library's own
        // exception. The range is compared in 64 bits before narrowing: 2147483648 is refused here
        // rather than wrapping to a negative number. A value written as 3.0 is refused too, since
        // it parses as a float.
        if (!v.is_number_integer() || v.get<std::int64_t>() < min ||
            v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            Fail(Join(entry, key), "must be a whole number of at least " + std::to_string(min));
        return static_cast<std::int32_t>(v.get<std::int64_t>());
    }
    float PositiveFloat(const json& obj, const std::string& entry, const char* key) const {
        const json& v = Member(obj, entry, key);
        // Besides zero and negative values, anything above one million is refused.
        if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 1e6)
            Fail(Join(entry, key), "must be a number greater than 0");
        return static_cast<float>(v.get<double>());
    }
    engine::Color Colour(const json& obj, const std::string& entry, const char* key) const {
        const json& v = Member(obj, entry, key);
        engine::Color c;
        if (!v.is_string() || !ParseColor(v.get<std::string>(), c))
            Fail(Join(entry, key), "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    // A picture path relative to assets/svg/, which must exist there.
    SpritePath Picture(const json& v, const std::string& entry) const {
        if (!v.is_string() || v.get<std::string>().empty()) Fail(entry, "must be a picture path");
        std::string p = v.get<std::string>();
        std::filesystem::path rel(p);
        bool escapes = rel.is_absolute();
        // The comparison is made per path component, so "materials/../x.svg" is refused while a
        // file name that merely contains two dots, such as "a..b.svg", passes.
        for (const auto& part : rel)
            if (part == "..") escapes = true;
        if (escapes) Fail(entry, "picture \"" + p + "\" must be a path inside assets/svg/");
        // With an error code the check does not throw on a file system error; it returns false,
        // and the picture is reported like a missing one.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(svgDir_ + "/" + p, ec))
            Fail(entry, "picture \"" + p + "\" does not exist in " + svgDir_);
        return p;
    }
    SpritePath Picture(const json& obj, const std::string& entry, const char* key) const {
        return Picture(Member(obj, entry, key), Join(entry, key));
    }
    // Builds the dotted entry names seen in errors: an empty entry with "toggle" gives "toggle",
    // and "avatars[2]" with "id" gives "avatars[2].id".
    static std::string Join(const std::string& entry, const std::string& key) {
        return entry.empty() ? key : entry + "." + key;
    }
    static std::string Index(const std::string& entry, size_t i) { return entry + "[" + std::to_string(i) + "]"; }
    const std::string& Path() const { return path_; }

private:
    std::string path_, svgDir_;
    json doc_;
};

// Finds a material by name in any letter case and returns its position in enum order, or -1 when
// there is none: "Kov" gives 1. The cast to unsigned char is needed because tolower is undefined
// for negative values, which bytes outside ASCII may have as plain char.
int MaterialIndex(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < kPocetMaterialov; ++i)
        if (lower == kTextoveNazvyMaterialov[i]) return i;
    return -1;
}

void LoadMaterials(const Reader& r, GameContent& out) {
    const json& materials = r.Member(r.Doc(), "", "materials");
    if (!materials.is_object()) r.Fail("materials", "must be an object keyed by material name");
    // Keys must match the table's spelling exactly: "Kov" has an index but differs from "kov", so
    // it is refused. The test for a negative index comes first, which keeps -1 from being used as
    // a subscript. This pass finds unknown keys; the loop below finds missing ones through Member.
    for (auto it = materials.begin(); it != materials.end(); ++it)
        if (MaterialIndex(it.key()) < 0 || it.key() != kTextoveNazvyMaterialov[MaterialIndex(it.key())])
            r.Fail("materials." + it.key(),
                   "is not a material name (plast, kov, papier, sklo, bio, zmes, ewaste, textil)");
    // Walks the table rather than the file, so materials[i] always belongs to enum value i,
    // whatever order the file lists them in.
    for (int i = 0; i < kPocetMaterialov; ++i) {
        const std::string entry = std::string("materials.") + kTextoveNazvyMaterialov[i];
        const json& m = r.Member(materials, "materials", kTextoveNazvyMaterialov[i]);
        // The material tutorials show the first four icons.
        const json& icons = r.Array(m, entry, "icons", 4);
        for (size_t k = 0; k < icons.size(); ++k)
            out.materials[i].icons.push_back(r.Picture(icons[k], Reader::Index(entry + ".icons", k)));
        out.materials[i].emptyBin = r.Picture(m, entry, "emptyBin");
        out.materials[i].cubeTint = r.Colour(m, entry, "cubeTint");
    }
}

void LoadUi(const Reader& r, GameContent& out) {
    const json& colours = r.Member(r.Doc(), "", "textColors");
    out.cervenaFarbaTextu = r.Colour(colours, "textColors", "cervenaFarbaTextu");
    out.standardnaHnedaFarbaTextu = r.Colour(colours, "textColors", "standardnaHnedaFarbaTextu");
    out.standardnaHnedaFarbaTextuPolopriesvitna =
        r.Colour(colours, "textColors", "standardnaHnedaFarbaTextuPolopriesvitna");
    const json& toggle = r.Member(r.Doc(), "", "toggle");
    out.toggleOn = r.Picture(toggle, "toggle", "on");
    out.toggleOff = r.Picture(toggle, "toggle", "off");
}

void LoadAvatars(const Reader& r, GameContent& out) {
    const json& list = r.Array(r.Doc(), "", "avatars", 1);
    std::set<std::int32_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = Reader::Index("avatars", i);
        GameAvatar a;
        a.id = r.Int(list[i], entry, "id", 1);
        // A repeated avatar id stops the load, unlike repeated field and project ids, which only
        // log a warning.
        if (!seen.insert(a.id).second) r.Fail(entry + ".id", "avatar id " + std::to_string(a.id) + " is used twice");
        a.zobak = r.Picture(list[i], entry, "zobak");
        a.zobakSmiech = r.Picture(list[i], entry, "zobakSmiech");
        a.hlavaKruh = r.Picture(list[i], entry, "hlavaKruh");
        a.hlavaKruhSmiech = r.Picture(list[i], entry, "hlavaKruhSmiech");
        a.hlava = r.Picture(list[i], entry, "hlava");
        a.hlavaSmiech = r.Picture(list[i], entry, "hlavaSmiech");
        out.avatars.push_back(a);
    }
}

void LoadFields(const Reader& r, GameContent& out) {
    const json& list = r.Array(r.Doc(), "", "nastaveniaPoli", 1);
    std::set<std::int32_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = Reader::Index("nastaveniaPoli", i);
        NastaveniePola f;
        f.id = r.Int(list[i], entry, "id", 1);
        f.pocetKil = r.PositiveFloat(list[i], entry, "pocetKil");
        f.odmena = r.Int(list[i], entry, "odmena", 0);
        // The key may be left out, and instrukcie then stays empty. When it is present it must
        // hold text: an explicit "" is an error, not a way to ask for the default.
        if (list[i].contains("instrukcie")) f.instrukcie = r.Text(list[i], entry, "instrukcie");
        // The repeated record is still appended below, after the earlier one. Code that looks a
        // field up by id must therefore take the first match and must not assume that ids are
        // unique.
        if (!seen.insert(f.id).second)
            engine::Log::Warning(r.Path() + ": " + entry + ": field id " + std::to_string(f.id) +
                                 " repeats; the first record of it is used");
        out.nastaveniaPolicok.nastaveniaPoli.push_back(f);
    }
}

void LoadProjects(const Reader& r, GameContent& out) {
    const json& list = r.Array(r.Doc(), "", "nastaveniaProjektu", 1);
    std::set<std::int32_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = Reader::Index("nastaveniaProjektu", i);
        NastavenieProjektu p;
        p.id = r.Int(list[i], entry, "id", 1);
        p.cena = r.Int(list[i], entry, "cena", 0);
        const json& materials = r.Array(list[i], entry, "materialy", 1);
        for (size_t k = 0; k < materials.size(); ++k) {
            const std::string me = Reader::Index(entry + ".materialy", k);
            NastavenieProjektuMaterial m;
            m.typMaterialu = r.Text(materials[k], me, "typMaterialu");
            // Any letter case is accepted here, unlike the keys of the materials file. The name is
            // stored as written, so whoever compares it later has to ignore case as well.
            if (MaterialIndex(m.typMaterialu) < 0)
                r.Fail(me + ".typMaterialu", "\"" + m.typMaterialu + "\" is not a material name");
            m.pocetKil = r.PositiveFloat(materials[k], me, "pocetKil");
            p.materialy.push_back(m);
        }
        // As with fields, the duplicate stays in the list behind the first record, so file order
        // must be kept.
        if (!seen.insert(p.id).second)
            engine::Log::Warning(r.Path() + ": " + entry + ": project id " + std::to_string(p.id) +
                                 " repeats; the first record of it is used");
        out.nastaveniaProjektov.nastaveniaProjektu.push_back(p);
    }
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The base class is initialised before the members, so the message is built while file and entry
// still hold their text; only then are they moved. A missing switch picture reads "content error
// in <path>/ui.json, entry toggle.on: is missing".
ContentError::ContentError(std::string file, std::string entry, const std::string& problem)
    : std::runtime_error("content error in " + file + (entry.empty() ? "" : ", entry " + entry) + ": " + problem),
      file_(std::move(file)),
      entry_(std::move(entry)) {}

// The result is assigned only after every digit has been checked, so out is left untouched when
// this returns false.
bool ParseColor(const std::string& text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so the seven-character form gives an opaque colour.
    float channel[4] = {1, 1, 1, 1};
    // Each step takes two hex digits: i goes 1, 3, 5 and, for the long form, 7, while k counts the
    // channels. The length check guarantees that i + 1 is in range. "#FF8000" becomes 255/255,
    // 128/255 and 0/255, that is 1, about 0.502 and 0.
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = Hex(text[i]), lo = Hex(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channel[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = engine::Color(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

// Each Reader is a temporary that lives until its loader returns, so the loaders must copy what
// they keep and hold no JSON references. The first error leaves by exception, so a caller never
// receives partly filled content.
GameContent LoadGameContent(const std::string& configDir, const std::string& svgDir) {
    GameContent content;
    LoadMaterials(Reader(configDir, "materials.json", svgDir), content);
    LoadUi(Reader(configDir, "ui.json", svgDir), content);
    LoadAvatars(Reader(configDir, "avatars.json", svgDir), content);
    LoadFields(Reader(configDir, "fields.json", svgDir), content);
    LoadProjects(Reader(configDir, "projects.json", svgDir), content);
    return content;
}

GameContent LoadGameContent() { return LoadGameContent(engine::Paths::Asset("config"), engine::Paths::Asset("svg")); }

}  // namespace game
