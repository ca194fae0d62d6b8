// Layout files: a JSON tree of screen elements. The whole file is checked first (types, field names and
// values, that pictures exist), so that a bad file creates nothing and its error names file, element and field.
#include "engine/ui/LoadLayout.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextInput.h"

namespace engine {

using json = nlohmann::json;

// The base class is initialised first, so the message is put together while the three strings are
// still whole; only then are they moved into the members. An empty element or field drops out of
// the message: with element "Menu/Play" and no field it reads as the file, then element
// "Menu/Play", then the problem.
LayoutError::LayoutError(std::string file, std::string element, std::string field, const std::string& problem)
    : std::runtime_error(file + (element.empty() ? "" : ": element \"" + element + "\"") +
                         (field.empty() ? "" : ", field \"" + field + "\"") + ": " + problem),
      file_(std::move(file)),
      element_(std::move(element)),
      field_(std::move(field)) {}

namespace {

// Bounds of what a layout may ask for, in reference units (the canvas is 1080 × 1920): far beyond any screen,
// far below what would ask the renderer for surfaces of gigabytes.
constexpr double kMaxUnits = 100000;
// Tighter than the general bound that Number and Numbers apply first: a size of 50000 passes those
// and is refused in ReadRect.
constexpr float kMaxSize = 20000;
constexpr float kMaxScale = 100;
// The error texts in TextFields and TextInputFields spell this 1000 out, so they have to change
// together with it.
constexpr float kMaxFontSize = 1000;

// A new kind of element needs an entry in Types, a case in CheckFields, its branch in
// Loader::Element and its name in the list that the unknown type error spells out.
enum class Type { Object, Image, Label, Group, Grid, Row, Button, TextInput, Canvas };

// Read both ways: Element looks a name up to get the kind, and TypeName searches for the kind to
// name it in an error.
const std::map<std::string, Type>& Types() {
    static const std::map<std::string, Type> t = {
        {"object", Type::Object}, {"image", Type::Image},         {"label", Type::Label},
        {"group", Type::Group},   {"grid", Type::Grid},           {"row", Type::Row},
        {"button", Type::Button}, {"textinput", Type::TextInput}, {"canvas", Type::Canvas}};
    return t;
}

// Serves the alignment fields and also AnchorPreset, which turns the enum's number into a point of
// the parent.
const std::map<std::string, TextAlign>& Aligns() {
    static const std::map<std::string, TextAlign> a = {
        {"top-left", TextAlign::TopLeft},        {"top", TextAlign::Top},
        {"top-right", TextAlign::TopRight},      {"left", TextAlign::Left},
        {"center", TextAlign::Center},           {"right", TextAlign::Right},
        {"bottom-left", TextAlign::BottomLeft},  {"bottom", TextAlign::Bottom},
        {"bottom-right", TextAlign::BottomRight}};
    return a;
}

// Anchor presets: a point of the parent (both anchors there) or "stretch" (the whole parent).
bool AnchorPreset(const std::string& name, Vec2& min, Vec2& max) {
    if (name == "stretch") {
        min = {0, 0};
        max = {1, 1};
        return true;
    }
    auto it = Aligns().find(name);
    // An unknown name leaves min and max as they were; ReadRect turns the false into an error.
    if (it == Aligns().end()) return false;
    // Needs TextAlign to number its values row by row from the top left, three to a row. Value 5
    // then gives 5 % 3 = 2, so x = 1, and 5 / 3 = 1, so y = 0.5: the middle of the right edge.
    // Anchors count y from the bottom, hence the subtraction from 1. Reordering the enum would
    // move the anchors of existing layouts.
    int k = int(it->second);
    Vec2 p{float(k % 3) * 0.5f, 1.0f - float(k / 3) * 0.5f};
    min = max = p;
    return true;
}

// A set iterates in sorted order, so the field lists in error messages are alphabetical whatever
// the order of insertion.
std::string Names(const std::set<std::string>& s) {
    std::string out;
    for (auto& n : s) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Walks the expanded tree depth first, and Load runs it twice with the same code. Values are read
// into locals and checked in both passes, and only the writes to objects and components depend on
// build or on a non-null pointer. A new field has to be read outside such a branch, or the
// checking pass would miss its errors and the build pass would stop halfway.
class Loader {
public:
    Loader(std::string file) : file_(std::move(file)) {}

    // Checks (build = false) or builds (build = true) one element and its children.
    GameObject* Element(const json& j, const std::string& parentPath, size_t index, GameObject* parent, Scene* scene,
                        bool build) {
        // The path is completed before the name is judged, so that even an element without a
        // usable name can be pointed at by its place: the third child of "Menu" is reported as
        // "Menu/#2".
        std::string path = parentPath.empty() ? "" : parentPath + "/";
        if (!j.is_object()) Fail(path + "#" + std::to_string(index), "", "an element must be a JSON object");
        std::string name;
        // Read only when it is a string, because get would otherwise throw the JSON library's own
        // exception instead of a LayoutError. A name of another type leaves this empty and is
        // refused below.
        if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
        path += name.empty() ? "#" + std::to_string(index) : name;
        if (!j.contains("name")) Fail(path, "name", "missing (every element has a name)");
        if (!j["name"].is_string() || name.empty()) Fail(path, "name", "must be a non-empty string");
        // The slash separates levels in error paths and in the keys of "overrides", so a name
        // containing one would be ambiguous there.
        if (name.find('/') != std::string::npos) Fail(path, "name", "must not contain '/'");

        Type type = Type::Object;
        if (j.contains("type")) {
            if (!j["type"].is_string()) Fail(path, "type", "must be a string");
            auto it = Types().find(j["type"].get<std::string>());
            if (it == Types().end())
                Fail(path, "type",
                     "unknown type \"" + j["type"].get<std::string>() +
                         "\" (object, image, label, group, grid, row, button, textinput, canvas)");
            type = it->second;
        }
        // Runs before the fields below are read and before the object is created, so a misspelt
        // field is an error rather than a silent default.
        CheckFields(j, path, type);

        GameObject* o = nullptr;
        if (build) {
            // Only the root can come without a parent, and is then created in the scene; deeper
            // elements get the object built one level up. When both a parent and a scene are
            // given, the parent wins.
            o = parent ? &parent->AddChild(name) : &scene->CreateRoot(name);
            o->SetActive(false);  // wakes below, once configured and filled
        }
        // Elements get a rectangle even without "rect"; the component then keeps its own initial
        // values. A "rect" that leaves fields out gets the defaults of ReadRect for them instead.
        RectTransform* rt = build ? &o->AddComponent<RectTransform>() : nullptr;
        if (j.contains("rect")) ReadRect(j["rect"], path, rt);

        bool hasPicture = j.contains("picture");
        bool imageFields = hasPicture || j.contains("slice") || j.contains("preserveAspect");
        // Images, buttons and text inputs have an Image whatever their fields. The other types get
        // one only when a field asks for it, so a bare "object" stays a plain container while one
        // with just a "colour" is drawn. Labels are left out because their "colour" is that of the
        // text.
        bool wantsImage = type == Type::Image || type == Type::Button || type == Type::TextInput ||
                          (type != Type::Label && (imageFields || j.contains("colour")));
        if (type == Type::Canvas) {
            Canvas* c = build ? &o->AddComponent<Canvas>() : nullptr;
            int sort = Int(j, "sortOrder", path, 0);
            bool over = Bool(j, "overrideSorting", path, false);
            if (c) {
                c->sortOrder = sort;
                c->overrideSorting = over;
            }
        }
        if (wantsImage) {
            Image* img = build ? &o->AddComponent<Image>() : nullptr;
            std::string pic = String(j, "picture", path, "");
            // The size is read only to prove that the picture exists and can be read, and is not
            // used afterwards. An empty string counts as no picture: it passes, still brings an
            // Image, and SetPicture is not called.
            if (hasPicture && !pic.empty()) {
                Vec2 size;
                bool vec;
                if (!ReadPictureSize(AssetCache::FullPath(pic), size, vec))
                    Fail(path, "picture", "picture not found or unreadable: " + pic);
            }
            Color col = Colour(j, "colour", path, Color::White());
            bool raycast = Bool(j, "raycast", path, true);
            bool keep = Bool(j, "preserveAspect", path, false);
            SliceBorders slice;
            if (j.contains("slice")) {
                // The order here is left, bottom, right, top, unlike the left, right, top, bottom
                // of "padding" in Pad. Numbers guarantees exactly four values, so the indexing
                // below stays in range.
                std::vector<float> v =
                    Numbers(j["slice"], path, "slice", 4, 4, "four numbers [left, bottom, right, top]");
                slice = {v[0], v[1], v[2], v[3]};
            }
            if (img) {
                if (!pic.empty()) img->SetPicture(pic);
                img->SetColor(col);
                img->raycastTarget = raycast;
                img->preserveAspect = keep;
                img->slice = slice;
            }
        }
        if (type == Type::Label) {
            Label* l = build ? &o->AddComponent<Label>() : nullptr;
            TextFields(j, path, l, "colour");
            // Labels default to false where images default to true, so a caption over a button
            // does not become a raycast target unless the layout says so.
            bool raycast = Bool(j, "raycast", path, false);
            if (l) l->raycastTarget = raycast;
        }
        if (type == Type::Group) {
            float alpha = Number(j, "alpha", path, 1);
            if (alpha < 0 || alpha > 1) Fail(path, "alpha", "must be between 0 and 1");
            bool inter = Bool(j, "interactable", path, true);
            bool blocks = Bool(j, "blocksRaycasts", path, true);
            if (build) {
                auto& g = o->AddComponent<CanvasGroup>();
                g.alpha = alpha;
                g.interactable = inter;
                g.blocksRaycasts = blocks;
            }
        }
        // A null object tells Grid and Row to check their fields and return before adding a
        // component, as ReadRect and TextFields do with a null component.
        if (type == Type::Grid) Grid(j, path, build ? o : nullptr);
        if (type == Type::Row) Row(j, path, build ? o : nullptr);
        if (type == Type::Button) {
            bool inter = Bool(j, "interactable", path, true);
            float ps = Number(j, "pressedScale", path, 0.95f);
            // Separate from "colour", which is the tint of the button's own Image and was read
            // with the image fields above.
            Color pc = Colour(j, "pressedColour", path, Color(0.82f, 0.82f, 0.82f, 1));
            if (build) {
                auto& b = o->AddComponent<Button>();
                b.interactable = inter;
                b.pressedScale = ps;
                b.pressedTint = pc;
            }
        }

        // Children.
        std::set<std::string> childNames;
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) Fail(path, "children", "must be an array of elements");
            for (size_t i = 0; i < ch.size(); ++i) {
                // The child has not been checked yet, so its shape is tested before its name is
                // taken; a bad one is skipped here and reported by the Element call below. Only
                // direct children are collected, for TextInputFields.
                if (ch[i].is_object() && ch[i].contains("name") && ch[i]["name"].is_string())
                    childNames.insert(ch[i]["name"].get<std::string>());
                // In the checking pass o is null, so children get no parent there; that works
                // because nothing is created while build is false.
                Element(ch[i], path, i, o, scene, build);
            }
        }
        // Has to come after the children: it adds the standard ones only where the layout gave
        // none, and attaches the TextInput when both are in place.
        if (type == Type::TextInput) TextInputFields(j, path, o, childNames);

        bool active = Bool(j, "active", path, true);
        // The last step, so an element turns active only with its components and children
        // complete. The children have set their own flag by now, while this object was still
        // inactive.
        if (build) o->SetActive(active);
        return o;
    }

