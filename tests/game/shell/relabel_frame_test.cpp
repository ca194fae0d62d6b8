// A language picked on the settings screen re-labels what is shown in the very frame the tap is released: the
// frame drawn then reads the new language, with nothing left of the old one, and frames after it stay so.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/null/NullRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameHarness.h"

namespace {

class RelabelFrameTest : public testsupport::GameTest {};

TEST_F(RelabelFrameTest, TheFrameOfTheTapReadsTheNewLanguage) {
    BootGame();
    ASSERT_TRUE(game.StepUntilIdle());
    ASSERT_TRUE(game.Tap("NastaveniaButton")) << game.LastError();
    ASSERT_TRUE(game.StepUntilIdle());
    engine::NullRenderer& frame = *game.Null();
    ASSERT_TRUE(frame.Shows("SETTINGS"));
    ASSERT_TRUE(frame.Shows("MUSIC"));

    engine::GameObject* slovak = engine::World::Instance().FindByName("JazykSK", true);
    ASSERT_NE(slovak, nullptr);
    const engine::Vec2 at = slovak->GetComponent<engine::RectTransform>()->ScreenCenter();
    engine::Input::Instance().Push(engine::PointerEvent{engine::PointerEvent::Type::Down, 0, at});
    game.StepFrames(1);
    engine::Input::Instance().Push(engine::PointerEvent{engine::PointerEvent::Type::Up, 0, at});
    game.StepFrames(1);
    EXPECT_TRUE(frame.Shows("NASTAVENIA"));
    EXPECT_TRUE(frame.Shows("HUDBA"));
    EXPECT_FALSE(frame.Shows("SETTINGS"));
    EXPECT_FALSE(frame.Shows("MUSIC"));
    game.StepFrames(30);
    EXPECT_TRUE(frame.Shows("NASTAVENIA"));
    EXPECT_FALSE(frame.Shows("SETTINGS"));
}

}  // namespace
