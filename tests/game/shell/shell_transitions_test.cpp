// Screen transitions: input off for their whole run and back on only after onEnd, the documented durations
// (seen by stepping the clock and reading the animated property), the start poses and the logo's spins.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/shell/EventManagerGO.h"
#include "game/shell/AnimationManager.h"
#include "shell_scene.h"

namespace {

using game::AnimationManager;
using game::Callback;
using shelltest::kDt;
using shelltest::ShellScene;
using shelltest::Step;

// ---- Every operation of the coordinator ----

struct Operation {
    // Doubles as the suffix of the test's name, so it must be unique in the table and hold only
    // characters gtest accepts there (letters, digits, underscores).
    const char* name;
    std::function<void(Callback, Callback)> play;  // with both input flags set, as every caller passes them
    float endsAfter;                               // seconds from the call to onEnd
};

// gtest finds this overload by the parameter's type and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const Operation& o, std::ostream* os) { *os << o.name << " (ends after " << o.endsAfter << " s)"; }

class Transition : public ::testing::TestWithParam<Operation> {};

// Plays one operation of the table on a fresh scene, steps frame by frame until onEnd has run, and
// compares the state of the input gate before, during, inside and after that callback.
TEST_P(Transition, InputOffThroughoutOnEndBeforeInputReturns) {
    ShellScene s = ShellScene::Build();
    ASSERT_TRUE(s.gate->JeEventSystemZapnuty());
    const double t0 = engine::Time::time;
    // The -1 means "has not run yet": onEnd tests started >= 0 to tell whether onStart came before
    // it.
    double started = -1, ended = -1;
    bool offAtEnd = false, startBeforeEnd = false;
    int ends = 0;
    GetParam().play([&] { started = engine::Time::time; },
                    [&] {
                        ended = engine::Time::time;
                        ++ends;
                        startBeforeEnd = started >= 0;
                        // Sampled inside the callback, because input is expected back on as soon
                        // as onEnd returns; by the time the step is over the difference can no
                        // longer be seen.
                        offAtEnd = s.gate->JeEventSystemVypnuty();
                    });
    EXPECT_TRUE(s.gate->JeEventSystemVypnuty()) << "input goes off before anything moves";
    bool offUntilEnd = true;
    // The cap of 300 frames only stops a transition that never ends from hanging the test; the
    // check of ends after the loop then reports it.
    for (int i = 0; i < 300 && ends == 0; ++i) {
        Step();
        // ends is tested again because this very step may have run onEnd and switched input back
        // on. Without the second test the last frame would count as input returning too early.
        if (ends == 0 && !s.gate->JeEventSystemVypnuty()) offUntilEnd = false;
    }
    ASSERT_EQ(ends, 1);
    EXPECT_TRUE(offUntilEnd);
    EXPECT_TRUE(startBeforeEnd);
    // An onStart that never ran would leave -1 here and pass this bound; startBeforeEnd above is
    // what catches that case.
    EXPECT_LE(started - t0, 2 * kDt + 1e-6) << "onStart runs as the first tween begins";
    EXPECT_TRUE(offAtEnd) << "onEnd runs while input is still off";
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty()) << "input is back on right after onEnd";
    // Each tween counts its first frame as time zero, so a chain of n tweens ends up to n frames late.
    EXPECT_GE(ended - t0, GetParam().endsAfter - 1e-4);
    // For PlayLoadingScreenIn, with 1.1 s in the table, onEnd may come between 1.1 s and 1.1 s
    // plus four frames.
    EXPECT_LE(ended - t0, GetParam().endsAfter + 4 * kDt);
    // Runs on well past the end to show that onEnd is not called a second time.
    Step(100);
    EXPECT_EQ(ends, 1);
}

// Called inside the lambdas of the table, so the coordinator is looked up when an operation is
// played. The table itself is built before any test has built its scene.
AnimationManager& AM() { return AnimationManager::Instance(); }

// The name and the method called come from the same token, so a renamed operation cannot keep an
// old label. Both flags are true: input goes off at the start and on again at the end.
#define OP(Name, seconds)                                                           \
    Operation {                                                                     \
#Name, [](Callback a, Callback b) { AM().Name(a, b, true, true); }, seconds \
    }
