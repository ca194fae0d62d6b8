// Every screen's background covers any window shape without a seam: a wide window (4:3 landscape and wider)
// shows no vertical line where a stretched copy meets the picture, and no bare strip at the sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/PozadieObrazovkyGO.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Png.h"

namespace {

class Backgrounds : public testsupport::GameTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::BootOptions o;
        o.width = std::get<0>(GetParam());
        o.height = std::get<1>(GetParam());
        o.pixels = true;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
    }
    // The column of the picture where the most rows change sharply from one pixel column to the next, and the
    // share of rows that do: a seam runs through nearly every row; the edge of a button or sign through a few.
    static void Seam(const std::string& png, int& at, double& share) {
        SDL_Surface* s = testsupport::NacitajPng(png);
        ASSERT_NE(s, nullptr);
        share = 0;
        for (int x = 0; x + 1 < s->w; ++x) {
            int sharp = 0;
            for (int y = 0; y < s->h; ++y) {
                const Uint8* a = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(int(a[c]) - int(a[c + 4]));
                if (d > 40) ++sharp;
            }
            if (double(sharp) / s->h > share) {
                share = double(sharp) / s->h;
                at = x;
            }
        }
        SDL_FreeSurface(s);
    }
    void Shot(const std::string& name, std::string& file) {
        file = root + "/" + name + ".png";
        std::string error;
        ASSERT_TRUE(game.Screenshot(file, error)) << error;
        if (const char* dir = std::getenv("BINFALL_SHOTS")) {
            std::string keep = std::string(dir) + "/" + name + "_" + std::to_string(std::get<0>(GetParam())) + "x" +
                               std::to_string(std::get<1>(GetParam())) + ".png";
            game.Screenshot(keep, error);
        }
    }
};

TEST_P(Backgrounds, MenuRoundAndSettingsBackgroundsCoverTheWindowWithoutASeam) {
    const float w = float(std::get<0>(GetParam())), h = float(std::get<1>(GetParam()));
    // The screen's background alone (its signs and buttons hidden for the picture, shown again after).
    auto check = [&](const char* screen) {
        engine::GameObject* root = engine::World::Instance().FindByPath(std::string("Canvas/") + screen);
        ASSERT_NE(root, nullptr) << screen;
        std::vector<engine::GameObject*> hidden;
        for (auto& child : root->Children())
            if (child->Name() != "Pozadie" && child->ActiveSelf()) {
                child->SetActive(false);
                hidden.push_back(child.get());
            }
        game.StepFrames(1);
        engine::Rect r = root->FindDeep("PozadieObraz")->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= w - 0.5f && r.y + r.h >= h - 0.5f)
            << screen << ": the background leaves a strip bare (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
            << ")";
        std::string file;
        Shot(screen, file);
        int at = -1;
        double share = 0;
        Seam(file, at, share);
        EXPECT_LT(share, 0.6) << screen << ": a seam at x = " << at << " through " << share * 100 << " % of the rows";
        for (auto* o : hidden) o->SetActive(true);
        game.StepFrames(1);
    };
    check("Menu");
    // The quick game's round screen (open from four fields), then back, then the settings.
    game::SessionManager::Instance().PocetZodpovedanychPolicok(4);
    game::EventManager::Instance().DollarsChanged();
    ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    check("Match3");
    game.Back();
    game.Step(2);
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("NastaveniaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    check("NastaveniaObrazovka");
}

TEST(BackgroundCover, GrowsOnlyAsFarAsTheWindowNeeds) {
    using game::PozadieObrazovkyGO;
    const engine::Vec2 obraz{1350, 2400}, pivot{0.5f, 0.4f};
    // The portrait canvas keeps the authored size; wider or taller windows grow it just enough.
    EXPECT_FLOAT_EQ(PozadieObrazovkyGO::Zvacsenie(obraz, pivot, {1080, 1920}), 1.0f);
    EXPECT_FLOAT_EQ(PozadieObrazovkyGO::Zvacsenie(obraz, pivot, {2560, 1920}), 2560.0f / 1350);
    EXPECT_FLOAT_EQ(PozadieObrazovkyGO::Zvacsenie(obraz, pivot, {1080, 2400}), 1200.0f / 960);
}

INSTANTIATE_TEST_SUITE_P(Windows, Backgrounds,
                         ::testing::Values(std::make_tuple(800, 600), std::make_tuple(1280, 600),
                                           std::make_tuple(540, 960)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