    // Being noreturn lets callers go on without a return after a failed check, and lets Grid
    // declare its enum variables without a value, since the branch that would leave them unset
    // ends here.
    [[noreturn]] void Fail(const std::string& element, const std::string& field, const std::string& problem) {
        throw LayoutError(file_, element, field, problem);
    }

private:
    // The allowed names are five common ones plus those of the type. "template", "overrides",
    // "repeat" and "templates" are absent on purpose of the split between the classes: Load and
    // Templates have removed them by now, so one that is left over is an error.
    void CheckFields(const json& j, const std::string& path, Type type) {
        std::set<std::string> allowed = {"name", "type", "rect", "active", "children"};
        auto add = [&](std::initializer_list<const char*> l) {
            for (auto* s : l) allowed.insert(s);
        };
        // Shared by all types except the label, which takes "colour" and "raycast" separately
        // because a picture or slice on it is refused.
        const auto imageFields = {"picture", "colour", "raycast", "preserveAspect", "slice"};
        const auto textFields = {"text",   "font",    "fontSize", "align",      "wrap",
                                 "shrink", "minSize", "maxSize",  "lineSpacing"};
        switch (type) {
            case Type::Object:
                add(imageFields);
                break;
            case Type::Image:
                add(imageFields);
                break;
            case Type::Label:
                add(textFields);
                add({"colour", "raycast"});
                break;
            case Type::Group:
                add(imageFields);
                add({"alpha", "interactable", "blocksRaycasts"});
                break;
            case Type::Grid:
                add(imageFields);
                // "enabled" switches only the grid component, while the common field "active"
                // switches the whole object.
                add({"cellSize", "spacing", "padding", "constraint", "count", "startCorner", "startAxis", "childAlign",
                     "enabled"});
                break;
            case Type::Row:
                add(imageFields);
                add({"direction", "spacing", "padding", "childAlign", "stretch"});
                break;
            case Type::Button:
                add(imageFields);
                add({"interactable", "pressedScale", "pressedColour"});
                break;
            case Type::TextInput:
                add(imageFields);
                add({"text", "placeholder", "font", "fontSize", "align", "textColour", "maxLength", "numeric",
                     "interactable"});
                break;
            case Type::Canvas:
                add(imageFields);
                add({"sortOrder", "overrideSorting"});
                break;
        }
        // Stops at the first unknown field; the JSON library keeps object keys sorted, so that is
        // the first in alphabetical order, not in file order.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!allowed.count(it.key()))
                Fail(path, it.key(), "not a field of a " + TypeName(type) + " (allowed: " + Names(allowed) + ")");
    }

