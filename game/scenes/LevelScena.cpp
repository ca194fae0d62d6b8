// Building the level scenes from their files.
#include "game/scenes/EkonomikaObrazovky.h"
#include "game/scenes/LevelScena.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/AssetCache.h"
#include "engine/render/Sprite.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "game/map/AnotherLevelGO.h"
#include "game/map/CameraLimitTrojlevelu.h"
#include "game/map/PoleGO.h"
#include "game/match3/HernaDoskaSettingsGO.h"
#include "game/persistence/SettingsManager.h"
#include "game/scenes/LevelSubor.h"
#include "game/shell/SceneManager.h"

namespace game {

namespace {

// Drawing order of the parts the builder adds; the file's background and decorations bring their own.
constexpr int kPoradieProjektu = 5;
// The link's gate is drawn at 20, its signpost at 21, the pin at 23 and the avatar at 24, so a
// whole link stays below the fields.
constexpr int kPoradiePrechodu = 20;
// A field spreads around this number: the done mark at 29, the sign at 30, digits at 31, the pin
// at 33 and the avatar at 34. Keep these gaps when changing a base.
constexpr int kPoradiePola = 30;

// Holds the folder set by NastavPriecinokLevelov; empty means the default one among the assets. As
// a function's static it is created on first use, whatever the start-up order of other statics.
std::string& Priecinok() {
    static std::string dir;
    return dir;
}

// Level files and this builder name pictures relative to the svg folder; the prefix is added here.
std::string Svg(const std::string& obrazok) { return "svg/" + obrazok; }

// The aspect of a picture (height over width), from its header; 1 when it cannot be read.
float Pomer(const engine::Sprite& s) { return s.Width() > 0 ? s.Height() / s.Width() : 1.0f; }

// The size may be provisional: a picture's proportions can be read only once it is set, so callers
// that need them correct `size` on the returned renderer.
engine::SpriteRenderer& Obrazok(engine::GameObject& o, const std::string& obrazok, float w, float h, int poradie) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.SetPicture(Svg(obrazok));
    r.size = {w, h};
    r.sortingOrder = poradie;
    return r;
}

// A picture of the given width with the height its proportions give; its object stands at `y` + half the height
// when `odSpodu` (so y is its bottom edge).
engine::GameObject& Dieta(engine::GameObject& rodic, const std::string& meno, const std::string& obrazok, float w,
                          float x, float y, int poradie, bool odSpodu) {
    engine::GameObject& o = rodic.AddChild(meno);
    // The square size is a placeholder until the height is known. With w = 0.8 and an aspect of
    // 1.5 the height becomes 1.2, and with odSpodu and y = 0 the object's centre goes to 0.6.
    auto& r = Obrazok(o, obrazok, w, w, poradie);
    const float h = w * Pomer(r.GetSprite());
    r.size = {w, h};
    o.GetTransform().localPosition = {x, odSpodu ? y + h / 2 : y, 0};
    return o;
}

// The marker pin with the avatar's map picture inside; its object stands at the pin's tip, so that it grows
// out of the point it marks.
engine::GameObject& Zobacik(engine::GameObject& rodic, float hrot, int poradie) {
    // The holder's origin is the tip and the pin's bottom edge rests on it, so scaling the holder
    // keeps the tip in place.
    engine::GameObject& z = rodic.AddChild("Zobacik");
    z.GetTransform().localPosition = {0, hrot, 0};
    engine::GameObject& pin = Dieta(z, "Spendlik", "map/marker_pin.svg", rozmery::kSirkaSpendlika, 0, 0, poradie, true);
    const float vyskaPinu = pin.GetComponent<engine::SpriteRenderer>()->size.y;
    engine::GameObject& avatar = z.AddChild("ZobacikAvatar");
    // The avatar's picture is drawn at its own size, scaled by the map's avatar scale when it is loaded.
    auto& r = avatar.AddComponent<engine::SpriteRenderer>();
    r.sortingOrder = poradie + 1;
    // The avatar's centre lies at 56 % of the pin's height above the tip: for a pin 2 units high,
    // at 1.12.
    avatar.GetTransform().localPosition = {0, vyskaPinu * 0.56f, 0};
    return z;
}

// Builds one field with its origin at the bottom middle of the sign, so heights below are counted
// up from there. The ten digit sprites come in ready loaded, shared by every field of the level.
void PostavPole(engine::GameObject& polia, const LevelPole& p, const std::array<engine::Sprite, 10>& cislice) {
    using namespace rozmery;
    engine::GameObject& o = polia.AddChild(p.name);
    o.GetTransform().localPosition = {p.x, p.y, 0};

    // The file gives only the board's size and the materials; the kind of round is fixed here, so
    // each field is an amount round with a main material.
    auto& nastavenia = o.AddComponent<HernaDoskaSettingsGO>();
    nastavenia.sirkaDosky = p.sirkaDosky;
    nastavenia.vyskaDosky = p.vyskaDosky;
    nastavenia.jeNaCas = false;
    nastavenia.jeNaPocet = true;
    nastavenia.existujeHlavnyMaterial = true;
    nastavenia.vyhernyMaterial = p.vyhernyMaterial;
    nastavenia.herneMaterialy = p.herneMaterialy;

    auto& pole = o.AddComponent<PoleGO>();
    pole.cislice = cislice;

    engine::GameObject& drievko = o.AddChild("Drievko");
    // Raised by half its height, so the sign's bottom edge stands on the field's origin.
    drievko.GetTransform().localPosition = {0, kTabula / 2, 0};
    Obrazok(drievko, "map/field_sign.svg", kTabula, kTabula, kPoradiePola);
    pole.drievko = &drievko;
    // Stands on the same ground line as the sign but to its right, one drawing step behind it.
    pole.hotovo = &Dieta(o, "Hotovo", "map/field_done.svg", 0.8f, kTabula * 0.62f, 0, kPoradiePola - 1, true);

    // Digit groups: "Cif1" holds one digit, "Cif2" two, left to right, centred on the sign's face.
    const float w = kVyskaCifry / Pomer(cislice[0]);
    // With k = 1 the digit sits at 0; with k = 2 the digits sit at -0.46 w and +0.46 w, a little
    // closer than their full width. All digits use the width worked out from the picture of 0.
    for (int k = 1; k <= 2; ++k) {
        engine::GameObject& g = drievko.AddChild("Cif" + std::to_string(k));
        // The group is a child of the sign, whose origin is its middle, so half the sign's height
        // is taken off a height counted from its bottom edge.
        g.GetTransform().localPosition = {0, kStredCifier - kTabula / 2, 0};
        for (int i = 0; i < k; ++i) {
            engine::GameObject& c = g.AddChild("C" + std::to_string(i + 1));
            // Only size and order are set; no picture is chosen here, and the digit sprites are
            // handed to PoleGO in `cislice`.
            auto& r = c.AddComponent<engine::SpriteRenderer>();
            r.size = {w, kVyskaCifry};
            r.sortingOrder = kPoradiePola + 1;
            c.GetTransform().localPosition = {(static_cast<float>(i) - (k - 1) / 2.0f) * w * 0.92f, 0, 0};
        }
        // Index 0 is the one-digit group and index 1 the two-digit one; PoleGO receives them in
        // that order.
        pole.cifGO.push_back(&g);
    }

    engine::GameObject& z = Zobacik(o, kHrotSpendlika, kPoradiePola + 3);
    pole.zobacik = &z;
    // Looks the avatar up by the name Zobacik gave it; the two names must change together.
    pole.zobacikAvatar = z.Find("ZobacikAvatar");

    // The tap area is exactly the sign's square, lifted like the sign. It carries the sign's
    // order, 30, against 20 for a link and 5 for a project.
    auto& c = o.AddComponent<engine::Collider>();
    c.size = {kTabula, kTabula};
    c.offset = {0, kTabula / 2};
    c.useOrder = true;
    c.order = kPoradiePola;
}

void PostavPrechod(engine::GameObject& prechody, const LevelPrechod& p) {
    using namespace rozmery;
    engine::GameObject& o = prechody.AddChild(p.name);
    o.GetTransform().localPosition = {p.x, p.y, 0};
    auto& link = o.AddComponent<AnotherLevelGO>();
    link.nizsiLevel = p.nizsiLevel;
    link.vyssiLevel = p.vyssiLevel;

    // The gate is centred on the link's origin, so its lower half reaches below it, while the
    // signpost stands on it.
    engine::GameObject& brana = Dieta(o, "Brana", "map/link_gate.svg", kSirkaBrany, 0, 0, kPoradiePrechodu, false);
    const float vyskaBrany = brana.GetComponent<engine::SpriteRenderer>()->size.y;
    engine::GameObject& drievko = o.AddChild("Drievko");
    // A link to the lower level points left; anything else gets the right-hand signpost.
    const std::string obrazok = p.nizsiLevel ? "map/signpost_left.svg" : "map/signpost_right.svg";
    auto& r = Obrazok(drievko, obrazok, kVyskaRazcestnika, kVyskaRazcestnika, kPoradiePrechodu + 1);
    // Here the height is fixed and the width follows, the reverse of Dieta: a signpost 1.5 high
    // with an aspect of 2 is 0.75 wide.
    const float sirka = kVyskaRazcestnika / Pomer(r.GetSprite());
    r.size = {sirka, kVyskaRazcestnika};
    drievko.GetTransform().localPosition = {0, kVyskaRazcestnika / 2, 0};
    link.drievko = &drievko;

    // The pin's tip floats 0.3 above the top of the signpost.
    engine::GameObject& z = Zobacik(o, kVyskaRazcestnika + 0.3f, kPoradiePrechodu + 3);
    link.zobacik = &z;
    link.zobacikAvatar = z.Find("ZobacikAvatar");

    auto& c = o.AddComponent<engine::Collider>();
    // The area runs from the gate's bottom edge to the signpost's top. With a signpost of 2 and a
    // gate of 1 the height is 2.5 and the centre 0.75, so it spans -0.5 to 2. The wider of the two
    // gives the width.
    const float vyska = kVyskaRazcestnika + vyskaBrany / 2;
    c.size = {std::max(sirka, kSirkaBrany), vyska};
    c.offset = {0, kVyskaRazcestnika / 2 - vyskaBrany / 4};
    c.useOrder = true;
    c.order = kPoradiePrechodu;
}

void PostavProjekt(engine::GameObject& projekty, const LevelProjekt& p) {
    engine::GameObject& o = projekty.AddChild(p.name);
    o.GetTransform().localPosition = {p.x, p.y, 0};
    // "Pred" and "Po" share place, size and drawing order, so just one of them should be active at
    // a time; the level starts with "Po" hidden.
    Obrazok(o.AddChild("Pred"), p.pred, p.w, p.h, kPoradieProjektu);
    engine::GameObject& po = o.AddChild("Po");
    Obrazok(po, p.po, p.w, p.h, kPoradieProjektu);
    po.SetActive(false);
    // Any display language other than Slovak gets the English board. The choice is made while the
    // level is being built.
    const bool sk = SettingsManager::Instance().DisplayLanguage() == engine::SystemLanguage::Slovak;
    // The board takes 80 % of the project's width but no more than 2.6: a project 2 wide gets 1.6,
    // one 4 wide gets 2.6 and not 3.2.
    engine::GameObject& tabula = Dieta(o, "Tabula", sk ? "ui/projektTabula_sk.svg" : "ui/projektTabula_en.svg",
                                       std::min(p.w * 0.8f, 2.6f), p.tabulaX, p.tabulaY, kPoradieProjektu + 2, false);
    (void)tabula;
    auto& c = o.AddComponent<engine::Collider>();
    c.size = {p.w, p.h};
    c.useOrder = true;
    c.order = kPoradieProjektu;
    // Comes last because the component relies on the object's name, its children and the collider
    // made above.
    PripojKomponentyProjektu(o);
}

// Width, height and order all come from the file, so a picture is stretched to the given size and
// its own proportions are not consulted.
void PostavObrazky(engine::GameObject& koren, const std::vector<LevelObrazok>& obrazky) {
    for (const auto& b : obrazky) {
        engine::GameObject& o = koren.AddChild(b.name);
        o.GetTransform().localPosition = {b.x, b.y, 0};
        Obrazok(o, b.picture, b.w, b.h, b.order);
    }
}

}  // namespace

