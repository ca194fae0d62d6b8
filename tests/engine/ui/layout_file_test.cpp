// Layout files: a screen described in JSON becomes the objects the game finds by name; a bad file is one clear
// error naming the file, the element's path and the field, and creates nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/render/AssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/TextInput.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

namespace fs = std::filesystem;

// Feeds JSON to the layout loader and checks both outcomes: a tree of objects under the canvas
// with the values the text gave, or a LayoutError that says where the fault is. One good screen,
// kScreen, is built and inspected, tapped, and then spoiled one value at a time, while a table of
// faulty texts drives a parameterised test that compares file, element and field. Templates are
// tested on a small board, and the last tests go through LoadLayout to read from disk, including
// the layouts in the asset folder. The fixture adds nothing to UiScreen but a suite name.
class LayoutFileTest : public UiScreen {};

// Used by three tests: as a screen to inspect, as one to tap, and as the base for wrong values.
// The expected numbers in the first test are worked out from this text, so change the two
// together. Some defaults are turned round on purpose (a group that is inactive, a grid that is
// disabled, an image that takes no raycast), so that a field the loader ignored would be noticed.
constexpr const char* kScreen = R"({
  "name": "Menu",
  "rect": {"anchor": "stretch", "size": [0, 0]},
  "children": [
    {"name": "Pozadie", "type": "image", "picture": "svg/ui/bg_menu.svg", "raycast": false,
     "rect": {"anchor": "stretch", "size": [0, 0]}},
    {"name": "Nadpis", "type": "label", "text": "Triedenie odpadu", "font": "bold", "fontSize": 72,
     "colour": "#5a3a1e", "align": "top", "shrink": true, "minSize": 30,
     "rect": {"anchor": "top", "pivot": [0.5, 1], "pos": [0, -80], "size": [900, 120]}},
    {"name": "Hrat", "type": "button", "picture": "svg/ui/button_green.svg", "pressedScale": 0.9,
     "rect": {"pos": [0, -200], "size": [600, 180], "rotation": 5, "scale": 1.5},
     "children": [
       {"name": "Text", "type": "label", "text": "HRAŤ", "colour": "#ffffffcc", "rect": {"anchor": "stretch", "size": [0, 0]}}
     ]},
    {"name": "Okno", "type": "group", "alpha": 0.5, "interactable": false, "active": false,
     "children": [
       {"name": "Rok", "type": "textinput", "numeric": true, "maxLength": 4, "placeholder": "Rok narodenia",
        "rect": {"size": [600, 120]}}
     ]},
    {"name": "Kocky", "type": "grid", "constraint": "rows", "count": 2, "cellSize": [120, 120],
     "spacing": [8, 8], "enabled": false, "rect": {"anchor": "bottom", "pivot": [0.5, 0], "size": [800, 300]},
     "children": [{"name": "K1", "type": "image", "colour": "#ff000080"}, {"name": "K2", "type": "image"}]},
    {"name": "Riadok", "type": "row", "direction": "vertical", "spacing": 12, "padding": [10, 10, 20, 20],
     "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "size": [0, 0]}}
  ]
})";

