// The SDL backend headless (offscreen video, software renderer): a small sample screen photographed and held
// against a golden picture, pictures and text rasterised at the size they are drawn, text measured the same
// way it is drawn, and SDL events pumped into the game's input (touch, keys, typed text).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/AssetCache.h"
#include "engine/render/Font.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "tests/support/Png.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// This has to stay above the two paths below. Constants in one source file are initialised from
// top to bottom, and both are built from it.
const std::string kSourceDir = BINFALL_SOURCE_DIR;
const std::string kBadge = kSourceDir + "/tests/engine/render/data/badge.svg";
const std::string kGolden = kSourceDir + "/tests/engine/render/golden/sample_screen.png";

// The sample: a warm background, a gradient SVG plain, turned and faded, small and large, bold and regular
// Slovak text, a tinted flat panel.
std::string SampleLayout() {
    // The raw string is closed and reopened around each picture so that the badge path can be
    // spliced in. The path goes into the JSON unescaped, so it must hold no quotes or backslashes.
    // Four elements show the badge, and a test below counts exactly four pictures, so adding or
    // removing one means changing that count as well as the golden picture.
    return R"({
  "name": "Sample", "rect": {"anchor": "stretch", "size": [0, 0]},
  "children": [
    {"name": "Background", "type": "image", "colour": "#f3e3c3", "rect": {"anchor": "stretch", "size": [0, 0]}},
    {"name": "Title", "type": "label", "text": "Triedenie odpadu – ľahké úlohy", "font": "bold", "fontSize": 60,
     "colour": "#5a3a1e", "shrink": true, "minSize": 20,
     "rect": {"anchor": "top", "pivot": [0.5, 1], "pos": [0, -60], "size": [1000, 110]}},
    {"name": "Plain", "type": "image", "picture": ")" +
           kBadge + R"(", "rect": {"pos": [-260, 420], "size": [360, 360]}},
    {"name": "Turned", "type": "image", "picture": ")" +
           kBadge + R"(",
     "rect": {"pos": [260, 420], "size": [360, 360], "rotation": 30}},
    {"name": "Faded", "type": "group", "alpha": 0.4, "rect": {"pos": [-260, -20], "size": [360, 360]},
     "children": [{"name": "Badge", "type": "image", "picture": ")" +
           kBadge + R"(",
                   "rect": {"anchor": "stretch", "size": [0, 0]}}]},
    {"name": "Panel", "type": "image", "colour": "#7a4e2d99", "rect": {"pos": [260, -20], "size": [360, 360]},
     "children": [{"name": "Small", "type": "image", "picture": ")" +
           kBadge + R"(",
                   "rect": {"size": [96, 96]}}]},
    {"name": "Body", "type": "label", "text": "Príliš žltučký kôň úpel ďábelské ódy. Vytrieď fľaše, plechovky a papier!",
     "fontSize": 56, "colour": "#4a3222", "align": "top-left",
     "rect": {"anchor": "bottom", "pivot": [0.5, 0], "pos": [0, 120], "size": [940, 560]}}
  ]
})";
}

// Opens a real SDL backend on a 360 by 640 headless window for each test, with an empty canvas to
// which tests add a layout or objects. Tests push SDL events or change the scene, call Frame, then
// look at the draw list, the renderer's counters or a screenshot. The window size is repeated as
// plain numbers in PushFinger and in the pixel tests, so it can't be changed here alone.
class SdlScreen : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 360;
        o.height = 640;
        o.headless = true;
        // A failed Open ends SetUp here with the pointers still null. googletest then skips the
        // test body but still runs TearDown.
        ASSERT_TRUE(backend.Open(o));
        scene = &World::Instance().CreateScene("sdl");
        canvasObject = &scene->CreateRoot("Canvas");
        canvasObject->AddComponent<Canvas>();
        // The process id keeps test processes running side by side out of each other's files.
        // Tests within one process get the same path, which is why TearDown removes the folder.
        dir = fs::temp_directory_path() / ("binfall_sdl_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The input object is a singleton that outlives the fixture, so it is reset here rather
        // than carried into the next test.
        Input::Instance().Reset();
        backend.Close();
        fs::remove_all(dir);
    }
    // Events are pumped before the world steps, so whatever a test pushed beforehand is handled
    // within the very next frame. The step is a fixed sixtieth of a second, which keeps the result
    // independent of how fast the machine runs.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            backend.PumpEvents();
            World::Instance().Step(1.0f / 60.0f);
        }
    }
    // A finger of a touch screen, at window pixels.
    static void PushFinger(Uint32 type, Vec2 at) {
        // SDL gives finger positions as fractions of the window, not pixels, hence the division by
        // the size set in SetUp: the middle, (180, 320), becomes (0.5, 0.5). The touch and finger
        // ids are the same on each call, so a down and the up after it belong to one finger.
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 1;
        e.tfinger.x = at.x / 360.0f;
        e.tfinger.y = at.y / 640.0f;
        // SDL copies the event into its queue, so the local may go out of scope at once.
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // Only the key code is filled in. The scancode, modifiers and repeat flag stay zero, and
        // no key-up follows.
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    SdlBackend backend;
    // Plain pointers to objects that the world and the scene hand out by reference. SetUp fills
    // them in, and the fixture never deletes them.
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    fs::path dir;
};

