// Reading the generic board's content: strict, so that an authoring slip stops the scene with one message.
#include "game/genericboard/BoardContent.h"

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"
#include "game/core/GameContent.h"
#include "game/genericboard/Board.h"

namespace game {
namespace {

using nlohmann::json;

// Wraps the JSON lookups so that a bad value ends the load through Fail, with the file's path and
// the dotted entry at fault. An absent optional key gives the caller's fallback, while a key that
// is present must have the right type and range: an explicit null is found by the lookup and
// fails, it does not count as absent.
class Reader {
public:
    explicit Reader(std::string path) : path_(std::move(path)) {}
    // Throws ContentError and does not return, so callers can use a value straight after their
    // check without an else branch.
    [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
        throw ContentError(path_, entry, problem);
    }

    // Builds the dotted name shown in messages: "tiles.ice" and "hits" give "tiles.ice.hits".
    // Top-level keys are read with an empty entry and so appear alone, without a leading dot.
    static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

    // The fallback is returned before the range check, so it may lie outside min and max;
    // startingAt relies on this to tell a missing coordinate from a given one.
    int Int(const json& o, const std::string& entry, const char* key, int fallback, int min, int max) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        // Compared as long long, before the narrowing to int, so that a number too big for int is
        // refused rather than cut down into the range. A number written with a fraction, such as
        // 3.0, is not an integer to the JSON library and fails too.
        if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max)
            Fail(Join(entry, key), "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return static_cast<int>(it->get<long long>());
    }
    float Float(const json& o, const std::string& entry, const char* key, float fallback, float min, float max) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        // is_number also accepts whole numbers, so 1 is as good as 1.0 here.
        if (!it->is_number() || it->get<double>() < min || it->get<double>() > max)
            Fail(Join(entry, key), "must be a number from " + Short(min) + " to " + Short(max));
        return static_cast<float>(it->get<double>());
    }
    bool Bool(const json& o, const std::string& entry, const char* key, bool fallback) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_boolean()) Fail(Join(entry, key), "must be true or false");
        return it->get<bool>();
    }
    // A present but empty text fails, so an empty result means just one thing: an optional key was
    // absent. The callers test empty() on that basis.
    std::string Text(const json& o, const std::string& entry, const char* key, bool required) const {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Fail(Join(entry, key), "is missing");
            return "";
        }
        if (!it->is_string() || it->get<std::string>().empty()) Fail(Join(entry, key), "must be a non-empty text");
        return it->get<std::string>();
    }
    // Takes the value itself rather than a key, so that it serves both a single "picture" and the
    // elements of an array. Callers pass a null value for a missing key, and it fails the string
    // test here.
    engine::Sprite Picture(const json& v, const std::string& entry) const {
        if (!v.is_string() || v.get<std::string>().empty()) Fail(entry, "must be a picture path");
        engine::Sprite s = engine::Sprite::Load(v.get<std::string>());
        if (!s.Valid()) Fail(entry, "names a picture that is missing or unreadable: " + v.get<std::string>());
        return s;
    }

private:
    // Stream formatting keeps the limits short in messages: 0.5 prints as 0.5, where
    // std::to_string would give 0.500000.
    static std::string Short(float v) {
        std::ostringstream o;
        o << v;
        return o.str();
    }
    std::string path_;
};

// A path with a leading slash is used as it stands; the others, the empty one included, go through
// the asset lookup. The empty test comes first so that path[0] is read only when there is a
// character.
std::string FullPath(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : engine::Paths::Asset(path);
}

}  // namespace