    static std::string TypeName(Type t) {
        for (auto& [n, v] : Types())
            if (v == t) return n;
        // Reached only if a value of Type has no entry in Types.
        return "?";
    }

    // The default is returned unchecked, so callers must pass one that is in range. An explicit
    // null does not count as missing: "fontSize": null is refused as not a number.
    float Number(const json& j, const char* key, const std::string& path, float def) {
        if (!j.contains(key)) return def;
        const json& v = j[key];
        if (!v.is_number()) Fail(path, key, "must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) Fail(path, key, "must be a finite number");
        // Compared as a double, before the narrowing to float. Callers add their own tighter
        // ranges on top of this one.
        if (std::fabs(d) > kMaxUnits) Fail(path, key, "must be within +/-" + std::to_string(int(kMaxUnits)));
        return static_cast<float>(d);
    }
    int Int(const json& j, const char* key, const std::string& path, int def) {
        if (!j.contains(key)) return def;
        // The library tells integers from floats by how they are written, so 3 is accepted and 3.0
        // is refused.
        if (!j[key].is_number_integer()) Fail(path, key, "must be a whole number");
        return j[key].get<int>();
    }
    bool Bool(const json& j, const char* key, const std::string& path, bool def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_boolean()) Fail(path, key, "must be true or false");
        return j[key].get<bool>();
    }
    std::string String(const json& j, const char* key, const std::string& path, const std::string& def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) Fail(path, key, "must be a string");
        return j[key].get<std::string>();
    }
    // Accepts an array of minN to maxN finite numbers; equal limits ask for an exact count, which
    // the callers rely on when they index the result. The text in what completes the sentence
    // "must be ...".
    std::vector<float> Numbers(const json& v, const std::string& path, const std::string& field, size_t minN,
                               size_t maxN, const char* what) {
        if (!v.is_array() || v.size() < minN || v.size() > maxN) Fail(path, field, std::string("must be ") + what);
        std::vector<float> out;
        for (auto& x : v) {
            if (!x.is_number() || !std::isfinite(x.get<double>()) || std::fabs(x.get<double>()) > kMaxUnits)
                Fail(path, field, std::string("must be ") + what + " within +/-" + std::to_string(int(kMaxUnits)));
            out.push_back(x.get<float>());
        }
        return out;
    }
    // The key is looked up in j, while field is the name shown in errors; they differ inside a
    // rectangle, where "pos" is reported as "rect.pos".
    Vec2 Pair(const json& j, const char* key, const std::string& path, const std::string& field, Vec2 def) {
        if (!j.contains(key)) return def;
        auto v = Numbers(j[key], path, field, 2, 2, "two numbers [x, y]");
        return {v[0], v[1]};
    }
    Color Colour(const json& j, const char* key, const std::string& path, Color def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) Fail(path, key, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        std::string s = j[key].get<std::string>();
        // Length, leading # and digits are all verified before the conversion, so that std::stoul
        // gets nothing it would throw on or stop at early. The cast in the loop is needed because
        // isxdigit is undefined for negative char values, which bytes of UTF-8 text can be.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!ok) Fail(path, key, "\"" + s + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // For "#4a322280" the first six digits give 0x4a3222, and the last two give 0x80 = 128, so
        // alpha is 128 / 255, about 0.5. With six digits alpha is 1.
        unsigned v = std::stoul(s.substr(1, 6), nullptr, 16);
        float a = s.size() == 9 ? std::stoul(s.substr(7, 2), nullptr, 16) / 255.0f : 1.0f;
        return Color::Hex(v, a);
    }
    TextAlign Align(const json& j, const char* key, const std::string& path, TextAlign def) {
        if (!j.contains(key)) return def;
        // The key is present here, so the empty default is not used; the call is for its check
        // that the value is a string.
        std::string s = String(j, key, path, "");
        auto it = Aligns().find(s);
        if (it == Aligns().end())
            Fail(path, key,
                 "\"" + s +
                     "\" is not an alignment (top-left, top, top-right, left, center, right, "
                     "bottom-left, bottom, bottom-right)");
        return it->second;
    }
    Padding Pad(const json& j, const std::string& path) {
        Padding p;
        if (!j.contains("padding")) return p;
        // One number stands for all four sides: 12 gives {12, 12, 12, 12}. A value that is neither
        // a number nor a list of four is refused by Numbers, whose message mentions both forms.
        if (j["padding"].is_number()) {
            float v = Number(j, "padding", path, 0);
            return {v, v, v, v};
        }
        auto v = Numbers(j["padding"], path, "padding", 4, 4, "a number or four numbers [left, right, top, bottom]");
        return {v[0], v[1], v[2], v[3]};
    }