void PripojKomponentyProjektu(engine::GameObject& projekt) { PripojProjekt(projekt); }

// Set the folder before ZaregistrujLevely: the search uses it, and PostavLevel reads it again when
// a scene is built, so a change in between would look for registered levels elsewhere.
void NastavPriecinokLevelov(const std::string& dir) { Priecinok() = dir; }

std::string PriecinokLevelov() { return Priecinok().empty() ? engine::AssetCache::FullPath("levels") : Priecinok(); }

// Returns the level numbers in ascending order. A folder that cannot be opened gives an empty
// list, since the error code is taken instead of an exception.
std::vector<std::int32_t> NajdiLevely() {
    std::vector<std::int32_t> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PriecinokLevelov(), ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string meno = e.path().filename().string();
        static constexpr std::string_view kKoniec = "_level.json";
        // Asking for a name longer than the ending keeps the subtraction from wrapping around and
        // leaves at least one character for the number, which the meno[0] test below needs.
        if (meno.size() <= kKoniec.size() || meno.compare(meno.size() - kKoniec.size(), kKoniec.size(), kKoniec) != 0)
            continue;
        std::int32_t n = 0;
        const char* zac = meno.data();
        const char* kon = meno.data() + meno.size() - kKoniec.size();
        // Parsing has to stop exactly where the ending begins: "12_level.json" gives 12, while
        // "12b_level.json" stops at the b and is skipped. A number too large for 32 bits comes
        // back as an error, and "-3" falls to the n < 1 test.
        auto [end, err] = std::from_chars(zac, kon, n);
        // "01_level.json" would be a scene name that no level number gives: not a level.
        if (err != std::errc() || end != kon || n < 1 || meno[0] == '0') continue;
        out.push_back(n);
    }
    // A directory is listed in no particular order; sorting the numbers, not the names, puts 10
    // after 9.
    std::sort(out.begin(), out.end());
    return out;
}

