// A small "main" for the shell's tests: the input gate and every screen of the test layout with its animator,
// each put into its start pose as its screen would on its first frame. Screens stay shown, so that a test can
// look at (or draw) any of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/AnimationsBackCont.h"
#include "game/shell/AnimationsFadeCont.h"
#include "game/shell/AnimationsLoadingCont.h"
#include "game/shell/AnimationsMatch3Cont.h"
#include "game/shell/AnimationsPanelCont.h"
#include "game/shell/EventManagerGO.h"

namespace shelltest {

// With a fixed step of 0.01 s, durations become whole frame counts: a 0.4 s fade takes 40 steps.
constexpr float kDt = 0.01f;

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Instance().Step(kDt);
}

// Holds plain pointers into the scene that Build creates and owns nothing, so copying it is cheap,
// and a pointer to an object goes stale once a test destroys that object.
struct ShellScene {
    engine::Scene* scene = nullptr;
    engine::GameObject* main = nullptr;
    game::EventManagerGO* gate = nullptr;

    // Paths start at the layout's root and go down through slashes, as in "Match3/Doska". The path
    // must exist; a wrong one is named in the failure.
    engine::GameObject& Obj(const std::string& path) const {
        engine::GameObject* o = main->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::RectTransform& Rect(const std::string& path) const {
        return *Obj(path).GetComponent<engine::RectTransform>();
    }
    engine::CanvasGroup& Group(const std::string& path) const { return *Obj(path).GetComponent<engine::CanvasGroup>(); }
    engine::Image& Img(const std::string& path) const { return *Obj(path).GetComponent<engine::Image>(); }

    template <class A>
    static A& Panel(engine::GameObject& screen) {
        // The order matters: the start pose is worked out from the panel's rectangle, so oznam is
        // assigned before NastavAnimZaciatok is called. The screen needs a child named Panel.
        auto& a = screen.AddComponent<A>();
        a.oznam = screen.Find("Panel")->GetComponent<engine::RectTransform>();
        a.NastavAnimZaciatok();
        return a;
    }

    static ShellScene Build(int width = 1080, int height = 1920) {
        // Set before anything is laid out, as the start poses depend on the screen width: at 1080
        // a panel 920 wide waits at 540 + 50 + 460 = 1050 from the centre. Input gets the same
        // size.
        engine::Screen::SetSize(width, height);
        // The input singleton outlives a test, so state left by an earlier one is dropped here.
        engine::Input::Instance().Reset();
        engine::Input::Instance().SetWindowSize(width, height);
        ShellScene s;
        s.scene = &engine::World::Instance().CreateScene("main");
        s.gate = &s.scene->CreateRoot("EventSystem").AddComponent<game::EventManagerGO>();
        s.main = &engine::LoadLayout("layouts/test/shell_screens.json", *s.scene);

        s.Obj("Menu").AddComponent<game::AnimationsUvodnaObrazovkaCont>();
        s.Obj("Nastavenia").AddComponent<game::AnimationsNastaveniaCont>();
        s.Obj("Sklad").AddComponent<game::AnimationsSkladCont>();

        auto& back = s.Obj("Back").AddComponent<game::AnimationsBackCont>();
        back.rect = &s.Rect("Back");
        back.NastavAnimZaciatok();

        auto& hra = s.Obj("Match3").AddComponent<game::AnimationsMatch3Cont>();
        hra.rect = &s.Rect("Match3");
        // Two separate motions share this animator: rect slides as a whole and the board's group
        // fades, so both have to be set.
        hra.doskaAlphaGroup = &s.Group("Match3/Doska");
        hra.NastavAnimZaciatok();

        Panel<game::AnimationsGenericOznamCont>(s.Obj("GenericOznam"));
        Panel<game::AnimationsMaterialOznamCont>(s.Obj("MaterialOznam"));
        Panel<game::AnimationsPoleOznamCont>(s.Obj("PoleOznam"));
        Panel<game::AnimationsSignUpOznamCont>(s.Obj("SignUpOznam"));
        Panel<game::AnimationsDailyGiftOznamCont>(s.Obj("DailyGiftOznam"));
        Panel<game::AnimationsMatch3SumarCont>(s.Obj("Match3Sumar"));
        Panel<game::AnimationsProjektSumarCont>(s.Obj("ProjektSumar"));

        auto& loading = s.Obj("Loading").AddComponent<game::AnimationsLoadingCont>();
        loading.logoKontainerTransform = &s.Rect("Loading/LogoKontainer");
        loading.zoraNazov = &s.Img("Loading/Nazov");
        loading.pozadie = &s.Img("Loading/Pozadie");
        loading.NastavAnimZaciatok();
        // Gives the new components their first frame now, so that a test does not start its timing
        // in the middle of their setup.
        Step();
        return s;
    }
};

}  // namespace shelltest
