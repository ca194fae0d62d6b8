// Level files: a faulty file is refused as a whole with a message naming the file, the object and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/render/AssetCache.h"
#include "game/scenes/LevelSubor.h"

namespace {

using Json = nlohmann::json;

// Feeds the level reader one good file and many copies with a single fault each, and checks the
// data or the error text that comes back. Fixture parses the good file, a case alters the JSON,
// Zapis writes it to a temporary file and Nacitaj reads that file through the game's own loader. A
// fault has to surface as a LevelError whose message lets the file's writer find the spot.
const std::string kFixture = std::string(BINFALL_SOURCE_DIR) + "/tests/fixtures/levels/1_level.json";

// Parsed anew on each call, so a case can change its document without touching the next one.
Json Fixture() {
    std::ifstream in(kFixture);
    return Json::parse(in);
}

class LevelSuborTest : public ::testing::Test {
protected:
    // The process id keeps parallel test runs apart. Within a test each call overwrites the same
    // file, and the temporary stream closes before the path is returned, so a reader sees the
    // whole text.
    std::string Zapis(const Json& j) {
        const std::string p =
            (std::filesystem::temp_directory_path() / ("binfall-level-" + std::to_string(::getpid()) + ".json"))
                .string();
        std::ofstream(p) << j.dump();
        subory.push_back(p);
        return p;
    }
    // The file is read from p, but messages carry the fixed name levels/1_level.json; that lets
    // the tests look for it whatever the temporary path is.
    game::LevelData Nacitaj(const std::string& p, int level = 1) {
        return game::NacitajLevelSubor(p, "levels/1_level.json", level, engine::AssetCache::FullPath("svg"));
    }
    void TearDown() override {
        // A path may be listed several times; removing a file that is already gone is no error.
        for (auto& s : subory) std::filesystem::remove(s);
    }
    std::vector<std::string> subory;
};

TEST_F(LevelSuborTest, FixtureReadsWithTheFieldsSettingsAndDefaultFlags) {
    game::LevelData d = Nacitaj(kFixture);
    // Fatal, because the lines below index into the list. Positions start at 0 and field numbers
    // at 1, so polia[6] is field 7.
    ASSERT_EQ(d.polia.size(), 16u);
    EXPECT_EQ(d.polia[6].cislo, 7);
    EXPECT_EQ(d.polia[6].sirkaDosky, 5);
    EXPECT_EQ(d.polia[6].vyhernyMaterial, game::TypMaterialuEnum::PAPIER);
    ASSERT_EQ(d.polia[6].herneMaterialy.size(), 3u);
    // Unset flags take the defaults of a round's material.
    EXPECT_FALSE(d.polia[6].herneMaterialy[1].ibaHlavnaIkona);
    EXPECT_TRUE(d.polia[6].herneMaterialy[1].sPodfarbenim);
    EXPECT_TRUE(d.limity[0].lavyLimit && !d.limity[0].pravyLimit);
    EXPECT_TRUE(d.prechody[1].vyssiLevel);
    EXPECT_EQ(d.projekty[0].id, 1);
    EXPECT_EQ(d.projekty[0].potrebnePolia, 4);
}

// The function damages a fresh copy of the good document in one place.
struct ChybaCase {
    const char* nazov;
    std::function<void(Json&)> pokaz;
    std::vector<std::string> sprava;  // fragments the message must hold
};

// Messages give an object's position from 0 together with its name, as in fields[2] "tri". The
// missing field is named by number instead: erasing position 4 removes field 5.
TEST_F(LevelSuborTest, FaultsNameTheFileTheObjectAndTheField) {
    const std::vector<ChybaCase> pripady = {
        {"missing field", [](Json& j) { j["fields"].erase(4); }, {"object fields", "field 5 is missing"}},
        {"field name not a number",
         [](Json& j) { j["fields"][2]["name"] = "tri"; },
         {"object fields[2] \"tri\"", "field \"name\"", "named by its number"}},
        {"field of another level",
         [](Json& j) { j["fields"][2]["name"] = "19"; },
         {"fields[2] \"19\"", "does not belong to level 1"}},
        {"unknown picture",
         [](Json& j) { j["background"][0]["picture"] = "map/nothing.svg"; },
         {"object background[0] \"Obloha\"", "field \"picture\"", "\"map/nothing.svg\" does not exist"}},
        {"picture outside the folder",
         [](Json& j) { j["decorations"][0]["picture"] = "../levels/1_level.json"; },
         {"decorations[0] \"Ker\"", "inside assets/svg"}},
        {"both link flags",
         [](Json& j) { j["links"][0]["vyssiLevel"] = true; },
         {"object links[0] \"NizsiLevel\"", "both nizsiLevel and vyssiLevel are set"}},
        {"unknown material",
         [](Json& j) { j["fields"][0]["settings"]["vyhernyMaterial"] = "papir"; },
         {"fields[0] \"1\"", "field \"settings.vyhernyMaterial\"", "unknown material \"papir\""}},
        {"target not on the board",
         [](Json& j) { j["fields"][0]["settings"]["vyhernyMaterial"] = "kov"; },
         {"fields[0] \"1\"", "not among herneMaterialy"}},
        {"board too small",
         [](Json& j) { j["fields"][3]["settings"]["sirkaDosky"] = 2; },
         {"fields[3] \"4\"", "settings.sirkaDosky"}},
        {"misspelt field", [](Json& j) { j["fields"][1]["xx"] = 1; }, {"fields[1] \"2\"", "field \"xx\"", "unknown"}},
        {"level number differs", [](Json& j) { j["level"] = 2; }, {"field \"level\"", "says 2"}},
        {"project name", [](Json& j) { j["projects"][0]["name"] = "jeden"; }, {"projects[0] \"jeden\"", "<id>_"}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Json j = Fixture();
        c.pokaz(j);
        const std::string p = Zapis(j);
        try {
            Nacitaj(p);
            // Not fatal, so the remaining cases still run when one fault is let through.
            ADD_FAILURE() << "accepted";
        } catch (const game::LevelError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("level file levels/1_level.json"), std::string::npos) << m;
            for (const auto& f : c.sprava) EXPECT_NE(m.find(f), std::string::npos) << m << "\n  lacks: " << f;
        }
    }
}

TEST_F(LevelSuborTest, TextThatIsNotJsonIsRefused) {
    // This call is only for the path and its removal in TearDown; the next line replaces the
    // content with text cut off in the middle.
    const std::string p = Zapis(Json());
    std::ofstream(p) << "{ \"level\": 1, ";
    // The parser's failure must arrive as a LevelError too, not as the JSON library's own
    // exception.
    EXPECT_THROW(Nacitaj(p), game::LevelError);
}

}  // namespace
