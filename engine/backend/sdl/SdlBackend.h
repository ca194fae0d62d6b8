// The desktop window: a resizable portrait SDL window (or an offscreen one for headless runs), the
// accelerated renderer when there is one (software otherwise), the event pump that feeds Input, frame pacing
// that never busy-waits, fullscreen, screenshots and the minimise/background notifications.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Renderer;
class SdlRenderer;

// Which SDL renderer draws a window. Auto takes the accelerated one only when a GPU draws it: a GL that rasterises
// on the processor (llvmpipe and its kin) costs memory and start-up time for no speed, so then SDL's own software
// renderer presents straight to the window, without GL.
enum class RendererChoice { Auto, Accelerated, Software };

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // Offscreen video driver, no framebuffer acceleration, dummy audio: for tests, tools and CI.
    bool headless = false;
    bool vsync = true;
    int maxFps = 60;  // the pace when there is no vsync
    RendererChoice renderer = RendererChoice::Auto;
    std::string title = "Binfall";
};

enum class AppLifecycle { Minimized, Restored, Background, Foreground };

class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Sets the environment for an offscreen run; must come before SDL is initialised (Open does it when
    // options.headless is set).
    static void PrepareHeadless();

    // Opens the window and renderer and hands them to the render system, the asset cache and Input.
    // False (with a log line) when SDL cannot give us a window.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const;

    // Moves the pending SDL events into Input (pointers, keys, text, window size). False once the player
    // closed the window (or the system asked the app to quit).
    bool PumpEvents();
    bool QuitRequested() const { return quit_; }
    // Pointer, key and text events moved into Input so far (a frame loop tells from it that input came).
    long long InputEvents() const { return inputEvents_; }
    void RequestQuit() { quit_ = true; }

    // Waits until the next frame is due without spinning (a blocking vsync present, and a sleep for what is
    // left of 1/maxFps) and returns the seconds since the previous call, for World::Step. Input that arrives
    // meanwhile waits in SDL's queue for the next PumpEvents: at most one frame.
    // `idleWait` > 0: nothing is changing on screen, so instead of waking for the next frame it sleeps until an
    // event arrives or that many seconds have passed (time-driven work runs a little late, by at most that).
    // `pace` false: no wait at all, the time since the last frame is returned at once (start-up, when nothing
    // has been shown yet and every frame brings the first picture closer).
    float WaitNextFrame(float idleWait = 0, bool pace = true);

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // No screen saver, dimming or sleep while the game runs (on), or the system's own rules again (off).
    void KeepScreenOn(bool on);

    // Draws the current frame and saves it as a PNG.
    bool Screenshot(const std::string& path);

    // Minimised / restored, background / foreground; the shell maps them to pause and resume.
    void SetLifecycleHook(std::function<void(AppLifecycle)> hook) { lifecycle_ = std::move(hook); }

    Renderer& GetRenderer();
    bool IsAccelerated() const;
    std::string RendererName() const;
    // Why this renderer was taken, as the log says it ("chosen", "no GPU device", "GL draws on the processor ...").
    const std::string& RendererReason() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::function<void(AppLifecycle)> lifecycle_;
    bool quit_ = false;
    long long inputEvents_ = 0;
};

}  // namespace engine