TEST_F(LayoutFileTest, EveryElementTypeIsBuiltAndFoundByName) {
    // The second argument is only a name for the errors; the text comes from the first, and no
    // file is read.
    GameObject& root = LoadLayoutText(kScreen, "menu.json", canvasObject, nullptr);
    Frame();
    EXPECT_EQ(root.Name(), "Menu");
    EXPECT_EQ(root.Parent(), canvasObject);

    auto* bg = root.FindDeep("Pozadie")->GetComponent<Image>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetSprite().Path(), "svg/ui/bg_menu.svg");
    EXPECT_FALSE(bg->raycastTarget);
    // Stretched anchors with a size of [0, 0] mean the parent's own size, here the whole 1080 by
    // 1920 window.
    ExpectRectNear(bg->Owner().GetComponent<RectTransform>()->ScreenRect(), {0, 0, 1080, 1920}, 0.01f, "stretch");

    auto* title = root.FindDeep("Nadpis")->GetComponent<Label>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), "Triedenie odpadu");
    EXPECT_EQ(title->font, FontStyle::Bold);
    EXPECT_TRUE(title->shrinkToFit);
    EXPECT_EQ(title->minSize, 30);
    // The text gives no maxSize, so the shrink range ends at its fontSize, 72.
    EXPECT_EQ(title->maxSize, 72);
    EXPECT_EQ(title->align, TextAlign::Top);
    EXPECT_EQ(title->GetColor(), Color::Hex(0x5a3a1e));
    // Centred, 900 of 1080 leaves (1080 - 900) / 2 = 90 at the left. The pivot is the top edge,
    // and a pos of -80 goes down from the parent's top, which is y 80 on screen, where y grows
    // downwards.
    ExpectRectNear(title->Owner().GetComponent<RectTransform>()->ScreenRect(), {90, 80, 900, 120}, 0.01f, "title");

    GameObject* play = root.Find("Hrat");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->pressedScale, 0.9f);
    // The button's picture is an Image on the same object, though the text asks for no separate
    // image element.
    EXPECT_NE(play->GetComponent<Image>(), nullptr);
    EXPECT_FLOAT_EQ(play->GetComponent<RectTransform>()->Rotation(), 5);
    // A single number for scale applies to both axes.
    EXPECT_EQ(play->GetComponent<RectTransform>()->Scale(), (Vec2{1.5f, 1.5f}));
    // Find follows a path of names split by slashes, which is also why a name holding a slash is
    // refused in the table of bad layouts.
    auto* caption = root.Find("Hrat/Text")->GetComponent<Label>();
    EXPECT_EQ(caption->Text(), "HRAŤ");
    // The last two digits of the colour are its alpha: cc is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(caption->GetColor().a, 0.8f, 0.01f);

    // The group is inactive, yet it must be found, and so must the input inside it: a game looks
    // up such windows in order to open them.
    GameObject* window = root.Find("Okno");
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(window->GetComponent<CanvasGroup>()->interactable);
    auto* year = root.FindDeep("Rok")->GetComponent<TextInput>();
    ASSERT_NE(year, nullptr);
    EXPECT_TRUE(year->numeric);
    EXPECT_EQ(year->maxLength, 4u);
    EXPECT_EQ(year->Placeholder(), "Rok narodenia");

    auto* grid = root.Find("Kocky")->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->Enabled()) << "a grid can start switched off";
    EXPECT_EQ(grid->constraint, GridLayout::Constraint::FixedRowCount);
    // Alpha 80 is 128 in decimal, kept as 128 / 255 without a rounding step, hence the exact
    // comparison.
    EXPECT_EQ(root.Find("Kocky/K1")->GetComponent<Image>()->GetColor().a, 128 / 255.0f);

    auto* row = root.Find("Riadok")->GetComponent<RowLayout>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->direction, RowLayout::Direction::Vertical);
    // The padding is [10, 10, 20, 20], so a top of 20 shows that neither of the first two numbers
    // is taken as the top.
    EXPECT_FLOAT_EQ(row->padding.top, 20);
}

TEST_F(LayoutFileTest, LoadedButtonAnswersATapAtItsScreenPosition) {
    GameObject& root = LoadLayoutText(kScreen, "menu.json", canvasObject, nullptr);
    int clicks = 0;
    root.Find("Hrat")->GetComponent<Button>()->AddOnClick([&] { ++clicks; });
    Frame();
    // The button is turned by 5 degrees, scaled by 1.5 and wholly covered by its caption, and the
    // tap at its centre must still get through to it.
    TapOn(*root.Find("Hrat"));
    EXPECT_EQ(clicks, 1);
}