// An image as tightly packed rows from the top down: pixel (x, y) is at y * w + x, with alpha in
// the highest byte and blue in the lowest.
struct Pixels {
    int w = 0, h = 0;
    std::vector<Uint32> argb;
};

// Returns false and leaves the output as it was when the picture can't be loaded. On success the
// surface belongs to this function, which frees it after copying.
bool ReadPng(const std::string& path, Pixels& out) {
    SDL_Surface* c = testsupport::NacitajPng(path, SDL_PIXELFORMAT_ARGB8888);
    if (!c) return false;
    out.w = c->w;
    out.h = c->h;
    out.argb.resize(size_t(c->w) * c->h);
    // Copied row by row because a surface's pitch may be larger than its width times four. A
    // single copy of the whole block would then shift each row after the first.
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out.argb[size_t(y) * c->w], static_cast<Uint8*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(c->w) * 4);
    SDL_FreeSurface(c);
    return true;
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// when this returns. An existing file is replaced, but the folder must already exist.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The largest difference in one channel, alpha included, not the sum. For 0xffff0000 against
// 0xff8f1820 the channels differ by 32 in blue, 24 in green, 112 in red and 0 in alpha, which
// gives 112. The conversion to int comes before the subtraction because unsigned values would wrap
// when the second is larger.
int ChannelDiff(Uint32 a, Uint32 b) {
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return d;
}

