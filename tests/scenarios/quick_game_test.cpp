// A whole quick game as a player plays it: from the main menu into a 60-second round, swaps by taps and by
// swipes until the clock runs out, the summary, back to the menu, and the kilograms and the high score in the
// player's SQLite file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RoundBot.h"

namespace {

using testsupport::Cell;
using testsupport::GameHarness;
using testsupport::RoundBot;
using Json = GameHarness::Json;

// The warehouse keys of the materials, as the player's store names them.
const std::map<std::string, std::string> kSkladKluce = {
    {"plast", "skladPlast"}, {"kov", "skladKov"},   {"papier", "skladPapier"}, {"sklo", "skladSklo"},
    {"bio", "skladBio"},     {"zmes", "skladZmes"}, {"ewaste", "skladEwaste"}, {"textil", "skladTextil"}};

int Count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += x == s;
    return n;
}

class QuickGameTest : public testsupport::GameTest {
protected:
    // The summary's line under its reward, as shown; "(hidden)" when it is not.
    static std::string RecordLine() {
        engine::GameObject* o = engine::World::Instance().FindByName("Rekord", true);
        if (!o || !o->ActiveInHierarchy()) return "(hidden)";
        return o->GetComponent<engine::Label>()->Text();
    }
    void BootWithFourFields() {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}});
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
    }

    // Taps the quick-game button and waits until the round takes the player's input.
    Json OpenQuickGame() {
        EXPECT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
        EXPECT_TRUE(game.StepUntil([this] { return RoundReady(); }, 5)) << game.Round().dump();
        return game.Round();
    }

    bool RoundReady() {
        Json r = game.Round();
        return r.is_object() && r["shown"].get<bool>() && r["input"].get<bool>() && !r["busy"].get<bool>();
    }

    // One swap that makes a run, alternately by two taps and by a tap-free swipe; false when the board showed
    // none (the game re-deals a dead board by itself).
    bool PlayOneMove(bool bySwipe) {
        Json r = game.Round();
        auto move = RoundBot::FindMatch(RoundBot::BoardOf(r));
        if (!move) return false;
        auto [ax, ay] = RoundBot::CentreOf(r, move->from);
        if (bySwipe) {
            EXPECT_TRUE(game.SwipeAt(ax, ay, move->Direction())) << game.LastError();
        } else {
            auto [bx, by] = RoundBot::CentreOf(r, move->to);
            EXPECT_TRUE(game.TapAt(ax, ay)) << game.LastError();
            EXPECT_TRUE(game.TapAt(bx, by)) << game.LastError();
        }
        return true;
    }

    // Plays until the round has ended, thinking a second before each move (the round clock stands still while
    // the board animates, so a bot that never pauses would play a thousand moves); returns the moves made.
    int PlayUntilTheEnd() {
        int moves = 0;
        for (int guard = 0; guard < 1000; ++guard) {
            if (game.Round()["over"].get<bool>()) break;
            game.Step(1.0);
            if (RoundReady() && PlayOneMove(moves % 2 == 1)) ++moves;
            game.StepUntil([this] { return RoundReady() || game.Round()["over"].get<bool>(); }, 15);
        }
        return moves;
    }
};

TEST_F(QuickGameTest, RoundFromTheMenuIsATimedBoardOfFiveMaterials) {
    BootWithFourFields();
    game.Sounds();
    Json r = OpenQuickGame();
    EXPECT_EQ(r["game"], "quick");
    EXPECT_EQ(r["kind"], "timed");
    EXPECT_EQ(r["width"], 7);
    EXPECT_EQ(r["height"], 8);
    ASSERT_EQ(r["materials"].size(), 5u);
    ASSERT_EQ(r["bins"].size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r["bins"][i]["material"], r["materials"][i]);
        EXPECT_EQ(r["bins"][i]["count"], 0);
    }
    // The deal leaves no ready-made run and only the round's materials.
    auto grid = RoundBot::BoardOf(r);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 7; ++col) {
            EXPECT_LT(RoundBot::RunThrough(grid, row, col), 3) << row << "," << col;
            EXPECT_NE(std::find(r["materials"].begin(), r["materials"].end(), grid[row][col]), r["materials"].end());
        }
    EXPECT_TRUE(game.WindowOpen("match3"));
    EXPECT_GT(r["timeLeft"].get<double>(), 55.0);
    const auto sounds = game.Sounds();
    EXPECT_EQ(Count(sounds, "button_general_click"), 1);  // the menu button's click
}

