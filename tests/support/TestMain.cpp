// The main of every test program: before each test the engine, the game's managers and game time start
// afresh, so that a whole test program run in one process behaves as each test run alone.
#include <gtest/gtest.h>

#include "tests/support/FreshState.h"

namespace {

class FreshStatePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { testsupport::StartFresh(); }
    void OnTestEnd(const testing::TestInfo&) override { testsupport::StartFresh(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest());
    return RUN_ALL_TESTS();
}
