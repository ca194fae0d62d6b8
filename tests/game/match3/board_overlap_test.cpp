// Gestures that overlap a swap on the real round screen: a second flick (or a pair of taps and a flick) planned
// before the first swap has been delivered. The board refuses what comes while it is busy and must come back to
// the player with a full board and no standing run, whatever the second gesture was.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/RoundBot.h"

namespace {

using testsupport::Cell;
using testsupport::GameHarness;
using testsupport::RoundBot;
using Json = GameHarness::Json;

enum class Druhy { TenIstySwipe, SwipeSpatOdPartnera, SwipeZDaleka, DveTukyASwipe };

class BoardOverlapTest : public testsupport::GameTest, public ::testing::WithParamInterface<Druhy> {
protected:
    bool RoundReady() {
        Json r = game.Round();
        return r.is_object() && r["shown"].get<bool>() && r["input"].get<bool>() && !r["busy"].get<bool>();
    }

    void OpenQuickGame() {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}});
        BootGame();
        ASSERT_TRUE(game.StepUntilIdle());
        ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 5)) << game.Round().dump();
    }

    // Plans without stepping, as a quick player's gestures queue up.
    void Plan(const Json& c) {
        Json a = game.Command(c);
        ASSERT_TRUE(a["ok"].get<bool>()) << c.dump();
        planned_ = a["frames"].get<int>();
    }
    void PlanSwipe(std::pair<float, float> at, const std::string& dir) {
        Plan({{"cmd", "swipe"}, {"x", at.first}, {"y", at.second}, {"dir", dir}});
    }
    void PlanTap(std::pair<float, float> at) { Plan({{"cmd", "tap"}, {"x", at.first}, {"y", at.second}}); }

    static std::string Opacny(const std::string& dir) {
        if (dir == "right") return "left";
        if (dir == "left") return "right";
        return dir == "down" ? "up" : "down";
    }

    // The board waits for the player again, full and without a run standing on it.
    void ExpectSettled(const char* when) {
        SCOPED_TRACE(when);
        game.StepFrames(planned_);
        planned_ = 0;
        ASSERT_TRUE(game.StepUntil([this] { return RoundReady(); }, 30)) << game.Round().dump();
        auto grid = RoundBot::BoardOf(game.Round());
        for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c) {
                EXPECT_NE(grid[r][c], "") << r << "," << c;
                EXPECT_LT(RoundBot::RunThrough(grid, static_cast<int>(r), static_cast<int>(c)), 3) << r << "," << c;
            }
    }

    int Cleared() {
        int n = 0;
        const Json r = game.Round();
        for (const auto& b : r["bins"]) n += b["count"].get<int>();
        return n;
    }

    int planned_ = 0;  // frames until everything planned has been delivered
};

TEST_P(BoardOverlapTest, ASecondGestureQueuedBehindASwapLeavesTheBoardPlayable) {
    OpenQuickGame();
    for (int tah = 0; tah < 3; ++tah) {
        SCOPED_TRACE("move " + std::to_string(tah));
        Json r = game.Round();
        auto move = RoundBot::FindMatch(RoundBot::BoardOf(r));
        ASSERT_TRUE(move);
        const auto from = RoundBot::CentreOf(r, move->from);
        const auto to = RoundBot::CentreOf(r, move->to);
        const int rows = static_cast<int>(r["height"].get<int>());
        const auto far = RoundBot::CentreOf(r, Cell{(move->from.row + rows / 2) % rows, move->from.col});
        const int before = Cleared();

        switch (GetParam()) {
            case Druhy::TenIstySwipe:
                PlanSwipe(from, move->Direction());
                PlanSwipe(from, move->Direction());
                break;
            case Druhy::SwipeSpatOdPartnera:
                PlanSwipe(from, move->Direction());
                PlanSwipe(to, Opacny(move->Direction()));
                break;
            case Druhy::SwipeZDaleka:
                PlanSwipe(from, move->Direction());
                PlanSwipe(far, move->from.col > 0 ? "left" : "right");
                break;
            case Druhy::DveTukyASwipe:
                PlanTap(from);
                PlanTap(to);
                PlanSwipe(far, "up");
                break;
        }
        ExpectSettled("after the overlapping gestures");
        EXPECT_GE(Cleared() - before, 3) << "the first swap's run was not cleared";
    }
    // The player still has the board: one more swap by itself goes through.
    Json r = game.Round();
    auto move = RoundBot::FindMatch(RoundBot::BoardOf(r));
    ASSERT_TRUE(move);
    const int before = Cleared();
    ASSERT_TRUE(game.SwipeAt(RoundBot::CentreOf(r, move->from).first, RoundBot::CentreOf(r, move->from).second,
                             move->Direction()));
    ExpectSettled("after a lone swap");
    EXPECT_GE(Cleared() - before, 3);
}

INSTANTIATE_TEST_SUITE_P(Gestures, BoardOverlapTest,
                         ::testing::Values(Druhy::TenIstySwipe, Druhy::SwipeSpatOdPartnera, Druhy::SwipeZDaleka,
                                           Druhy::DveTukyASwipe));

}  // namespace
