// The road from a fresh install through the first level into the second, played by the playthrough bot over the
// automation protocol against the real binary: the welcome and sign-up, fields 1 to 17 with every notice on the
// way, the flight to level 1's exit, the switch to level 2; then the player's SQLite file is read as it lies.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempStorage.h"

namespace {

using json = nlohmann::json;

class RoadPlaythroughTest : public testsupport::TempStorage {};

TEST_F(RoadPlaythroughTest, FromAFreshInstallToFieldSeventeenInLevelTwo) {
    const std::string script = std::string(BINFALL_SOURCE_DIR) + "/scripts/playthrough.py";
    auto r = testsupport::RunChild("python3",
                                   {script, "--binary", BINFALL_BINARY, "--fields", "17", "--data-dir", dataDir,
                                    "--config-dir", configDir},
                                   "", root);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const auto lines = testsupport::Lines(r.out);
    ASSERT_FALSE(lines.empty());
    const json report = json::parse(lines.back());
    ASSERT_TRUE(report["error"].is_null()) << report["error"];
    EXPECT_EQ(report["won"], 17);

    // Two material tutorials: paper at field 1, bio-waste at field 11.
    EXPECT_EQ(report["notices"]["material"], json::array({"PAPER", "BIO-WASTE"}));
    // A field notice for each field, in order.
    const json& pole = report["notices"]["pole"];
    ASSERT_EQ(pole.size(), 17u);
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(pole[n - 1]["title"], "FIELD " + std::to_string(n));
    // The projects tutorial came (once), after the round instructions.
    int projekty = 0;
    for (const auto& t : report["notices"]["generic"])
        if (t.get<std::string>().find("Projects are now opening") != std::string::npos) ++projekty;
    EXPECT_EQ(projekty, 1);
    // The marker flew to level 1's exit and the player crossed into level 2.
    EXPECT_EQ(report["exitReached"], json::array({1}));
    EXPECT_EQ(report["levels"], json::array({1, 2}));

    // The file: 17 fields and every reward on top of the eco-dollars the player had on the map at first.
    std::ifstream f(std::string(BINFALL_SOURCE_DIR) + "/assets/config/fields.json");
    const json polia = json::parse(f)["nastaveniaPoli"];
    int odmeny = 0;
    for (const auto& p : polia)
        if (p["id"].get<int>() <= 17) odmeny += p["odmena"].get<int>();
    auto rows = testsupport::ReadPlayerRows(dataDir);
    EXPECT_EQ(rows["pocetZodpovedanychPolicok"], "17");
    EXPECT_EQ(rows["dollars"], std::to_string(report["dollarsAtStart"].get<int>() + odmeny));
    for (const auto& p : pole) EXPECT_EQ(p["reward"], std::to_string(polia[&p - &pole[0]]["odmena"].get<int>()));
}

}  // namespace