TEST_F(SdlScreen, SampleScreenMatchesItsGoldenPicture) {
    LoadLayoutText(SampleLayout(), "sample.json", canvasObject, nullptr);
    Frame(CachedTexture::kSettleFrames + 2);  // the pictures settled at their drawn size
    const std::string shot = (dir / "sample_screen.png").string();
    ASSERT_TRUE(backend.Screenshot(shot));
    Pixels got;
    ASSERT_TRUE(ReadPng(shot, got));
    ASSERT_EQ(got.w, 360);
    ASSERT_EQ(got.h, 640);

    const char* update = std::getenv("BINFALL_UPDATE_GOLDEN");
    // Only the first character of the variable is looked at. A missing golden picture is written
    // as well, and in both cases the test ends as skipped, since comparing the new file with its
    // own source would prove nothing. Without overwrite_existing the copy would fail when a golden
    // picture is already there.
    if ((update && *update == '1') || !fs::exists(kGolden)) {
        fs::create_directories(fs::path(kGolden).parent_path());
        fs::copy_file(shot, kGolden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture written to " << kGolden << ": look at it before committing";
    }
    Pixels want;
    ASSERT_TRUE(ReadPng(kGolden, want));
    // The loop below uses one index for both pictures, so their sizes must match before it starts.
    ASSERT_EQ(want.w, got.w);
    ASSERT_EQ(want.h, got.h);
    // A few levels of difference (rasteriser and font versions), on a small share of the pixels at most.
    size_t off = 0;
    // Used in the failure message only. What decides the test is the count of pixels off by more
    // than 6, with exactly 6 still accepted. The limit is 230400 / 500, rounded down to 460
    // pixels.
    int worst = 0;
    for (size_t i = 0; i < got.argb.size(); ++i) {
        int d = ChannelDiff(got.argb[i], want.argb[i]);
        worst = std::max(worst, d);
        if (d > 6) ++off;
    }
    // Kept outside the test's own folder, which TearDown deletes. It is copied under the same
    // condition that makes the check below fail, and replaces the one from an earlier failing run.
    const std::string kept = "/tmp/binfall_sample_screen_actual.png";
    if (off > got.argb.size() / 500) fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    EXPECT_LE(off, got.argb.size() / 500)
        << off << " pixels differ by more than 6 levels (worst " << worst << "); this run's picture: " << kept;
}

TEST_F(SdlScreen, PicturesAreNeverUpscaledAndTextIsDrawnOneToOne) {
    LoadLayoutText(SampleLayout(), "sample.json", canvasObject, nullptr);
    Frame(2);
    int pictures = 0, texts = 0;
    for (const DrawItem& item : RenderSystem::Instance().LastList().Items()) {
        // Flat fills such as Background and Panel carry no texture and have no raster size to
        // compare.
        if (!item.texture) continue;
        if (item.kind == DrawKind::Picture) {
            ++pictures;
            EXPECT_GE(item.texture->Width() + 0.5f, item.size.x) << item.texture->Name();
            EXPECT_GE(item.texture->Height() + 0.5f, item.size.y) << item.texture->Name();
            // The badge of 96 units is drawn at 32 pixels, so its raster may be up to 73 wide.
            // Reusing the 120-pixel raster of the larger badges for it would fail here.
            EXPECT_LE(item.texture->Width(), item.size.x * 2.25f + 1) << "no needlessly large raster";
        } else if (item.kind == DrawKind::Text) {
            ++texts;
            EXPECT_NEAR(item.size.x, item.texture->Width(), 0.01f) << item.texture->Name();
            EXPECT_NEAR(item.size.y, item.texture->Height(), 0.01f) << item.texture->Name();
        }
    }
    // The four are Plain, Turned, the badge in the faded group and Small. The layout has only two
    // labels, so three text items mean that at least one label was drawn in several pieces. How
    // many depends on where the lines wrap, hence a lower bound.
    EXPECT_EQ(pictures, 4);
    EXPECT_GE(texts, 3);
}

TEST_F(SdlScreen, TextIsDrawnAsWideAsTheLayoutMeasuredIt) {
    // Labels are laid out with our own font metrics and drawn by the font library: the two must agree, or
    // wrapped lines overflow their box and right-aligned text stands off its edge.
    auto& r = static_cast<SdlRenderer&>(backend.GetRenderer());
    // 32 combinations in all. The texts cover accents on small and capital letters, digits with
    // punctuation, and pairs such as AV and Wo that fonts usually kern.
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold})
        for (int px : {14, 24, 40, 72})
            for (const char* text :
                 {"Príliš žltučký kôň", "ĽUBOŠ, ŤAVA, ĎATEĽ", "Skóre: 1 234 / 56 789", "AVATAR Wo"}) {
                TextRequest req;
                req.text = text;
                req.fontPath = Fonts::Path(style);
                req.style = style;
                req.pixelSize = px;
                auto tex = r.RenderText(req);
                ASSERT_NE(tex, nullptr);
                float measured = Fonts::Metrics(style).Measure(text, float(px));
                // The allowance is 2 pixels up to a measured width of about 133, and 1.5 percent
                // beyond that, so a text measured at 400 may be off by 6.
                EXPECT_NEAR(tex->Width(), measured, std::max(2.0f, measured * 0.015f))
                    << text << " at " << px << (style == FontStyle::Bold ? " bold" : "");
                EXPECT_NEAR(tex->Height(), Fonts::Metrics(style).Ascent(px) + Fonts::Metrics(style).Descent(px), 2.0f);
            }
}

