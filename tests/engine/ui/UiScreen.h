// A screen for UI tests: the recording renderer at a window size, a scene with one root canvas, frames of
// 1/60 s, and taps, drags and typing through the real input path (Input::Push, dispatched by World::Step).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/null/NullRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// Places a rectangle in its parent: anchors, pivot, anchored position and size delta, in canvas units.
inline RectTransform& Place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return *rt;
}

// A centred rectangle of the given size, offset from the parent's centre.
inline RectTransform& PlaceCentred(GameObject& o, Vec2 pos, Vec2 size) {
    return Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
}

inline void ExpectRectNear(const Rect& got, const Rect& want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what << " (x)";
    EXPECT_NEAR(got.y, want.y, tolerance) << what << " (y)";
    EXPECT_NEAR(got.w, want.w, tolerance) << what << " (w)";
    EXPECT_NEAR(got.h, want.h, tolerance) << what << " (h)";
}

class UiScreen : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.Install();
        scene = &World::Instance().CreateScene("ui");
        canvasObject = &scene->CreateRoot("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override { renderer.Uninstall(); }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::Instance().Step(1.0f / 60.0f);
    }
    GameObject& Add(GameObject& parent, const std::string& name) {
        GameObject& o = parent.AddChild(name);
        o.AddComponent<RectTransform>();
        return o;
    }
    GameObject& Add(const std::string& name) { return Add(*canvasObject, name); }

    void Press(Vec2 screen, int finger = 0) {
        Input::Instance().Push(PointerEvent{PointerEvent::Type::Down, finger, screen});
    }
    void Move(Vec2 screen, int finger = 0) {
        Input::Instance().Push(PointerEvent{PointerEvent::Type::Move, finger, screen});
    }
    void Release(Vec2 screen, int finger = 0) {
        Input::Instance().Push(PointerEvent{PointerEvent::Type::Up, finger, screen});
    }
    // Press, a frame, release, a frame: what a player's tap looks like to the game.
    void Tap(Vec2 screen, int finger = 0) {
        Press(screen, finger);
        Frame();
        Release(screen, finger);
        Frame();
    }
    // At the centre of the element's rectangle on screen (as the automation protocol taps by name).
    void TapOn(const GameObject& o) { Tap(o.GetComponent<RectTransform>()->ScreenCenter()); }
    void Type(const std::string& utf8) {
        Input::Instance().PushText(utf8);
        Frame();
    }
    void Key(KeyEvent::Key key) {
        Input::Instance().Push(KeyEvent{key, ""});
        Frame();
    }

    NullRenderer renderer{1080, 1920};
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
