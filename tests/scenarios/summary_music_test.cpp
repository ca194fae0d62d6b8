// The music a round's summary hands over to when it closes: the map's after a field, the menu's after a quick
// game, whatever the round played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FieldPlayer.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::FieldPlayer;

class SummaryMusicTest : public testsupport::GameTest {
protected:
    // The last music state posted since the last look.
    std::string LastMusic() {
        std::string last;
        for (const auto& s : game.Sounds())
            if (s.rfind("game_music=", 0) == 0) last = s.substr(11);
        return last;
    }
};

TEST_F(SummaryMusicTest, AFieldsSummaryClosesIntoTheMapsMusic) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "1"}});
    BootGame();
    FieldPlayer player{game};
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("2")) << game.LastError();
    if (game.StepUntil([&] { return player.NoticeShown("material"); }, 1.5)) {
        ASSERT_TRUE(player.Confirm("material"));
    }
    ASSERT_TRUE(player.Confirm("pole"));
    ASSERT_GE(player.PlayRound(), 0);
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShown("Match3Sumar"); }, 15));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_NE(LastMusic(), "map") << "the round's own music plays under its summary";
    ASSERT_TRUE(player.CloseSummary());
    game.Step(0.5);
    EXPECT_EQ(LastMusic(), "map");
}

TEST_F(SummaryMusicTest, AQuickGamesSummaryClosesIntoTheMenusMusic) {
    testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", "4"}});
    BootGame();
    FieldPlayer player{game};
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("RychlaHraButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntil([&] { return player.RoundReady(); }, 5));
    if (player.NoticeShown("generic")) {
        ASSERT_TRUE(player.Confirm("generic"));
    }
    // The clock runs out without a move.
    ASSERT_TRUE(game.StepUntil([&] { return game.Round()["over"].get<bool>(); }, 70));
    ASSERT_TRUE(game.StepUntil([&] { return game.IsShown("Match3Sumar"); }, 15));
    ASSERT_TRUE(game.StepUntilIdle());
    EXPECT_NE(LastMusic(), "menu");
    ASSERT_TRUE(player.CloseSummary());
    game.Step(0.5);
    EXPECT_EQ(LastMusic(), "menu");
}

}  // namespace
