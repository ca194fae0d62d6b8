// The SDL window and its event pump, frame pacing and fullscreen.
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/X11Window.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// A GPU the kernel exposes to programs (a DRM render node we may open). Without one every GL is a software one.
bool HasGpuDevice() {
    // DRM render nodes are numbered from 128 up; the first eight, renderD128 to renderD135, are
    // tried.
    for (int i = 128; i < 136; ++i) {
        const std::string node = "/dev/dri/renderD" + std::to_string(i);
        // The node has to be readable and writable by this user: a GPU that exists but may not be
        // opened is no use here.
        if (access(node.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

// The GL behind an SDL renderer, by its own name ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty when not GL.
std::string GlRendererString(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // The prefix matches the OpenGL ES drivers too, such as "opengles2". A null renderer, left by
    // a failed creation, gives an empty name.
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time through SDL, which needs no direct link to a GL library. It relies on
    // the GL context of the renderer just created.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Searches for a part of the name because the full string also carries versions and sizes. An
// empty name matches nothing, so an accelerated renderer that is not GL is not taken for a
// software one.
bool IsSoftwareGl(const std::string& glRenderer) {
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.find(s) != std::string::npos) return true;
    return false;
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    WindowOptions options;
    bool accelerated = false;
    std::string rendererReason;
    bool minimized = false;
    bool ownsSdl = false;
    int keyListener = 0;
    // The window's place and size before fullscreen, to go back to.
    SDL_Rect windowed{0, 0, 0, 0};
    // Performance counter reading at the end of the last WaitNextFrame, or of Open before the
    // first one.
    Uint64 lastFrame = 0;
    // SDL's finger ids (per touch device) → ours; the mouse is finger 0.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;

    // Gives a finger the smallest free number from 1 up: with 1 and 2 down, lifting 1 makes the
    // next finger 1 again. Only a press may create an entry; for other events an unknown finger
    // gives -1.
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        if (touch == SDL_MOUSE_TOUCHID) return 0;
        auto key = std::make_pair(touch, finger);
        auto it = fingers.find(key);
        if (it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 1;
        while (true) {
            bool taken = false;
            for (auto& [k, v] : fingers)
                if (v == id) taken = true;
            if (!taken) break;
            ++id;
        }
        fingers[key] = id;
        return id;
    }

    // Passes the drawable size in pixels to all who need it. It asks the renderer, not the window,
    // because the two can differ on high-density displays. Needs a live sdlRenderer.
    void SyncSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        Screen::SetSize(w, h);
        Input::Instance().SetWindowSize(w, h);
        RenderSystem::Instance().Invalidate();
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() { Close(); }

// SDL picks its drivers when a subsystem starts, so this has to run before video and audio do. The
// last argument replaces values already set in the environment.
void SdlBackend::PrepareHeadless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool SdlBackend::Open(const WindowOptions& options) {
    if (impl_->window) return true;
    impl_->options = options;
    if (options.headless) PrepareHeadless();
    RendererChoice choice = options.headless ? RendererChoice::Software : options.renderer;
    if (const char* forced = std::getenv("BINFALL_RENDERER"); forced && choice == RendererChoice::Auto) {
        if (std::string(forced) == "software") choice = RendererChoice::Software;
        if (std::string(forced) == "accelerated") choice = RendererChoice::Accelerated;
    }
    std::string reason = options.headless ? "offscreen" : choice == RendererChoice::Auto ? "" : "chosen";
#ifdef __EMSCRIPTEN__
    // In a browser WebGL is the accelerated renderer: even when the browser rasterises it on the processor it
    // costs less than SDL's software renderer, whose every frame is a copy into a 2D canvas.
    const bool probeGpu = false;
#else
    const bool probeGpu = true;
#endif
    if (probeGpu && choice == RendererChoice::Auto && !HasGpuDevice()) {
        choice = RendererChoice::Software;
        reason = "no GPU device";
    }
    if (choice == RendererChoice::Software) {
        // The window's own pixels, presented by the window system: no GL library is loaded at all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // One path for mouse and touch: mouse presses arrive as finger 0.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The system back button reaches the game as a key press and never closes the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("the window system could not be started: ") + SDL_GetError());
            return false;
        }
        impl_->ownsSdl = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas to the viewport; its pixels are the device's (a phone's 2 or 3 per CSS pixel).
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (options.headless) flags = SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) {
        Log::Error(std::string("the window could not be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(impl_->window, 180, 320);
    if (choice != RendererChoice::Software) {
        impl_->sdlRenderer = SDL_CreateRenderer(
            impl_->window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        impl_->accelerated = impl_->sdlRenderer != nullptr;
        const std::string gl = GlRendererString(impl_->sdlRenderer);
        if (probeGpu && choice == RendererChoice::Auto && IsSoftwareGl(gl)) {
            SDL_DestroyRenderer(impl_->sdlRenderer);
            impl_->sdlRenderer = nullptr;
            impl_->accelerated = false;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            reason = "GL draws on the processor (" + gl + ")";
        } else if (impl_->accelerated) {
            if (reason.empty()) reason = gl.empty() ? "accelerated" : "GPU: " + gl;
        } else {
            reason = "no accelerated renderer";
        }
    }
    if (!impl_->sdlRenderer) impl_->sdlRenderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->sdlRenderer) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        Close();
        return false;
    }
    // With vsync the pace is the display's own refresh rate, not a fixed one.
    SDL_DisplayMode mode;
    if (options.vsync && !options.headless &&
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(impl_->window), &mode) == 0 && mode.refresh_rate > 0)
        impl_->options.maxFps = mode.refresh_rate;
    impl_->renderer = std::make_unique<SdlRenderer>(impl_->sdlRenderer);
    impl_->rendererReason = reason;
    Log::Info("window " + std::to_string(options.width) + "x" + std::to_string(options.height) + ", renderer " +
              RendererName() + " (" + reason + ")");
    impl_->SyncSize();
    RenderSystem::Instance().SetRenderer(impl_->renderer.get());
    impl_->keyListener = Input::Instance().AddKeyListener([this](const KeyEvent& e) {
        if (e.key == KeyEvent::Key::ToggleFullscreen) ToggleFullscreen();
    });
    impl_->lastFrame = SDL_GetPerformanceCounter();
    quit_ = false;
    return true;
}

// Undoes Open in reverse, checking each part, so it also serves an Open that failed halfway and
// may be called again when nothing is left.
void SdlBackend::Close() {
    if (impl_->keyListener) {
        Input::Instance().RemoveListener(impl_->keyListener);
        impl_->keyListener = 0;
    }
    // Another renderer may have been installed since Open; only our own is taken out.
    if (impl_->renderer && RenderSystem::Instance().GetRenderer() == impl_->renderer.get())
        RenderSystem::Instance().SetRenderer(nullptr);
    impl_->renderer.reset();
    if (impl_->sdlRenderer) SDL_DestroyRenderer(impl_->sdlRenderer);
    impl_->sdlRenderer = nullptr;
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    if (impl_->ownsSdl) {
        if (TTF_WasInit()) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        impl_->ownsSdl = false;
    }
}

bool SdlBackend::IsOpen() const { return impl_->window != nullptr; }

bool SdlBackend::PumpEvents() {
    if (!impl_->window) return false;
    Input& input = Input::Instance();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (lifecycle_) lifecycle_(AppLifecycle::Background);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (lifecycle_) lifecycle_(AppLifecycle::Foreground);
                RenderSystem::Instance().Invalidate();
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        impl_->SyncSize();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        RenderSystem::Instance().Invalidate();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        impl_->minimized = true;
                        if (lifecycle_) lifecycle_(AppLifecycle::Minimized);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (impl_->minimized) {
                            impl_->minimized = false;
                            if (lifecycle_) lifecycle_(AppLifecycle::Restored);
                        }
                        RenderSystem::Instance().Invalidate();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                bool down = ev.type == SDL_FINGERDOWN;
                int id = impl_->FingerId(ev.tfinger.touchId, ev.tfinger.fingerId, down);
                if (id < 0) break;  // a finger we never saw go down
                PointerEvent p;
                p.type = down                      ? PointerEvent::Type::Down
                         : ev.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                   : PointerEvent::Type::Move;
                p.fingerId = id;
                p.screen = {ev.tfinger.x * Screen::Width(), ev.tfinger.y * Screen::Height()};
                input.Push(p);
                ++inputEvents_;
                if (ev.type == SDL_FINGERUP && id != 0) impl_->fingers.erase({ev.tfinger.touchId, ev.tfinger.fingerId});
                break;
            }
            case SDL_KEYDOWN: {
                KeyEvent k;
                switch (ev.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        k.key = KeyEvent::Key::Back;
                        break;
                    case SDLK_F11:
                        k.key = KeyEvent::Key::ToggleFullscreen;
                        break;
                    case SDLK_BACKSPACE:
                        k.key = KeyEvent::Key::Backspace;
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        k.key = KeyEvent::Key::Enter;
                        break;
                    default:
                        continue;
                }
                if (ev.key.repeat && k.key != KeyEvent::Key::Backspace) break;
                input.Push(k);
                ++inputEvents_;
                break;
            }
            case SDL_TEXTINPUT:
                input.PushText(ev.text.text);
                ++inputEvents_;
                break;
            default:
                break;
        }
    }
    return !quit_;
}

// Waits as needed and returns the seconds since the previous call returned, the wait included.
// idleWait allows a longer pause when nothing needs drawing, cut short by an event; with pace off
// there is no wait at all.
float SdlBackend::WaitNextFrame(float idleWait, bool pace) {
    // A frame at most every 1/maxFps: what the frame (and a blocking vsync present) did not use is slept.
    int fps = impl_->options.maxFps > 0 ? impl_->options.maxFps : 60;
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double frame = 1.0 / fps;
    double spent = (SDL_GetPerformanceCounter() - impl_->lastFrame) / freq;
    if (!pace) {
        // Not paced: the frame follows at once.
    } else if (idleWait > 0 && spent < idleWait) {
        // Wakes at once for input, a window event or a quit; the event stays queued for the next pump.
        SDL_WaitEventTimeout(nullptr, static_cast<int>((idleWait - spent) * 1000.0));
    } else if (spent < frame) {
        // Rounded down to whole milliseconds: at 60 fps with 10 ms spent, 6.67 ms remain and 6 are
        // slept, so rounding shortens the wait and never lengthens it.
        Uint32 ms = static_cast<Uint32>((frame - spent) * 1000.0);
        if (ms > 0) SDL_Delay(ms);
    }
    // One reading serves both as the end of this frame and the start of the next, so no time is
    // lost between calls.
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - impl_->lastFrame) / freq);
    impl_->lastFrame = now;
    return dt;
}

