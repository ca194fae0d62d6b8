// The common life of a screen holder (registers, and on its first frame applies the safe area, takes the start
// pose of its transition and hides itself) and the screen registry that hands the screens out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/AnimationsBackCont.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/BackGO.h"
#include "game/shell/GameManagerGO.h"
#include "game/shell/Match3GO.h"
#include "game/shell/SafeAreaFitter.h"
#include "game/core/RegistrovanyDrzitel.h"

namespace {

using engine::Vec2;

constexpr const char* kLayout = R"({
  "name": "Main", "type": "canvas", "children": [
    {"name": "BackPanel", "type": "object", "rect": {"anchor": "stretch", "size": [0, 0]}, "children": [
      {"name": "Button", "type": "button", "picture": "svg/ui/button_round.svg",
       "rect": {"anchor": "top-left", "pos": [130, 130], "size": [180, 180]}}]},
    {"name": "Match3", "type": "object", "rect": {"size": [0, 0]}}
  ]})";

struct Screens : ::testing::Test {
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        scene = &engine::World::Instance().CreateScene("main");
        main = &engine::LoadLayoutText(kLayout, "screens.json", nullptr, scene);
        registry = &scene->CreateRoot("GameManagerGO").AddComponent<game::GameManagerGO>();

        back = main->Find("BackPanel");
        back->AddComponent<game::SafeAreaFitter>();
        auto& backAnim = back->AddComponent<game::AnimationsBackCont>();
        backAnim.rect = back->Find("Button")->GetComponent<engine::RectTransform>();
        backGo = &back->AddComponent<game::BackGO>();

        hra = main->Find("Match3");
        hra->AddComponent<game::SafeAreaFitter>();
        auto& hraAnim = hra->AddComponent<game::AnimationsMatch3Cont>();
        hraAnim.rect = hra->GetComponent<engine::RectTransform>();
        hraGo = &hra->AddComponent<game::Match3GO>();
    }
    engine::Scene* scene = nullptr;
    engine::GameObject* main = nullptr;
    engine::GameObject *back = nullptr, *hra = nullptr;
    game::GameManagerGO* registry = nullptr;
    game::BackGO* backGo = nullptr;
    game::Match3GO* hraGo = nullptr;
};

TEST_F(Screens, RegisterAtOnceAndOnTheFirstFrameFitTakeTheirStartPoseAndHide) {
    EXPECT_EQ(game::BackGO::skript, backGo);
    EXPECT_EQ(game::Match3GO::skript, hraGo);
    EXPECT_TRUE(back->ActiveSelf()) << "still shown until its first frame";
    engine::World::Instance().Step(0.016f);

    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_FALSE(hra->ActiveSelf());
    // The round screen was not stretched by the layout; its fitter stretches it over the screen.
    auto* hraRect = hra->GetComponent<engine::RectTransform>();
    EXPECT_EQ(hraRect->AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(hraRect->AnchorMax(), (Vec2{1, 1}));
    // The back button waits above the top edge and will show at the mirrored place.
    const auto* b = game::AnimationsBackCont::skript;
    EXPECT_EQ(b->hore, (Vec2{130, 130}));
    EXPECT_EQ(b->dole, (Vec2{130, -130}));
    // The round screen waits beyond the right edge.
    const auto corners = hraRect->GetWorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 1080, 0.5) << "as wide as the screen";
    EXPECT_NEAR(corners[0].x, 1080 + 50, 0.5);
    EXPECT_FLOAT_EQ(game::AnimationsMatch3Cont::skript->lavaStrana.x,
                    -game::AnimationsMatch3Cont::skript->pravaStrana.x);

    // Hidden screens are still handed out, to be shown by the code that opens them.
    EXPECT_EQ(registry->BackButtonGO(), back);
    EXPECT_EQ(registry->Match3ObrazovkaGO(), hra);
    EXPECT_EQ(registry->UvodnaObrazovkaGO(), nullptr) << "no main menu in this scene";
    EXPECT_EQ(registry->Match3SumarObrazovkaGO(), nullptr);
}

TEST_F(Screens, ASecondRegistryInALaterSceneRemovesItself) {
    engine::Scene& later = engine::World::Instance().CreateScene("1_level");
    later.CreateRoot("GameManagerGO").AddComponent<game::GameManagerGO>();
    engine::World::Instance().Step(0.016f);
    EXPECT_EQ(later.Find("GameManagerGO"), nullptr);
    EXPECT_EQ(game::GameManagerGO::Instance(), registry);
}

TEST_F(Screens, ADestroyedScreenIsNoLongerHandedOut) {
    engine::GameObject::Destroy(hra);
    engine::World::Instance().Step(0.016f);
    EXPECT_EQ(game::Match3GO::skript, nullptr);
    EXPECT_EQ(registry->Match3ObrazovkaGO(), nullptr);
}

TEST_F(Screens, ASecondScriptOfAKindStaysUnregisteredAndTheFirstIsTheOneHandedOut) {
    engine::GameObject& second = main->AddChild("Match3Again");
    second.AddComponent<game::Match3GO>();
    engine::World::Instance().Step(0.016f);
    EXPECT_TRUE(engine::Log::Contains("a second script of one kind on \"" + second.Path() + "\" is not registered"));
    EXPECT_EQ(registry->Match3ObrazovkaGO(), hra);
    EXPECT_EQ(game::GameManagerGO::Obrazovka<game::Match3GO>(), hra);

    // Gone, the first is handed out as none; the second does not take its place.
    engine::GameObject::Destroy(hra);
    engine::World::Instance().Step(0.016f);
    EXPECT_EQ(registry->Match3ObrazovkaGO(), nullptr);

    // Forgotten in one place, as a test's fresh start does: the next to wake registers.
    game::RegistrovanyDrzitelia::ZabudniVsetky();
    EXPECT_EQ(game::GameManagerGO::Instance(), registry) << "the registry is found again in the scene";
    engine::GameObject& third = main->AddChild("Match3Third");
    auto& hra3 = third.AddComponent<game::Match3GO>();
    engine::World::Instance().Step(0.016f);
    EXPECT_EQ(game::Match3GO::skript, &hra3);
}

}  // namespace