    void ReadRect(const json& r, const std::string& path, RectTransform* rt) {
        if (!r.is_object()) Fail(path, "rect", "must be an object");
        static const std::set<std::string> fields = {"anchor", "anchorMin", "anchorMax", "pivot",
                                                     "pos",    "size",      "scale",     "rotation"};
        // CheckFields sees only the element's own keys, so the keys inside "rect" are checked
        // here, with the prefix that tells the two levels apart in errors.
        for (auto it = r.begin(); it != r.end(); ++it)
            if (!fields.count(it.key())) Fail(path, "rect." + it.key(), "not a rect field (" + Names(fields) + ")");
        // The centre is the default, a preset replaces both corners, and "anchorMin" or
        // "anchorMax" then replaces one of them. "stretch" with "anchorMin": [0, 0.5] gives (0,
        // 0.5) to (1, 1), the upper half of the parent.
        Vec2 amin{0.5f, 0.5f}, amax{0.5f, 0.5f};
        if (r.contains("anchor")) {
            if (!r["anchor"].is_string()) Fail(path, "rect.anchor", "must be a string (stretch, or an alignment)");
            std::string s = r["anchor"].get<std::string>();
            if (!AnchorPreset(s, amin, amax))
                Fail(path, "rect.anchor", "\"" + s + "\" is not an anchor (stretch, or an alignment such as top-left)");
        }
        amin = Pair(r, "anchorMin", path, "rect.anchorMin", amin);
        amax = Pair(r, "anchorMax", path, "rect.anchorMax", amax);
        // Tested after preset and explicit corners are merged, as either may come from the other
        // source: "top-left" puts both at (0, 1), and an "anchorMax" of [0, 0.5] alone then fails
        // because 1 > 0.5. Equal corners are fine and mean a point.
        if (amin.x > amax.x || amin.y > amax.y) Fail(path, "rect.anchorMax", "must not be below or left of anchorMin");
        Vec2 pivot = Pair(r, "pivot", path, "rect.pivot", {0.5f, 0.5f});
        Vec2 pos = Pair(r, "pos", path, "rect.pos", {0, 0});
        // Negative values pass, and the bound below is on the magnitude; TextInputFields itself
        // sets a width of -48 on a stretched rectangle.
        Vec2 size = Pair(r, "size", path, "rect.size", {100, 100});
        // A rectangle is drawn (and its text and pictures rasterised) at its size: bounded well above any screen.
        if (std::fabs(size.x) > kMaxSize || std::fabs(size.y) > kMaxSize)
            Fail(path, "rect.size", "must be within +/-" + std::to_string(int(kMaxSize)));
        Vec2 scale{1, 1};
        if (r.contains("scale")) {
            // A single number scales both axes, 2 becoming {2, 2}. Zero and negative scales are
            // accepted, since only the magnitude is limited.
            if (r["scale"].is_number()) {
                float s = Number(r, "scale", path, 1);
                scale = {s, s};
            } else {
                scale = Pair(r, "scale", path, "rect.scale", {1, 1});
            }
            if (std::fabs(scale.x) > kMaxScale || std::fabs(scale.y) > kMaxScale)
                Fail(path, "rect.scale", "must be within +/-" + std::to_string(int(kMaxScale)));
        }
        float rot = 0;
        if (r.contains("rotation")) {
            // Number would check the type too, but would name the field "rotation"; testing first
            // makes the error say "rect.rotation".
            if (!r["rotation"].is_number()) Fail(path, "rect.rotation", "must be a number (degrees)");
            rot = Number(r, "rotation", path, 0);
        }
        // All checks are above this line, so a null rt in the checking pass still reports the same
        // errors as a build would.
        if (!rt) return;
        rt->SetAnchors(amin, amax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        rt->SetScale(scale);
        rt->SetRotation(rot);
    }

    // The colour's key is a parameter so that the error names the field as the layout wrote it. A
    // null label means checking only.
    void TextFields(const json& j, const std::string& path, Label* l, const char* colourKey) {
        std::string text = String(j, "text", path, "");
        std::string font = String(j, "font", path, "regular");
        if (font != "regular" && font != "bold") Fail(path, "font", "must be \"regular\" or \"bold\"");
        float size = Number(j, "fontSize", path, 48);
        if (size <= 0 || size > kMaxFontSize) Fail(path, "fontSize", "must be above 0 and at most 1000");
        TextAlign align = Align(j, "align", path, TextAlign::Center);
        bool wrap = Bool(j, "wrap", path, true);
        bool shrink = Bool(j, "shrink", path, false);
        // The default follows the font size down: with "fontSize": 8 both limits become 8, whereas
        // a fixed 10 would exceed the maximum and make "shrink" fail on a layout that never
        // mentioned "minSize".
        float minSize = Number(j, "minSize", path, std::min(size, 10.0f));
        float maxSize = Number(j, "maxSize", path, size);
        // The limits are compared only when shrinking is on; otherwise they are copied to the
        // label as they stand.
        if (shrink && (minSize <= 0 || maxSize < minSize)) Fail(path, "minSize", "needs 0 < minSize <= maxSize");
        float spacing = Number(j, "lineSpacing", path, 1);
        Color col = Colour(j, colourKey, path, Color::Black());
        if (!l) return;
        l->SetText(text);
        l->font = font == "bold" ? FontStyle::Bold : FontStyle::Regular;
        l->fontSize = size;
        l->align = align;
        l->wrap = wrap;
        l->shrinkToFit = shrink;
        l->minSize = minSize;
        l->maxSize = maxSize;
        l->lineSpacing = spacing;
        l->SetColor(col);
    }

    void Grid(const json& j, const std::string& path, GameObject* o) {
        Vec2 cell = Pair(j, "cellSize", path, "cellSize", {100, 100});
        Vec2 spacing = Pair(j, "spacing", path, "spacing", {0, 0});
        Padding pad = Pad(j, path);
        std::string c = String(j, "constraint", path, "flexible");
        // Left without a value because each branch below either assigns it or ends in Fail, which
        // does not return. The same holds for the corner further down.
        GridLayout::Constraint constraint;
        if (c == "flexible")
            constraint = GridLayout::Constraint::Flexible;
        else if (c == "columns")
            constraint = GridLayout::Constraint::FixedColumnCount;
        else if (c == "rows")
            constraint = GridLayout::Constraint::FixedRowCount;
        else
            Fail(path, "constraint", "must be \"flexible\", \"columns\" or \"rows\"");
        // Checked also for "flexible", where it may be left out and is then 2.
        int count = Int(j, "count", path, 2);
        if (count < 1) Fail(path, "count", "must be at least 1");
        std::string corner = String(j, "startCorner", path, "top-left");
        GridLayout::Corner sc;
        if (corner == "top-left")
            sc = GridLayout::Corner::UpperLeft;
        else if (corner == "top-right")
            sc = GridLayout::Corner::UpperRight;
        else if (corner == "bottom-left")
            sc = GridLayout::Corner::LowerLeft;
        else if (corner == "bottom-right")
            sc = GridLayout::Corner::LowerRight;
        else
            Fail(path, "startCorner", "must be top-left, top-right, bottom-left or bottom-right");
        std::string axis = String(j, "startAxis", path, "horizontal");
        if (axis != "horizontal" && axis != "vertical") Fail(path, "startAxis", "must be horizontal or vertical");
        // Grids align to the top left by default, rows to the centre.
        TextAlign align = Align(j, "childAlign", path, TextAlign::TopLeft);
        bool enabled = Bool(j, "enabled", path, true);
        if (!o) return;
        auto& g = o->AddComponent<GridLayout>();
        g.cellSize = cell;
        g.spacing = spacing;
        g.padding = pad;
        g.constraint = constraint;
        g.constraintCount = count;
        g.startCorner = sc;
        g.startAxis = axis == "vertical" ? GridLayout::Axis::Vertical : GridLayout::Axis::Horizontal;
        g.childAlignment = align;
        // Set after the settings are complete. A disabled grid keeps them, but the layout pass
        // runs only enabled groups, so its children stay where their own rectangles put them.
        g.SetEnabled(enabled);
    }

    void Row(const json& j, const std::string& path, GameObject* o) {
        std::string dir = String(j, "direction", path, "horizontal");
        // The accepted words are narrowed to two here, so the test for "vertical" below can treat
        // the rest as horizontal.
        if (dir != "horizontal" && dir != "vertical") Fail(path, "direction", "must be horizontal or vertical");
        float spacing = Number(j, "spacing", path, 0);
        Padding pad = Pad(j, path);
        TextAlign align = Align(j, "childAlign", path, TextAlign::Center);
        bool stretch = Bool(j, "stretch", path, false);
        if (!o) return;
        auto& r = o->AddComponent<RowLayout>();
        r.direction = dir == "vertical" ? RowLayout::Direction::Vertical : RowLayout::Direction::Horizontal;
        r.spacing = spacing;
        r.padding = pad;
        r.childAlignment = align;
        r.stretchCross = stretch;
    }

    // The kids are the names of the direct children the layout defines. Text settings such as the
    // font apply to the labels made here and not to children supplied by the layout, which bring
    // their own.
    void TextInputFields(const json& j, const std::string& path, GameObject* o, const std::set<std::string>& kids) {
        std::string text = String(j, "text", path, "");
        std::string placeholder = String(j, "placeholder", path, "");
        std::string font = String(j, "font", path, "regular");
        if (font != "regular" && font != "bold") Fail(path, "font", "must be \"regular\" or \"bold\"");
        float size = Number(j, "fontSize", path, 48);
        if (size <= 0 || size > kMaxFontSize) Fail(path, "fontSize", "must be above 0 and at most 1000");
        TextAlign align = Align(j, "align", path, TextAlign::Left);
        // Named apart from "colour", which on a text input belongs to the Image behind the text.
        Color col = Colour(j, "textColour", path, Color::Hex(0x4a3222));
        int maxLength = Int(j, "maxLength", path, 0);
        // Must be refused before the cast to size_t below, where -1 would turn into a huge limit.
        if (maxLength < 0) Fail(path, "maxLength", "must not be negative");
        bool numeric = Bool(j, "numeric", path, false);
        bool inter = Bool(j, "interactable", path, true);
        if (!o) return;
        // The text and the placeholder, unless the layout gives its own children of those names.
        auto make = [&](const char* name, Color c) {
            GameObject& ch = o->AddChild(name);
            auto& rt = ch.AddComponent<RectTransform>();
            rt.Stretch();
            rt.SetSizeDelta({-48, 0});
            auto& l = ch.AddComponent<Label>();
            l.font = font == "bold" ? FontStyle::Bold : FontStyle::Regular;
            l.fontSize = size;
            l.align = align;
            l.wrap = false;
            l.SetColor(c);
        };
        // The match is exact, capitals included: a child called "text" does not count and a "Text"
        // is added beside it. The names are looked up in the direct children only.
        if (!kids.count("Text")) make("Text", col);
        // Half the opacity of the text's colour: an alpha of 1 gives 0.5, and 0.8 gives 0.4.
        if (!kids.count("Placeholder")) make("Placeholder", {col.r, col.g, col.b, col.a * 0.5f});
        // Added once the two children exist. The placeholder and text are set last, after the
        // limits and the numeric switch.
        auto& t = o->AddComponent<TextInput>();
        t.numeric = numeric;
        t.maxLength = static_cast<size_t>(maxLength);
        t.interactable = inter;
        t.SetPlaceholder(placeholder);
        t.SetText(text);
    }

    std::string file_;
};

// Templates: the root may define elements once ("templates": {"Name": element}) that elements instance with
// "template": "Name", changing fields of their own, of named parts inside ("overrides": {"Part/Sub": {fields}})
// and adding children after the template's. "repeat": N in a children list makes N copies of that element.
// Everything is expanded into plain elements before the tree is checked, so errors read as for plain elements.
class Templates {
public:
    Templates(std::string file, json defs) : file_(std::move(file)), defs_(std::move(defs)) {}