void SdlBackend::SetFullscreen(bool on) {
    if (!impl_->window || impl_->options.headless) return;
    if (on && !IsFullscreen()) {
        SDL_GetWindowSize(impl_->window, &impl_->windowed.w, &impl_->windowed.h);
        SDL_GetWindowPosition(impl_->window, &impl_->windowed.x, &impl_->windowed.y);
    }
    const bool leaving = !on && IsFullscreen();
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("fullscreen could not be switched: ") + SDL_GetError());
    // Without a window manager nobody gives the window back its size: the one it had before is put back here.
    if (leaving && impl_->windowed.w > 0 && X11WithoutWindowManager(impl_->window)) {
        SDL_SetWindowSize(impl_->window, impl_->windowed.w, impl_->windowed.h);
        SDL_SetWindowPosition(impl_->window, impl_->windowed.x, impl_->windowed.y);
    }
    // SDL now lays out for the size it asked for; without a window manager the window is sized to it here.
    MatchX11WindowToSdl(impl_->window);
    impl_->SyncSize();
}

void SdlBackend::KeepScreenOn(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlBackend::IsFullscreen() const {
    // The desktop flag contains the bit of plain fullscreen, so either kind counts.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The picture is taken by the render system; false when no window is open.
bool SdlBackend::Screenshot(const std::string& path) {
    if (!impl_->renderer) return false;
    return RenderSystem::Instance().Screenshot(path);
}

// Only to be called between a successful Open and the next Close, as there is no renderer to refer
// to outside that time.
Renderer& SdlBackend::GetRenderer() { return *impl_->renderer; }

bool SdlBackend::IsAccelerated() const { return impl_->accelerated; }

const std::string& SdlBackend::RendererReason() const { return impl_->rendererReason; }

// SDL's own driver name, such as "opengl" or "software", and "none" while nothing is open.
std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info;
    if (!impl_->sdlRenderer || SDL_GetRendererInfo(impl_->sdlRenderer, &info) != 0) return "none";
    return info.name;
}

}  // namespace engine
