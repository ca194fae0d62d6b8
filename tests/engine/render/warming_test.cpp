// Pictures rasterised on the backend's threads: the world's pictures on screen for the first time are all
// handed to the threads before the frame loads them one by one; under a screen that covers the window the world
// does not wait for them (they show once ready), and a frame that is seen always waits and has them. Frames held
// back (a window's start-up) wait for no picture at all, and the first frame after the hold has them all.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/null/NullRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

class PlainTexture : public Texture {
public:
    PlainTexture(int w, int h, std::string name, bool opaque) : Texture(w, h, std::move(name)) { SetOpaque(opaque); }
};

// The recording renderer with threads that finish only when the test says so; a load of a picture still with
// them stands for the wait a real load does. The menu's background is opaque, as it is on the real backend.
class ThreadedRenderer : public NullRenderer {
public:
    ThreadedRenderer() : NullRenderer(540, 960) {}
    bool WarmsOnThread() const override { return true; }
    Warmed WarmPicture(const PictureRequest& r) override {
        events.push_back("ask " + Name(r));
        pending.insert(Name(r));
        return Warmed::Queued;
    }
    bool Warming(const PictureRequest& r) const override { return pending.count(Name(r)) != 0; }
    std::unique_ptr<Texture> LoadPicture(const PictureRequest& r) override {
        events.push_back((pending.erase(Name(r)) ? "wait " : "load ") + Name(r));
        auto t = NullRenderer::LoadPicture(r);
        if (!t) return t;
        return std::make_unique<PlainTexture>(t->Width(), t->Height(), r.path,
                                              r.path.find("bg_menu") != std::string::npos);
    }
    void FinishThreads() { pending.clear(); }
    static std::string Name(const PictureRequest& r) { return r.path.substr(r.path.rfind('/') + 1); }

    std::set<std::string> pending;
    std::vector<std::string> events;
};

class WarmingTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.Install();
        scene = &World::Instance().CreateScene("warming");
        scene->CreateRoot("Camera").AddComponent<Camera>().orthographicSize = 5;
        GameObject& canvas = scene->CreateRoot("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        cover = &canvas.AddChild("Cover");
        auto& rt = cover->AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        cover->AddComponent<Image>().SetPicture("svg/ui/bg_menu.svg");
    }
    void TearDown() override { renderer.Uninstall(); }
    GameObject& Sprite(const std::string& name, const char* picture, float x) {
        GameObject& o = scene->CreateRoot(name);
        o.GetTransform().localPosition = {x, 0, 0};
        o.AddComponent<SpriteRenderer>().SetPicture(picture);
        return o;
    }
    static void Frame() { World::Instance().Step(1.0f / 60.0f); }
    // Whether the last frame built has the picture in its list (drawn, or hidden under the cover).
    static bool Listed(const std::string& fragment) {
        for (const DrawItem& it : RenderSystem::Instance().LastList().Items())
            if (it.texture && it.texture->Name().find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> Events(const std::string& picture) const {
        std::vector<std::string> out;
        for (const auto& e : renderer.events)
            if (e.find(picture) != std::string::npos) out.push_back(e);
        return out;
    }

    ThreadedRenderer renderer;
    Scene* scene = nullptr;
    GameObject* cover = nullptr;
    using Lines = std::vector<std::string>;
};

TEST_F(WarmingTest, TheWorldsNewPicturesGoToTheThreadsTogetherBeforeAnyIsLoaded) {
    cover->SetActive(false);
    Sprite("A", "svg/ui/cube.svg", -1);
    Sprite("B", "svg/ui/logo.svg", 1);
    Frame();
    EXPECT_EQ(renderer.events, (Lines{"ask cube.svg", "ask logo.svg", "wait cube.svg", "wait logo.svg"}));
    EXPECT_TRUE(renderer.Shows("cube.svg"));
    EXPECT_TRUE(renderer.Shows("logo.svg")) << "a seen frame waits for what it draws";
    Frame();
    EXPECT_EQ(renderer.events.size(), 4u) << "nothing is asked for again once held";
}

TEST_F(WarmingTest, UnderACoveringScreenTheWorldShowsItsPicturesOnceTheThreadsHaveThem) {
    Frame();  // the cover alone: the world is hidden under it from now on
    GameObject& a = Sprite("A", "svg/ui/cube.svg", 0);
    Frame();
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg"})) << "not waited for under the cover";
    EXPECT_FALSE(Listed("cube.svg"));
    Frame();
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg"})) << "asked for once, not waited for while the threads work";
    renderer.FinishThreads();
    Frame();
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg", "load cube.svg"}));
    EXPECT_TRUE(Listed("cube.svg")) << "in the list once ready, under the cover";
    EXPECT_FALSE(renderer.Shows("cube.svg")) << "what lies under the cover is not drawn";
    cover->SetActive(false);
    Frame();
    EXPECT_TRUE(renderer.Shows("cube.svg"));
    EXPECT_EQ(Events("cube").size(), 2u);
    (void)a;
}

TEST_F(WarmingTest, AFrameInWhichTheCoverLeavesWaitsForTheWorldsPictures) {
    Frame();
    Sprite("A", "svg/ui/cube.svg", 0);
    cover->SetActive(false);  // in the same frame as the sprite comes: the world is seen after all
    Frame();
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg", "wait cube.svg"}));
    EXPECT_TRUE(renderer.Shows("cube.svg")) << "collected again, waiting, before it was drawn";
}

TEST_F(WarmingTest, AScreenshotUnderTheCoverWaitsForTheWorldsPictures) {
    Frame();
    Sprite("A", "svg/ui/cube.svg", 0);
    RenderSystem::Instance().Screenshot("unused.png");  // the recording renderer saves nothing
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg", "wait cube.svg"}));
    EXPECT_TRUE(Listed("cube.svg"));
}

// A start-up's held frames: neither the world's new pictures nor a screen's picture still with the threads is
// waited for, nothing is presented, and the frames say so until every picture asked for was there; the first
// frame presented after the hold shows them all.
TEST_F(WarmingTest, HeldFramesWaitForNoPictureAndTheFirstFrameShownHasThemAll) {
    RenderSystem& render = RenderSystem::Instance();
    cover->SetActive(false);
    Frame();
    const long long presents = renderer.Presents();
    render.HoldFrames(true);
    Sprite("A", "svg/ui/cube.svg", 0);
    GameObject& logo = scene->Find("Canvas")->AddChild("Logo");
    logo.AddComponent<RectTransform>().SetSizeDelta({200, 100});
    logo.AddComponent<Image>().SetPicture("svg/ui/logo.svg");
    renderer.pending.insert("logo.svg");  // the menu's pictures were handed to the threads earlier
    for (int i = 0; i < 2; ++i) {
        Frame();
        EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg"})) << "the world's picture is not waited for";
        EXPECT_TRUE(Events("logo").empty()) << "nor the screen's";
        EXPECT_TRUE(render.LastFrameLeftPictures());
    }
    renderer.FinishThreads();
    Frame();
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg", "load cube.svg"}));
    EXPECT_EQ(Events("logo"), (Lines{"load logo.svg"}));
    EXPECT_FALSE(render.LastFrameLeftPictures());
    EXPECT_EQ(renderer.Presents(), presents) << "held frames are not presented";
    render.HoldFrames(false);
    Frame();
    EXPECT_EQ(renderer.Presents(), presents + 1);
    EXPECT_TRUE(renderer.Shows("cube.svg"));
    EXPECT_TRUE(renderer.Shows("logo.svg"));
}

// Should the hold end (or a screenshot be taken) while pictures are still with the threads, that frame waits.
TEST_F(WarmingTest, AFrameAfterTheHoldAndAHeldScreenshotWaitForTheirPictures) {
    RenderSystem& render = RenderSystem::Instance();
    cover->SetActive(false);
    Frame();
    render.HoldFrames(true);
    Sprite("A", "svg/ui/cube.svg", -1);
    Frame();
    render.Screenshot("unused.png");
    EXPECT_EQ(Events("cube"), (Lines{"ask cube.svg", "wait cube.svg"}));
    Sprite("B", "svg/ui/logo.svg", 1);
    Frame();
    EXPECT_EQ(Events("logo"), (Lines{"ask logo.svg"}));
    render.HoldFrames(false);
    Frame();
    EXPECT_EQ(Events("logo"), (Lines{"ask logo.svg", "wait logo.svg"}));
    EXPECT_TRUE(renderer.Shows("cube.svg"));
    EXPECT_TRUE(renderer.Shows("logo.svg"));
    EXPECT_FALSE(render.LastFrameLeftPictures());
}

}  // namespace