TEST_F(SdlScreen, TouchKeysAndTypedTextArriveThroughTheEventPump) {
    GameObject& o = canvasObject->AddChild("Play");
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetSizeDelta({400, 200});
    o.AddComponent<Image>();
    int clicks = 0;
    o.AddComponent<Button>().AddOnClick([&] { ++clicks; });
    GameObject& entry = canvasObject->AddChild("Name");
    auto& ert = entry.AddComponent<RectTransform>();
    ert.SetSizeDelta({800, 140});
    // The centres are 500 units apart and the boxes only 200 and 140 tall, so they can't overlap
    // and a touch aimed at one can't land on the other.
    ert.SetAnchoredPosition({0, 500});
    entry.AddComponent<Image>();
    auto& input = entry.AddComponent<TextInput>();
    std::vector<KeyEvent::Key> keys;
    int backs = 0;
    int keyId = Input::Instance().AddKeyListener([&](const KeyEvent& e) { keys.push_back(e.key); });
    int backId = Input::Instance().AddBackListener([&] { ++backs; });
    Frame();

    // Down and up are both queued before a single frame, so a tap that begins and ends within one
    // pump must still count as a click.
    PushFinger(SDL_FINGERDOWN, rt.ScreenCenter());
    PushFinger(SDL_FINGERUP, rt.ScreenCenter());
    Frame();
    EXPECT_EQ(clicks, 1) << "a touch on the button is a click";

    PushFinger(SDL_FINGERDOWN, ert.ScreenCenter());
    PushFinger(SDL_FINGERUP, ert.ScreenCenter());
    Frame();
    // Typed text is meant for the focused entry, so without focus the checks that follow would say
    // nothing about typing.
    ASSERT_TRUE(input.IsFocused());
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The event holds a fixed array of 32 bytes. This text takes 5 bytes in UTF-8, as the first
    // letter needs two, plus the terminator.
    std::strcpy(t.text.text, "Ďuro");
    SDL_PushEvent(&t);
    PushKey(SDLK_BACKSPACE);
    Frame();
    EXPECT_EQ(input.Text(), "Ďur");

    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F11);
    PushKey(SDLK_a);  // not a key the game uses
    Frame();
    EXPECT_EQ(backs, 1) << "Escape is the back key";
    // The list has been filling since the listener was added, so it also shows that the backspace
    // typed into the entry was not reported as a game key. Escape arrives twice over: as a key
    // here and through the back listener.
    EXPECT_EQ(keys, (std::vector<KeyEvent::Key>{KeyEvent::Key::Back, KeyEvent::Key::ToggleFullscreen}));
    EXPECT_FALSE(backend.IsFullscreen()) << "an offscreen window has no fullscreen to go to";
    // Both listeners capture locals of this test by reference, so they are removed before those
    // locals go. One call serves both kinds of listener.
    Input::Instance().RemoveListener(keyId);
    Input::Instance().RemoveListener(backId);
}

// Opaque pictures are kept without an alpha channel and copied without blending when drawn whole; drawn whole,
// faded, turned or with holes they must look the same as any picture: the fade blends them over what lies below,
// the corners a turned picture leaves uncovered and see-through parts stay see-through.
TEST_F(SdlScreen, OpaqueAndSeeThroughPicturesBlendByTheirFade) {
    const std::string solid = (dir / "solid.svg").string(), holed = (dir / "holed.svg").string();
    const char* head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)";
    WriteFile(solid, std::string(head) + R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/></svg>)");
    // Only the left half is painted. The right half of the view box stays transparent and is the
    // hole probed below.
    WriteFile(holed, std::string(head) + R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/></svg>)");
    auto image = [](const char* name, const std::string& picture, int x, int y, int rotation = 0) {
        return std::string(R"({"name": ")") + name + R"(", "type": "image", "picture": ")" + picture +
               R"(", "rect": {"pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
               R"(], "size": [300, 300], "rotation": )" + std::to_string(rotation) + "}}";
    };
    // The group is stretched over its parent, so the picture inside is placed from the same middle
    // as the pictures without a group, and the probes can use one set of coordinates.
    auto faded = [&](const char* name, const std::string& picture, int x, int y) {
        return std::string(R"({"name": ")") + name +
               R"(", "type": "group", "alpha": 0.5, "rect": {"anchor": "stretch", "size": [0, 0]}, "children": [)" +
               image("Picture", picture, x, y) + "]}";
    };
    const std::string layout = R"({"name": "Fades", "rect": {"anchor": "stretch", "size": [0, 0]}, "children": [
        {"name": "Background", "type": "image", "colour": "#203040", "rect": {"anchor": "stretch", "size": [0, 0]}},
        )" + image("Solid", solid, -300, 400) +
                               ",\n" + faded("FadedSolid", solid, 0, 400) + ",\n" + image("Holed", holed, 300, 400) +
                               ",\n" + faded("FadedHoled", holed, 300, -200) + ",\n" +
                               image("TurnedSolid", solid, -300, -200, 45) + "]}";
    LoadLayoutText(layout, "fades.json", canvasObject, nullptr);
    Frame(CachedTexture::kSettleFrames + 2);
    const std::string shot = (dir / "fades.png").string();
    ASSERT_TRUE(backend.Screenshot(shot));
    Pixels got;
    ASSERT_TRUE(ReadPng(shot, got));
    ASSERT_EQ(got.w, 360);
    // Layout units are a third of a pixel here; y runs up from the middle of the window.
    auto at = [&](int x, int y) { return got.argb[size_t(320 - y / 3) * got.w + size_t(180 + x / 3)]; };
    // Half of red plus half of the background: red (255 + 32) / 2 = 143 or 0x8f, green 48 / 2 = 24
    // or 0x18, blue 64 / 2 = 32 or 0x20. Rounding may go either way, which the tolerance of 2
    // allows for.
    const Uint32 background = 0xff203040, red = 0xffff0000, halfRed = 0xff8f1820;  // red at half over the background
    struct Probe {
        const char* what;
        int x, y;
        Uint32 want;
    };
    // An offset of 75 units is 25 pixels, well inside either half of a picture 100 pixels wide.
    // For the turned square, (130, 130) lies inside its unturned box but about 184 units out along
    // the diagonal, where the square turned by 45 degrees reaches only 150.
    const Probe probes[] = {
        {"opaque picture, whole", -300, 400, red},
        {"opaque picture, faded to a half", 0, 400, halfRed},
        {"picture with a hole, its opaque half", 300 - 75, 400, red},
        {"picture with a hole, through the hole", 300 + 75, 400, background},
        {"faded picture with a hole, its opaque half", 300 - 75, -200, halfRed},
        {"faded picture with a hole, through the hole", 300 + 75, -200, background},
        {"opaque picture turned, its middle", -300, -200, red},
        {"opaque picture turned, a corner of its box left uncovered", -300 + 130, -200 + 130, background},
    };
    for (const Probe& p : probes)
        EXPECT_LE(ChannelDiff(at(p.x, p.y), p.want), 2) << p.what << ": " << std::hex << at(p.x, p.y);
}