// The cells the round section names are where the cubes are: a swap found on the shown board and tapped at the
// shown centres clears its run into the run's bin, whether played by two taps or by one swipe.
TEST_F(QuickGameTest, SwapAtTheShownCellsClearsTheRunIntoItsBin) {
    BootWithFourFields();
    OpenQuickGame();
    for (bool bySwipe : {false, true}) {
        SCOPED_TRACE(bySwipe ? "swipe" : "taps");
        Json r = game.Round();
        auto grid = RoundBot::BoardOf(r);
        auto move = RoundBot::FindMatch(grid);
        ASSERT_TRUE(move);
        // The material that lands in a run: the one moved into it.
        std::swap(grid[move->from.row][move->from.col], grid[move->to.row][move->to.col]);
        const bool fromRuns = RoundBot::RunThrough(grid, move->from.row, move->from.col) >= 3;
        const Cell at = fromRuns ? move->from : move->to;
        const std::string material = grid[at.row][at.col];
        std::map<std::string, int> before;
        for (const auto& b : r["bins"]) before[b["material"]] = b["count"];

        ASSERT_TRUE(PlayOneMove(bySwipe));
        EXPECT_TRUE(game.Round()["busy"].get<bool>() || !game.Round()["input"].get<bool>());
        ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 15));
        const Json after = game.Round();
        for (const auto& b : after["bins"]) {
            if (b["material"] == material) {
                EXPECT_GE(b["count"].get<int>() - before[material], 3) << material;
            }
        }
    }
}

TEST_F(QuickGameTest, WholeGamePlayedToTheEndCreditsTheWarehouseAndTheHighScore) {
    BootWithFourFields();
    const auto before = testsupport::ReadPlayerRows(dataDir);
    OpenQuickGame();
    const int moves = PlayUntilTheEnd();
    EXPECT_GT(moves, 5);

    Json r = game.Round();
    ASSERT_TRUE(r["over"].get<bool>());
    EXPECT_LE(r["timeLeft"].get<double>(), 0.0);
    ASSERT_TRUE(game.StepUntil([this] { return game.WindowOpen("match3Sumar"); }, 3));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.IsShown("Pokracovat"));
    // The first quick game beats the best of none.
    EXPECT_EQ(RecordLine(), "New best!");

    // What the bins show is what the disk holds now.
    double total = 0;
    const auto rows = testsupport::ReadPlayerRows(dataDir);
    for (const auto& bin : r["bins"]) {
        const std::string key = kSkladKluce.at(bin["material"].get<std::string>());
        const double kg = bin["kg"].get<double>();
        total += kg;
        EXPECT_NEAR(std::stod(rows.at(key)) - std::stod(before.at(key)), kg, 0.005) << key;
    }
    EXPECT_GT(total, 0.0);
    ASSERT_TRUE(rows.count("highScoreVZbierani"));
    EXPECT_NEAR(std::stod(rows.at("highScoreVZbierani")), total, 0.005);
    EXPECT_NEAR(game.Session()["highScoreVZbierani"].get<double>(), total, 0.005);

    // Continue: the summary and the round go, the menu is back and takes input.
    ASSERT_TRUE(game.Tap("Pokracovat")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return !game.WindowOpen("match3Sumar") && !game.WindowOpen("match3"); }, 5))
        << game.State()["windows"].dump();
    EXPECT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.WindowOpen("menu"));
    EXPECT_FALSE(game.Round()["shown"].get<bool>());
    EXPECT_TRUE(game.IsShown("RychlaHraButton"));
}

// Giving up with something in the bins asks first; the question stops the clock and refuses the back key. Leaving
// then drops the round as before: nothing reaches the player's file.
TEST_F(QuickGameTest, BackKeyWithSomethingCollectedAsksAndLeavingCreditsNothing) {
    BootWithFourFields();
    const auto before = testsupport::ReadPlayerRows(dataDir);
    OpenQuickGame();
    for (int i = 0; i < 4; ++i) {
        if (PlayOneMove(i % 2 == 0)) game.StepUntil([this] { return RoundReady(); }, 15);
    }
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    Json notice = game.State()["notices"]["generic"];
    ASSERT_TRUE(notice["shown"].get<bool>());
    EXPECT_EQ(notice["text"], "Leave the round? What you collected is lost.");
    EXPECT_EQ(notice["buttons"], Json::array({"KEEP PLAYING", "LEAVE"}));
    EXPECT_TRUE(game.WindowOpen("match3"));
    const double clock = game.Round()["timeLeft"].get<double>();
    game.Back();  // refused while the question is up
    game.Step(3);
    EXPECT_TRUE(game.State()["notices"]["generic"]["shown"].get<bool>());
    EXPECT_DOUBLE_EQ(game.Round()["timeLeft"].get<double>(), clock);

    ASSERT_TRUE(game.Tap("Druhe")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return !game.WindowOpen("match3"); }, 5));
    EXPECT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.WindowOpen("menu"));
    EXPECT_FALSE(game.WindowOpen("match3Sumar"));
    const auto after = testsupport::ReadPlayerRows(dataDir);
    for (const auto& [material, key] : kSkladKluce) EXPECT_EQ(after.at(key), before.at(key)) << key;
    EXPECT_EQ(after.count("highScoreVZbierani"), before.count("highScoreVZbierani"));
    EXPECT_EQ(game.Session()["highScoreVZbierani"].get<double>(), 0.0);
}

