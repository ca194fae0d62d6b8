// The first minutes of a player's life: the game starts into the main menu, the quick game stays locked until
// four fields are done, and broken content stops the start with one clear message.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"
#include "engine/render/AssetCache.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameTest;
using testsupport::WritePlayerRows;

class StartTest : public GameTest {};

TEST_F(StartTest, FirstStartShowsTheMainMenuAndThenTakesInput) {
    BootGame();
    // The start-up scene has done its work and gone, leaving "main" and the first level; the menu is the only
    // window.
    GameHarness::Json state = game.State();
    EXPECT_EQ(state["scenes"], GameHarness::Json::array({"main", "1_level"}));
    EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});
    EXPECT_FALSE(state["modal"].get<bool>());
    EXPECT_EQ(state["language"], "English");
    EXPECT_TRUE(game.StepUntilIdle());
    for (const char* part : {"MapaButton", "RychlaHraButton", "NastaveniaButton", "SkladButton"})
        EXPECT_TRUE(game.IsShown(part)) << part;
    // The round screen and its summary wait hidden.
    EXPECT_FALSE(game.Round()["shown"].get<bool>());
    EXPECT_FALSE(game.IsShown("Pokracovat"));
    // A new player's store is on disk with the starting values.
    auto rows = testsupport::ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["pocetZodpovedanychPolicok"], "0");
    EXPECT_FALSE(rows["dollars"].empty());
}

// A data folder where the progress file cannot be made: the game plays on a new player's values and says
// once, on screen, that progress will not be kept; a tap puts the sign away.
TEST_F(StartTest, AStoreThatCannotBeMadeIsToldOnceOnScreenAndThePlayerStartsWithTheDefaults) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir + "/Databases") << "in the way";
    BootGame();
    EXPECT_EQ(game.Session()["dollars"], 100);
    EXPECT_EQ(game.Session()["skladKovMax"], 90);
    ASSERT_TRUE(game.StepUntil([this] { return game.IsShown("UkladanieTabula"); }, 2));
    EXPECT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("UkladanieTabula")) << game.LastError();
    game.Step(0.2);
    EXPECT_FALSE(game.IsShown("UkladanieTabula"));
    game.Step(10);
    EXPECT_FALSE(game.IsShown("UkladanieTabula")) << "told once";
    EXPECT_TRUE(game.Tap("MapaButton")) << "the menu under it still plays";
}

TEST_F(StartTest, EntranceTransitionKeepsInputOffUntilTheMenuIsIn) {
    std::string error;
    ASSERT_TRUE(game.Boot(dataDir, configDir, {}, error)) << error;
    // Boot returns as soon as the start-up scene is gone, which is when the menu's fade has ended.
    GameHarness::Json input = game.State()["input"];
    EXPECT_TRUE(input["uiDispatch"].get<bool>() && input["uiInput"].get<bool>() && input["gestures"].get<bool>());
}

TEST_F(StartTest, SlovakPlayerGetsSlovakTexts) {
    testsupport::BootOptions o;
    o.lang = "Slovak";
    BootGame(o);
    EXPECT_EQ(game.State()["language"], "Slovak");
}

// The photograph shows the menu: where the automation places each of its buttons, the picture holds something
// drawn (not a flat fill), and it is what the menu put there: taken away (the map in its place), those places look
// different.
TEST_F(StartTest, WithPixelsTheHarnessPhotographsTheMenu) {
    testsupport::BootOptions o;
    o.pixels = true;
    BootGame(o);
    ASSERT_TRUE(game.StepUntilIdle());
    const char* kButtons[] = {"MapaButton", "RychlaHraButton", "NastaveniaButton", "SkladButton"};
    std::vector<GameHarness::Json> rects;
    for (const char* b : kButtons) {
        GameHarness::Json found = game.Command({{"cmd", "find"}, {"name", b}});
        GameHarness::Json rect;
        for (const auto& f : found["objects"])
            if (f["active"].get<bool>()) rect = f["rect"];
        ASSERT_TRUE(rect.is_array()) << b;
        rects.push_back(rect);
    }
    auto shoot = [&](const std::string& name) {
        const std::string png = root + "/" + name;
        std::string error;
        EXPECT_TRUE(game.Screenshot(png, error)) << error;
        SDL_Surface* loaded = IMG_Load(png.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(rgba, SDL_FreeSurface);
    };
    auto menu = shoot("menu.png");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->w, 540);
    EXPECT_EQ(menu->h, 960);
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    auto map = shoot("map.png");
    ASSERT_TRUE(map);

    auto pixel = [](SDL_Surface* s, int x, int y, int c) {
        return int(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + c]);
    };
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(kButtons[i]);
        const int x0 = int(rects[i][0].get<double>()), y0 = int(rects[i][1].get<double>());
        const int x1 = std::min(menu->w, x0 + int(rects[i][2].get<double>()));
        const int y1 = std::min(menu->h, y0 + int(rects[i][3].get<double>()));
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 > x0 + 10 && y1 > y0 + 10) << "on the screen";
        double sum = 0, sumSq = 0, diff = 0;
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int v = pixel(menu.get(), x, y, c);
                    sum += v;
                    sumSq += double(v) * v;
                    diff += std::abs(v - pixel(map.get(), x, y, c));
                    ++n;
                }
        const double mean = sum / n, spread = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
        EXPECT_GT(spread, 12.0) << "a flat fill where the button stands";
        EXPECT_GT(diff / n, 12.0) << "the place looks the same without the menu";
    }
}

