// Pictures on the recording backend: natural sizes read from file headers without drawing, SVG rasters made
// at the drawn size and cached by size, the texture budget, and frames that draw nothing when nothing changed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

namespace fs = std::filesystem;

const std::string kBadge = std::string(BINFALL_SOURCE_DIR) + "/tests/engine/render/data/badge.svg";

struct SvgSizeCase {
    const char* name;
    const char* svg;
    bool found;
    Vec2 size;
};

void PrintTo(const SvgSizeCase& c, std::ostream* os) { *os << c.name; }

const SvgSizeCase kSvgSizes[] = {
    {"WidthAndHeightWinOverViewBox", R"(<svg width="64" height="32" viewBox="0 0 10 10">)", true, {64, 32}},
    {"PixelUnits", R"(<svg width="64px" height="32px">)", true, {64, 32}},
    {"InchesAndPoints", R"(<svg width="2in" height="72pt">)", true, {192, 96}},
    {"ViewBoxOnly", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80">)", true, {120, 80}},
    {"ViewBoxWithCommas", R"(<svg viewBox="0,0,120,80">)", true, {120, 80}},
    {"WidthAndViewBoxProportions", R"(<svg width="60" viewBox="0 0 120 80">)", true, {60, 40}},
    {"HeightAndViewBoxProportions", R"(<svg height="20" viewBox="0 0 120 80">)", true, {30, 20}},
    {"PercentFallsBackToViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 50 25">)", true, {50, 25}},
    {"SingleQuotesAndNewlines", "<svg\n  width='12'\n  height='34'>", true, {12, 34}},
    {"DeclarationAndCommentFirst",
     R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg width="10" height="20">)",
     true,
     {10, 20}},
    {"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" viewBox="0 0 8 8">)", true, {8, 8}},
    {"ZeroWidthFallsBackToViewBox", R"(<svg width="0" height="0" viewBox="0 0 8 4">)", true, {8, 4}},
    {"NoSizeAtAll", R"(<svg xmlns="http://www.w3.org/2000/svg">)", false, {}},
    {"NotAnSvg", R"(<html><body>no</body></html>)", false, {}},
    {"UnclosedRootTag", R"(<svg width="10" height="10")", false, {}},
};

class SvgSize : public ::testing::TestWithParam<SvgSizeCase> {};

TEST_P(SvgSize, ReadFromTheRootElement) {
    const SvgSizeCase& c = GetParam();
    Vec2 size{-1, -1};
    EXPECT_EQ(ParseSvgSize(c.svg, size), c.found);
    if (c.found) {
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, SvgSize, ::testing::ValuesIn(kSvgSizes),
                         [](const ::testing::TestParamInfo<SvgSizeCase>& i) { return std::string(i.param.name); });

class PictureTest : public UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        dir = fs::temp_directory_path() / ("binfall_pictures_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        UiScreen::TearDown();
        fs::remove_all(dir);
    }
    // An image of the picture at a size in window pixels (the canvas is at scale 1).
    Image& Show(const std::string& path, Vec2 size) {
        GameObject& o = Add("Picture");
        PlaceCentred(o, {0, 0}, size);
        Image& img = o.AddComponent<Image>();
        img.SetPicture(path);
        return img;
    }
    static void Resize(Image& img, Vec2 size) { img.Owner().GetComponent<RectTransform>()->SetSizeDelta(size); }
    // The texture the last frame drew the first item with.
    static const Texture* Drawn() {
        const auto& items = RenderSystem::Instance().LastList().Items();
        return items.empty() ? nullptr : items[0].texture;
    }
    long long Made() { return renderer.Stats().texturesCreated; }
    fs::path dir;
};

TEST_F(PictureTest, SizesComeFromTheFilesWithoutDrawing) {
    Sprite badge = Sprite::Load(kBadge);
    ASSERT_TRUE(badge.Valid());
    EXPECT_EQ(badge.PixelSize(), (Vec2{64, 64}));
    EXPECT_EQ(badge.WorldSize(), (Vec2{0.64f, 0.64f}));
    EXPECT_EQ(Made(), 0) << "nothing was rasterised to learn the size";

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const std::string png = (dir / "board.png").string();
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    Vec2 size;
    bool vector = true;
    ASSERT_TRUE(ReadPictureSize(png, size, vector));
    EXPECT_EQ(size, (Vec2{37, 21}));
    EXPECT_FALSE(vector);

    Sprite missing = Sprite::Load("svg/ui/no_such_picture.svg");
    EXPECT_FALSE(missing.Valid());
    EXPECT_EQ(missing.PixelSize(), (Vec2{0, 0}));
}

