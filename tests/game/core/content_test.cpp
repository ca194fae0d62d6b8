// The authored content under assets/config: the shipped tables hold together, and a faulty file stops loading
// with one message that names the file and the entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/platform/Paths.h"
#include "game/core/GV.h"
#include "game/core/GameContent.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Loads the configuration tables, checks the shipped ones for completeness and balance, then
// damages a copy to see how loading fails. ContentErrors copies the config folder to a temporary
// one and runs its test once for each record of kCases: the record's function edits one parsed
// file, the result is written back, and the loader must throw a ContentError with the expected
// file, entry and wording. The last test writes broken text directly, because an edited JSON
// document always comes out well formed. A further failure case needs only another record.
TEST(ShippedContent, LoadsAndEveryMaterialHasFourDistinctIconsAndABin) {
    game::GameContent c = game::LoadGameContent();
    std::set<std::string> everyPicture;
    for (int i = 0; i < game::kPocetMaterialov; ++i) {
        SCOPED_TRACE(game::kTextoveNazvyMaterialov[i]);
        const auto& m = c.materials[i];
        EXPECT_GE(m.icons.size(), 4u);
        for (const auto& icon : m.icons) EXPECT_TRUE(everyPicture.insert(icon).second) << icon << " is used twice";
        EXPECT_TRUE(everyPicture.insert(m.emptyBin).second) << m.emptyBin;
    }
    ASSERT_EQ(c.avatars.size(), 8u);
    for (size_t i = 0; i < c.avatars.size(); ++i) EXPECT_EQ(c.avatars[i].id, static_cast<int>(i) + 1);
}

TEST(ShippedContent, EightyFieldsRiseGentlyInCubesAndRewards) {
    game::GameContent c = game::LoadGameContent();
    const auto& fields = c.nastaveniaPolicok.nastaveniaPoli;
    // Must stop the test on a different count: order has eight entries, and order[i / 10] stays
    // within them only up to i = 79.
    ASSERT_EQ(fields.size(), 80u);
    // Ten fields per material in the order the map introduces them; a target is fairest measured in cubes.
    const game::TypMaterialuEnum order[] = {game::TypMaterialuEnum::PAPIER, game::TypMaterialuEnum::BIO,
                                            game::TypMaterialuEnum::PLAST,  game::TypMaterialuEnum::OBLECENIE,
                                            game::TypMaterialuEnum::SKLO,   game::TypMaterialuEnum::ZMES,
                                            game::TypMaterialuEnum::EWASTE, game::TypMaterialuEnum::KOV};
    double previousCubes = 0;
    int previousReward = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        SCOPED_TRACE("field " + std::to_string(f.id));
        EXPECT_EQ(f.id, static_cast<int>(i) + 1);
        // Materials weigh differently, so raw targets cannot be compared: 0.5 is 50 cubes at 0.01
        // a cube but only 5 at 0.1.
        const double cubes = f.pocetKil / game::GV::Instance().HodnotaMatchnutejKockyPodlaTypuMaterialu(order[i / 10]);
        // Equal neighbours are allowed, and the small tolerance absorbs the rounding of the
        // division.
        EXPECT_GE(cubes, previousCubes - 1e-3);
        if (i > 0) {
            // The extra cube leaves room at small counts: 4 cubes may rise to 5.6, while 100 may
            // rise to 116. The first field has no predecessor and is left out.
            EXPECT_LE(cubes, previousCubes * 1.15 + 1) << "a step that is not gentle";
        }
        EXPECT_GE(f.odmena, previousReward);
        EXPECT_GT(f.odmena, 0);
        previousCubes = cubes;
        previousReward = f.odmena;
    }
}

TEST(ShippedContent, ProjectsAreAboutThreePerLevelWithTwoToFourMaterials) {
    game::GameContent c = game::LoadGameContent();
    const auto& projects = c.nastaveniaProjektov.nastaveniaProjektu;
    // At 16 fields a level this gives 5 levels, so 10 to 20 projects pass.
    const int levels = 80 / game::GV::Instance().PocetPolicokVLeveli;
    EXPECT_GE(projects.size(), static_cast<size_t>(levels * 2));
    EXPECT_LE(projects.size(), static_cast<size_t>(levels * 4));
    std::set<int> ids;
    for (const auto& p : projects) {
        SCOPED_TRACE("project " + std::to_string(p.id));
        EXPECT_TRUE(ids.insert(p.id).second);
        EXPECT_GT(p.cena, 0);
        EXPECT_GE(p.materialy.size(), 2u);
        EXPECT_LE(p.materialy.size(), 4u);
        // Made anew for each project, so a material may return in another project but not twice in
        // one; ids, in contrast, spans them all.
        std::set<std::string> materials;
        for (const auto& m : p.materialy) EXPECT_TRUE(materials.insert(m.typMaterialu).second) << m.typMaterialu;
    }
}

// A copy of the shipped config folder that a case then spoils.
struct ContentCase {
    // Also the suffix of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    const char* file;
    std::function<void(json&)> spoil;  // null: the file is removed
    // The path within the document, compared whole with Entry(); indexes count from zero.
    const char* entry;
    // Only a part of the message, so the rest of the wording may change.
    const char* problem;
};

