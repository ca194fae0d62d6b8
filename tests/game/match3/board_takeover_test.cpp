// Animations of the board that another animation takes over (a newer tween of the same property of the same
// object) or that are killed: the swap, a cleared icon's flight, a column exchange, a new cube's fade-in and the
// refusal shake. However one of them ends, the board must come back to the player with every cell filled and
// every cube and icon at rest in its place; it must never wait for an animation that can no longer end.
#include "board_fixture.h"
#include "engine/tween/UiTweens.h"

namespace boardtest {
namespace {

// Rows from the top. Swiping (4, 2) to the right makes P P P in the bottom row; the three columns above it
// then sink one exchange at a time, and the top row is refilled.
const std::vector<std::string> kBottomRun = {"KSBKS", "SBKSB", "BKSBK", "KSBKS", "PPSPB"};

enum class Lost { Swap, Flight, ColumnExchange, FadeIn, RefusalShake, FlightKilled };

class BoardTakeoverTest : public BoardTest, public ::testing::WithParamInterface<Lost> {
protected:
    // Steps frame by frame until the condition holds (at most two seconds).
    bool StepUntil(const std::function<bool()>& c) {
        for (int i = 0; i < 120; ++i) {
            if (c()) return true;
            Step(kFrame);
        }
        return c();
    }
    engine::Vec2 Pos(int x, int y) const { return board->KockaNa(x, y)->rectTrans->AnchoredPosition(); }
};

TEST_P(BoardTakeoverTest, TheBoardComesBackWhateverEndsOneOfItsAnimations) {
    Deal(5, 5, "PKSB");
    SetGrid(kBottomRun);
    std::vector<std::vector<engine::Vec2>> cells(5, std::vector<engine::Vec2>(5));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) cells[x][y] = Pos(x, y);
    const engine::Vec3 iconRest = board->KockaNa(0, 0)->ikonaGO->GetTransform().localPosition;
    game::HernaKockaGO* hit = nullptr;

    switch (GetParam()) {
        case Lost::Swap:
            Flick(4, 2, {200, 0});
            // The cells have changed hands at once; the cube coming from (4, 3) is still on its way.
            hit = board->KockaNa(4, 2);
            engine::tween::AnchorPos(*hit->rectTrans, cells[4][2], 0.05f);
            break;
        case Lost::Flight:
        case Lost::FlightKilled:
            Flick(4, 2, {200, 0});
            ASSERT_TRUE(StepUntil([&] { return board->KockaNa(4, 0)->isMatched; }));
            Step(0.1f);
            hit = board->KockaNa(4, 0);
            if (GetParam() == Lost::FlightKilled)
                engine::TweenRunner::Instance().KillAll(hit->ikonaGO);
            else
                engine::tween::MoveLocal(*hit->ikonaGO, hit->ikonaGO->GetTransform().localPosition, 0.05f);
            break;
        case Lost::ColumnExchange:
            Flick(4, 2, {200, 0});
            // The first exchange of column 0 has begun once a live cube holds its bottom cell again.
            ASSERT_TRUE(StepUntil([&] { return board->KockaNa(4, 0)->isMatched; }));
            ASSERT_TRUE(StepUntil([&] { return !board->KockaNa(4, 0)->isMatched; }));
            hit = board->KockaNa(4, 0);
            engine::tween::AnchorPos(*hit->rectTrans, cells[4][0], 0.05f);
            break;
        case Lost::FadeIn:
            Flick(4, 2, {200, 0});
            ASSERT_TRUE(StepUntil([&] { return board->KockaNa(4, 0)->isMatched; }));
            // The refill of the top row: the new cube's icon is fading in.
            ASSERT_TRUE(StepUntil([&] {
                auto* k = board->KockaNa(0, 0);
                return k->isMatched == false && k->ikona->Alpha() < 0.5f && !board->KockaNa(4, 0)->isMatched;
            }));
            Step(kFrame);
            hit = board->KockaNa(0, 0);
            engine::tween::Fade(*hit->ikona, 1.0f, 0.05f);
            break;
        case Lost::RefusalShake: {
            Tap(0, 0);
            Tap(0, 2);  // not a neighbour: both shake
            hit = board->KockaNa(0, 2);
            engine::RectTransform* rt = hit->rectTrans;
            engine::tween::ShakeParams p;
            p.duration = 0.05f;
            engine::tween::Shake(
                &hit->Owner(), engine::TweenProperty::Shake, [rt] { return rt->AnchoredPosition(); },
                [rt](engine::Vec2 v) { rt->SetAnchoredPosition(v); }, p);
            break;
        }
    }
    ASSERT_NE(hit, nullptr);
    Settle();
    EXPECT_TRUE(InputOn());
    for (const auto& row : Grid()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            auto* k = board->KockaNa(x, y);
            // Where a newer animation took over, that animation decides where its cube or icon ends.
            if (k != hit || GetParam() != Lost::RefusalShake) {
                EXPECT_NEAR(k->rectTrans->AnchoredPosition().x, cells[x][y].x, 0.01f);
                EXPECT_NEAR(k->rectTrans->AnchoredPosition().y, cells[x][y].y, 0.01f);
            }
            if (k != hit || GetParam() != Lost::Flight) {
                EXPECT_NEAR(k->ikonaGO->GetTransform().localPosition.x, iconRest.x, 0.01f);
                EXPECT_NEAR(k->ikonaGO->GetTransform().localPosition.y, iconRest.y, 0.01f);
            }
        }
    EXPECT_NEAR(hit->ikona->Alpha(), 1.0f, 0.01f);
}

// A new round dealt on the same pool while the last round's swap is still moving: the old swap's end must not
// evaluate (and undo) a "swap" of two cubes of the new deal, nor keep the new deal busy.
TEST_F(BoardTest, ASwapStillMovingWhenANewRoundIsDealtLeavesTheNewDealAlone) {
    Deal(5, 5, "PKSB");
    SetGrid(kBottomRun);
    Flick(4, 2, {200, 0});
    ASSERT_TRUE(board->JeZaneprazdnena());
    const std::vector<std::string> fresh = {"PKSBP", "KSBPK", "SBPKS", "BPKSB", "PKSBP"};
    Deal(5, 5, "PKSB");
    SetGrid(fresh);
    const int vibrationsBefore = vibrations;
    Step(1.0f);
    EXPECT_EQ(Grid(), fresh);
    EXPECT_EQ(vibrations, vibrationsBefore);
    EXPECT_FALSE(board->JeZaneprazdnena());
}

INSTANTIATE_TEST_SUITE_P(Animations, BoardTakeoverTest,
                         ::testing::Values(Lost::Swap, Lost::Flight, Lost::ColumnExchange, Lost::FadeIn,
                                           Lost::RefusalShake, Lost::FlightKilled));

}  // namespace
}  // namespace boardtest
