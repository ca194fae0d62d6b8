// Opening and running the chosen backend.
#include "app/Host.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/audio/AudioEngine.h"
#include "engine/backend/null/NullAudio.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/render/AssetCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"

namespace game {

Host::Host() = default;

Host::~Host() { Close(); }

bool Host::Open(HostKind kind, bool fullscreen, std::string& error, int width, int height) {
    Close();
#ifdef __GLIBC__
    // Pictures are large blocks that come and go with the screens. Left to itself the C library raises its
    // threshold for mapping blocks of their own after the first one is freed, and from then on keeps freed
    // pictures in its heap: the memory of a screen left behind would never go back to the system.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // One heap for every thread: the threads drawing pictures ahead would otherwise each get a heap of their
    // own, whose free top (a few MB each, the size of the largest pictures they drew) the C library never gives
    // back, and whose growth faults in page by page a second time beside the main heap's.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (kind != HostKind::Null) {
        engine::WindowOptions w;
        w.headless = kind == HostKind::Offscreen;
        w.fullscreen = fullscreen && !w.headless;
        w.renderer = renderer_ == "software"      ? engine::RendererChoice::Software
                     : renderer_ == "accelerated" ? engine::RendererChoice::Accelerated
                                                  : engine::RendererChoice::Auto;
        if (width > 0 && height > 0) {
            w.width = width;
            w.height = height;
        }
        auto sdl = std::make_unique<engine::SdlBackend>();
        if (sdl->Open(w)) {
            sdl_ = std::move(sdl);
            kind_ = kind;
            // Offscreen frames are seen only in screenshots: composing the others would be work for no one.
            // BINFALL_HEADLESS_DRAW=every-frame draws them all anyway (to compare the two).
            const char* draw = std::getenv("BINFALL_HEADLESS_DRAW");
            const bool everyFrame = draw && std::string(draw) == "every-frame";
            engine::RenderSystem::Instance().SetDrawOnlyForScreenshots(kind == HostKind::Offscreen && !everyFrame);
            // Sound is optional: without a device the game runs on silently (the backend says so once in the log).
            engine::InstallSdlAudio();
            return true;
        }
        if (kind == HostKind::Window) {
            error = "no window could be opened (try --headless)";
            return false;
        }
        engine::Log::Warning("offscreen rendering is not available; running without pixels");
    }
    null_ = width > 0 && height > 0 ? std::make_unique<engine::NullRenderer>(width, height)
                                    : std::make_unique<engine::NullRenderer>();
    null_->Install();
    engine::InstallNullAudio();
    kind_ = HostKind::Null;
    return true;
}

void Host::Close() {
    engine::RenderSystem::Instance().SetDrawOnlyForScreenshots(false);
    // The sound output goes first: it must not outlive the SDL libraries it plays through.
    engine::AudioEngine::Instance().SetBackend(nullptr);
    engine::Haptics::SetSink(nullptr);
    if (sdl_) {
        sdl_->Close();
        sdl_.reset();
    }
    if (null_) {
        null_->Uninstall();
        null_.reset();
    }
}

bool Host::Pump() { return sdl_ ? sdl_->PumpEvents() : true; }

namespace {
constexpr int kIdleAfterFrames = 30;  // half a second of an unchanged picture
constexpr float kIdleWait = 0.1f;
// A start-up that has not shown its first picture after this many frames is paced anyway (it is waiting for
// something that takes time, not frames).
constexpr int kMaxUnpacedFrames = 60;
constexpr Uint32 kHeldForPicturesMs = 1;
}  // namespace

bool FrameLeftAllAsItWas(long long& lastSkipped) {
    const long long skipped = engine::RenderSystem::Instance().FramesSkipped();
    // Pictures being prepared ahead keep the frames coming too: that work goes a picture a frame.
    const bool unchanged = skipped == lastSkipped + 1 && engine::TweenRunner::Instance().Count() == 0 &&
                           !engine::World::Instance().IsBusyLoading() &&
                           !engine::AssetCache::Instance().WorkingAhead();
    lastSkipped = skipped;
    return unchanged;
}

float Host::WaitNextFrame() {
    if (!sdl_ || kind_ != HostKind::Window) return 1.0f / 60.0f;
    unchangedFrames_ = FrameLeftAllAsItWas(lastSkipped_) ? unchangedFrames_ + 1 : 0;
    // Input pumped since the last wait is handled in the frame just run: neither it nor the next frames may
    // sleep through what it starts (a press look drawn a frame later, a tween that starts on the next one).
    NoteInput();
    // Frames held back while pictures are being rasterised on the warming threads are quick and have nothing to
    // show: a millisecond each is given to those threads instead of spinning through them (and they do not count
    // towards the start-up's unpaced frames), so that the first frame shown comes about as soon as its pictures.
    const auto& render = engine::RenderSystem::Instance();
    if (startingUp_ && render.FramesHeld() && render.LastFrameLeftPictures()) {
        SDL_Delay(kHeldForPicturesMs);
        return sdl_->WaitNextFrame(0.0f, false);
    }
    if (startingUp_ && ++unpacedFrames_ > kMaxUnpacedFrames) startingUp_ = false;
    return sdl_->WaitNextFrame(unchangedFrames_ >= kIdleAfterFrames ? kIdleWait : 0.0f, !startingUp_);
}

bool Host::Idle() const { return kind_ == HostKind::Window && !startingUp_ && unchangedFrames_ >= kIdleAfterFrames; }

void Host::NoteInput() {
    if (!sdl_) return;
    const long long seen = sdl_->InputEvents();
    if (seen == inputSeen_) return;
    inputSeen_ = seen;
    unchangedFrames_ = 0;
}

bool Host::Frame(bool wait) {
    // The wait comes first: the input that ends it is pumped right after and handled in this very frame.
    const float dt = wait ? WaitNextFrame() : sdl_ ? sdl_->WaitNextFrame(0, false) : 1.0f / 60.0f;
    if (!Pump()) return false;
    NoteInput();
    engine::World::Instance().Step(dt);
    return true;
}

bool Host::Screenshot(const std::string& path, std::string& error) {
    if (!sdl_) {
        error = "no pixels to save: the null renderer draws nothing";
        return false;
    }
    if (!sdl_->Screenshot(path)) {
        error = "the screenshot could not be written to " + path;
        return false;
    }
    return true;
}

void Host::KeepScreenOn(bool on) {
    if (sdl_ && kind_ == HostKind::Window) sdl_->KeepScreenOn(on);
}

void Host::SetPauseHook(std::function<void(bool pause)> hook) {
    if (!sdl_) return;
    // A phone may report both "minimised" and "in the background" for one trip away: one notice per change.
    sdl_->SetLifecycleHook([hook = std::move(hook), paused = false](engine::AppLifecycle e) mutable {
        const bool pause = e == engine::AppLifecycle::Minimized || e == engine::AppLifecycle::Background;
        if (pause == paused) return;
        paused = pause;
        if (hook) hook(pause);
    });
}

void Host::ShowError(const std::string& title, const std::string& message) {
    if (sdl_ && kind_ == HostKind::Window)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

void Host::ToggleFullscreen() {
    if (sdl_ && kind_ == HostKind::Window) sdl_->ToggleFullscreen();
}

}  // namespace game