// Keeping on closes the question and the round goes on where it stood: the bins keep what they held and the
// clock runs again.
TEST_F(QuickGameTest, KeepPlayingAfterTheRoundsBackButtonGoesOnWhereItStood) {
    BootWithFourFields();
    OpenQuickGame();
    ASSERT_TRUE(PlayOneMove(false));
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 15));
    const Json bins = game.Round()["bins"];
    ASSERT_TRUE(game.Tap("Match3Back")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.State()["notices"]["generic"]["shown"].get<bool>());
    const double clock = game.Round()["timeLeft"].get<double>();

    ASSERT_TRUE(game.Tap("Pokracovat")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 5));
    EXPECT_FALSE(game.State()["notices"]["generic"]["shown"].get<bool>());
    EXPECT_TRUE(game.WindowOpen("match3"));
    EXPECT_EQ(game.Round()["bins"], bins);
    game.Step(2);
    EXPECT_LT(game.Round()["timeLeft"].get<double>(), clock - 1.5);
    EXPECT_TRUE(PlayOneMove(true));
}

// The back key while the board still moves (a swap's run flying to its bin) is dropped, as every key is while
// input is off; once the board is at rest it asks, and the question takes input like any notice.
TEST_F(QuickGameTest, TheBackKeyDuringACascadeIsDroppedAndAsksOnceTheBoardIsAtRest) {
    BootWithFourFields();
    OpenQuickGame();
    ASSERT_TRUE(PlayOneMove(true));
    ASSERT_TRUE(game.StepUntil(
        [this] {
            const Json r = game.Round();
            int n = 0;
            for (const auto& b : r["bins"]) n += b["count"].get<int>();
            return n > 0 && r["busy"].get<bool>();
        },
        5));
    game.Back();
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 15));
    EXPECT_FALSE(game.State()["notices"]["generic"]["shown"].get<bool>());
    EXPECT_TRUE(game.WindowOpen("match3"));
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.State()["notices"]["generic"]["shown"].get<bool>());
    ASSERT_TRUE(game.Tap("Pokracovat")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 5));
    EXPECT_TRUE(PlayOneMove(false));
}

// Nothing collected yet: the back key leaves at once, as it always did.
TEST_F(QuickGameTest, BackKeyWithNothingCollectedLeavesAtOnce) {
    BootWithFourFields();
    OpenQuickGame();
    game.Back();
    game.StepFrames(2);
    EXPECT_FALSE(game.State()["notices"]["generic"]["shown"].get<bool>());
    ASSERT_TRUE(game.StepUntil([this] { return !game.WindowOpen("match3"); }, 5));
    EXPECT_TRUE(game.StepUntilIdle());
    EXPECT_TRUE(game.WindowOpen("menu"));
}

// The question in Slovak, with its two answers.
TEST_F(QuickGameTest, TheQuestionReadsInTheLanguageOfThePlayer) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}});
    testsupport::BootOptions o;
    o.lang = "Slovak";
    BootGame(o);
    ASSERT_TRUE(game.StepUntilIdle());
    OpenQuickGame();
    ASSERT_TRUE(PlayOneMove(true));
    ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 15));
    game.Back();
    ASSERT_TRUE(game.StepUntilIdle());
    Json notice = game.State()["notices"]["generic"];
    ASSERT_TRUE(notice["shown"].get<bool>());
    EXPECT_EQ(notice["text"], "Odísť z kola? Všetko nazbierané sa stratí.");
    EXPECT_EQ(notice["buttons"], Json::array({"HRAŤ ĎALEJ", "ODÍSŤ"}));
}

// A round that does not reach the best so far shows the best to beat, in the player's language and number format.
TEST_F(QuickGameTest, ARoundBelowTheBestShowsTheBestToBeat) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}, {"highScoreVZbierani", "512.5"}});
    BootGame();
    ASSERT_TRUE(game.StepUntilIdle());
    OpenQuickGame();
    PlayUntilTheEnd();
    ASSERT_TRUE(game.StepUntil([this] { return game.WindowOpen("match3Sumar"); }, 3));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_EQ(RecordLine().rfind("Best to beat: 512", 0), 0u) << RecordLine();
    EXPECT_EQ(game.Session()["highScoreVZbierani"].get<double>(), 512.5);
}

}  // namespace
