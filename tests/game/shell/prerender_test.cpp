// The screens' pictures are rasterised ahead while the menu waits, so that a notice or the settings screen does
// not rasterise them all in the frame it first shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
#include "engine/render/RasterCache.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/PredkreslenieGO.h"
#include "tests/support/GameHarness.h"

namespace {

void Images(engine::GameObject& o, std::vector<engine::Image*>& out) {
    if (auto* i = o.GetComponent<engine::Image>()) out.push_back(i);
    for (auto& c : o.Children()) Images(*c, out);
}

class PrerenderTest : public testsupport::GameTest {};

TEST_F(PrerenderTest, WhileTheMenuWaitsEveryHiddenScreensPicturesAreRasterisedAtTheirSize) {
    testsupport::BootOptions o;
    o.pixels = true;
    BootGame(o);
    game.Step(3);
    auto& cache = engine::AssetCache::Instance();
    for (const char* screen : {"GenericOznam", "MaterialOznam", "PoleOznam", "SignUpOznam", "NastaveniaObrazovka",
                               "Loading", "Match3Sumar"}) {
        engine::GameObject* root = engine::World::Instance().FindByPath(std::string("Canvas/") + screen);
        ASSERT_NE(root, nullptr) << screen;
        EXPECT_FALSE(root->ActiveSelf()) << screen;
        std::vector<engine::Image*> images;
        Images(*root, images);
        for (engine::Image* img : images) {
            const int size = game::PredkreslenieGO::VelkostRastra(*img);
            if (size <= 0) continue;
            const size_t before = cache.TextureCount();
            cache.PictureTextureExact(*img->GetSprite().Info(), size);
            EXPECT_EQ(cache.TextureCount(), before) << img->Owner().Path() << " at " << size << " px";
        }
    }
}

TEST_F(PrerenderTest, NothingIsRasterisedAheadWhileSomethingMovesOnlyOnceItHasStoodStill) {
    testsupport::BootOptions o;
    o.pixels = true;
    BootGame(o);
    ASSERT_TRUE(game.StepUntilIdle());
    auto& cache = engine::AssetCache::Instance();
    engine::GameObject* menu = engine::World::Instance().FindByPath("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    auto* rt = menu->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    // Something on screen moves for two seconds (a slow wobble of the menu): nothing is drawn ahead meanwhile.
    engine::tween::RotateZBy(*rt, 0.0f, 2.0f);
    const size_t pred = cache.TextureCount();
    game.Step(1.9);
    EXPECT_EQ(cache.TextureCount(), pred);
    // Still, then half a second more, then the work goes on.
    game.Step(1.5);
    EXPECT_GT(cache.TextureCount(), pred);
}

// Memory held by pictures of this screen's images that are on screen now (active), and whether all of them are held.
struct Drzane {
    size_t pixels = 0;
    bool vsetky = true;
};
Drzane DrzaneObrazky(engine::GameObject& root) {
    auto& cache = engine::AssetCache::Instance();
    std::vector<engine::Image*> images;
    Images(root, images);
    Drzane d;
    for (engine::Image* img : images) {
        if (!img->Owner().ActiveSelf()) continue;
        const int size = game::PredkreslenieGO::VelkostRastra(*img);
        if (size <= 0) continue;
        if (cache.HoldsExact(*img->GetSprite().Info(), size))
            d.pixels += size_t(size) * size_t(size);
        else
            d.vsetky = false;
    }
    return d;
}

// With rasters kept on disk (as the program runs), the work ahead fills the disk, not the memory; a screen
// that comes in has its pictures in memory before it shows, and a screen left gives its memory back.
class PrerenderOnDiskTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        testsupport::GameTest::SetUp();
        engine::RasterCache::Instance().SetFolder(root + "/rasters");
    }
    void TearDown() override {
        engine::RasterCache::Instance().SetFolder("");
        testsupport::GameTest::TearDown();
    }
};

TEST_F(PrerenderOnDiskTest, HiddenScreensWaitOnDiskAndTheSummaryIsReadyBeforeItShowsAndGoesAfterwards) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}});
    testsupport::BootOptions o;
    o.pixels = true;
    BootGame(o);
    auto& cache = engine::AssetCache::Instance();
    auto& disk = engine::RasterCache::Instance();
    game.Step(1);
    const size_t naZaciatku = cache.PixelsHeld();
    game.Step(8);
    // Ahead work went to disk: the hidden screens' pictures are stored there and the memory stayed where it was.
    EXPECT_GT(disk.Stats().stored, 20);
    EXPECT_LE(cache.PixelsHeld(), naZaciatku + naZaciatku / 10);
    engine::GameObject* sumar = engine::World::Instance().FindByPath("Canvas/Match3Sumar");
    ASSERT_NE(sumar, nullptr);
    EXPECT_FALSE(DrzaneObrazky(*sumar).pixels > 0);

    ASSERT_TRUE(game.Tap("RychlaHraButton"));
    // The clock runs out with no move made; the summary slides in with every picture it shows already held.
    ASSERT_TRUE(game.StepUntil([&] { return sumar->ActiveSelf(); }, 75));
    const Drzane pri = DrzaneObrazky(*sumar);
    EXPECT_TRUE(pri.vsetky);
    EXPECT_GT(pri.pixels, 0u);
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("Pokracovat"));
    ASSERT_TRUE(game.StepUntil([&] { return !game.WindowOpen("match3Sumar") && !game.WindowOpen("match3"); }, 10));
    game.Step(4);
    // Back at the menu: the summary's and the round's pictures were let go.
    EXPECT_EQ(DrzaneObrazky(*sumar).pixels, 0u);
    EXPECT_LE(cache.PixelsHeld(), naZaciatku + naZaciatku / 5);
}

}  // namespace