// One faulty text and the error it must give. The strings are literals, so the plain pointers stay
// valid for the whole run.
struct BadLayout {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    const char* json;
    const char* element;  // expected path in the tree ("" when the file as a whole is wrong)
    // The key at fault, with dots for keys inside an object, such as rect.size; empty when the
    // element as a whole is wrong.
    const char* field;
    const char* problem;  // a fragment of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLayout. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadLayout& b, std::ostream* os) { *os << b.name; }

// Each row breaks one rule, so the expected error is not in doubt. An element without a usable
// name is shown by its index among its siblings, counted from 0: the root is #0, the 7 after A is
// R/#1, and the nameless button after A and B is R/Panel/Buttons/#2. When two fields contradict
// each other one of them is blamed: anchorMax for crossed anchors, minSize for a shrink range
// upside down. The problem is a short fragment, so the rest of a message can be reworded freely.
const BadLayout kBadLayouts[] = {
    {"NotJson", R"({"name": "A",)", "", "", "not valid JSON"},
    {"RootIsAList", R"([{"name": "A"}])", "#0", "", "JSON object"},
    {"NameMissing", R"({"type": "image"})", "#0", "name", "missing"},
    {"NameEmpty", R"({"name": ""})", "#0", "name", "non-empty"},
    {"NameWithSlash", R"({"name": "a/b"})", "a/b", "name", "'/'"},
    {"UnknownType", R"({"name": "A", "type": "picture"})", "A", "type", "unknown type \"picture\""},
    {"FieldOfAnotherType", R"({"name": "R", "children": [{"name": "Play", "type": "button", "text": "x"}]})", "R/Play",
     "text", "not a field of a button"},
    {"ChildrenNotAList", R"({"name": "R", "children": {"name": "A"}})", "R", "children", "array"},
    {"ChildNotAnObject", R"({"name": "R", "children": [{"name": "A"}, 7]})", "R/#1", "", "JSON object"},
    {"UnknownRectField", R"({"name": "A", "rect": {"position": [0, 0]}})", "A", "rect.position", "not a rect field"},
    {"RectNotAnObject", R"({"name": "A", "rect": [0, 0, 10, 10]})", "A", "rect", "object"},
    {"AnchorMinNotNumbers", R"({"name": "A", "rect": {"anchorMin": ["a", 1]}})", "A", "rect.anchorMin", "two numbers"},
    {"AnchorsCrossed", R"({"name": "A", "rect": {"anchorMin": [1, 1], "anchorMax": [0, 0]}})", "A", "rect.anchorMax",
     "anchorMin"},
    {"AnchorPresetUnknown", R"({"name": "A", "rect": {"anchor": "middle"}})", "A", "rect.anchor", "\"middle\""},
    {"AnchorPresetNotAString", R"({"name": "A", "rect": {"anchor": 5}})", "A", "rect.anchor", "string"},
    {"SizeOfThree", R"({"name": "A", "rect": {"size": [1, 2, 3]}})", "A", "rect.size", "two numbers"},
    {"ScaleAWord", R"({"name": "A", "rect": {"scale": "big"}})", "A", "rect.scale", "two numbers"},
    {"RotationAWord", R"({"name": "A", "rect": {"rotation": "left"}})", "A", "rect.rotation", "number"},
    {"ColourShort", R"({"name": "A", "type": "image", "colour": "#12345"})", "A", "colour", "\"#12345\""},
    {"ColourNotHex", R"({"name": "A", "type": "image", "colour": "#12345z"})", "A", "colour", "colour"},
    {"PictureMissing", R"({"name": "R", "children": [{"name": "I", "type": "image", "picture": "svg/ui/nope.svg"}]})",
     "R/I", "picture", "svg/ui/nope.svg"},
    {"FontUnknown", R"({"name": "L", "type": "label", "font": "italic"})", "L", "font", "regular"},
    {"FontSizeZero", R"({"name": "L", "type": "label", "fontSize": 0})", "L", "fontSize", "above 0"},
    {"ShrinkRangeUpsideDown", R"({"name": "L", "type": "label", "shrink": true, "minSize": 50, "maxSize": 20})", "L",
     "minSize", "minSize <= maxSize"},
    {"AlignUnknown", R"({"name": "L", "type": "label", "align": "middle"})", "L", "align", "alignment"},
    {"WrapAString", R"({"name": "L", "type": "label", "wrap": "yes"})", "L", "wrap", "true or false"},
    {"AlphaAboveOne", R"({"name": "G", "type": "group", "alpha": 2})", "G", "alpha", "between 0 and 1"},
    {"GridCountZero", R"({"name": "G", "type": "grid", "count": 0})", "G", "count", "at least 1"},
    {"GridCountFraction", R"({"name": "G", "type": "grid", "count": 2.5})", "G", "count", "whole number"},
    {"GridConstraintUnknown", R"({"name": "G", "type": "grid", "constraint": "diagonal"})", "G", "constraint",
     "flexible"},
    {"PaddingOfTwo", R"({"name": "G", "type": "row", "padding": [1, 2]})", "G", "padding", "four numbers"},
    {"MaxLengthNegative", R"({"name": "T", "type": "textinput", "maxLength": -1})", "T", "maxLength", "negative"},
    {"ActiveAString", R"({"name": "A", "active": "no"})", "A", "active", "true or false"},
    // Sizes and places that would ask the renderer for surfaces of gigabytes.
    {"SizeOfABillion", R"({"name": "A", "rect": {"size": [1e9, 100]}})", "A", "rect.size", "within"},
    {"SizeBeyondAnyScreen", R"({"name": "A", "rect": {"size": [100, -30000]}})", "A", "rect.size", "20000"},
    {"PositionOfABillion", R"({"name": "A", "rect": {"pos": [0, -1e9]}})", "A", "rect.pos", "within"},
    {"ScaleOfAThousand", R"({"name": "A", "rect": {"scale": 1000}})", "A", "rect.scale", "within"},
    {"FontOfFiveThousandPixels", R"({"name": "L", "type": "label", "fontSize": 5000})", "L", "fontSize", "at most"},
    {"DeepInTheTree",
     R"({"name": "R", "children": [{"name": "Panel", "children": [{"name": "Buttons", "children": [
        {"name": "A"}, {"name": "B"}, {"type": "button"}]}]}]})",
     "R/Panel/Buttons/#2", "name", "missing"},
    // Templates are expanded first; their errors name the instance.
    {"TemplateUnknown", R"({"name": "R", "templates": {}, "children": [{"name": "K", "template": "Kocka"}]})", "R/K",
     "template", "no template named \"Kocka\""},
    {"OverrideOfAMissingPart",
     R"({"name": "R", "templates": {"T": {"name": "T", "children": [{"name": "Ikona"}]}},
        "children": [{"name": "K", "template": "T", "overrides": {"Ikonka": {"active": false}}}]})",
     "R/K", "overrides.Ikonka", "no part of that name"},
    {"OverridesWithoutATemplate", R"({"name": "R", "children": [{"name": "K", "overrides": {}}]})", "R/K", "overrides",
     "template"},
    {"RepeatZero", R"({"name": "R", "children": [{"name": "K", "repeat": 0}]})", "R/K", "repeat", "from 1 to"},
    {"TemplateUsingItself", R"({"name": "R", "templates": {"T": {"name": "T", "template": "T"}},
        "children": [{"name": "K", "template": "T"}]})",
     "R/K", "template", "the template \"T\" uses itself"},
    {"TemplatedElementStillChecked",
     R"({"name": "R", "templates": {"T": {"name": "T", "type": "image"}},
        "children": [{"name": "K", "template": "T", "fontSize": 3}]})",
     "R/K", "fontSize", "not a field of a image"},
};

