// Start-up into the player's level: "main", the level of the player's progress, the view on the current field,
// the main menu, and the start-up scene gone; a broken level stops the start naming the file and the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::BootOptions;
using testsupport::GameHarness;
using testsupport::GameTest;
using testsupport::WritePlayerRows;

const std::string kFixtures = std::string(BINFALL_SOURCE_DIR) + "/tests/fixtures/levels";

struct StartCase {
    int completed;
    int level;
    // Where the view stands: the field's x clamped to the level's limits, or x = 0 past the last field.
    double viewX;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.completed << " completed fields"; }

class MapStartTest : public GameTest, public ::testing::WithParamInterface<StartCase> {};

// The fixtures are three levels two screens wide: limits ±10.8 keep the view's centre within ±5.4; field k of a
// level stands at x = -9 + 1.2 (k - 1).
TEST_P(MapStartTest, LoadsTheLevelOfTheProgressAndPutsTheViewOnTheCurrentField) {
    const StartCase c = GetParam();
    WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(c.completed)}});
    BootOptions o;
    o.levelDir = kFixtures;
    BootGame(o);
    GameHarness::Json s = game.State();
    EXPECT_EQ(s["scenes"], GameHarness::Json::array({"main", std::to_string(c.level) + "_level"}));
    EXPECT_EQ(s["map"]["level"], c.level);
    EXPECT_NEAR(s["map"]["viewX"].get<double>(), c.viewX, 1e-4);
    EXPECT_EQ(game.Windows(), std::vector<std::string>{"menu"});
    EXPECT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.IsShown("MapaButton"));
}

INSTANTIATE_TEST_SUITE_P(Progress, MapStartTest,
                         ::testing::Values(StartCase{0, 1, -5.4},   // field 1 at -9, clamped
                                           StartCase{15, 1, 5.4},   // field 16 at 9, clamped
                                           StartCase{16, 2, -5.4},  // field 17 in level 2
                                           StartCase{21, 2, -3.0},  // field 22 at -3, inside the limits
                                           StartCase{80, 3, 0.0},   // past the last shipped level: x = 0
                                           StartCase{200, 3, 0.0}), // ten levels past it: stepped down all the way
                         [](const auto& info) { return "Completed" + std::to_string(info.param.completed); });

TEST_F(MapStartTest, StartsTheAmbienceOfTheLoadedLevel) {
    BootOptions o;
    o.levelDir = kFixtures;
    BootGame(o);
    const auto zvuky = game.Sounds();
    EXPECT_NE(std::find(zvuky.begin(), zvuky.end(), "amb_forest_start"), zvuky.end());
}

// A broken level file stops the start with one message naming the file and the object.
class BrokenLevelTest : public GameTest {
protected:
    std::string Boot(const std::function<void(nlohmann::json&)>& pokaz) {
        const std::string dir = root + "/levels";
        std::filesystem::create_directories(dir);
        for (int n : {1, 2}) {
            std::ifstream in(kFixtures + "/" + std::to_string(n) + "_level.json");
            nlohmann::json j = nlohmann::json::parse(in);
            if (n == 1) pokaz(j);
            std::ofstream(dir + "/" + std::to_string(n) + "_level.json") << j.dump(1);
        }
        BootOptions o;
        o.levelDir = dir;
        std::string error;
        EXPECT_FALSE(game.Boot(dataDir, configDir, o, error));
        return error;
    }
};

TEST_F(BrokenLevelTest, AMissingFieldStopsTheStartNamingFileAndObject) {
    const std::string e = Boot([](nlohmann::json& j) { j["fields"].erase(0); });
    EXPECT_NE(e.find("1_level.json"), std::string::npos) << e;
    EXPECT_NE(e.find("field 1 is missing"), std::string::npos) << e;
    // The menu never came in.
    EXPECT_FALSE(game.IsShown("MapaButton"));
}

TEST_F(BrokenLevelTest, ALimitMarkerWithBothFlagsIsLoggedAndTheLevelStillLoads) {
    std::string error;
    const std::string dir = root + "/levels";
    std::filesystem::create_directories(dir);
    for (int n : {1, 2}) {
        std::ifstream in(kFixtures + "/" + std::to_string(n) + "_level.json");
        nlohmann::json j = nlohmann::json::parse(in);
        if (n == 1) j["limits"][1] = {{"name", "PravyLimit"}, {"lavyLimit", true}, {"pravyLimit", true}, {"x", 3}};
        std::ofstream(dir + "/" + std::to_string(n) + "_level.json") << j.dump(1);
    }
    BootOptions o;
    o.levelDir = dir;
    ASSERT_TRUE(game.Boot(dataDir, configDir, o, error)) << error;
    EXPECT_TRUE(engine::Log::Contains("limity levelov nie su nastavene"));
    EXPECT_EQ(game.State()["map"]["level"], 1);
}

TEST_F(BrokenLevelTest, NoLevelAtAllStopsTheStart) {
    BootOptions o;
    o.levelDir = root + "/empty";
    std::filesystem::create_directories(o.levelDir);
    std::string error;
    EXPECT_FALSE(game.Boot(dataDir, configDir, o, error));
    EXPECT_NE(error.find("no level scene"), std::string::npos) << error;
}

}  // namespace
