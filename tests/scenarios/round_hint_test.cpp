// The idle board's hint as a player meets it in a quick game: nothing for five seconds, then two neighbouring
// cubes wiggle whose swap makes a run; a touch on the board takes the hint away; the settings' fifth toggle
// turns hints off for good (and the preference file keeps it); a question over the board keeps it away.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/match3/HernaDoskaGO.h"
#include "game/match3/HernaKockaGO.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/EventManagerGO.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RoundBot.h"

namespace {

using testsupport::RoundBot;
using Json = testsupport::GameHarness::Json;

class RoundHintTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        testsupport::GameTest::SetUp();
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}});
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
    }

    bool RoundReady() {
        Json r = game.Round();
        return r.is_object() && r["shown"].get<bool>() && r["input"].get<bool>() && !r["busy"].get<bool>();
    }
    void OpenQuickGame() {
        ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 5));
    }
    Json Hint() { return game.Round()["hint"]; }
    std::pair<float, float> CentreOf(const Json& cell) {
        return RoundBot::CentreOf(game.Round(), {cell[0].get<int>(), cell[1].get<int>()});
    }
    // How far the cube in that cell is turned now, in degrees.
    float TurnOf(const Json& cell) {
        auto* k = game::HernaDoskaGO::Skript->KockaNa(cell[0].get<int>(), cell[1].get<int>());
        return k->rectTrans->Rotation();
    }
};

TEST_F(RoundHintTest, AnIdleBoardShowsASwapThatMakesARunUntilItIsTouched) {
    OpenQuickGame();
    game.Step(4.5);
    EXPECT_TRUE(Hint().is_null()) << Hint();
    game.Step(0.7);
    Json hint = Hint();
    ASSERT_TRUE(hint.is_array()) << "no hint after five idle seconds";
    ASSERT_EQ(hint.size(), 2u);
    // Neighbours whose swap makes a run on the board shown.
    const int dr = std::abs(hint[0][0].get<int>() - hint[1][0].get<int>());
    const int dc = std::abs(hint[0][1].get<int>() - hint[1][1].get<int>());
    EXPECT_EQ(dr + dc, 1) << hint;
    auto grid = RoundBot::BoardOf(game.Round());
    std::swap(grid[hint[0][0]][hint[0][1]], grid[hint[1][0]][hint[1][1]]);
    EXPECT_TRUE(RoundBot::RunThrough(grid, hint[0][0], hint[0][1]) >= 3 ||
                RoundBot::RunThrough(grid, hint[1][0], hint[1][1]) >= 3);
    // The two cubes wiggle, turned against each other.
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        game.StepFrames(1);
        most = std::max(most, std::abs(TurnOf(hint[0])));
        EXPECT_FLOAT_EQ(TurnOf(hint[0]), -TurnOf(hint[1]));
    }
    EXPECT_GT(most, 3.0f);

    // The player takes the hint: the first touch ends it, and the swap makes its run.
    auto [ax, ay] = CentreOf(hint[0]);
    auto [bx, by] = CentreOf(hint[1]);
    ASSERT_TRUE(game.TapAt(ax, ay)) << game.LastError();
    EXPECT_TRUE(Hint().is_null());
    EXPECT_FLOAT_EQ(TurnOf(hint[0]), 0.0f);
    ASSERT_TRUE(game.TapAt(bx, by)) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 15));
    int cleared = 0;
    const Json round = game.Round();
    for (const auto& b : round["bins"]) cleared += b["count"].get<int>();
    EXPECT_GE(cleared, 3);
    // Five more untouched seconds bring a hint again.
    EXPECT_TRUE(Hint().is_null());
    game.Step(5.2);
    EXPECT_TRUE(Hint().is_array());
}

TEST_F(RoundHintTest, TheFifthToggleTurnsHintsOffAndTheFileKeepsIt) {
    EXPECT_TRUE(game.State()["settings"]["hintsEnabled"].get<bool>());
    ASSERT_TRUE(game.Tap("NastaveniaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    Json screen = game.State()["settingsScreen"];
    EXPECT_TRUE(screen["toggles"]["Napovedy"].get<bool>());
    ASSERT_TRUE(game.Tap("Napovedy")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    screen = game.State()["settingsScreen"];
    EXPECT_FALSE(screen["toggles"]["Napovedy"].get<bool>());
    EXPECT_FALSE(screen["hints"].get<bool>());
    std::ifstream prefs(configDir + "/prefs.json");
    ASSERT_TRUE(prefs.good());
    const auto stored = nlohmann::json::parse(prefs);
    EXPECT_EQ(stored["hintsEnabled"], 0) << stored.dump();
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());

    OpenQuickGame();
    game.Step(8);
    EXPECT_TRUE(Hint().is_null());
}

// Input switched off (as an animation over the board does): no hint however long it lasts, and the wait counts
// only from when the board takes input again.
TEST_F(RoundHintTest, NoHintWhileInputIsOff) {
    OpenQuickGame();
    game::EventManagerGO::VypniVstup("a test's animation");
    game.Step(7);
    EXPECT_TRUE(Hint().is_null());
    game::EventManagerGO::ZapniVstup("a test's animation");
    game.Step(4);
    EXPECT_TRUE(Hint().is_null());
    game.Step(1.5);
    EXPECT_TRUE(Hint().is_array());
    game::EventManagerGO::VypniVstup("a test's animation");
    game.StepFrames(1);
    EXPECT_TRUE(Hint().is_null()) << "the hint goes with input";
    game::EventManagerGO::ZapniVstup("a test's animation");
}

TEST_F(RoundHintTest, NoHintWhileTheQuestionIsUp) {
    OpenQuickGame();
    auto move = RoundBot::FindMatch(RoundBot::BoardOf(game.Round()));
    ASSERT_TRUE(move);
    auto [ax, ay] = RoundBot::CentreOf(game.Round(), move->from);
    ASSERT_TRUE(game.SwipeAt(ax, ay, move->Direction())) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 15));
    game.Step(5.2);
    ASSERT_TRUE(Hint().is_array());
    game.Back();
    game.StepFrames(1);
    EXPECT_TRUE(Hint().is_null()) << "the hint goes when the question comes";
    game.Step(8);
    ASSERT_TRUE(game.State()["notices"]["generic"]["shown"].get<bool>());
    EXPECT_TRUE(Hint().is_null());
    // Back to the round: the wait starts again from the moment the board takes input.
    ASSERT_TRUE(game.Tap("Pokracovat")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 5));
    game.Step(4);
    EXPECT_TRUE(Hint().is_null());
    game.Step(1.5);
    EXPECT_TRUE(Hint().is_array());
}

}  // namespace
