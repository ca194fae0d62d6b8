// The map camera as the player moves it: drags through the real input path, the glide after release, and the
// flight to the next field after a won round with input off throughout.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/map/AnotherLevelGO.h"
#include "game/map/CameraManagerGO.h"
#include "game/map/CustomDragTranslate.h"
#include "game/map/PoleGO.h"
#include "game/persistence/SessionManager.h"
#include "game/persistence/SettingsManager.h"
#include "game/shell/SceneManager.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::PointerEvent;
using testsupport::BootOptions;
using testsupport::GameTest;

const std::string kFixtures = std::string(BINFALL_SOURCE_DIR) + "/tests/fixtures/levels";
// 960 window pixels show 19.2 world units.
constexpr float kPixelovNaJednotku = 50.0f;

class MapCameraTest : public GameTest {
protected:
    void Boot(int completed, bool naMapu = true) {
        testsupport::WritePlayerRows(dataDir, {{"pocetZodpovedanychPolicok", std::to_string(completed)}});
        BootOptions o;
        o.levelDir = kFixtures;
        BootGame(o);
        ASSERT_TRUE(game.StepUntilIdle());
        if (!naMapu) return;
        ASSERT_TRUE(game.Tap("MapaButton")) << game.LastError();
        ASSERT_TRUE(game.StepUntilIdle());
    }
    static float X() { return game::CameraManagerGO::Instance()->GetTransform().Position().x; }
    static game::CustomDragTranslate& Drag() {
        return *game::CameraManagerGO::Instance()->Owner().GetComponent<game::CustomDragTranslate>();
    }
    void Prst(PointerEvent::Type t, float x, int finger = 0, float y = 600) {
        engine::Input::Instance().Push(PointerEvent{t, finger, {x, y}});
        game.StepFrames(1);
    }
    // Presses at x0 and moves by `krok` pixels a frame, `kroky` times; the finger stays down.
    void Tahaj(float x0, float krok, int kroky, int finger = 0) {
        Prst(PointerEvent::Type::Down, x0, finger);
        for (int i = 1; i <= kroky; ++i) Prst(PointerEvent::Type::Move, x0 + krok * static_cast<float>(i), finger);
    }
    static bool VstupZapnuty() {
        const auto& in = engine::Input::Instance();
        return in.UiDispatchEnabled() && in.UiInputEnabled() && in.GesturesEnabled();
    }
    static game::PoleGO& Pole(int n) {
        return *engine::World::Instance().FindByPath("Polia/" + std::to_string(n))->GetComponent<game::PoleGO>();
    }
};

TEST_F(MapCameraTest, ADragMovesTheViewByThePixelsWorthOfWorldUnitsEitherWay) {
    Boot(5);  // field 6 at x = -3, inside the limits ±5.4
    struct Case {
        bool inverted;
        float posun;
    };
    for (const Case& c : {Case{false, +100 / kPixelovNaJednotku}, Case{true, -100 / kPixelovNaJednotku}}) {
        SCOPED_TRACE(c.inverted ? "inverted" : "plain");
        game::SettingsManager::Instance().InvertedScrolling(c.inverted);
        game::CameraManagerGO::Instance()->ZamierKameruNaPole(-3);
        Tahaj(200, 25, 4);
        EXPECT_NEAR(X(), -3 + c.posun, 1e-3);
        Prst(PointerEvent::Type::Up, 300);
        game.Step(3);
    }
}

TEST_F(MapCameraTest, AfterAFastDragTheViewGlidesOnSlowsAndStopsAtTheLimit) {
    Boot(5);
    game::SettingsManager::Instance().InvertedScrolling(false);
    Tahaj(100, 40, 8);
    Prst(PointerEvent::Type::Up, 420);
    const float pustene = X();
    const float rychlost = Drag().Velocity().x;
    EXPECT_GT(rychlost, 20.0f);
    game.StepFrames(30);
    EXPECT_GT(X(), pustene);
    // Half a second on, the speed is down to about 0.2^0.5 of what it was.
    EXPECT_LT(Drag().Velocity().x, rychlost * 0.5f);
    game.Step(5);
    EXPECT_FLOAT_EQ(X(), game::SceneManager::Instance().PravyLimitLevelu());
    EXPECT_EQ(Drag().Velocity().x, 0.0f);
}