    // Returns a plain copy of the element with its templates, overrides and repeats resolved. The
    // path is a prefix that is empty or ends in a slash. Values that are not objects pass through
    // untouched, for Loader to report with its own message.
    json Expand(const json& j, const std::string& path, int depth) {
        if (!j.is_object()) return j;
        // The depth counts templates used inside templates, not levels of children, which are
        // expanded at the depth of their parent.
        if (depth > kMaxDepth) Fail(path, "", "templates nest too deep");
        json out = j;
        const std::string here =
            path + (j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "");
        if (j.contains("template")) {
            if (!j["template"].is_string()) Fail(here, "template", "must be the name of a template");
            const std::string name = j["template"].get<std::string>();
            // defs_ is null rather than an empty object when the root has no "templates", and the
            // message says so.
            if (!defs_.is_object() || !defs_.contains(name))
                Fail(here, "template",
                     "no template named \"" + name + "\"" +
                         (defs_.is_object() ? "" : " (the root defines no \"templates\")"));
            // Catches loops through several templates too: while A expands B, an A inside B is
            // found in the list. It holds only what is open at the moment, so using one template
            // twice side by side is fine.
            for (const std::string& open : expanding_)
                if (open == name) Fail(here, "template", "the template \"" + name + "\" uses itself");
            json def = defs_[name];
            if (!def.is_object()) Fail(here, "template", "the template \"" + name + "\" is not an element");
            // Checked under the instance's name, so that an error inside the template names where it is used.
            if (j.contains("name")) def["name"] = j["name"];
            expanding_.push_back(name);
            json base = Expand(def, path, depth + 1);
            // Closed before the instance's own children are expanded, so an instance of A may hold
            // another A among the children it adds.
            expanding_.pop_back();
            for (auto it = j.begin(); it != j.end(); ++it) {
                const std::string& key = it.key();
                if (key == "template" || key == "overrides" || key == "children") continue;
                // Fields are replaced whole, not merged. If the template's "rect" has a size and
                // the instance gives "rect": {"pos": [0, 50]}, the size is gone and ReadRect falls
                // back to 100 by 100.
                base[key] = it.value();
            }
            if (j.contains("children")) {
                if (!j["children"].is_array()) Fail(here, "children", "must be an array of elements");
                if (!base.contains("children")) base["children"] = json::array();
                for (const auto& c : j["children"]) base["children"].push_back(c);
            }
            // Comes after the added children, so an override can reach those as well; where names
            // are equal, the template's child is found first.
            if (j.contains("overrides")) Override(base, j["overrides"], here);
            // The template's children are expanded already and come through the loop below unchanged.
            out = std::move(base);
        } else if (j.contains("overrides")) {
            // Refused here for a clear message; left in place it would only be reported as an
            // unknown field.
            Fail(here, "overrides", "only an element made from a template takes overrides");
        }
        if (out.contains("children") && out["children"].is_array()) {
            json kids = json::array();
            for (size_t i = 0; i < out["children"].size(); ++i) {
                json c = out["children"][i];
                int copies = 1;
                // Looked at only for members of a children list. A "repeat" on the root stays
                // where it is, and CheckFields then refuses it.
                if (c.is_object() && c.contains("repeat")) {
                    const json& r = c["repeat"];
                    if (!r.is_number_integer() || r.get<long long>() < 1 || r.get<long long>() > kMaxRepeat)
                        Fail(here + "/" +
                                 (c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>()
                                                                              : "#" + std::to_string(i)),
                             "repeat", "must be a whole number from 1 to " + std::to_string(kMaxRepeat));
                    // The range was verified just above, so the narrowing to int loses nothing.
                    copies = static_cast<int>(r.get<long long>());
                    // Removed before expanding, or CheckFields would refuse the copies.
                    c.erase("repeat");
                }
                json e = Expand(c, here + "/", depth);
                // Expanded once and copied: "repeat": 3 gives three equal siblings in a row, all
                // with the same name.
                for (int k = 0; k < copies; ++k) kids.push_back(e);
            }
            out["children"] = std::move(kids);
        }
        return out;
    }

private:
    static constexpr int kMaxDepth = 16;
    static constexpr long long kMaxRepeat = 1000;

