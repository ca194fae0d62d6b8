// The shared random source, the shuffle, the compact number format, world corners and the calendar days.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/Extensions.h"
#include "game/core/Randomer.h"

namespace {

using game::Extensions;
using game::Randomer;

// Takes n numbers from the process-wide source in the order it yields them. Each call moves that
// source on, so two calls in a row give different stretches of one sequence; a test that compares
// draws has to call SetSeed first.
std::vector<int> Draws(int n, int max) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Randomer::Instance().Next(max));
    return out;
}

TEST(Randomer, ASeedGivesTheSameDrawsOnEveryLibraryAndReseedsALiveSource) {
    Randomer::SetSeed(42);  // before the first use: decides the seed
    EXPECT_EQ(Randomer::Instance().Seed(), 42u);
    const std::vector<int> first = Draws(8, 100);
    // Pinned: the generator and the range reduction are ours, so a recorded seed replays the same game with
    // any standard library (a std::uniform_int_distribution would not).
    EXPECT_EQ(first, (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
    // Draws had already moved the source eight steps past the seed, so the same list can come back
    // only if SetSeed rewinds the living instance and not merely a seed kept for its creation.
    Randomer::SetSeed(42);  // after it: reseeds at once
    EXPECT_EQ(Draws(8, 100), first);
    Randomer::SetSeed(43);
    EXPECT_NE(Draws(8, 100), first);
}

TEST(Randomer, RangesExcludeTheUpperBoundAndCoverTheRest) {
    Randomer::SetSeed(7);
    Randomer& r = Randomer::Instance();
    // Four values over 2000 draws give each about 500 hits, so a value absent from the set means
    // the range is cut short, not bad luck. The fixed seed makes the outcome repeat on every run.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Next(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        // A range one wide has a single legal answer, its lower end, also below zero: from -5 up
        // to but not including -4 leaves just -5.
        ASSERT_EQ(r.Next(0, 1), 0);
        ASSERT_EQ(r.Next(-5, -4), -5);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // Empty ranges give their lower end rather than failing.
    EXPECT_EQ(r.Next(0), 0);
    // A negative bound counts as empty as well: the one-argument form starts at 0, so the answer
    // is 0 and not something between -3 and 0.
    EXPECT_EQ(r.Next(-3), 0);
    EXPECT_EQ(r.Next(5, 5), 5);
    // The span here is 4294967295, more than an int can hold, so a width computed as max - min in
    // int would overflow. The check asks only that the excluded upper bound stays out.
    EXPECT_EQ(r.Next(INT_MIN, INT_MAX) < INT_MAX, true);
}

TEST(Shuffle, ShortListsDrawNothingAndLongerOnesReachEveryOrder) {
    Randomer::SetSeed(99);
    // The first draw after seed 99 serves as a probe. The source is then rewound, the short lists
    // are shuffled, and the next draw must be this same number; a single draw spent on them would
    // shift the sequence.
    const int expected = Randomer::Instance().Next(1000);
    Randomer::SetSeed(99);
    std::vector<int> none, one{5};
    Extensions::Shuffle(none);
    Extensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Randomer::Instance().Next(1000), expected) << "a short list drew from the source";

    std::set<std::vector<int>> orders;
    // Three elements have 3! = 6 orders, so 600 shuffles bring each about 100 times. A shuffle
    // unable to reach some order would leave the set smaller than six.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        Extensions::Shuffle(list);
        // Sorting a copy shows that the shuffle only rearranges: a lost or doubled element would
        // differ from 1, 2, 3. The list itself stays untouched for the set of orders.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(Extensions, CompactNumberFormat) {
    // Shortening starts at 100000, so 99999 keeps all its digits, and it cuts rather than rounds:
    // 999999 becomes 999K, not 1M, and 1999999 becomes 1M. INT_MIN is written in full; its
    // positive counterpart does not fit in an int.
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},         {-5, "-5"},       {999, "999"},          {1000, "1000"},
                 {99999, "99999"}, {100000, "100K"}, {123456, "123K"},      {999999, "999K"},
                 {1000000, "1M"},  {1999999, "1M"},  {2147483647, "2147M"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(Extensions::FormatniCisloNaTisicky(c.value), c.text) << c.value;
}

TEST(Extensions, WorldCornersRunBottomLeftTopLeftTopRightBottomRight) {
    // A 100 x 50 rectangle about its centre, moved to (10, 20) and turned a quarter to the left.
    const engine::Affine m = engine::Affine::TRS({10, 20}, 90, {1, 1});
    // The rectangle is given by its lower left corner and size, so its first corner is (-50, -25),
    // which lands on (10 + 25, 20 - 50) = (35, -30). The last argument comes back as the z of each
    // corner.
    const auto corners = Extensions::CustomGetWorldCorners(m, engine::Rect{-50, -25, 100, 50}, 3);
    // (x, y) goes to (10 - y, 20 + x).
    const float expected[4][2] = {{35, -30}, {-15, -30}, {-15, 70}, {35, 70}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(corners[i].x, expected[i][0], 1e-3);
        EXPECT_NEAR(corners[i].y, expected[i][1], 1e-3);
        EXPECT_EQ(corners[i].z, 3);
    }
}

TEST(Extensions, CalendarDaysEveryYearWhateverTheTimeOfDay) {
    using Test = std::function<bool(const engine::DateTime&)>;
    // The hour defaults to noon; rows that pass 0 or 23 probe the first and last hour of a day,
    // where a test that looked at the time would slip.
    auto at = [](int y, int mo, int d, int h = 12) { return engine::DateTime{y, mo, d, h, 0, 0}; };
    // Fixed days are paired with near misses: the day before or after, or the same day number in
    // another month. Thanksgiving is the fourth Thursday of November, so it moves: 28 November in
    // 2024, after the 7th, 14th and 21st, but 22 November in 2018, when the month began on a
    // Thursday.
    const struct {
        const char* name;
        Test test;
        engine::DateTime day;
        bool expected;
    } cases[] = {
        {"Vianoce 24.12.", Extensions::JeVianoce, at(2026, 12, 24, 0), true},
        {"Vianoce 26.12.", Extensions::JeVianoce, at(1999, 12, 26, 23), true},
        {"Vianoce 23.12.", Extensions::JeVianoce, at(2026, 12, 23), false},
        {"Vianoce 27.12.", Extensions::JeVianoce, at(2026, 12, 27), false},
        {"NovyRok 31.12.", Extensions::JeNovyRok, at(2026, 12, 31), true},
        {"NovyRok 1.1.", Extensions::JeNovyRok, at(2027, 1, 1), true},
        {"NovyRok 2.1.", Extensions::JeNovyRok, at(2027, 1, 2), false},
        {"Valentin", Extensions::JeDenSvValentina, at(2028, 2, 14), true},
        {"Valentin 14.3.", Extensions::JeDenSvValentina, at(2028, 3, 14), false},
        {"DenZien", Extensions::JeDenZien, at(2026, 3, 8), true},
        {"Patrik", Extensions::JeDenSvPatrika, at(2026, 3, 17), true},
        {"Stastie", Extensions::JeSvDenStastia, at(2026, 3, 20), true},
        {"Zdravie", Extensions::JeSvDenZdravia, at(2026, 4, 7), true},
        {"Zem", Extensions::JeSvDenZeme, at(2026, 4, 22), true},
        {"Zem 22.5.", Extensions::JeSvDenZeme, at(2026, 5, 22), false},
        {"Independence", Extensions::JeIndependenceDay, at(2026, 7, 4), true},
        {"Priatelstvo", Extensions::JeSvDenPriatelstva, at(2026, 7, 30), true},
        {"Bruko", Extensions::JeBrukoveNarodeniny, at(2026, 9, 6), true},
        {"Mier", Extensions::JeSvDenMieru, at(2026, 9, 21), true},
        {"Halloween", Extensions::JeHalloween, at(2026, 10, 31, 23), true},
        {"Halloween 1.11.", Extensions::JeHalloween, at(2026, 11, 1, 0), false},
        {"Veterans", Extensions::JeVeteransDay, at(2026, 11, 11), true},
        {"DenMuzov", Extensions::JeDenMuzov, at(2026, 11, 19), true},
        {"Thanksgiving Thu 28.11.2024", Extensions::JeThanksgiving, at(2024, 11, 28), true},
        {"Thanksgiving Thu 22.11.2018", Extensions::JeThanksgiving, at(2018, 11, 22), true},
        {"Thanksgiving Thu 21.11.2024", Extensions::JeThanksgiving, at(2024, 11, 21), false},
        {"Thanksgiving Wed 26.11.2025", Extensions::JeThanksgiving, at(2025, 11, 26), false},
        {"Thanksgiving Thu 24.10.2024", Extensions::JeThanksgiving, at(2024, 10, 24), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.test(c.day), c.expected) << c.name;
}

}  // namespace
