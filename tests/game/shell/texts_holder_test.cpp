// The language holder: loading a folder of language files, and one holder per process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/shell/UITextManagerGO.h"

namespace {

namespace fs = std::filesystem;
using game::UITextManagerGO;
using json = nlohmann::json;

// Tests how a holder turns a folder of JSON files into its list of languages, and how a single
// holder stays registered for the process. The folder tests start from the shipped English file,
// change a few fields, write the results to a temporary folder and call NacitajJazyky on a holder
// that belongs to no scene. That call fills the holder's list and returns the problems it found.
// The remaining tests put holders on scene objects, where waking is what registers them.
json English() {
    std::ifstream in(std::string(BINFALL_ASSET_DIR) + "/lang/en.json");
    return json::parse(in);
}

class TextsHolderFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("binfall_texts_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The unnamed stream closes at the end of the statement, so the file is complete when this
    // returns.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    void WriteJson(const std::string& name, const json& j) { Write(name, j.dump(2)); }
    fs::path dir_;
};

TEST_F(TextsHolderFolder, ShippedFolderGivesEnglishAndSlovakInFileOrder) {
    UITextManagerGO holder;
    auto chyby = holder.NacitajJazyky();
    EXPECT_TRUE(chyby.empty());
    ASSERT_EQ(holder.languages.size(), 2u);
    EXPECT_EQ(holder.languages[0]->jazyk, engine::SystemLanguage::English);
    EXPECT_EQ(holder.languages[1]->jazyk, engine::SystemLanguage::Slovak);
}

TEST_F(TextsHolderFolder, FaultyAndDuplicateFilesAreLeftOutAndReported) {
    json english = English();
    json broken = english;
    // A language of its own makes the missing field the only fault; left as English, the file
    // would also be a duplicate.
    broken["jazyk"] = "German";
    broken.erase("OkText");
    json secondEnglish = english;
    secondEnglish["mainHra"] = "Other";
    WriteJson("a_en.json", english);
    WriteJson("b_de.json", broken);
    // The prefixes a, b and c fix the loading order: the first English file is kept, this one is
    // refused, and the problems come back in the same order.
    WriteJson("c_en.json", secondEnglish);
    // Files that are not JSON are passed over without a report, which is why only two problems are
    // expected below.
    Write("notes.txt", "not a language");

    UITextManagerGO holder;
    auto chyby = holder.NacitajJazyky(dir_.string());
    ASSERT_EQ(holder.languages.size(), 1u);
    // "Other" here would mean that the later English file had replaced the first.
    EXPECT_EQ(holder.languages[0]->mainHra, english["mainHra"]);
    ASSERT_EQ(chyby.size(), 2u);
    EXPECT_NE(chyby[0].subor.find("b_de.json"), std::string::npos);
    EXPECT_EQ(chyby[0].pole, "OkText");
    EXPECT_NE(chyby[1].subor.find("c_en.json"), std::string::npos);
    // A second file for the same language is reported against the field that names the language.
    EXPECT_EQ(chyby[1].pole, "jazyk");
    // Start-up shows the problems in the log.
    EXPECT_TRUE(engine::Log::Contains("b_de.json: field \"OkText\": is missing"));
}

TEST_F(TextsHolderFolder, NoUsableEnglishIsAnError) {
    // The texts stay English and only the language name changes, so the file itself is valid and
    // still gets loaded; the one problem concerns the whole folder.
    json slovak = English();
    slovak["jazyk"] = "Slovak";
    WriteJson("sk.json", slovak);
    UITextManagerGO holder;
    auto chyby = holder.NacitajJazyky(dir_.string());
    EXPECT_EQ(holder.languages.size(), 1u);
    ASSERT_EQ(chyby.size(), 1u);
    EXPECT_NE(chyby[0].popis.find("English"), std::string::npos);

    auto missingFolder = holder.NacitajJazyky((dir_ / "nope").string());
    // The same holder had one language before this call, so loading replaces the list even when
    // the folder cannot be found.
    EXPECT_TRUE(holder.languages.empty());
    ASSERT_FALSE(missingFolder.empty());
    EXPECT_NE(missingFolder[0].Sprava().find("nope"), std::string::npos);
}

TEST(TextsHolder, FirstHolderRegistersAndASecondRemovesItself) {
    auto& world = engine::World::Instance();
    engine::Scene& scene = world.CreateScene("main");
    auto& first = scene.CreateRoot("UITextManagerGO").AddComponent<UITextManagerGO>();
    EXPECT_EQ(UITextManagerGO::Instance(), &first);

    engine::GameObject& secondObject = scene.CreateRoot("UITextManagerGO (2)");
    secondObject.AddComponent<UITextManagerGO>();
    // The second object is looked for only after a frame has run, by which time it must be gone.
    world.Step(0.016f);
    EXPECT_EQ(UITextManagerGO::Instance(), &first);
    EXPECT_EQ(scene.Find("UITextManagerGO (2)"), nullptr);
    EXPECT_NE(scene.Find("UITextManagerGO"), nullptr);
}

TEST(TextsHolder, AnInactiveHolderIsNotInPlayUntilShown) {
    auto& world = engine::World::Instance();
    engine::Scene& scene = world.CreateScene("main");
    engine::GameObject& parked = scene.CreateRoot("Parked");
    parked.SetActive(false);
    auto& holder = parked.AddComponent<UITextManagerGO>();
    EXPECT_EQ(UITextManagerGO::Instance(), nullptr);  // an inactive holder is not in play
    parked.SetActive(true);
    // Registration happens within SetActive, with no frame needed in between.
    EXPECT_EQ(UITextManagerGO::Instance(), &holder);
}

}  // namespace