    void Override(json& base, const json& overrides, const std::string& here) {
        if (!overrides.is_object()) Fail(here, "overrides", "must map part names to the fields they change");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            if (!it.value().is_object()) Fail(here, "overrides." + it.key(), "must be an object of fields");
            // Points into base itself, so the assignments below change the tree that Expand goes
            // on with. It must not be kept past a change to a children list.
            json* part = Part(base, it.key());
            if (!part) Fail(here, "overrides." + it.key(), "the template has no part of that name");
            // As for the instance's own fields, a value replaces the old one whole. The name is
            // fixed so that later overrides still find the part.
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                if (f.key() == "name" || f.key() == "children")
                    Fail(here, "overrides." + it.key() + "." + f.key(), "a part keeps its name and children");
                (*part)[f.key()] = f.value();
            }
        }
    }

    // The descendant at "A/B" (names, the first match at each level).
    static json* Part(json& e, const std::string& path) {
        // For "A/B" the first round cuts out "A" and moves on to position 2; the second finds no
        // slash, takes "B" and stops there. The search goes one level at a time, so a part deeper
        // down needs its full path from the instance.
        json* at = &e;
        size_t from = 0;
        while (from <= path.size()) {
            size_t slash = path.find('/', from);
            std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            if (!at->contains("children") || !(*at)["children"].is_array()) return nullptr;
            json* next = nullptr;
            for (auto& c : (*at)["children"])
                if (c.is_object() && c.contains("name") && c["name"] == name) {
                    next = &c;
                    break;
                }
            if (!next) return nullptr;
            at = next;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return at;
    }

    [[noreturn]] void Fail(const std::string& element, const std::string& field, const std::string& problem) {
        throw LayoutError(file_, element, field, problem);
    }

    std::string file_;
    json defs_;
    std::vector<std::string> expanding_;  // the templates being expanded, outermost first
};

