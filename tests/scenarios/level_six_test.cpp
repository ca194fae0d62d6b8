// A sixth level made of data alone: a level file, sixteen rows of field settings (with the text key of their
// round instructions) and the shipped art, in a copy of the asset folder. No code knows of it, yet the player
// who has won the 80 shipped fields starts there, reads field 81's instructions and plays it, and the map no
// longer ends at field 80.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Paths.h"
#include "game/core/GV.h"
#include "game/persistence/SessionManager.h"
#include "game/shell/SceneManager.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class LevelSixTest : public testsupport::GameTest {
protected:
    // The asset folder with level 6 added: everything else links to the shipped assets.
    void SetUp() override {
        testsupport::GameTest::SetUp();
        const fs::path shipped = engine::Paths::AssetPath();
        assets = fs::path(root) / "assets";
        levels = fs::path(root) / "levels";
        fs::create_directories(assets / "config");
        fs::create_directories(levels);
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "config" && e.path().filename() != "levels")
                fs::create_directory_symlink(e.path(), assets / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "config"))
            if (e.path().filename() != "fields.json") fs::create_symlink(e.path(), assets / "config" / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "levels"))
            fs::create_symlink(e.path(), levels / e.path().filename());

        // Sixteen rows for fields 81-96: glass again, with its instructions named by key.
        Json fields = Json::parse(std::ifstream(shipped / "config" / "fields.json"));
        for (int id = 81; id <= 96; ++id)
            fields["nastaveniaPoli"].push_back(
                {{"id", id}, {"pocetKil", 0.5}, {"odmena", 20}, {"instrukcie", "poleInstrukcieSklo"}});
        std::ofstream(assets / "config" / "fields.json") << fields.dump(1);

        // The level file: level 5's layout, links and art, its fields renumbered, no projects.
        Json level = Json::parse(std::ifstream(shipped / "levels" / "5_level.json"));
        level["level"] = 6;
        for (auto& f : level["fields"]) {
            f["name"] = std::to_string(std::stoi(f["name"].get<std::string>()) + 16);
            f["settings"]["vyhernyMaterial"] = "sklo";
            f["settings"]["herneMaterialy"] = Json::array({{{"typ", "sklo"}}, {{"typ", "papier"}}, {{"typ", "plast"}}});
        }
        level.erase("projects");
        std::ofstream(levels / "6_level.json") << level.dump(1);
        engine::Paths::SetAssetPath(assets.string());
    }

    fs::path assets, levels;
};

TEST_F(LevelSixTest, TheFirstFieldOfASixthLevelShowsItsInstructionsFromDataAndIsPlayedLikeAnyOther) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "80"}});
    testsupport::BootOptions o;
    o.levelDir = levels.string();
    BootGame(o);
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(game::SceneManager::Instance().AktualnyLevel(), 6);
    EXPECT_EQ(game::SceneManager::Instance().PocetPolicokNaMape(), 96);
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());

    ASSERT_TRUE(game.Tap("81")) << game.LastError();
    testsupport::FieldPlayer player{game};
    ASSERT_TRUE(game.StepUntil([&] { return player.NoticeShown("pole"); }, 5));
    const auto notice = game.State()["notices"]["pole"];
    EXPECT_EQ(notice["title"], "FIELD 81");
    // The glass instructions, with this field's own target and reward put in.
    std::string expected = game::GV::Instance().PoleInstrukciePodlaId(45);
    ASSERT_FALSE(expected.empty());
    expected.replace(expected.find("XYKG"), 4, "0.5");
    expected.replace(expected.find("XYED"), 4, "20");
    EXPECT_EQ(notice["text"], expected);

    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_GE(player.PlayRound(), 0);
    EXPECT_EQ(game::SessionManager::Instance().PocetZodpovedanychPolicok(), 81);
    EXPECT_GE(game::SessionManager::Instance().Dollars(), 20);
    ASSERT_TRUE(player.CloseSummary());
    // Field 81 of 96 is not the end of the map: no closing message; the view flies on to field 82.
    ASSERT_TRUE(game.StepUntilIdle(10));
    EXPECT_FALSE(player.NoticeShown("generic"));
    EXPECT_EQ(game.State()["map"]["marker"], 82);
}

}  // namespace