TEST_F(MapCameraTest, WithoutInertiaTheViewStopsOnRelease) {
    Boot(5);
    game::SettingsManager::Instance().InvertedScrolling(false);
    Drag().isInertia = false;
    Tahaj(100, 40, 4);
    Prst(PointerEvent::Type::Up, 260);
    const float pustene = X();
    game.Step(1);
    EXPECT_FLOAT_EQ(X(), pustene);
}

TEST_F(MapCameraTest, LiftingOneOfTwoFingersEndsTheDrag) {
    Boot(5);
    game::SettingsManager::Instance().InvertedScrolling(false);
    Drag().isInertia = false;
    Prst(PointerEvent::Type::Down, 200, 0);
    Prst(PointerEvent::Type::Down, 300, 1);
    Prst(PointerEvent::Type::Up, 300, 1);
    const float x = X();
    for (int i = 1; i <= 4; ++i) Prst(PointerEvent::Type::Move, 200 + 25.0f * i, 0);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_FALSE(Drag().Dragging());
}

TEST_F(MapCameraTest, ADragWhileTheMenuIsOpenLeavesTheMapWhereItIs) {
    Boot(5, false);
    ASSERT_FALSE(game.Windows().empty());
    const float x = X();
    Tahaj(100, 40, 4);
    EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(MapCameraTest, ALevelNarrowerThanTheViewPinsTheViewToItsLimits) {
    Boot(5);
    auto& sm = game::SceneManager::Instance();
    sm.LavyLimitLevelu(1.0f);
    sm.PravyLimitLevelu(-1.0f);
    auto* kamera = game::CameraManagerGO::Instance();
    for (auto [chcene, vysledok] : {std::pair{-4.0f, 1.0f}, {0.0f, 1.0f}, {1.5f, -1.0f}, {7.0f, -1.0f}}) {
        kamera->ZamierKameruNaPole(chcene);
        EXPECT_FLOAT_EQ(X(), vysledok) << chcene;
    }
}

struct LetCase {
    int pred;        // completed before the won round
    float cielX;     // where the view ends
    bool kPrechodu;  // the marker ends at the upper link
};

void PrintTo(const LetCase& c, std::ostream* os) { *os << "counter " << c.pred + 1; }

class MapFlightTest : public MapCameraTest, public ::testing::WithParamInterface<LetCase> {};

// After a won round the marker shrinks on the won field, the view waits 0.5 s and flies 1.5 s, and the marker
// grows on the next field (or at the upper link when the level is done); input is off all that time.
TEST_P(MapFlightTest, TheMarkerMovesOnWithTheViewAndInputStaysOffUntilItHasGrown) {
    const LetCase c = GetParam();
    Boot(c.pred);
    game::SessionManager::Instance().PocetZodpovedanychPolicok(c.pred + 1);
    int zaciatky = 0, konce = 0;
    bool vstupPriZaciatku = true, vstupPriKonci = true;
    game::CameraManagerGO::Instance()->ZamierKameruNaNajblizsiePole(
        true,
        [&] {
            ++zaciatky;
            vstupPriZaciatku = VstupZapnuty();
        },
        [&] {
            ++konce;
            vstupPriKonci = VstupZapnuty();
        });
    int vypnutychSnimok = 0, snimok = 0;
    while (konce == 0 && snimok < 400) {
        game.StepFrames(1);
        ++snimok;
        if (!VstupZapnuty()) ++vypnutychSnimok;
    }
    ASSERT_EQ(konce, 1);
    EXPECT_EQ(zaciatky, 1);
    EXPECT_FALSE(vstupPriZaciatku);
    EXPECT_FALSE(vstupPriKonci);
    EXPECT_TRUE(VstupZapnuty());
    // 0.15 s shrink + 0.5 s wait + 1.5 s flight + 0.15 s growth, all with input off.
    EXPECT_NEAR(snimok / 60.0, 2.3, 0.1);  // each step starts in the frame after the one before ends
    EXPECT_GE(vypnutychSnimok, snimok - 1);
    EXPECT_FLOAT_EQ(X(), c.cielX);

    game::PoleGO& vyhrane = Pole(c.pred + 1);
    EXPECT_TRUE(vyhrane.zobacik->ActiveSelf());
    EXPECT_EQ(vyhrane.zobacik->GetTransform().localScale.x, 0.0f);
    engine::GameObject* novy = c.kPrechodu ? game::SceneManager::Instance()
                                                 .AktualnyPrechodDoDalsiehoLevelu()
                                                 ->GetComponent<game::AnotherLevelGO>()
                                                 ->zobacik
                                           : Pole(c.pred + 2).zobacik;
    EXPECT_TRUE(novy->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(novy->GetTransform().localScale.x, 1.0f);
    EXPECT_EQ(game.State()["map"]["marker"], c.kPrechodu ? nlohmann::json(nullptr) : nlohmann::json(c.pred + 2));
}

INSTANTIATE_TEST_SUITE_P(Counters, MapFlightTest,
                         ::testing::Values(LetCase{0, -5.4f, false},  // field 2 at -7.8, clamped
                                           LetCase{4, -3.0f, false},  // field 6
                                           LetCase{15, 5.4f, true}),  // level done: the right end
                         [](const auto& info) { return "Counter" + std::to_string(info.param.pred + 1); });

// Where the start callback stands against input going off: the very first flight (no field behind the
// player) calls it before, the flight to field 1 from the start-up and every flight from a won field after.
TEST_F(MapCameraTest, TheStartCallbackComesBeforeInputGoesOffOnlyWhenNoFieldIsBehind) {
    Boot(0);
    auto* kamera = game::CameraManagerGO::Instance();
    struct Let {
        const char* ktory;
        std::function<void(game::Callback, game::Callback)> spusti;
        bool vstupPriZaciatku;
    };
    const Let lety[] = {
        {"to the nearest field with none behind",
         [kamera](game::Callback a, game::Callback b) { kamera->ZamierKameruNaNajblizsiePole(true, a, b); }, true},
        {"to the first field",
         [kamera](game::Callback a, game::Callback b) { kamera->ZamierKameruNaPrvePolicko(true, a, b); }, false},
    };
    for (const Let& let : lety) {
        SCOPED_TRACE(let.ktory);
        kamera->ZamierKameruNaPole(0);
        int konce = 0;
        bool vstupPriZaciatku = !let.vstupPriZaciatku;
        let.spusti([&] { vstupPriZaciatku = VstupZapnuty(); }, [&] { ++konce; });
        for (int i = 0; i < 300 && konce == 0; ++i) game.StepFrames(1);
        ASSERT_EQ(konce, 1);
        EXPECT_EQ(vstupPriZaciatku, let.vstupPriZaciatku);
        EXPECT_TRUE(VstupZapnuty());
        EXPECT_TRUE(game.InputHolders().empty());
    }
}

// A marker animation that is taken away midway (its tween killed) does not stop the flight: the view still
// flies, the marker lands, and input comes back.
TEST_F(MapCameraTest, AFlightWhoseMarkerAnimationIsKilledStillEndsAndInputComesBack) {
    Boot(4);
    game::SessionManager::Instance().PocetZodpovedanychPolicok(5);
    int konce = 0;
    game::CameraManagerGO::Instance()->ZamierKameruNaNajblizsiePole(true, nullptr, [&] { ++konce; });
    game.StepFrames(2);
    engine::TweenRunner::Instance().KillAll(Pole(5).zobacik);
    for (int i = 0; i < 400 && konce == 0; ++i) game.StepFrames(1);
    EXPECT_EQ(konce, 1);
    EXPECT_FLOAT_EQ(X(), -3.0f);
    EXPECT_FLOAT_EQ(Pole(6).zobacik->GetTransform().localScale.x, 1.0f);
    EXPECT_TRUE(VstupZapnuty());
}

}  // namespace
