// The backend the game runs on, chosen from the command line: an SDL window, SDL's offscreen driver (pixels
// without a window), or the null renderer (no pixels at all: tests and simulations).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class NullRenderer;
class SdlBackend;
}  // namespace engine

namespace game {

enum class HostKind { Window, Offscreen, Null };

// After a frame: whether it left the picture as it was (its drawing skipped as unchanged, no tween, nothing
// loading, no picture being prepared ahead). `lastSkipped` is the caller's count of skipped frames, updated.
// Half a second of such frames lets a loop idle.
bool FrameLeftAllAsItWas(long long& lastSkipped);

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Opens the backend. An offscreen request falls back to the null renderer (with a log line) when SDL
    // cannot give us one; a window request fails instead, with the reason in `error`.
    bool Open(HostKind kind, bool fullscreen, std::string& error, int width = 0, int height = 0);
    void Close();
    // A window's renderer, for the next Open: "auto", "accelerated" or "software".
    void SetRenderer(const std::string& name) { renderer_ = name; }
    HostKind Kind() const { return kind_; }
    bool HasPixels() const { return kind_ != HostKind::Null; }

    // Moves window events into Input; false once the player closed the window.
    bool Pump();
    // Waits for the next frame of a window and returns its length; 1/60 s at once without one. A window whose
    // picture has not changed for a while, with no tween running and no scene loading, sleeps until input comes
    // (or a tenth of a second at most, for what runs on game time) instead of waking for every frame.
    // Input ends that sleep at once, and the frame that handles it and the one after it are never idle ones:
    // what a tap changes is on screen in the next frame.
    // Until StartUpShown, frames are not paced at all: the start-up scenes load one step a frame and nothing
    // is on screen yet, so sleeping out each frame would only put off the main menu's first picture.
    float WaitNextFrame();
    // One frame of a window run: waits for it (when `wait`; a loop that paces the frames itself passes false),
    // moves the input that came meanwhile into Input, and steps the world by the time since the last one, so
    // that input is handled in the frame it woke. False once the player closed the window.
    bool Frame(bool wait = true);
    void StartUpShown() { startingUp_ = false; }
    // The next wait is an idle one (a sleep until input), as far as the frames so far tell.
    bool Idle() const;
    bool StartingUp() const { return startingUp_; }
    bool Screenshot(const std::string& path, std::string& error);
    void ToggleFullscreen();
    // A message box over the window (a window run only; nothing otherwise). Waits until the player closes it.
    void ShowError(const std::string& title, const std::string& message);
    // No screen saver or sleep while the game runs (a window only).
    void KeepScreenOn(bool on);
    // Called with true when the window is minimised or the app goes to the background, and with false when it
    // comes back; once per change.
    void SetPauseHook(std::function<void(bool pause)> hook);

    engine::NullRenderer* Null() const { return null_.get(); }

private:
    // Input since the last look ends any idle stretch: the next frames are paced, not slept through.
    void NoteInput();

    HostKind kind_ = HostKind::Null;
    std::string renderer_ = "auto";
    long long lastSkipped_ = -1;
    int unchangedFrames_ = 0;
    long long inputSeen_ = 0;  // the backend's count of input events when last looked at
    bool startingUp_ = true;
    int unpacedFrames_ = 0;
    std::unique_ptr<engine::SdlBackend> sdl_;
    std::unique_ptr<engine::NullRenderer> null_;
};

}  // namespace game