// The two string literals join into one name, such as PlayMatch3GameIntrue, which keeps the
// variants with and without the back button apart as test names.
#define OP_BACK(Name, ajBack, seconds)                                                              \
    Operation {                                                                                     \
#Name #ajBack, [](Callback a, Callback b) { AM().Name(ajBack, a, b, true, true); }, seconds \
    }

// A new operation of the coordinator needs a row here to get the input checks. The 1.0 s of the
// round screen is two 0.5 s tweens in a row, the slide and the fade of the board.
INSTANTIATE_TEST_SUITE_P(
    All, Transition,
    ::testing::Values(OP(PlayInitialLoad, 0.4f), OP(PlayMenuMapaClick, 0.4f), OP(PlayNastaveniaClick, 0.4f),
                      OP(PlayNastaveniaBackClick, 0.4f), OP(PlaySkladClick, 0.4f), OP(PlaySkladBackClick, 0.4f),
                      OP(PlayGameplayBackClick, 0.4f), OP(PlayMaterialOznamIn, 0.5f), OP(PlayMaterialOznamOut, 0.5f),
                      OP(PlayPoleOznamIn, 0.5f), OP(PlayPoleOznamOut, 0.5f), OP(PlayGenericOznamIn, 0.5f),
                      OP(PlayGenericOznamOut, 0.5f), OP(PlaySignInOznamIn, 0.5f), OP(PlaySignInOznamOut, 0.5f),
                      OP(PlayDailyGiftOznamIn, 0.5f), OP(PlayDailyGiftOznamOut, 0.5f), OP(PlayMatch3SumarIn, 0.5f),
                      OP(PlayMatch3SumarOut, 0.5f), OP(PlayProjektSumarIn, 0.5f), OP(PlayProjektSumarOut, 0.5f),
                      OP_BACK(PlayMatch3GameIn, true, 1.0f), OP_BACK(PlayMatch3GameIn, false, 1.0f),
                      OP_BACK(PlayMatch3GameOut, true, 1.0f), OP_BACK(PlayMatch3GameOut, false, 1.0f),
                      OP(PlayLoadingScreenIn, 1.1f), OP(PlayLoadingScreenOut, 0.6f)),
    [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

#undef OP
#undef OP_BACK

TEST(TransitionFlags, WithoutFlagsInputIsLeftAlone) {
    ShellScene s = ShellScene::Build();
    int ends = 0;
    // With the first flag false, input must still be on straight after the call, before a frame
    // has passed.
    AM().PlayGenericOznamIn(
        nullptr, [&] { ++ends; }, false, false);
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty());
    // Off at the start and left off at the end: the loading screen keeps input off across its steps.
    AM().PlayPoleOznamIn(
        nullptr, [&] { ++ends; }, true, false);
    // Both notices slide at the same time on different panels, so 80 frames are enough for the two
    // 0.5 s movements to end.
    Step(80);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(s.gate->JeEventSystemVypnuty());
}

// ---- The animators: what moves, from where, to where, and for how long ----

struct Tweened {
    const char* name;
    // Gets the scene so that a case can put the object into its starting place first, as the "Out"
    // slides do.
    std::function<void(const ShellScene&)> play;
    std::function<float(const ShellScene&)> read;
    float from;  // the value right after the call (NaN: whatever it was)
    float to;
    float seconds;
};

void PrintTo(const Tweened& t, std::ostream* os) { *os << t.name << " (to " << t.to << " in " << t.seconds << " s)"; }

class Animator : public ::testing::TestWithParam<Tweened> {};

// Calls the animators directly and not through the coordinator, so each tween is timed alone. It
// must still be short of its target three frames before its duration is up, and on it when the
// time has passed.
TEST_P(Animator, ReachesItsEndExactlyAtItsDuration) {
    ShellScene s = ShellScene::Build();
    const Tweened& t = GetParam();
    t.play(s);
    // Read before any frame is stepped: an animator must set its start pose within the call, or
    // the object would show for a frame in its old place.
    const float first = t.read(s);
    // NaN is not near any number, itself included, so a case that leaves its start open has to
    // skip the check.
    if (!std::isnan(t.from)) {
        EXPECT_NEAR(first, t.from, 1e-3);
    }
    Step();  // the frame that starts the tween counts as its time zero
    // Rounded, not cut off: a quotient such as 0.7f / kDt can fall just below a whole number, and
    // a plain cast would then lose a frame.
    const int frames = static_cast<int>(std::lround(t.seconds / kDt));
    Step(frames - 3);
    const float before = t.read(s);
    EXPECT_GT(std::fabs(before - t.to), 1e-3) << "still moving " << 3 * kDt << " s before the end";
    Step(3);
    EXPECT_NEAR(t.read(s), t.to, 1e-3) << "at its end after " << t.seconds << " s";
}

// Fades of whole groups are read here; the loading screen's background and title fade as single
// images, so their cases read the image's own alpha.
float Alpha(const ShellScene& s, const char* p) { return s.Group(p).Alpha(); }
float AnchorX(const ShellScene& s, const char* p) { return s.Rect(p).AnchoredPosition().x; }
float AnchorY(const ShellScene& s, const char* p) { return s.Rect(p).AnchoredPosition().y; }
// The angle is not wrapped to one turn: the cases below expect -380 and 380, so both the direction
// and the full turn can be checked.
float Rot(const ShellScene& s) { return s.Rect("Loading/LogoKontainer").Rotation(); }
const float kAny = std::numeric_limits<float>::quiet_NaN();

// The slide distances are half the 1080 wide screen, a gap of 50 and half the width of what moves:
// 540 + 50 + 460 = 1050 for a panel 920 wide, 1130 for the full-width round screen. Objects come
// in from the positive side and leave to the negative one.
INSTANTIATE_TEST_SUITE_P(
    All, Animator,
    ::testing::Values(
        Tweened{"UvodnaIn",
                [](const ShellScene&) { game::AnimationsUvodnaObrazovkaCont::skript->PlayUvodnaObrazovkaIn({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Menu"); }, 0, 1, 0.4f},
        Tweened{"UvodnaOut",
                [](const ShellScene&) { game::AnimationsUvodnaObrazovkaCont::skript->PlayUvodnaObrazovkaOut({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Menu"); }, 1, 0, 0.4f},
        Tweened{"NastaveniaIn",
                [](const ShellScene&) { game::AnimationsNastaveniaCont::skript->PlayNastaveniaIn({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Nastavenia"); }, 0, 1, 0.4f},
        Tweened{"SkladOut", [](const ShellScene&) { game::AnimationsSkladCont::skript->PlaySkladOut({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Sklad"); }, 1, 0, 0.4f},
        Tweened{"NastaveniaOut",
                [](const ShellScene&) { game::AnimationsNastaveniaCont::skript->PlayNastaveniaOut({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Nastavenia"); }, 1, 0, 0.4f},
        Tweened{"SkladIn", [](const ShellScene&) { game::AnimationsSkladCont::skript->PlaySkladIn({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Sklad"); }, 0, 1, 0.4f},
        // The back button waits above the top edge and shows at the mirrored place.
        Tweened{"BackIn", [](const ShellScene&) { game::AnimationsBackCont::skript->PlayBackIn({}, {}); },
                [](const ShellScene& s) { return AnchorY(s, "Back"); }, 130, -130, 0.7f},
        Tweened{"BackOut",
                [](const ShellScene& s) {
                    // A fresh scene has the button hidden at y 130, which is where this slide
                    // ends; from there it would have no way to go.
                    s.Rect("Back").SetAnchoredPosition({130, -130});
                    game::AnimationsBackCont::skript->PlayBackOut({}, {});
                },
                [](const ShellScene& s) { return AnchorY(s, "Back"); }, -130, 130, 0.7f},
        Tweened{"OznamIn", [](const ShellScene&) { game::AnimationsGenericOznamCont::skript->PlayOznamIn({}, {}); },
                [](const ShellScene& s) { return AnchorX(s, "GenericOznam/Panel"); }, kAny, 0, 0.5f},
        Tweened{"OznamOut",
                [](const ShellScene& s) {
                    // The panel starts off screen to the right, so it is centred first to give the
                    // slide its start at 0.
                    s.Rect("GenericOznam/Panel").SetAnchoredPosition({0, 0});
                    game::AnimationsGenericOznamCont::skript->PlayOznamOut({}, {});
                },
                [](const ShellScene& s) { return AnchorX(s, "GenericOznam/Panel"); }, 0, -(540 + 50 + 460), 0.5f},
        Tweened{"SumarIn", [](const ShellScene&) { game::AnimationsMatch3SumarCont::skript->PlaySumarIn({}, {}); },
                [](const ShellScene& s) { return AnchorX(s, "Match3Sumar/Panel"); }, 540 + 50 + 460, 0, 0.5f},
        Tweened{"SumarOut",
                [](const ShellScene& s) {
                    s.Rect("Match3Sumar/Panel").SetAnchoredPosition({0, 0});
                    game::AnimationsMatch3SumarCont::skript->PlaySumarOut({}, {});
                },
                [](const ShellScene& s) { return AnchorX(s, "Match3Sumar/Panel"); }, 0, -(540 + 50 + 460), 0.5f},
        Tweened{"HruIn", [](const ShellScene&) { game::AnimationsMatch3Cont::skript->PlayHruIn({}, {}); },
                [](const ShellScene& s) { return AnchorX(s, "Match3"); }, 540 + 50 + 540, 0, 0.5f},
        Tweened{"HruOut",
                [](const ShellScene& s) {
                    s.Rect("Match3").SetAnchoredPosition({0, 0});
                    game::AnimationsMatch3Cont::skript->PlayHruOut({}, {});
                },
                [](const ShellScene& s) { return AnchorX(s, "Match3"); }, 0, -(540 + 50 + 540), 0.5f},
        Tweened{"DoskaFadeIn", [](const ShellScene&) { game::AnimationsMatch3Cont::skript->PlayDoskaFadeIn({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Match3/Doska"); }, 0, 1, 0.5f},
        Tweened{"DoskaFadeOut", [](const ShellScene&) { game::AnimationsMatch3Cont::skript->PlayDoskaFadeOut({}, {}); },
                [](const ShellScene& s) { return Alpha(s, "Match3/Doska"); }, 1, 0, 0.5f},
        Tweened{"BGVisible", [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlayBGVisible({}, {}); },
                [](const ShellScene& s) { return s.Img("Loading/Pozadie").Alpha(); }, 0, 1, 0.4f},
        Tweened{"BGInvisible", [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlayBGInvisible({}, {}); },
                [](const ShellScene& s) { return s.Img("Loading/Pozadie").Alpha(); }, 1, 0, 0.4f},
        Tweened{"NazovVisible",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlayNazovVisible({}, {}); },
                [](const ShellScene& s) { return s.Img("Loading/Nazov").Alpha(); }, 0, 1, 0.6f},
        Tweened{"NazovInvisible",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlayNazovInvisible({}, {}); },
                [](const ShellScene& s) { return s.Img("Loading/Nazov").Alpha(); }, 1, 0, 0.3f},
        Tweened{"LoadingInFromRight",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlayLoadingScreenInFromRight({}, {}); },
                [](const ShellScene& s) { return AnchorX(s, "Loading/LogoKontainer"); }, 540 + 50 + 160, 0, 0.4f},
        Tweened{"LoadingOutToLeft",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlayLoadingScreenOutToLeft({}, {}); },
                [](const ShellScene& s) { return AnchorX(s, "Loading/LogoKontainer"); }, 0, -(540 + 50 + 160), 0.4f},
        Tweened{"KusokClock",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlaySpinLogoKusokClock({}, {}); },
                [](const ShellScene& s) { return Rot(s); }, 0, -10, 0.2f},
        Tweened{"KusokCounterClock",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlaySpinLogoKusokCounterClock({}, {}); },
                [](const ShellScene& s) { return Rot(s); }, 0, 10, 0.2f},
        Tweened{"Logo360Clock",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlaySpingLogo360Clock({}, {}); },
                [](const ShellScene& s) { return Rot(s); }, 0, -380, 0.5f},
        Tweened{"Logo360CounterClock",
                [](const ShellScene&) { game::AnimationsLoadingCont::skript->PlaySpingLogo360CounterClock({}, {}); },
                [](const ShellScene& s) { return Rot(s); }, 0, 380, 0.5f}),
    [](const ::testing::TestParamInfo<Tweened>& info) { return std::string(info.param.name); });

// ---- Start poses and the order of chained tweens ----

TEST(StartPose, PanelWaitsFiftyPixelsBeyondTheRightEdge) {
    ShellScene s = ShellScene::Build();
    auto* a = game::AnimationsPoleOznamCont::skript;
    const auto corners = s.Rect("PoleOznam/Panel").GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 1080 + 50, 0.5) << "left edge 50 px beyond the screen's right edge";
    // The exit place mirrors the entry place in x and shares its y, so a panel crosses the screen
    // on a level line.
    EXPECT_FLOAT_EQ(a->lavaStrana.x, -a->pravaStrana.x);
    EXPECT_FLOAT_EQ(a->lavaStrana.y, a->pravaStrana.y);
}

TEST(SlideIn, PanelInTheMiddleJumpsToTheRightFirst) {
    ShellScene s = ShellScene::Build();
    auto& panel = s.Rect("GenericOznam/Panel");
    const engine::Vec2 right = game::AnimationsGenericOznamCont::skript->pravaStrana;
    panel.SetAnchoredPosition({0, right.y});  // left in the centre by an earlier transition
    AM().PlayGenericOznamIn(nullptr, nullptr, true, true);
    // Checked before the first frame: the jump to the right happens inside the call and not as
    // part of the tween.
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, right.x);
    Step(2);
    // The first frame counts as time zero, so only one frame of movement has passed. A slide begun
    // from the centre would still be near 0 here.
    EXPECT_GT(panel.AnchoredPosition().x, 0.8f * right.x) << "slides from the right, not from where it was";
    Step(60);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, 0);
}

TEST(RoundScreen, InWithoutBackNeverMovesTheBackButton) {
    ShellScene s = ShellScene::Build();
    const engine::Vec2 back = s.Rect("Back").AnchoredPosition();
    AM().PlayMatch3GameIn(false, nullptr, nullptr, true, true);
    // Looks at every frame and not only at the last, since a button that slid away and came back
    // would pass a check at the end.
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_EQ(s.Rect("Back").AnchoredPosition(), back) << "frame " << i;
    }
}

TEST(RoundScreen, InWithBackSlidesTheBackButtonOutTogetherThenFadesTheBoard) {
    ShellScene s = ShellScene::Build();
    s.Rect("Back").SetAnchoredPosition({130, -130});  // shown over the map
    const float right = AnchorX(s, "Match3");
    AM().PlayMatch3GameIn(true, nullptr, nullptr, true, true);
    EXPECT_FLOAT_EQ(Alpha(s, "Match3/Doska"), 1) << "the board fades only after the slide";
    Step(11);  // 0.1 s into both tweens
    // Both values are the share of the way covered: x falls from its start to 0, and the button's
    // y rises from -130 to 130, a way of 260. At y = -104 the button has done 26 / 260 = 0.1.
    const float screenDone = 1 - AnchorX(s, "Match3") / right;
    const float backDone = (AnchorY(s, "Back") + 130) / 260;
    EXPECT_GT(screenDone, 0.1f);
    EXPECT_GT(backDone, 0.1f);
    // Now 51 frames in: the first as time zero and 50 for the 0.5 s slide. The board showed alpha
    // 1 during the slide, so a value below 0.5 means its fade has begun from 0.
    Step(40);
    EXPECT_FLOAT_EQ(AnchorX(s, "Match3"), 0);
    EXPECT_LT(Alpha(s, "Match3/Doska"), 0.5f) << "the board fades in after the screen has arrived";
    Step(60);
    EXPECT_FLOAT_EQ(Alpha(s, "Match3/Doska"), 1);
    EXPECT_FLOAT_EQ(AnchorY(s, "Back"), 130);
}

TEST(RoundScreen, OutFadesTheBoardFirstThenBringsBackTheButtonAndSlidesAway) {
    ShellScene s = ShellScene::Build();
    s.Rect("Match3").SetAnchoredPosition({0, 0});
    AM().PlayMatch3GameOut(true, nullptr, nullptr, true, true);
    // Still inside the board's 0.5 s fade, so neither the screen nor the button may have moved.
    Step(30);
    EXPECT_FLOAT_EQ(AnchorX(s, "Match3"), 0) << "nothing slides while the board fades";
    EXPECT_FLOAT_EQ(AnchorY(s, "Back"), 130);
    Step(80);
    EXPECT_FLOAT_EQ(Alpha(s, "Match3/Doska"), 0);
    EXPECT_FLOAT_EQ(AnchorX(s, "Match3"), game::AnimationsMatch3Cont::skript->lavaStrana.x);
    // The button's slide takes 0.7 s and starts after the fade, so it ends at about 1.2 s, later
    // than the screen's own slide at 1.0 s. Hence the extra frames before it is checked.
    Step(30);
    EXPECT_FLOAT_EQ(AnchorY(s, "Back"), -130) << "the back button is shown again";
}

// ---- The loading screen's logo ----

float Degrees360(float r) {
    // fmod keeps the sign of its first argument, so a negative rest gets a turn added: -350 stays
    // -350 and becomes 10, while 370 gives 10 at once.
    float m = std::fmod(r, 360.0f);
    return m < 0 ? m + 360 : m;
}

class LoadingLogo : public ::testing::TestWithParam<int> {};

// Runs a whole loading sequence: entrance, a number of waiting spins, exit. The logo has to leave
// at the angle it came in with, however many spins lie between, so that the next loading starts
// from the same pose.
TEST_P(LoadingLogo, BackAtTenDegreesAfterInSpinsAndOut) {
    const int spins = GetParam();
    ShellScene s = ShellScene::Build();
    auto* l = game::AnimationsLoadingCont::skript;
    l->SetZRotation(10);  // as the loading screen does before it comes in
    // Counts the onEnd calls over the whole sequence; exact values after each phase show that none
    // is lost or doubled.
    int step = 0;
    // Input goes off here and is left off; only the exit at the end of the sequence is told to
    // switch it on again.
    AM().PlayLoadingScreenIn(
        nullptr, [&] { ++step; }, true, false);
    Step(150);
    ASSERT_EQ(step, 1);
    EXPECT_NEAR(Degrees360(Rot(s)), 0, 1e-3) << "the entrance ends with the logo upright";
    for (int i = 0; i < spins; ++i) {
        l->PlaySpinLogoIn(
            nullptr, [&] { ++step; }, true);
        // A spin is three tweens of 0.2, 0.5 and 0.2 s, so 100 frames cover its 0.9 s and the
        // extra first frame of each tween.
        Step(100);
        EXPECT_NEAR(Degrees360(Rot(s)), 0, 1e-3) << "each spin is a full turn";
    }
    ASSERT_EQ(step, 1 + spins);
    AM().PlayLoadingScreenOut(
        nullptr, [&] { ++step; }, true, true);
    Step(150);
    ASSERT_EQ(step, 2 + spins);
    EXPECT_NEAR(Degrees360(Rot(s)), 10, 1e-3) << "after " << spins << " spins";
    EXPECT_FLOAT_EQ(s.Img("Loading/Pozadie").Alpha(), 0);
    EXPECT_FLOAT_EQ(s.Img("Loading/Nazov").Alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Spins, LoadingLogo, ::testing::Values(0, 1, 3), [](const ::testing::TestParamInfo<int>& info) {
    return std::to_string(info.param) + "SpinsWithTheFirstPiece";
});

TEST(LoadingSpin, WithFirstPieceTurnsBackAndForthInOrder) {
    ShellScene s = ShellScene::Build();
    auto* l = game::AnimationsLoadingCont::skript;
    // Any angle other than 0 would do: it shows that the spin sets its own start and does not go
    // on from the angle it finds.
    l->SetZRotation(123);
    l->PlaySpinLogoIn(nullptr, nullptr, true);
    EXPECT_FLOAT_EQ(Rot(s), 0) << "starts from upright";
    // The turns go 0 to 10, then 380 back to -370, then 10 forward to -360, which adds up to one
    // full turn. Each step count is the tween's length in frames plus the one that counts as time
    // zero: 20 + 1, 50 + 1, 20 + 1.
    Step(21);
    EXPECT_NEAR(Rot(s), 10, 1e-3);
    Step(51);
    EXPECT_NEAR(Rot(s), -370, 1e-3);
    Step(21);
    EXPECT_NEAR(Rot(s), -360, 1e-3);
}

TEST(LoadingStart, ScreenStartsInvisibleWithTheTitleColourKept) {
    ShellScene s = ShellScene::Build();
    auto* l = game::AnimationsLoadingCont::skript;
    EXPECT_FLOAT_EQ(s.Img("Loading/Pozadie").Alpha(), 0);
    EXPECT_FLOAT_EQ(s.Img("Loading/Nazov").Alpha(), 0);
    // The kept colour has full alpha although the title itself is invisible at this point; a copy
    // with alpha 0 would leave the fade nothing to reach.
    EXPECT_FLOAT_EQ(l->zoraNazovOriginalFarba.a, 1);
    AM().PlayLoadingScreenIn(nullptr, nullptr, true, true);
    // Long enough for the title to be fully shown, though the whole entrance takes 1.1 s. The
    // comparison covers all channels, so the fade must not tint the title.
    Step(80);
    EXPECT_EQ(s.Img("Loading/Nazov").GetColor(), l->zoraNazovOriginalFarba);
}

// ---- A transition whose animator is missing from the scene ----

TEST(MissingAnimator, CallbacksRunAndInputComesBack) {
    ShellScene s = ShellScene::Build();
    // Takes the animator away together with its object; the static pointer must read null before
    // the coordinator is called, which the assertion below makes sure of.
    engine::GameObject::Destroy(&s.Obj("Sklad"));
    Step();
    ASSERT_EQ(game::AnimationsSkladCont::skript, nullptr);
    std::vector<std::string> calls;
    // No frame is stepped after this call: with nothing to animate, both callbacks must run before
    // it returns, in the usual order and with input still off during onEnd.
    AM().PlaySkladClick([&] { calls.push_back("start"); },
                        [&] { calls.push_back(s.gate->JeEventSystemVypnuty() ? "end, input off" : "end, input on"); },
                        true, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end, input off"}));
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty());
    EXPECT_TRUE(engine::Log::Contains("AnimationsSkladCont"));
}

// ---- A transition whose movement is killed or taken over ----

void KillAllUnder(engine::GameObject& o) {
    // KillAll is given one object at a time, and the tween runs on the Panel below the notice, so
    // the children have to be visited too.
    engine::TweenRunner::Instance().KillAll(&o);
    for (const auto& c : o.Children()) KillAllUnder(*c);
}

TEST(KilledTransition, StillEndsOnceAndLetsInputGo) {
    ShellScene s = ShellScene::Build();
    int ends = 0;
    AM().PlayGenericOznamIn(
        nullptr, [&] { ++ends; }, true, true);
    Step(3);
    ASSERT_EQ(ends, 0);
    // While the transition runs it is the one entry in the list of those holding input off; the
    // list must be empty again once it has ended.
    ASSERT_EQ(game::EventManagerGO::Drziaci(), (std::vector<std::string>{"a transition"}));
    KillAllUnder(s.Obj("GenericOznam"));
    // Only five frames have passed since the call, far fewer than the 0.5 s slide needs, so an
    // onEnd seen now comes from the kill and not from the normal end.
    Step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.gate->JeEventSystemZapnuty());
    EXPECT_TRUE(game::EventManagerGO::Drziaci().empty());
    // Goes past the moment the slide would have ended by itself, to show that onEnd does not come
    // again then.
    Step(60);
    EXPECT_EQ(ends, 1);
}

}  // namespace
