// A seeded board on screen plays the same game every time: the deal, and the board at rest after each of a
// string of moves tapped in through the input queue, are the ones this seed has always given (the pictures were
// taken from the game before its board's rules were moved out of the board component; the rules played alone
// give them too, board_model_test).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board_fixture.h"

namespace boardtest {
namespace {

std::string Joined(const std::vector<std::string>& g) {
    std::string s;
    for (auto& r : g) s += r + "/";
    return s;
}

TEST_F(BoardTest, ASeededBoardDealsAndCascadesAsItAlwaysHas) {
    Deal(7, 8, "PKASB");
    EXPECT_EQ(Joined(Grid()), "BPKPKBS/ASBAPKP/KPBPPBA/ABAKSPP/BBKAPSK/BPAPPBK/PSAASSP/PSBAPPS/");
    struct Move {
        std::array<int, 4> swap;
        const char* after;
        size_t counted;  // cubes counted for their bins so far
    };
    const Move moves[] = {
        {{3, 4, 4, 4}, "BPKPKKA/ASBAKBS/KPBPSKP/ABAKKBA/BBKASSK/BPAPPBK/PSAASSP/PSBAPPS/", 5},
        {{3, 2, 4, 2}, "BPKABKA/ASKPKBS/KPSAKKP/ABBPSBA/BBSASSK/BPSPPBK/PSAASSP/PSKAPPS/", 14},
        {{4, 2, 4, 3}, "BPKBPPA/ASKABKS/KPSPKBP/ABBAKKA/BBAPSBK/BPSPPBK/PSAASSP/PSKAPPS/", 17},
        {{3, 2, 4, 2}, "BBPBPPA/BPKABKS/ASKPKBP/KPSAKKA/ABAPSBK/BPSPPBK/PSAASSP/PSKAPPS/", 20},
        {{3, 5, 3, 6}, "BBPBPPB/BPKABKP/ASKPKBS/KPSAKAA/ABAPSBS/BPSPPBP/PSAASSP/PSKAPPS/", 23},
        {{3, 3, 3, 4}, "BBPBPPS/BPKAPSB/ASKPBPP/KPSKKSS/ABAPSPS/BPSPPKP/PSAASSP/PSKAPPS/", 29},
        {{3, 5, 4, 5}, "BBPBPPK/BPKAKPS/ASKPSSB/KPSKBPP/ABAPKPS/BPSPPKP/PSAASSP/PSKAPPS/", 35},
        {{4, 5, 4, 6}, "BBPBPPS/BPKAKPB/ASKPSSA/KPSKBPB/ABAPKSK/BPSPPKS/PSAASSB/PSKAPPS/", 39},
    };
    for (const Move& m : moves) {
        Tap(m.swap[0], m.swap[1]);
        Tap(m.swap[2], m.swap[3]);
        Settle();
        EXPECT_EQ(Joined(Grid()), m.after);
        EXPECT_EQ(rules.counted.size(), m.counted);
    }
    // Every cube is the one its cell's name says, where its cell is.
    for (int x = 0; x < board->vyska; ++x)
        for (int y = 0; y < board->sirka; ++y) {
            auto* k = board->KockaNa(x, y);
            EXPECT_EQ(k->Owner().Name(), "HernaKocka (" + std::to_string(x) + "," + std::to_string(y) + ")");
            EXPECT_EQ(k->xIndex, x);
            EXPECT_EQ(k->yIndex, y);
        }
}

}  // namespace
}  // namespace boardtest