// One element defined once and instanced with overrides (the board's cubes): the same tree as written out.
TEST_F(LayoutFileTest, TemplatesAreInstancedWithTheirOverridesAndRepeats) {
    // The template starts inactive, so the tests below can tell a value that came from it from one
    // the instance set. Two children share the name Kocka, which the loader must accept among
    // siblings.
    constexpr const char* kTemplated = R"({
      "name": "Doska",
      "templates": {"Kocka": {"name": "Kocka", "type": "image", "picture": "svg/ui/cube.svg", "active": false,
                              "rect": {"size": [100, 100]},
                              "children": [{"name": "Ikona", "type": "image", "picture": "svg/materials/plast_1.svg"}]}},
      "children": [
        {"name": "Kocka", "template": "Kocka", "overrides": {"Ikona": {"picture": "svg/materials/sklo_1.svg"}}},
        {"name": "Prva", "template": "Kocka", "active": true, "children": [{"name": "Vyber", "type": "image"}]},
        {"name": "Kocka", "template": "Kocka", "repeat": 3}
      ]
    })";
    GameObject& root = LoadLayoutText(kTemplated, "doska.json", canvasObject, nullptr);
    // One overridden instance, one with its own fields, and a repeat of 3 make five. It is an
    // assertion that stops the test, since the indexes below rely on it.
    ASSERT_EQ(root.ChildCount(), 5u);
    // Gives the picture of the Ikona part inside the i-th child, counted from 0.
    auto icon = [&](size_t i) { return root.Children()[i]->Find("Ikona")->GetComponent<Image>()->GetSprite().Path(); };
    EXPECT_NE(icon(0).find("sklo_1.svg"), std::string::npos) << "the override changed this instance only";
    // Child 2 is the first of the repeated ones, made after the override on child 0, so a change
    // that leaked into the template would show here.
    EXPECT_NE(icon(2).find("plast_1.svg"), std::string::npos);
    GameObject& prva = *root.Children()[1];
    EXPECT_EQ(prva.Name(), "Prva");
    EXPECT_TRUE(prva.ActiveSelf()) << "an instance's own field wins over the template's";
    ASSERT_EQ(prva.ChildCount(), 2u);
    EXPECT_EQ(prva.Children()[1]->Name(), "Vyber") << "its children come after the template's";
    // Children 2 to 4 come from the repeat: the copies keep the one name without a number added,
    // and take their inactive state and size from the template.
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(root.Children()[i]->Name(), "Kocka");
        EXPECT_FALSE(root.Children()[i]->ActiveSelf());
        EXPECT_EQ(root.Children()[i]->GetComponent<RectTransform>()->SizeDelta(), (Vec2{100, 100}));
    }
}