// Only the number is captured; the file is read when the scene is built, so a faulty level file
// shows up then and not at registration.
void ZaregistrujLevely() {
    for (std::int32_t n : NajdiLevely())
        engine::SceneRegistry::Register(NazovLevelovejSceny(n), [n](engine::Scene& s) { PostavLevel(s, n); });
}

void PostavLevel(engine::Scene& scena, std::int32_t level) {
    const std::string meno = NazovLevelovejSceny(level) + ".json";
    const std::string cesta = (std::filesystem::path(PriecinokLevelov()) / meno).string();
    // The path used in error messages: the short "assets/levels/3_level.json" for the default
    // folder, the real path when another folder is set.
    const std::string zobrazene = Priecinok().empty() ? "assets/levels/" + meno : cesta;
    PostavLevel(scena, NacitajLevelSubor(cesta, zobrazene, level, engine::AssetCache::FullPath("svg")));
}

void PostavLevel(engine::Scene& scena, const LevelData& d) {
    // The pictures every level builds its fields and links from.
    const std::string svg = engine::AssetCache::FullPath("svg");
    // These names are fixed in the builder and do not come from the level file, so they are
    // checked here. The check runs before the first root is created, and a missing picture
    // therefore leaves the scene empty.
    std::vector<std::string> spolocne = {"map/field_sign.svg",     "map/marker_pin.svg", "map/signpost_left.svg",
                                         "map/signpost_right.svg", "map/link_gate.svg",  "map/field_done.svg"};
    for (int i = 0; i < 10; ++i) spolocne.push_back("map/digit_" + std::to_string(i) + ".svg");
    for (const auto& o : spolocne)
        if (!std::filesystem::is_regular_file(std::filesystem::path(svg) / o))
            throw LevelError("level file " + d.subor + ": the map picture \"" + o + "\" does not exist in assets/svg");

    PostavObrazky(scena.CreateRoot("Pozadie"), d.pozadie);
    PostavObrazky(scena.CreateRoot("Dekoracie"), d.dekoracie);

    engine::GameObject& projekty = scena.CreateRoot("Projekty");
    for (const auto& p : d.projekty) PostavProjekt(projekty, p);

    engine::GameObject& prechody = scena.CreateRoot("Prechody");
    for (const auto& p : d.prechody) PostavPrechod(prechody, p);

    // Loaded once for the whole level, with the index equal to the digit; PostavPole copies the
    // array into each field.
    std::array<engine::Sprite, 10> cislice;
    for (int i = 0; i < 10; ++i)
        cislice[size_t(i)] = engine::Sprite::Load(Svg("map/digit_" + std::to_string(i) + ".svg"));
    engine::GameObject& polia = scena.CreateRoot("Polia");
    for (const auto& p : d.polia) PostavPole(polia, p, cislice);

    engine::GameObject& limity = scena.CreateRoot("Limity");
    for (const auto& l : d.limity) {
        engine::GameObject& o = limity.AddChild(l.name);
        // The file gives the view centre's limit as a portrait phone sees the level; the marker stands at the
        // level's end half such a view further out, so that a wider window still sees nothing past the end.
        float x = l.x;
        // Only a marker with exactly one flag is moved. If half the reference view were 3, a left
        // limit of -10 would put the marker at -13 and a right limit of 10 at 13; with both flags
        // or neither, x stays as the file gives it.
        if (l.lavyLimit != l.pravyLimit)
            x += l.lavyLimit ? -rozmery::kPolSirkyReferencnehoPohladu : rozmery::kPolSirkyReferencnehoPohladu;
        o.GetTransform().localPosition = {x, 0, 0};
        auto& m = o.AddComponent<CameraLimitTrojlevelu>();
        m.lavyLimit = l.lavyLimit;
        m.pravyLimit = l.pravyLimit;
    }
}

}  // namespace game
