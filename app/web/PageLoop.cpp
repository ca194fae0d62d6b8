// The browser version's frame loop and the page's ways into the game (automation, back, hidden and shown).
#include "app/web/PageLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "app/Host.h"
#include "engine/automation/Automation.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Storage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/shell/AppManagerGO.h"

namespace game {
namespace {

// The page's side (web/pre.js).
EM_JS(void, PageSyncStorage, (), { Module.binfallSyncStorage(); });
EM_JS(void, PageShowError, (const char* title, const char* message),
      { Module.binfallShowError(UTF8ToString(title), UTF8ToString(message)); });
EM_JS(void, PageMark, (const char* name), { performance.mark(UTF8ToString(name)); });
EM_JS(void, PageFirstFrame, (), {
    if (window.binfallPage) window.binfallPage.ready();
});

// As on the desktop: after half a second of an unchanged picture (FrameLeftAllAsItWas) the game wakes
// only for input or every tenth of a second (for what runs on game time). A frame the page calls meanwhile
// returns at once.
constexpr int kIdleAfterFrames = 30;
constexpr double kIdleStepMs = 100;
// A frame is never longer than this: after a stall or a trip to the background the game goes on where it was.
constexpr float kMaxFrameSeconds = 0.1f;

struct Page {
    std::unique_ptr<Host> host;
    engine::Automation automation;
    double lastStep = 0;
    long long lastSkipped = -1;
    int unchangedFrames = 0;
    bool hidden = false;
    bool storageChanged = false;
    bool stopped = false;
    bool stepped = false;
    std::string answer;
    // The browser's safe-area insets (CSS pixels) and the page's size they belong to.
    float insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0, cssWidth = 0, cssHeight = 0;
};

Page* page = nullptr;

bool InputWaiting() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
           !engine::Input::Instance().Fingers().empty();
}

// The insets in the game's pixels (the canvas's, several per CSS pixel), origin bottom-left as the screen's.
void ApplySafeArea(const Page& p) {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    if (p.cssWidth <= 0 || p.cssHeight <= 0 || w <= 0 || h <= 0 ||
        (p.insetTop <= 0 && p.insetRight <= 0 && p.insetBottom <= 0 && p.insetLeft <= 0)) {
        engine::Screen::ClearSafeArea();
        return;
    }
    const float kx = w / p.cssWidth, ky = h / p.cssHeight;
    engine::Screen::SetSafeArea({p.insetLeft * kx, p.insetBottom * ky, w - (p.insetLeft + p.insetRight) * kx,
                                 h - (p.insetTop + p.insetBottom) * ky});
}

void Frame() {
    Page& p = *page;
    if (p.stopped) return;
    const double now = emscripten_get_now();
    const bool input = InputWaiting();
    p.host->Pump();
    if (p.hidden) return;
    const bool planned = p.automation.PendingInputFrames() > 0;
    if (!input && !planned && p.unchangedFrames >= kIdleAfterFrames && now - p.lastStep < kIdleStepMs) return;

    p.automation.FeedPlannedFrame();
    ApplySafeArea(p);
    const float dt = std::clamp(static_cast<float>((now - p.lastStep) / 1000.0), 0.0f, kMaxFrameSeconds);
    p.lastStep = now;
    auto& world = engine::World::Instance();
    world.Step(dt);
    if (!p.stepped) {
        p.stepped = true;
        PageFirstFrame();  // the page's loading cover goes
        PageMark("binfall-first-frame");
    }

    p.unchangedFrames = FrameLeftAllAsItWas(p.lastSkipped) ? p.unchangedFrames + 1 : 0;

    if (p.storageChanged) {
        p.storageChanged = false;
        PageSyncStorage();
    }
    if (!world.FatalError().empty()) {
        p.stopped = true;
        PageShowError("Binfall cannot start", world.FatalError().c_str());
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void MarkPageMoment(const char* name) { PageMark(name); }

int RunPageLoop(std::unique_ptr<Host> host) {
    page = new Page;  // lives as long as the page
    page->host = std::move(host);
    page->automation.SetExternalClock(true);
    engine::InstallWebHaptics();
    page->lastStep = emscripten_get_now();
    // What a store or the preferences commit is copied into the browser's storage after the frame.
    engine::Storage::SetCommitListener([] { page->storageChanged = true; });
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

}  // namespace game

extern "C" {

// One automation command (a JSON line) and its answer, as the desktop's --automation gives them.
EMSCRIPTEN_KEEPALIVE const char* binfall_automation(const char* line) {
    using game::page;
    if (!page) return R"({"ok":false,"error":"the game has not started yet"})";
    page->answer = page->automation.HandleLine(line ? line : "");
    return page->answer.c_str();
}

// The page was hidden (another tab, another app, the screen off) or shown again.
EMSCRIPTEN_KEEPALIVE void binfall_page_hidden(int hidden) {
    using game::page;
    if (!page || page->hidden == (hidden != 0)) return;
    page->hidden = hidden != 0;
    game::AppManagerGO::OznamPauzu(page->hidden);
    if (page->hidden) {
        // Whatever waits for its copy goes now: the page may never come back.
        page->storageChanged = false;
        game::PageSyncStorage();
    } else {
        page->lastStep = emscripten_get_now();
        page->unchangedFrames = 0;
        engine::RenderSystem::Instance().Invalidate();
    }
}

// The browser's safe-area insets (env(safe-area-inset-*), CSS pixels) for a page of that size.
EMSCRIPTEN_KEEPALIVE void binfall_safe_area(float top, float right, float bottom, float left, float width,
                                            float height) {
    using game::page;
    if (!page) return;
    page->insetTop = top;
    page->insetRight = right;
    page->insetBottom = bottom;
    page->insetLeft = left;
    page->cssWidth = width;
    page->cssHeight = height;
    page->unchangedFrames = 0;
}

// The browser's back (its history): the game's back key, as a phone's back button.
EMSCRIPTEN_KEEPALIVE void binfall_back() {
    engine::KeyEvent k;
    k.key = engine::KeyEvent::Key::Back;
    engine::Input::Instance().Push(k);
    if (game::page) game::page->unchangedFrames = 0;  // answered in the next frame, not after the idle wait
}
}