// Takes both paths because errors are filed under the path as the caller gave it, with the
// resolved one in the message to show where it was looked for.
std::string ReadFile(const std::string& full, const std::string& shown) {
    // Binary mode hands the bytes to the parser as they are, without newline translation.
    std::ifstream in(full, std::ios::binary);
    if (!in) throw LayoutError(shown, "", "", "the layout file cannot be opened (" + full + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Parses, expands, checks and builds, in that order; the text only has to live for the duration of
// the call. The file is used only as a name in errors.
GameObject& Load(std::string_view text, std::string_view file, GameObject* parent, Scene* scene) {
    std::string f(file);
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw LayoutError(f, "", "", std::string("not valid JSON: ") + e.what());
    }
    // Files without templates or repeats (most) are taken as they are.
    const bool templated = text.find("\"template") != std::string_view::npos ||
                           text.find("\"repeat\"") != std::string_view::npos ||
                           text.find("\"overrides\"") != std::string_view::npos;
    // The search above is on the raw text, so a label that merely quotes one of these words also
    // gets here. That costs only time, since Expand returns plain elements unchanged.
    if (templated && j.is_object()) {
        json defs;
        if (j.contains("templates")) {
            defs = j["templates"];
            if (!defs.is_object()) throw LayoutError(f, "", "templates", "must map template names to elements");
            // Taken off the root, where CheckFields would refuse it. Templates are checked through
            // the elements that use them, so an unused one goes unexamined.
            j.erase("templates");
        }
        j = Templates(f, std::move(defs)).Expand(j, "", 0);
    }
    Loader loader(f);
    std::string base = parent ? "" : "";
    // The dry run: no parent, no scene, and its null result is ignored. If it throws, nothing has
    // been created yet.
    loader.Element(j, base, 0, nullptr, nullptr, false);
    GameObject* root = loader.Element(j, base, 0, parent, scene, true);
    return *root;
}

}  // namespace

// For text already in memory; the file name serves only the messages. Refusing two nulls here
// matters because Element calls the scene whenever the parent is null.
GameObject& LoadLayoutText(std::string_view json, std::string_view file, GameObject* parent, Scene* scene) {
    if (!parent && !scene) throw LayoutError(std::string(file), "", "", "no parent and no scene to load into");
    return Load(json, file, parent, scene);
}

// The resolved path opens the file, while the path as given is passed on as the layout's name in
// errors.
GameObject& LoadLayout(std::string_view path, GameObject& parent) {
    std::string full = AssetCache::FullPath(path);
    return Load(ReadFile(full, std::string(path)), path, &parent, nullptr);
}

// The same steps for a scene: the null parent makes the layout's top element a root of it.
GameObject& LoadLayout(std::string_view path, Scene& scene) {
    std::string full = AssetCache::FullPath(path);
    return Load(ReadFile(full, std::string(path)), path, nullptr, &scene);
}

}  // namespace engine