// UiScreen is already a GoogleTest fixture, so only the parameter interface is added; deriving
// from TestWithParam as well would bring in a second Test base.
class LayoutFileErrors : public UiScreen, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(LayoutFileErrors, NamesFileElementAndFieldAndCreatesNothing) {
    const BadLayout& b = GetParam();
    // Taken before the load, so that objects left behind by a failed one can be counted below.
    const size_t before = canvasObject->ChildCount();
    try {
        LoadLayoutText(b.json, "layouts/bad.json", canvasObject, nullptr);
        // FAIL returns from the test, so the checks after the try block are reached only through
        // the catch. An exception of another type is not caught here, and GoogleTest reports it as
        // a failure.
        FAIL() << "loaded without an error";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.File(), "layouts/bad.json");
        EXPECT_EQ(e.Element(), b.element);
        EXPECT_EQ(e.Field(), b.field);
        std::string what = e.what();
        EXPECT_NE(what.find(b.problem), std::string::npos) << what;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the file name.
        EXPECT_EQ(what.rfind("layouts/bad.json", 0), 0u) << what;
        // An empty path means that the file as a whole is wrong, and there is no element for the
        // message to quote.
        if (*b.element) {
            EXPECT_NE(what.find(std::string("\"") + b.element + "\""), std::string::npos) << what;
        }
    }
    // Holds also for rows that fail deep in the tree, after sound parents and siblings such as A
    // and B have been passed: no partly built root may stay under the canvas.
    EXPECT_EQ(canvasObject->ChildCount(), before);
    // The world must still be able to step after the failed load.
    Frame();
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutFileErrors, ::testing::ValuesIn(kBadLayouts),
                         [](const ::testing::TestParamInfo<BadLayout>& i) { return std::string(i.param.name); });