TEST_F(PictureTest, EveryShippedSvgHasASizeInItsHeader) {
    int count = 0;
    for (auto& e : fs::recursive_directory_iterator(fs::path(AssetCache::AssetRoot()) / "svg")) {
        if (e.path().extension() != ".svg") continue;
        Vec2 size;
        bool vector = false;
        EXPECT_TRUE(ReadPictureSize(e.path().string(), size, vector) && size.x > 0 && size.y > 0) << e.path();
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(PictureTest, SvgIsRasterisedAtTheDrawnSizeAndAgainOnlyWhenDrawnMuchLarger) {
    Image& img = Show(kBadge, {100, 100});
    Frame();
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->Width(), 100) << "first drawn: exactly its size";
    EXPECT_EQ(Made(), 1);

    Resize(img, {120, 120});  // growing: the size bucket just above, not a raster per size
    Frame();
    EXPECT_EQ(Drawn()->Width(), 128);
    Resize(img, {125, 125});
    Frame();
    EXPECT_EQ(Made(), 2);
    Resize(img, {400, 400});  // much larger: a raster that is not upscaled
    Frame();
    EXPECT_EQ(Made(), 3);
    EXPECT_EQ(Drawn()->Width(), 512);
    Resize(img, {110, 110});  // back: the small bucket is still cached
    Frame();
    EXPECT_EQ(Made(), 3);
    EXPECT_EQ(Drawn()->Width(), 128);
    Resize(img, {220, 220});  // a raster a little larger serves as well
    Frame();
    EXPECT_EQ(Made(), 3);
    EXPECT_GE(Drawn()->Width(), 220);

    // Scaling the element (a tween) counts like resizing it.
    Resize(img, {100, 100});
    img.Owner().GetComponent<RectTransform>()->SetScale({6, 6});
    Frame();
    EXPECT_GE(Drawn()->Width(), 600);
    EXPECT_LE(Drawn()->Width(), 768);
}

TEST_F(PictureTest, SvgThatKeepsANewSizeGetsARasterOfExactlyThatSize) {
    Image& img = Show(kBadge, {100, 100});
    Frame();
    img.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});  // moving is not resizing
    Frame(CachedTexture::kSettleFrames * 2);
    EXPECT_EQ(Made(), 1);
    EXPECT_EQ(Drawn()->Width(), 100);

    // A pop that grows it a little every frame uses the size buckets only: no raster per frame.
    for (int i = 1; i <= 60; ++i) {
        Resize(img, {100 + 2.0f * i, 100 + 2.0f * i});
        Frame();
        EXPECT_GE(Drawn()->Width() + 0.5f, 100 + 2.0f * i);
    }
    EXPECT_EQ(Made(), 4) << "the buckets 128, 192 and 256";
    EXPECT_EQ(Drawn()->Width(), 256);
    Frame(CachedTexture::kSettleFrames + 1);
    EXPECT_EQ(Drawn()->Width(), 220) << "settled: drawn one to one, nothing resampled";
    EXPECT_EQ(Made(), 5);
}

TEST_F(PictureTest, RasterKeepsTheSvgProportionsAndPngStaysAtItsOwnSize) {
    const std::string wide = (dir / "wide.svg").string();
    std::ofstream(wide) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" )"
                           R"(height="100" fill="#7a4e2d"/></svg>)";
    Image& img = Show(wide, {300, 60});  // stretched flat: the wider axis decides
    Frame();
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->Width(), 300);
    EXPECT_EQ(Drawn()->Height(), 150);
    Resize(img, {330, 60});  // grown: a bucket, still in proportion
    Frame();
    EXPECT_EQ(Drawn()->Width(), 384);
    EXPECT_EQ(Drawn()->Height(), 192);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    const std::string png = (dir / "photo.png").string();
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    img.SetPicture(png);
    const long long before = Made();
    for (float w : {50.0f, 400.0f, 1000.0f}) {
        Resize(img, {w, w});
        Frame();
        EXPECT_EQ(Drawn()->Width(), 40);
    }
    EXPECT_EQ(Made(), before + 1);
}

TEST_F(PictureTest, SlicedPanelKeepsItsCornersAndFittedPictureItsProportions) {
    Image& panel = Show(kBadge, {400, 200});
    panel.slice = {16, 16, 16, 16};
    Frame();
    const auto& f = renderer.Frame();
    ASSERT_EQ(f.size(), 9u);
    // Bottom row first (y up in the element), left to right; the panel spans (340, 860) – (740, 1060).
    ExpectRectNear(f[0].screenRect, {340, 1060 - 16, 16, 16}, 0.01f, "bottom-left corner unstretched");
    ExpectRectNear(f[4].screenRect, {356, 876, 368, 168}, 0.01f, "the middle takes the rest");
    ExpectRectNear(f[8].screenRect, {740 - 16, 860, 16, 16}, 0.01f, "top-right corner unstretched");
    Resize(panel, {20, 20});  // smaller than its borders: the corners shrink together, nothing overlaps
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 4u);
    for (const DrawRecord& r : renderer.Frame()) EXPECT_NEAR(r.screenRect.w, 10, 0.01f);

    const std::string wide = (dir / "wide.svg").string();
    std::ofstream(wide) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"></svg>)";
    Image& fitted = Show(wide, {300, 300});
    fitted.preserveAspect = true;
    panel.Owner().SetActive(false);
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 1u);
    ExpectRectNear(renderer.Frame()[0].screenRect, {390, 885, 300, 150}, 0.01f, "fitted and centred");
}