// Google Test finds this through the argument's namespace and prints the name instead of the
// record's raw bytes.
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class ContentErrors : public ::testing::TestWithParam<ContentCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("binfall_content_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Expects a flat folder: the iterator does not descend, and copy_file throws when it meets
        // a directory.
        for (const auto& e : fs::directory_iterator(engine::Paths::Asset("config")))
            fs::copy_file(e.path(), dir_ / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(ContentErrors, OneMessageNamesTheFileAndTheEntry) {
    const ContentCase& c = GetParam();
    const fs::path file = dir_ / c.file;
    if (c.spoil) {
        std::ifstream in(file);
        json doc = json::parse(in);
        c.spoil(doc);
        // The document has been read whole by now, so truncating its file loses nothing. The
        // temporary stream closes at the end of this statement, before the loader opens the file.
        std::ofstream(file) << doc.dump(2);
    } else {
        fs::remove(file);
    }
    // Only ContentError is caught; another exception leaves the body, and Google Test reports that
    // as a failure.
    try {
        // Only the tables are copied; picture paths are still checked against the shipped svg
        // folder.
        game::LoadGameContent(dir_.string(), engine::Paths::Asset("svg"));
        FAIL() << "the spoilt content loaded";
    } catch (const game::ContentError& e) {
        EXPECT_EQ(e.File(), file.string());
        EXPECT_EQ(e.Entry(), c.entry);
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.entry), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    }
}

// The functions use the non-const operator[], which creates what it does not find, so a misspelt
// key adds an entry instead of spoiling a shipped one. AvatarIdTwice gives the sixth avatar, whose
// id is 6, the id 2 of the second. TooFewIcons removes one icon and therefore relies on plast
// having exactly four.
const ContentCase kCases[] = {
    {"MissingFile", "fields.json", nullptr, "", "missing"},
    {"TopLevelNotAnObject", "ui.json", [](json& d) { d = "unused"; }, "", "top level must be a JSON object"},
    {"MissingIcon", "materials.json", [](json& d) { d["materials"]["kov"]["icons"][2] = "materials/kov_gone.svg"; },
     "materials.kov.icons[2]", "\"materials/kov_gone.svg\" does not exist"},
    {"TooFewIcons", "materials.json", [](json& d) { d["materials"]["plast"]["icons"].erase(3); },
     "materials.plast.icons", "at least 4"},
    {"MissingMaterial", "materials.json", [](json& d) { d["materials"].erase("textil"); }, "materials.textil",
     "is missing"},
    {"UnknownMaterial", "materials.json", [](json& d) { d["materials"]["drevo"] = json::object(); }, "materials.drevo",
     "is not a material name"},
    {"BadTint", "materials.json", [](json& d) { d["materials"]["bio"]["cubeTint"] = "#12345"; },
     "materials.bio.cubeTint", "colour"},
    {"PictureOutsideSvg", "ui.json", [](json& d) { d["toggle"]["on"] = "../config/ui.json"; }, "toggle.on",
     "inside assets/svg"},
    {"AvatarPictureMissing", "avatars.json", [](json& d) { d["avatars"][3].erase("hlavaSmiech"); },
     "avatars[3].hlavaSmiech", "is missing"},
    {"AvatarIdTwice", "avatars.json", [](json& d) { d["avatars"][5]["id"] = 2; }, "avatars[5].id", "used twice"},
    {"NegativeTarget", "fields.json", [](json& d) { d["nastaveniaPoli"][7]["pocetKil"] = -1; },
     "nastaveniaPoli[7].pocetKil", "greater than 0"},
    {"RewardAsText", "fields.json", [](json& d) { d["nastaveniaPoli"][0]["odmena"] = "10"; },
     "nastaveniaPoli[0].odmena", "whole number"},
    {"ProjectMaterialUnknown", "projects.json",
     [](json& d) { d["nastaveniaProjektu"][2]["materialy"][1]["typMaterialu"] = "wood"; },
     "nastaveniaProjektu[2].materialy[1].typMaterialu", "\"wood\" is not a material name"},
    {"ProjectWithoutPrice", "projects.json", [](json& d) { d["nastaveniaProjektu"][0].erase("cena"); },
     "nastaveniaProjektu[0].cena", "is missing"},
};

INSTANTIATE_TEST_SUITE_P(Config, ContentErrors, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContentCase>& i) { return std::string(i.param.name); });

TEST(ContentErrorsText, MalformedJsonIsReportedAsSuch) {
    // The prefix differs from the fixture's, so the two never share a folder within one process.
    const fs::path dir = fs::temp_directory_path() / ("binfall_content_bad_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(engine::Paths::Asset("config")))
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(dir / "projects.json") << "{\"nastaveniaProjektu\": [ {\"id\": 1,, } ]";
    try {
        game::LoadGameContent(dir.string(), engine::Paths::Asset("svg"));
        // Unlike FAIL, this does not return, so the folder is still removed below.
        ADD_FAILURE() << "loaded";
    } catch (const game::ContentError& e) {
        EXPECT_EQ(e.File(), (dir / "projects.json").string());
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

}  // namespace
