// Pictures of the screens that answer a player where they used to say nothing, through the whole game on SDL's
// offscreen driver, compared with their goldens (tests/scenarios/golden, kept at half size): the question before
// a round is given up, the settings with their fifth toggle, a project's rows with the warehouse's stock, the
// sign-up saying why an age was refused, and the map with its balance and the line a finished field answers with.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/map/CameraManagerGO.h"
#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Golden.h"
#include "tests/support/RoundBot.h"

namespace {

using testsupport::GameHarness;
using testsupport::RoundBot;
using Json = GameHarness::Json;

class FeelLookTest : public testsupport::GameTest {
protected:
    void Boot(const std::string& lang, std::map<std::string, std::string> rows, bool firstRun = false) {
        testsupport::WritePlayerRows(dataDir, rows);
        testsupport::BootOptions o;
        o.pixels = true;
        o.lang = lang;
        o.firstRun = firstRun;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
    }
    void LooksAsGolden(const std::string& name) {
        const std::string png = root + "/" + name;
        std::string error;
        ASSERT_TRUE(game.Screenshot(png, error)) << error;
        testsupport::ExpectLooksAsGolden(png, std::string(BINFALL_SOURCE_DIR) + "/tests/scenarios/golden");
    }
    bool TapPath(const std::string& path) { return testsupport::FieldPlayer(game).TapPath(path); }
};

TEST_F(FeelLookTest, TheQuestionBeforeARoundIsGivenUp) {
    Boot("English", {{"pocetZodpovedanychPolicok", "4"}});
    ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    Json r = game.Round();
    auto move = RoundBot::FindMatch(RoundBot::BoardOf(r));
    ASSERT_TRUE(move);
    auto [x, y] = RoundBot::CentreOf(r, move->from);
    ASSERT_TRUE(game.SwipeAt(x, y, move->Direction())) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle(15));
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    LooksAsGolden("question_en.png");
}

TEST_F(FeelLookTest, TheSettingsWithTheirHintToggle) {
    Boot("Slovak", {});
    ASSERT_TRUE(game.Tap("NastaveniaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("Napovedy")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    LooksAsGolden("settings_sk.png");
}

TEST_F(FeelLookTest, AProjectsRowsWithTheWarehousesStock) {
    Boot("English",
         {{"pocetZodpovedanychPolicok", "4"}, {"dollars", "120"}, {"skladPapier", "1.25"}, {"skladBio", "0.1"}});
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    engine::GameObject* p = engine::World::Instance().FindByName("1_4", true);
    ASSERT_NE(p, nullptr);
    game::CameraManagerGO::Instance()->ZamierKameruNaPole(p->GetTransform().Position().x);
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("1_4")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    LooksAsGolden("project_en.png");
}

TEST_F(FeelLookTest, TheSignUpSaysWhyAnAgeWasRefused) {
    Boot("Slovak", {}, true);
    const std::string ok = "Canvas/GenericOznam/Panel/Pokracovat";
    ASSERT_TRUE(TapPath(ok));
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(TapPath(ok));
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("VekInput")) << game.LastError();
    game.Type("0");
    game.Command({{"cmd", "key"}, {"key", "enter"}});
    game.Step(0.1);
    ASSERT_EQ(game.State()["notices"]["signUp"]["ageNote"], "Napíš svoj vek, 1 až 99");
    // The caret blinks in the focused entry: the picture is taken in its shown half second.
    game.StepFrames(1);
    LooksAsGolden("signup_refused_sk.png");
}

TEST_F(FeelLookTest, TheMapWithItsBalanceAndTheLineOfAFinishedField) {
    Boot("English", {{"pocetZodpovedanychPolicok", "2"}, {"dollars", "345"}});
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("1")) << game.LastError();
    game.Step(0.3);
    ASSERT_EQ(game.State()["notices"]["line"], "Already done");
    LooksAsGolden("map_line_en.png");
}

}  // namespace