// Reads in dependency order: sizes first, since starting positions are checked against them, then
// the cell and piece templates by name, then the lists that refer to those names. The results
// gather in a scratch Board and are copied at the end, so a ContentError on the way leaves the
// caller's board as it was. Setting up the board is left to the caller.
void LoadBoardContent(const std::string& path, Board& board) {
    const std::string full = FullPath(path);
    Reader r(full);
    std::ifstream in(full, std::ios::binary);
    if (!in) r.Fail("", "the file is missing or cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    json doc;
    try {
        // Only syntax errors arise here; they are turned into a ContentError so that the caller
        // sees one kind of failure with the path in it.
        doc = json::parse(buffer.str());
    } catch (const json::parse_error& e) {
        r.Fail("", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) r.Fail("", "the top level must be a JSON object");

    // Read everything first; the board takes it only when the whole file is good.
    Board b;
    // The fallbacks from here on repeat the field defaults in Board.h. An absent key therefore
    // resets the field to this value, even if the host had set another before the load, so the two
    // places must be changed together.
    b.width = r.Int(doc, "", "width", 8, 1, 64);
    b.height = r.Int(doc, "", "height", 9, 1, 64);
    b.borderSize = r.Int(doc, "", "borderSize", 1, 0, 64);
    b.swapTime = r.Float(doc, "", "swapTime", 0.5f, 0.01f, 10);
    b.fillYOffset = r.Int(doc, "", "fillYOffset", 10, 0, 1000);
    b.fillMoveTime = r.Float(doc, "", "fillMoveTime", 0.5f, 0.01f, 10);
    b.maxCollectibles = r.Int(doc, "", "maxCollectibles", 3, 0, 4096);
    b.chanceForCollectible = r.Float(doc, "", "chanceForCollectible", 0.1f, 0, 1);

    std::map<std::string, TileTemplateRef> tiles;
    auto tilesIt = doc.find("tiles");
    if (tilesIt == doc.end() || !tilesIt->is_object() || tilesIt->empty())
        r.Fail("tiles", "must be an object of cell templates by name");
    for (auto it = tilesIt->begin(); it != tilesIt->end(); ++it) {
        const std::string entry = "tiles." + it.key();
        if (!it->is_object()) r.Fail(entry, "must be an object");
        auto t = std::make_shared<TileTemplate>();
        t->name = it.key();
        // The contains test keeps operator[] from adding a null "picture" to the document when the
        // key is absent; Picture then reports the missing entry by name.
        t->sprite = r.Picture(it->contains("picture") ? (*it)["picture"] : json(), entry + ".picture");
        if (!TileTypeFromName(r.Text(*it, entry, "type", true), t->tileType))
            r.Fail(entry + ".type", "must be \"normal\", \"obstacle\" or \"breakable\"");
        t->breakableValue = r.Int(*it, entry, "hits", 0, 0, 1000);
        if (auto pics = it->find("hitPictures"); pics != it->end()) {
            if (!pics->is_array()) r.Fail(entry + ".hitPictures", "must be an array of pictures by hits left");
            for (size_t i = 0; i < pics->size(); ++i)
                t->breakableSprites.push_back(r.Picture((*pics)[i], entry + ".hitPictures[" + std::to_string(i) + "]"));
        }
        // Pictures are indexed by hits left, from 0 up to the starting count, so there must be one
        // more than "hits". With hits 2 the indexes are 0, 1 and 2: two pictures fail (2 <= 2),
        // three pass. Even hits 0 needs one picture.
        if (t->tileType == TileType::Breakable && static_cast<int>(t->breakableSprites.size()) <= t->breakableValue)
            r.Fail(entry + ".hitPictures",
                   "needs a picture for every number of hits left, 0 to " + std::to_string(t->breakableValue));
        // An absent colour leaves the template's own default in place.
        if (auto c = it->find("normalColor"); c != it->end())
            if (!c->is_string() || !ParseColor(c->get<std::string>(), t->normalColor))
                r.Fail(entry + ".normalColor", "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        tiles[it.key()] = std::move(t);
    }

    std::map<std::string, PieceTemplateRef> pieces;
    auto piecesIt = doc.find("pieces");
    if (piecesIt == doc.end() || !piecesIt->is_object() || piecesIt->empty())
        r.Fail("pieces", "must be an object of piece templates by name");
    for (auto it = piecesIt->begin(); it != piecesIt->end(); ++it) {
        const std::string entry = "pieces." + it.key();
        if (!it->is_object()) r.Fail(entry, "must be an object");
        auto t = std::make_shared<GamePieceTemplate>();
        t->name = it.key();
        t->sprite = r.Picture(it->contains("picture") ? (*it)["picture"] : json(), entry + ".picture");
        const float size = r.Float(*it, entry, "size", 0.9f, 0.05f, 4);
        // One number sets both sides, so pieces from content are square.
        t->size = {size, size};
        const std::string kind = r.Text(*it, entry, "kind", false);
        if (kind.empty() || kind == "normal")
            t->kind = PieceKind::Normal;
        else if (kind == "bomb")
            t->kind = PieceKind::Bomb;
        else if (kind == "collectible")
            t->kind = PieceKind::Collectible;
        else
            r.Fail(entry + ".kind", "must be \"normal\", \"bomb\" or \"collectible\"");
        // Must come after the kind is known: a colour is required for normal pieces and bombs,
        // while a collectible may omit it and keep the template's default match value.
        const std::string value = r.Text(*it, entry, "value", t->kind != PieceKind::Collectible);
        if (!value.empty() && !MatchValueFromName(value, t->matchValue))
            r.Fail(entry + ".value",
                   "must be a colour (yellow, blue, magenta, indigo, green, teal, red, cyan, "
                   "purple, orange), wild or none");
        // The "bomb" key is read only when the kind is bomb, because the first test cuts the rest
        // short; on other kinds it is ignored. A name that parses to None is refused as well, so a
        // bomb template always has a real type.
        if (t->kind == PieceKind::Bomb &&
            (!BombTypeFromName(r.Text(*it, entry, "bomb", true), t->bombType) || t->bombType == BombType::None))
            r.Fail(entry + ".bomb", "must be \"row\", \"column\", \"adjacent\" or \"color\"");
        t->scoreValue = r.Int(*it, entry, "score", 20, 0, 1000000);
        const std::string curve = r.Text(*it, entry, "interpolation", false);
        if (!curve.empty() && !InterpTypeFromName(curve, t->interpolation))
            r.Fail(entry + ".interpolation", "must be linear, easeOut, easeIn, smoothStep or smootherStep");
        t->clearedByBomb = r.Bool(*it, entry, "clearedByBomb", false);
        t->clearedAtBottom = r.Bool(*it, entry, "clearedAtBottom", false);
        pieces[it.key()] = std::move(t);
    }

    // The lookups below hand out the shared template from the map, so many references to one name
    // point to one object. The count test before the index keeps an unknown name from adding an
    // empty entry to the map.
    auto tileRef = [&](const json& v, const std::string& entry, bool allowNull) -> TileTemplateRef {
        if (v.is_null() && allowNull) return nullptr;
        if (!v.is_string() || !tiles.count(v.get<std::string>())) r.Fail(entry, "must name a cell template");
        return tiles[v.get<std::string>()];
    };
    // A null in an array is an empty slot: the board logs it when it draws it.
    auto pieceRef = [&](const json& v, const std::string& entry, bool allowNull) -> PieceTemplateRef {
        if (v.is_null() && allowNull) return nullptr;
        if (!v.is_string() || !pieces.count(v.get<std::string>())) r.Fail(entry, "must name a piece template");
        return pieces[v.get<std::string>()];
    };
    // Reads a list of template names and checks that each fits the list's role. An absent optional
    // list comes back empty; null slots are kept, so positions and the odds of a draw by slot
    // match what was written.
    auto pieceArray = [&](const char* key, PieceKind kind, BombType bomb, bool required) {
        std::vector<PieceTemplateRef> out;
        auto it = doc.find(key);
        if (it == doc.end()) {
            if (required) r.Fail(key, "is missing");
            return out;
        }
        if (!it->is_array()) r.Fail(key, "must be an array of piece template names");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string entry = std::string(key) + "[" + std::to_string(i) + "]";
            PieceTemplateRef t = pieceRef((*it)[i], entry, true);
            // The bomb type is compared only for bomb lists, which is why the other lists can pass
            // None. A column bomb named in rowBombTemplates fails here, while a null slot passes
            // unchecked.
            if (t && (t->kind != kind || (kind == PieceKind::Bomb && t->bombType != bomb)))
                r.Fail(entry, "names a template of another kind");
            out.push_back(t);
        }
        return out;
    };

    b.tileNormalTemplate =
        tileRef(doc.contains("tileNormalTemplate") ? doc["tileNormalTemplate"] : json(), "tileNormalTemplate", false);
    if (doc.contains("tileObstacleTemplate"))
        b.tileObstacleTemplate = tileRef(doc["tileObstacleTemplate"], "tileObstacleTemplate", true);
    b.gamePieceTemplates = pieceArray("gamePieceTemplates", PieceKind::Normal, BombType::None, true);
    // Counts slots, not templates: a list holding just a null passes this test.
    if (b.gamePieceTemplates.empty()) r.Fail("gamePieceTemplates", "must name at least one piece");
    b.rowBombTemplates = pieceArray("rowBombTemplates", PieceKind::Bomb, BombType::Row, false);
    b.columnBombTemplates = pieceArray("columnBombTemplates", PieceKind::Bomb, BombType::Column, false);
    b.adjacentBombTemplates = pieceArray("adjacentBombTemplates", PieceKind::Bomb, BombType::Adjacent, false);
    b.collectibleTemplates = pieceArray("collectibleTemplates", PieceKind::Collectible, BombType::None, false);
    if (doc.contains("colorBombTemplate")) {
        b.colorBombTemplate = pieceRef(doc["colorBombTemplate"], "colorBombTemplate", true);
        // A single reference does not go through pieceArray, so its kind and bomb type are checked
        // here. Null is allowed and leaves the board without a colour bomb template.
        if (b.colorBombTemplate &&
            (b.colorBombTemplate->kind != PieceKind::Bomb || b.colorBombTemplate->bombType != BombType::Color))
            r.Fail("colorBombTemplate", "must name a colour bomb");
    }

    // Reads the position shared by both starting lists into the caller's fields. With a width of
    // 8, x may run from 0 to 7.
    auto startingAt = [&](const json& s, const std::string& entry, int& x, int& y, int& z) {
        if (!s.is_object()) r.Fail(entry, "must be an object with template, x and y");
        // The fallback of -1 lies below the permitted range, so it can only mean that the key is
        // absent; the test after z turns it into an error. A coordinate given off the board has
        // already failed inside Int.
        x = r.Int(s, entry, "x", -1, 0, b.width - 1);
        y = r.Int(s, entry, "y", -1, 0, b.height - 1);
        z = r.Int(s, entry, "z", 0, -1000, 1000);
        if (x < 0 || y < 0) r.Fail(entry, "needs x and y on the board");
    };
    if (auto it = doc.find("startingTiles"); it != doc.end()) {
        if (!it->is_array()) r.Fail("startingTiles", "must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string entry = "startingTiles[" + std::to_string(i) + "]";
            StartingObject<TileTemplate> s;
            startingAt((*it)[i], entry, s.x, s.y, s.z);
            // Null is not allowed here, unlike in the template lists, so a missing or null
            // template stops the load.
            s.objectTemplate =
                tileRef((*it)[i].contains("template") ? (*it)[i]["template"] : json(), entry + ".template", false);
            b.startingTiles.push_back(s);
        }
    }
    if (auto it = doc.find("startingGamePieces"); it != doc.end()) {
        if (!it->is_array()) r.Fail("startingGamePieces", "must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string entry = "startingGamePieces[" + std::to_string(i) + "]";
            StartingObject<GamePieceTemplate> s;
            startingAt((*it)[i], entry, s.x, s.y, s.z);
            // Any piece kind is accepted, so a layout can start with bombs or collectibles in
            // place. Entries keep their file order.
            s.objectTemplate =
                pieceRef((*it)[i].contains("template") ? (*it)[i]["template"] : json(), entry + ".template", false);
            b.startingGamePieces.push_back(s);
        }
    }

    // Copied field by field, not as a whole Board, so that the target keeps its live state and the
    // host's onScorePoints hook. A new content field must be added here as well as to the reading
    // above, or its value is lost with the scratch board.
    board.width = b.width;
    board.height = b.height;
    board.borderSize = b.borderSize;
    board.swapTime = b.swapTime;
    board.fillYOffset = b.fillYOffset;
    board.fillMoveTime = b.fillMoveTime;
    board.maxCollectibles = b.maxCollectibles;
    board.chanceForCollectible = b.chanceForCollectible;
    board.tileNormalTemplate = b.tileNormalTemplate;
    board.tileObstacleTemplate = b.tileObstacleTemplate;
    board.gamePieceTemplates = b.gamePieceTemplates;
    board.rowBombTemplates = b.rowBombTemplates;
    board.columnBombTemplates = b.columnBombTemplates;
    board.adjacentBombTemplates = b.adjacentBombTemplates;
    board.colorBombTemplate = b.colorBombTemplate;
    board.collectibleTemplates = b.collectibleTemplates;
    board.startingTiles = b.startingTiles;
    board.startingGamePieces = b.startingGamePieces;
}

}  // namespace game