// Every value of a good screen replaced, one at a time, by a value of another kind: the loader either builds
// the screen or throws its own error; it never crashes or lets another exception out.
TEST_F(LayoutFileTest, AnyValueOfTheWrongKindIsALayoutErrorNeverACrash) {
    using nlohmann::json;
    const json good = json::parse(kScreen);
    // Null, a truth value, a negative and a huge number, a word, and empty or short containers.
    // Some fit certain fields, such as [1, 2] for a size, which is why both outcomes are counted.
    const json replacements[] = {nullptr, true, -1, 1e300, "x", json::array(), json::object(), json::array({1, 2})};
    std::vector<json::json_pointer> pointers;
    // Flattening gives one entry for each leaf, keyed by its path: /children/1/rect/pos/1 is the
    // -80 of the title.
    const json flat = good.flatten();
    for (auto it = flat.begin(); it != flat.end(); ++it) {
        // Climbing from that leaf adds pos, rect, the title and the whole children list as targets
        // too. It stops before the empty pointer, so the root itself is not replaced. A container
        // is added once for each leaf below it; the repeats cost only time.
        json::json_pointer p(it.key());
        // The value itself and every container above it.
        for (; !p.empty(); p = p.parent_pointer()) pointers.push_back(p);
    }
    int errors = 0, built = 0;
    for (const auto& p : pointers)
        for (const json& r : replacements) {
            // A new copy each time, so that one wrong value cannot hide behind another.
            json bad = good;
            bad[p] = r;
            try {
                GameObject& o = LoadLayoutText(bad.dump(), "fuzz.json", canvasObject, nullptr);
                // Destroyed at once, as a screen that loads would otherwise stay under the canvas
                // while the loop goes on to the next.
                GameObject::Destroy(&o);
                ++built;
            } catch (const LayoutError& e) {
                EXPECT_EQ(e.File(), "fuzz.json");
                ++errors;
            } catch (const std::exception& e) {
                // Records the failure without leaving the loop, so one run lists each pair of path
                // and value that let another exception out.
                ADD_FAILURE() << p.to_string() << " = " << r.dump() << ": " << e.what();
            }
        }
    Frame();
    // Guards against a loop that proves nothing: a loader that accepted everything would fail this
    // bound, and one that refused everything would fail the next.
    EXPECT_GT(errors, 100);
    EXPECT_GT(built, 10) << "some replacements are still valid screens";
}

TEST_F(LayoutFileTest, FileOnDiskIsNamedInItsErrors) {
    try {
        LoadLayout("layouts/no_such_screen.json", *canvasObject);
        FAIL() << "a missing file loaded";
    } catch (const LayoutError& e) {
        // The error gives the name as the caller passed it, not a path resolved against the asset
        // folder.
        EXPECT_EQ(e.File(), "layouts/no_such_screen.json");
        EXPECT_NE(std::string(e.what()).find("cannot be opened"), std::string::npos) << e.what();
    }
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("binfall_layout_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "broken.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(file) << R"({"name": "R", "children": [{"name": "X", "type": "label", "fontSize": "big"}]})";
    try {
        LoadLayout(file.string(), *canvasObject);
        FAIL() << "a broken file loaded";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.File(), file.string());
        // An error in a file read from disk carries the same element path and field as one in text
        // given directly.
        EXPECT_EQ(e.Element(), "R/X");
        EXPECT_EQ(e.Field(), "fontSize");
    }
    fs::remove_all(dir);
}

TEST_F(LayoutFileTest, EveryShippedLayoutLoads) {
    const fs::path root = fs::path(AssetCache::AssetRoot()) / "layouts";
    // Stops here if the folder is absent, because the directory iterator below would throw.
    ASSERT_TRUE(fs::exists(root)) << root;
    int loaded = 0;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // The loader is given a path relative to the asset root, of the form layouts/name.json, so
        // its errors name the file that way too.
        std::string rel = fs::relative(entry.path(), AssetCache::AssetRoot()).string();
        try {
            LoadLayout(rel, *canvasObject);
            ++loaded;
        } catch (const LayoutError& e) {
            // Goes on after a bad layout, so a single run names all that fail.
            ADD_FAILURE() << e.what();
        }
    }
    // An empty folder, or one without .json files, would otherwise pass without a single load.
    EXPECT_GT(loaded, 0);
    // The loaded screens are all still under the one canvas, so this frame steps them together.
    Frame();
}

}  // namespace