// On the software renderer pictures drawn at another size than their raster, turned or mirrored are blended from
// copies made once, and flat fills are filled: the frame must have exactly the pixels SDL's own paths give,
// in the frame a way of drawing is first met (no copy yet), in the next (the copy made) and after.
TEST_F(SdlScreen, CopiesAndFillsDrawTheSamePixelsAsSdlsOwnPaths) {
    const std::string solid = (dir / "solid.svg").string();
    WriteFile(solid,
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
              R"(<rect width="100" height="100" fill="#3070c0"/><circle cx="50" cy="50" r="30" fill="#000"/></svg>)");
    AssetCache& cache = AssetCache::Instance();
    const Texture* badge = cache.PictureTexture(*cache.Picture(kBadge), 90, 90);
    const Texture* opaque = cache.PictureTexture(*cache.Picture(solid), 80, 80);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(opaque, nullptr);
    ASSERT_TRUE(opaque->Opaque());
    // Everything not set here keeps the DrawItem defaults, so callers that pass no texture have to
    // set the kind to Fill themselves.
    auto item = [](const Texture* t, Vec2 at, Vec2 size) {
        DrawItem d;
        d.texture = t;
        d.center = at;
        d.size = size;
        return d;
    };
    std::vector<DrawItem> items;
    DrawItem back = item(nullptr, {180, 320}, {360, 640});
    back.kind = DrawKind::Fill;
    back.color = Color::Hex(0xf3e3c3);
    items.push_back(back);
    items.push_back(item(badge, {60, 60}, {89.05f, 89.05f}));  // a hair smaller, as settled pictures are
    items.push_back(item(badge, {170, 60}, {61.5f, 47.25f}));  // squeezed
    // Spans -45 to 25 across, so only the right 25 of its 70 pixels are on the window.
    items.push_back(item(badge, {-10, 150}, {70, 70}));        // half off the window
    DrawItem faded = item(opaque, {280, 60}, {66.6f, 66.6f});
    faded.color.a = 0.45f;
    items.push_back(faded);
    DrawItem tinted = item(badge, {300, 170}, {80, 80});
    tinted.color = Color(0.5f, 0.9f, 0.3f, 0.8f);
    tinted.source = {10, 5, 60, 70};  // a part of it, stretched
    items.push_back(tinted);
    // The angles are 17, 52, 87 and 122 degrees, on the badge and the opaque picture in turn. The
    // third is also faded and the last also stretched out of proportion.
    for (int i = 0; i < 4; ++i) {
        DrawItem turned = item(i % 2 ? opaque : badge, {60.3f + 85 * i, 290.6f}, {70.5f, 70.5f});
        turned.rotation = 17.0f + 35 * i;
        if (i == 2) turned.color.a = 0.6f;
        if (i == 3) turned.size = {90, 60};
        items.push_back(turned);
    }
    DrawItem mirrored = item(badge, {60, 400}, {90, 90});
    mirrored.flipX = true;
    items.push_back(mirrored);
    DrawItem upside = item(opaque, {170, 400}, {80, 80});
    upside.flipY = true;
    upside.rotation = 90;
    items.push_back(upside);
    DrawItem clipped = item(badge, {280, 400}, {75.3f, 75.3f});
    clipped.clip = true;
    clipped.clipRect = {250, 370, 100, 100};
    items.push_back(clipped);
    // The centre and the clip move down together, so the clip sits as it did on the item above and
    // the rotation is the only new thing.
    DrawItem clippedTurn = clipped;
    clippedTurn.center.y += 90;
    clippedTurn.clipRect.y += 90;
    clippedTurn.rotation = 30;
    items.push_back(clippedTurn);
    // The centres fall at 60, 130.4 and 192 with a width of 95.7, so each see-through fill partly
    // covers the one before it and blending over another fill is tested too.
    for (float a : {1.0f, 0.6f, 0.25f}) {
        DrawItem fill = item(nullptr, {60 + 110 * (1 - a) * 1.6f, 520}, {95.7f, 60.2f});
        fill.kind = DrawKind::Fill;
        fill.color = Color(0.48f, 0.31f, 0.18f, a);
        items.push_back(fill);
    }
    DrawItem turnedFill = item(nullptr, {300, 600}, {90, 20});
    turnedFill.kind = DrawKind::Fill;
    turnedFill.rotation = 12;
    turnedFill.color = Color(0.2f, 0.6f, 0.3f, 0.7f);
    items.push_back(turnedFill);

    auto& r = static_cast<SdlRenderer&>(backend.GetRenderer());
    // Draws the whole list and returns its pixels. They are read before Present, since SDL makes
    // no promise about a renderer's contents after presenting.
    auto draw = [&] {
        r.BeginFrame(Color::Hex(0x203040));
        for (const DrawItem& d : items) r.Draw(d);
        std::vector<Uint32> px(size_t(360) * 640);
        EXPECT_EQ(SDL_RenderReadPixels(r.Raw(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 360 * 4), 0);
        r.Present();
        return px;
    };
    // The reference comes from the same renderer and the same list with copies turned off, so a
    // difference can only come from the copies. The comparison is exact, with no tolerance.
    r.UseDrawCopies(false);
    const std::vector<Uint32> want = draw();
    r.UseDrawCopies(true);
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<Uint32> got = draw();
        size_t off = 0, first = got.size();
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i]) {
                ++off;
                first = std::min(first, i);
            }
        EXPECT_EQ(off, 0u) << "frame " << frame << ": first at " << first % 360 << ", " << first / 360 << ": "
                           << std::hex << (off ? got[first] : 0) << " instead of " << (off ? want[first] : 0);
        if (frame == 2) {
            EXPECT_GT(r.DrawCopyBytes(), 0u) << "ways drawn in two frames in a row have their copies";
        }
    }
}

