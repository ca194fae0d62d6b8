// The shipped levels as the player sees them: every level renders with the current field's wooden sign where
// the map says it is, both map buttons on screen, and a full landscape around them. The pictures are kept in
// $BINFALL_SHOTS when it is set, for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/support/GameHarness.h"
#include "tests/support/Png.h"

namespace {

using testsupport::BootOptions;
using testsupport::GameHarness;
using testsupport::GameTest;

using Obrazok = testsupport::Png;

class MapLookTest : public GameTest {
protected:
    // Boots into the map of `level` (its first field current) in a window of w × h and photographs it.
    std::string Fotka(int level, int w, int h, GameHarness::Json& mapa) {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(16 * (level - 1))}});
        BootOptions o;
        o.pixels = true;
        o.width = w;
        o.height = h;
        BootGame(o);
        EXPECT_TRUE(game.StepUntilIdle());
        EXPECT_TRUE(game.Tap("MapaButton")) << game.LastError();
        EXPECT_TRUE(game.StepUntilIdle());
        game.Step(0.5);
        mapa = game.State()["map"];
        const std::string meno =
            "map_level" + std::to_string(level) + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        const std::string png = root + "/" + meno;
        std::string error;
        EXPECT_TRUE(game.Screenshot(png, error)) << error;
        if (const char* kam = std::getenv("BINFALL_SHOTS"))
            std::filesystem::copy_file(png, std::filesystem::path(kam) / meno,
                                       std::filesystem::copy_options::overwrite_existing);
        return png;
    }

    void SkontrolujMapu(int level, int w, int h) {
        GameHarness::Json mapa;
        const std::string png = Fotka(level, w, h, mapa);
        ASSERT_EQ(mapa["level"], level);
        Obrazok img(png);
        ASSERT_NE(img.s, nullptr) << SDL_GetError();
        ASSERT_EQ(img.s->w, w);
        // The current field's sign: wood at the middle of its board.
        const int prve = 16 * (level - 1) + 1;
        GameHarness::Json pole = mapa["fields"][0];
        ASSERT_EQ(pole["number"], prve);
        ASSERT_EQ(pole["state"], "current");
        const auto& r = pole["rect"];
        const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() * 0.12);  // left of the digits
        const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() * 0.3);
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << pole;
        const auto drevo = img.Pixel(x, y);
        EXPECT_TRUE(drevo[0] > drevo[1] && drevo[1] > drevo[2] && drevo[0] - drevo[2] > 50)
            << "not a wooden sign at " << x << "," << y << ": " << drevo[0] << " " << drevo[1] << " " << drevo[2];
        EXPECT_EQ(mapa["marker"], prve);
        EXPECT_TRUE(game.IsShown("MapaBack"));
        EXPECT_TRUE(game.IsShown("DennyDarcek"));
        // A landscape, not a flat backdrop.
        std::set<int> farby;
        for (int yy = 0; yy < h; yy += 9)
            for (int xx = 0; xx < w; xx += 9) {
                auto p = img.Pixel(xx, yy);
                farby.insert((p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32);
            }
        EXPECT_GT(farby.size(), 25u);
    }
};

class LevelLookTest : public MapLookTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLookTest, ThePortraitViewShowsTheFirstFieldsSignInALandscape) { SkontrolujMapu(GetParam(), 540, 960); }

INSTANTIATE_TEST_SUITE_P(Shipped, LevelLookTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(MapLookTest, AWiderWindowStillShowsTheMapWithItsButtons) { SkontrolujMapu(1, 600, 800); }

// A landscape window at the forest's first field (the view at its left limit): the map reaches the window's left
// edge, with no dark strip beside it, and the balance sign is up with the other buttons.
TEST_F(MapLookTest, ALandscapeWindowAtTheLeftLimitShowsTheMapToItsEdge) {
    SkontrolujMapu(1, 1280, 720);
    EXPECT_TRUE(game.IsShown("MapaDolare"));
    std::string error;
    const std::string png = root + "/landscape_left.png";
    ASSERT_TRUE(game.Screenshot(png, error)) << error;
    Obrazok img(png);
    ASSERT_NE(img.s, nullptr);
    for (int x : {0, 2, 6}) {
        int tmave = 0;
        for (int y = 0; y < 720; y += 4) {
            auto p = img.Pixel(x, y);
            tmave += p[0] + p[1] + p[2] < 150;
        }
        EXPECT_LT(tmave, 18) << "a dark column at x " << x << " (" << tmave << " of 180 samples)";
    }
}

}  // namespace