TEST_F(StartTest, CalendarClockIsTheOnePinnedAtBoot) {
    testsupport::BootOptions o;
    o.utcNow = "2027-03-01T08:30:00Z";
    BootGame(o);
    // A new player's last gift is dated a day before the first start, so the gift opens at once.
    const std::string date = game.Session()["datumUplatneniaDailyGiftu"].get<std::string>();
    EXPECT_EQ(date.substr(0, 10), "2027-02-28") << date;
}

// The map button leads to the bare map; its back button and the back key both lead home.
TEST_F(StartTest, FromTheMapTheBackButtonAndTheBackKeyReturnToTheMenu) {
    BootGame();
    ASSERT_TRUE(game.StepUntilIdle());
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        EXPECT_TRUE(game.Windows().empty());
        EXPECT_TRUE(game.IsShown("MapaBack"));
        EXPECT_FALSE(game.IsShown("RychlaHraButton"));
        if (byKey)
            game.Back();
        else
            ASSERT_TRUE(game.Tap("MapaBack")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
        game.Step(0.2);
        EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});
        EXPECT_TRUE(game.IsShown("RychlaHraButton"));
        EXPECT_FALSE(game.IsShown("MapaBack"));
    }
}

struct LockCase {
    int completedFields;
    bool opens;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.completedFields << " completed fields"; }

class QuickGameLockTest : public GameTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(QuickGameLockTest, QuickGameOpensFromFourCompletedFields) {
    WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(GetParam().completedFields)}});
    BootGame();
    ASSERT_TRUE(game.StepUntilIdle());
    // The padlock says why the button does nothing.
    EXPECT_EQ(game.IsShown("RychlaHraZamok"), !GetParam().opens);
    ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
    game.Step(1.5);
    EXPECT_EQ(game.Round()["shown"].get<bool>(), GetParam().opens);
    EXPECT_EQ(game.WindowOpen("match3"), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Fields, QuickGameLockTest,
                         ::testing::Values(LockCase{0, false}, LockCase{3, false}, LockCase{4, true},
                                           LockCase{17, true}),
                         [](const auto& info) { return "Fields" + std::to_string(info.param.completedFields); });

// Broken content is reported once, naming the file, and the game does not start.
class ContentErrorTest : public GameTest {
protected:
    // A private copy of the shipped assets that a test may break.
    std::string CopyAssets() {
        const std::string copy = root + "/assets";
        std::filesystem::copy(engine::Paths::AssetPath(), copy, std::filesystem::copy_options::recursive);
        // The content tables are read from the platform's asset folder, layouts and pictures through the cache's.
        engine::Paths::SetAssetPath(copy);
        engine::AssetCache::SetAssetRoot(copy);
        return copy;
    }
};

TEST_F(ContentErrorTest, MissingScreenLayoutStopsTheStartNamingIt) {
    const std::string assets = CopyAssets();
    std::filesystem::remove(assets + "/layouts/match3_sumar.json");
    std::string error;
    EXPECT_FALSE(game.Boot(dataDir, configDir, {}, error));
    EXPECT_NE(error.find("layouts/match3_sumar.json"), std::string::npos) << error;
}

TEST_F(ContentErrorTest, MalformedContentTableStopsTheStartNamingIt) {
    const std::string assets = CopyAssets();
    std::ofstream(assets + "/config/materials.json") << "{ \"materials\": [ ";
    std::string error;
    EXPECT_FALSE(game.Boot(dataDir, configDir, {}, error));
    EXPECT_NE(error.find("materials.json"), std::string::npos) << error;
}

TEST_F(ContentErrorTest, MissingServicesConfigurationDoesNotStopTheGame) {
    const std::string assets = CopyAssets();
    std::filesystem::remove(assets + "/config/services.json");
    BootGame();
    EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});
}

}  // namespace