// A picture read back from the raster disk cache looks exactly as drawn; an entry damaged on disk is drawn again.
TEST_F(SdlScreen, PicturesFromTheDiskCacheLookAsDrawnAndDamagedEntriesAreDrawnAgain) {
    RasterCache& disk = RasterCache::Instance();
    // The disk cache is a singleton, so the test has to clear the folder again at its end.
    // Otherwise later tests would be left pointing at a deleted one.
    disk.SetFolder((dir / "rasters").string());
    LoadLayoutText(SampleLayout(), "sample.json", canvasObject, nullptr);
    auto shoot = [&](const std::string& name) {
        // As at a new start: no texture in memory.
        AssetCache::Instance().Clear();
        Frame(CachedTexture::kSettleFrames + 2);
        Pixels p;
        EXPECT_TRUE(backend.Screenshot((dir / name).string()));
        EXPECT_TRUE(ReadPng((dir / name).string(), p));
        return p;
    };
    const Pixels drawn = shoot("drawn.png");
    ASSERT_GT(disk.Stats().stored, 0);
    // The counters are running totals, so the second shot is judged by the increase over this
    // value.
    const long long hits = disk.Stats().hits;
    const Pixels cached = shoot("cached.png");
    EXPECT_GT(disk.Stats().hits, hits);
    EXPECT_TRUE(cached.argb == drawn.argb) << "a picture from the disk cache looks different";
    // Each entry loses its second half. The next shot clears the textures in memory first; without
    // that, the damaged files would never be read.
    for (const auto& e : fs::directory_iterator(dir / "rasters"))
        fs::resize_file(e.path(), fs::file_size(e.path()) / 2);
    const Pixels redone = shoot("redone.png");
    EXPECT_GT(disk.Stats().rejected, 0);
    EXPECT_TRUE(redone.argb == drawn.argb) << "a damaged entry showed";
    disk.SetFolder("");
}