TEST_F(PictureTest, TexturesOverTheBudgetAreLetGoAndMadeAgainWhenNeeded) {
    AssetCache& cache = AssetCache::Instance();
    cache.SetBudgetPixels(300 * 300);
    Image& img = Show(kBadge, {100, 100});
    Frame();
    Resize(img, {400, 400});
    Frame(3);
    EXPECT_EQ(cache.TextureCount(), 1u) << "the small raster went when over budget; the one in use stays";
    Resize(img, {100, 100});
    Frame();
    EXPECT_EQ(Made(), 3);
    ASSERT_NE(Drawn(), nullptr);
    EXPECT_EQ(Drawn()->Width(), 128);
}

// Memory is given back: the bucket rasters a picture passed through while growing go once it settles at its own
// size; exact rasters (its first size here, elsewhere another holder's or one rasterised ahead) stay.
TEST_F(PictureTest, RastersOfTheSizesAPicturePassedThroughAreLetGo) {
    AssetCache& cache = AssetCache::Instance();
    Image& img = Show(kBadge, {100, 100});
    Frame();
    for (float w : {120.0f, 200.0f, 250.0f}) {
        Resize(img, {w, w});
        Frame();
    }
    EXPECT_EQ(cache.TextureCount(), 3u) << "100 and the buckets 128 and 256";
    Frame(CachedTexture::kSettleFrames + 2);
    EXPECT_EQ(Drawn()->Width(), 250);
    EXPECT_EQ(cache.TextureCount(), 2u) << "settled at 250: the buckets 128 and 256 are let go";
    EXPECT_EQ(cache.PixelsHeld(), 250u * 250u + 100u * 100u);
}

TEST_F(PictureTest, ReleasingWhatIsNoLongerShownKeepsThePicturesInUse) {
    AssetCache& cache = AssetCache::Instance();
    const std::string other = (dir / "other.svg").string();
    std::ofstream(other)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<rect width=\"64\" height=\"64\" fill=\"#3b82d1\"/></svg>";
    Image& kept = Show(kBadge, {100, 100});
    Image& gone = Show(other, {100, 100});
    Frame(CachedTexture::kSettleFrames + 2);  // both settled at their drawn size
    ASSERT_EQ(cache.TextureCount(), 2u);
    const long long made = Made();
    gone.Owner().SetActive(false);
    EXPECT_EQ(cache.ReleasePicturesExcept({kept.GetSprite().Path()}), 1u);
    EXPECT_EQ(cache.TextureCount(), 1u);
    // The kept picture draws from its raster; the released one is made again when it is shown again.
    RenderSystem::Instance().Invalidate();
    Frame();
    EXPECT_EQ(Made(), made);
    gone.Owner().SetActive(true);
    Frame();
    EXPECT_EQ(Made(), made + 1);
    EXPECT_EQ(cache.TextureCount(), 2u);
}

TEST_F(PictureTest, UnchangedFrameDrawsNothingAndAnyChangeDrawsAgain) {
    Image& img = Show(kBadge, {100, 100});
    Frame(CachedTexture::kSettleFrames + 2);  // its raster settled at the drawn size (one more frame drawn)
    const long long presents = renderer.Presents();
    const long long skipped = RenderSystem::Instance().FramesSkipped();
    Frame(30);
    EXPECT_EQ(renderer.Presents(), presents) << "an idle screen is not drawn again";
    EXPECT_EQ(RenderSystem::Instance().FramesSkipped(), skipped + 30);
    img.SetAlpha(0.5f);
    Frame();
    EXPECT_EQ(renderer.Presents(), presents + 1);
    Frame();
    EXPECT_EQ(renderer.Presents(), presents + 1);
    RenderSystem::Instance().Invalidate();  // the window was exposed
    Frame();
    EXPECT_EQ(renderer.Presents(), presents + 2);
}

// Textures let go since the last present: the frame is drawn again even though nothing in it changed (its
// last list may point at textures that are gone).
TEST_F(PictureTest, AFrameAfterTexturesWereLetGoIsDrawnEvenWhenNothingChanged) {
    Show("", {50, 50}).SetColor(Color::Hex(0x7a4e2d));  // a flat fill: its list is the same however often made
    Frame(3);
    const long long presents = renderer.Presents();
    Frame(5);
    ASSERT_EQ(renderer.Presents(), presents);
    AssetCache::Instance().Clear();
    Frame();
    EXPECT_EQ(renderer.Presents(), presents + 1);
    Frame(5);
    EXPECT_EQ(renderer.Presents(), presents + 1);
}

TEST_F(PictureTest, MissingPictureDrawsNothingRatherThanABlankBox) {
    Image& img = Show("svg/ui/no_such_picture.svg", {100, 100});
    Show("", {50, 50}).SetColor(Color::Hex(0x7a4e2d));  // no picture asked for: a flat fill of its colour
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 1u);
    EXPECT_EQ(renderer.Frame()[0].kind, DrawKind::Fill);
    EXPECT_FLOAT_EQ(renderer.Frame()[0].screenRect.w, 50);
    img.SetPicture(kBadge);
    Frame();
    EXPECT_EQ(renderer.Frame().size(), 2u);
}

}  // namespace
