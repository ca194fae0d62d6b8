// Every number with a fraction is written as the player's language writes it: a decimal point in English, a
// decimal comma in Slovak, on every screen that shows one (field notice, round, summary, project, quick game;
// the warehouse has its own cases beside its other tests). Played through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::FieldPlayer;
using Json = testsupport::GameHarness::Json;

struct Language {
    const char* name;
    const char* fieldTitle;  // field 12's notice heading
    const char* mark;        // the decimal mark
    const char* other;       // the mark that must not show
};

class NumbersInTheLanguageTest : public testsupport::GameTest, public ::testing::WithParamInterface<Language> {
protected:
    void Boot(std::map<std::string, std::string> rows) {
        testsupport::WritePlayerRows(dataDir, rows);
        testsupport::BootOptions o;
        o.lang = GetParam().name;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
    }
    // The text a label shows now: the first object of that name under `under` (also followed by name).
    static std::string Label(const std::string& under, const std::string& path) {
        engine::GameObject* o = engine::World::Instance().FindByName(under, true);
        for (size_t from = 0; o && from <= path.size();) {
            const size_t to = std::min(path.find('/', from), path.size());
            o = o->FindDeep(path.substr(from, to - from));
            from = to + 1;
        }
        auto* l = o ? o->GetComponent<engine::Label>() : nullptr;
        return l ? l->Text() : "<no label " + under + ":" + path + ">";
    }
    // "0.34" in the language: the decimal point replaced by the language's mark.
    static std::string In(std::string number) {
        for (size_t i = number.find('.'); i != std::string::npos; i = number.find('.', i + 1))
            number.replace(i, 1, GetParam().mark);
        return number;
    }
    FieldPlayer player{game};
};

TEST_P(NumbersInTheLanguageTest, FieldNoticeRoundAndSummary) {
    Boot({{"pocetZodpovedanychPolicok", "11"}});
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("12")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    Json pole = game.State()["notices"]["pole"];
    ASSERT_TRUE(pole["shown"].get<bool>());
    EXPECT_EQ(pole["title"], GetParam().fieldTitle);
    EXPECT_EQ(pole["target"], In("0.34") + " kg");
    EXPECT_NE(pole["text"].get<std::string>().find(In("0.34") + " kg"), std::string::npos) << pole["text"];

    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    EXPECT_EQ(Label("Match3", "PocetKilZadanie"), In("0.34") + " kg");
    ASSERT_GE(player.PlayRound(), 0);
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShown("Match3Sumar"); }, 15));
    ASSERT_TRUE(game.StepUntilIdle());
    // The summary's bins: every weight with a fraction carries the language's mark and never the other one.
    int withFraction = 0;
    for (int k = 1; k <= 5; ++k) {
        const std::string text = Label("Match3Sumar", "Kos" + std::to_string(k) + "/Mnozstvo");
        EXPECT_EQ(text.find(GetParam().other), std::string::npos) << text;
        if (text.find(GetParam().mark) != std::string::npos) ++withFraction;
    }
    // Bio-waste weighs 0.02 kg a cube and plastics 0.03: some bin holds a fraction.
    EXPECT_GT(withFraction, 0);
}

TEST_P(NumbersInTheLanguageTest, ProjectRowsAndTheQuickGamesBest) {
    // Twelve fields done: the view stands at field 13, beside level 1's third project.
    Boot({{"pocetZodpovedanychPolicok", "12"}, {"highScoreVZbierani", "5.25"}});
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("3_12")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    Json project = game.State()["project"];
    ASSERT_TRUE(project.is_object());
    ASSERT_FALSE(project["rows"].empty());
    for (const Json& row : project["rows"]) {
        char kg[32];
        std::snprintf(kg, sizeof kg, "%g", row["kg"].get<double>());
        EXPECT_EQ(row["label"], In(kg) + " kg") << row["material"];
    }

    ASSERT_TRUE(game.Tap("ProjektSpat")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    if (player.NoticeShown("generic")) ASSERT_TRUE(player.Confirm("generic"));
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 10));
    EXPECT_EQ(Label("Match3", "NajlepsieHighScore"), In("5.25") + " kg");
}

// The same through the real program: `--lang` picks the language, and the field notice of the first field
// reads its heading and its target in it.
TEST_P(NumbersInTheLanguageTest, TheProgramsFieldNoticeReadsInTheLanguage) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "11"}});
    // A player past the welcome.
    std::filesystem::create_directories(configDir);
    std::ofstream(configDir + "/prefs.json") << R"({"mozemUkazatTutorialUvodnaObrazovka": 0})";
    const std::string commands =
        "{\"cmd\":\"step\",\"seconds\":2}\n{\"cmd\":\"tap\",\"name\":\"MapaButton\"}\n"
        "{\"cmd\":\"step\",\"seconds\":2.5}\n{\"cmd\":\"tap\",\"name\":\"12\"}\n{\"cmd\":\"step\",\"seconds\":2}\n"
        "{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n";
    auto r = testsupport::RunChild(BINFALL_BINARY,
                                   {"--headless", "--no-pixels", "--automation", "--data-dir", dataDir, "--config-dir",
                                    configDir, "--lang", GetParam().name},
                                   commands, root);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Json pole;
    for (const auto& line : testsupport::Lines(r.out)) {
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("notices")) pole = j["notices"]["pole"];
    }
    ASSERT_TRUE(pole.is_object()) << r.out;
    ASSERT_TRUE(pole["shown"].get<bool>()) << pole;
    EXPECT_EQ(pole["title"], GetParam().fieldTitle);
    EXPECT_EQ(pole["target"], In("0.34") + " kg");
}

INSTANTIATE_TEST_SUITE_P(Languages, NumbersInTheLanguageTest,
                         ::testing::Values(Language{"English", "FIELD 12", ".", ","},
                                           Language{"Slovak", "POLÍČKO 12", ",", "."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