// What a full-screen opaque picture hides is not drawn, and the frame looks the same; under a see-through one,
// everything is drawn.
TEST_F(SdlScreen, WhatAFullScreenOpaquePictureHidesIsNotDrawn) {
    const std::string blue = (dir / "blue.svg").string(), holed = (dir / "holed.svg").string();
    // The view box has the window's proportions, 90 by 160 against 360 by 640, so the stretched
    // cover fills the whole window at four times its size.
    const char* head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160" viewBox="0 0 90 160">)";
    WriteFile(blue, std::string(head) + R"(<rect x="0" y="0" width="90" height="160" fill="#0000ff"/></svg>)");
    WriteFile(holed, std::string(head) + R"(<rect x="0" y="0" width="45" height="160" fill="#0000ff"/></svg>)");
    LoadLayoutText(R"({"name": "Stack", "rect": {"anchor": "stretch", "size": [0, 0]}, "children": [
        {"name": "Under", "type": "image", "picture": ")" +
                       kBadge + R"(", "rect": {"pos": [270, 0], "size": [300, 300]}},
        {"name": "Cover", "type": "image", "picture": ")" +
                       blue + R"(", "rect": {"anchor": "stretch", "size": [0, 0]}},
        {"name": "Top", "type": "image", "picture": ")" +
                       kBadge + R"(", "rect": {"pos": [-270, 0], "size": [300, 300]}}
    ]})",
                   "stack.json", canvasObject, nullptr);
    Frame(CachedTexture::kSettleFrames + 2);
    // A reference, not a copy, so the check at the end of the test sees the counts of the later
    // frame.
    RenderStats& stats = backend.GetRenderer().Stats();
    ASSERT_EQ(RenderSystem::Instance().LastList().Size(), 3u);
    EXPECT_EQ(stats.drawCalls, 2) << "the picture under the cover should not be drawn";
    const std::string shot = (dir / "stack.png").string();
    ASSERT_TRUE(backend.Screenshot(shot));
    Pixels got;
    ASSERT_TRUE(ReadPng(shot, got));
    // Two opposite corners and the pixel (270, 320), the middle of the hidden badge. All three
    // must show the cover's plain blue.
    for (Uint32 px : {got.argb[0], got.argb.back(), got.argb[size_t(320) * got.w + 270]})
        EXPECT_LE(ChannelDiff(px, 0xff0000ff), 2) << std::hex << px;

    // See-through, it hides nothing.
    canvasObject->Child(0)->Child(1)->GetComponent<Image>()->SetPicture(holed);
    Frame(CachedTexture::kSettleFrames + 2);
    EXPECT_EQ(stats.drawCalls, 3);
}

// A frame drawn only where it changed holds the same pixels as the frame drawn whole, for each kind of change.
TEST_F(SdlScreen, AFrameDrawnWhereItChangedLooksAsDrawnWhole) {
    AssetCache& cache = AssetCache::Instance();
    const Texture* badge = cache.PictureTexture(*cache.Picture(kBadge), 90, 90);
    const Texture* large = cache.PictureTexture(*cache.Picture(kBadge), 320, 460);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(large, nullptr);
    auto item = [](const Texture* t, Vec2 at, Vec2 size) {
        DrawItem d;
        d.texture = t;
        d.center = at;
        d.size = size;
        return d;
    };
    // The changes below pick items by their position here: 0 background, 1 large picture, 2 moved
    // badge, 3 turned, 4 faded, 5 clipped, 6 panel. Inserting or reordering items means
    // renumbering them.
    std::vector<DrawItem> base;
    DrawItem back = item(nullptr, {180, 320}, {360, 640});
    back.kind = DrawKind::Fill;
    back.color = Color::Hex(0xf3e3c3);
    base.push_back(back);
    // Too large for a copy of its own.
    base.push_back(item(large, {180, 420}, {300.6f, 438.3f}));
    base.push_back(item(badge, {60, 60}, {89.05f, 89.05f}));
    DrawItem turned = item(badge, {200, 80}, {70.5f, 70.5f});
    turned.rotation = 25;
    base.push_back(turned);
    DrawItem faded = item(badge, {300, 130}, {80, 80});
    faded.color.a = 0.5f;
    base.push_back(faded);
    DrawItem clipped = item(badge, {80, 150}, {75.3f, 75.3f});
    clipped.clip = true;
    clipped.clipRect = {50, 120, 60, 60};
    base.push_back(clipped);
    DrawItem panel = item(nullptr, {280, 580}, {100, 60});
    panel.kind = DrawKind::Fill;
    panel.color = Color(0.48f, 0.31f, 0.18f, 0.6f);
    base.push_back(panel);

    struct Change {
        const char* what;
        std::function<void(std::vector<DrawItem>&)> apply;
        bool partly;  // drawn as a partial frame
    };
    // Each change is applied to a fresh copy of the base list. Moving the badge down by 40, for
    // example, takes its lower edge from about 104.5 to 144.5, past the clip that starts at 120.
    // Recolouring the background touches the whole window, so no partial frame is expected there.
    const std::vector<Change> changes = {
        {"a picture moved a few pixels", [](auto& l) { l[2].center += Vec2{3.4f, 2.2f}; }, true},
        {"a fade changed", [](auto& l) { l[4].color.a = 0.8f; }, true},
        {"a picture turned on", [](auto& l) { l[3].rotation = 40; }, true},
        {"a clip moved", [](auto& l) { l[5].clipRect.x += 12; }, true},
        {"a panel over the large picture", [](auto& l) { l[6].center.y -= 150; }, true},
        // A resampled picture that its own clip cuts is drawn again whole.
        {"a picture moved onto a clipped one", [](auto& l) { l[2].center.y += 40; }, true},
        {"an item gone", [](auto& l) { l.erase(l.begin() + 4); }, true},
        {"an item added on top", [&](auto& l) { l.push_back(item(badge, {150, 120}, {60, 60})); }, true},
        {"the background recoloured", [](auto& l) { l[0].color = Color::Hex(0x30a050); }, false},
    };
    std::vector<DrawItem> shown;
    auto& render = RenderSystem::Instance();
    // The layer reads the list through a reference each time a frame is made, so editing the
    // vector is enough to change the screen. It must be removed before the vector goes out of
    // scope.
    const int layer = render.AddLayer(50, [&](DrawList& l) { l.AddRange(shown.data(), shown.data() + shown.size()); });
    auto& r = static_cast<SdlRenderer&>(backend.GetRenderer());
    ASSERT_TRUE(r.DrawsPartly());
    auto pixels = [&] {
        std::vector<Uint32> px(size_t(360) * 640);
        EXPECT_EQ(SDL_RenderReadPixels(r.Raw(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 360 * 4), 0);
        return px;
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        shown = base;
        // Twice, so that the ways drawn have their copies as a settled screen does.
        for (int i = 0; i < 2; ++i) {
            // The second pass has the same list as the first, and an unchanged frame would be
            // skipped without this.
            render.Invalidate();
            render.RenderFrame();
        }
        c.apply(shown);
        const long long partial = r.Stats().partialFrames;
        // No Invalidate here: the renderer must work out by itself what differs from the last
        // frame. The same list is then invalidated and drawn whole as the reference.
        render.RenderFrame();
        EXPECT_EQ(r.Stats().partialFrames - partial, c.partly ? 1 : 0);
        const std::vector<Uint32> got = pixels();
        render.Invalidate();
        render.RenderFrame();
        const std::vector<Uint32> want = pixels();
        size_t off = 0, first = got.size();
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i]) {
                ++off;
                first = std::min(first, i);
            }
        EXPECT_EQ(off, 0u) << "first at " << first % 360 << ", " << first / 360;
    }
    // A small change draws a small part of the frame.
    shown = base;
    render.Invalidate();
    render.RenderFrame();
    // The badge's old and new places together cover about 91 by 89 pixels, some 8100, against a
    // limit of 23040.
    shown[2].center.x += 2;
    render.RenderFrame();
    ASSERT_FALSE(render.LastAreas().empty());
    EXPECT_LT(r.Stats().pixelsDrawn, 360 * 640 / 10);
    render.RemoveLayer(layer);
}

TEST_F(SdlScreen, IdleFramesPresentNothing) {
    LoadLayoutText(SampleLayout(), "sample.json", canvasObject, nullptr);
    // Counting starts only after the pictures have settled, because the exact raster made at that
    // point causes one more frame to be drawn.
    Frame(CachedTexture::kSettleFrames + 2);
    auto& r = static_cast<SdlRenderer&>(backend.GetRenderer());
    const long long presents = r.PresentCount();
    Frame(60);
    EXPECT_EQ(r.PresentCount(), presents);
}

}  // namespace
