// The automation protocol: drives the real game from outside (or from a test) with one JSON command a line and
// one JSON answer a line. Input goes through Input::Push like a player's; time moves only on `step`.
// The verbs are documented in docs/automation.md.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;

class Automation {
public:
    // Answers keep their keys in the order written, so that "ok" comes first.
    using Json = nlohmann::ordered_json;
    using Provider = std::function<nlohmann::json()>;
    static constexpr float kFrame = 1.0f / 60.0f;

    Automation();

    // One command line → one answer line (no newline). Blank lines and lines starting with '#' give "".
    std::string HandleLine(const std::string& line);
    // One command object → its answer object ({"ok":true,...} or {"ok":false,"error":...}).
    Json Handle(const Json& command);
    // Reads lines until end of input, `quit` or a stop request, writing each answer and flushing. A line longer
    // than the limit is never held whole: it is skipped to its end and answered with an error. Returns the
    // failed count.
    int Run(std::istream& in, std::ostream& out);
    bool QuitRequested() const { return quit_; }
    // Asked between lines and between frames: true ends the run as `quit` does (the app's signal handler).
    void SetStopCheck(std::function<bool()> f) { stop_ = std::move(f); }

    // Advances n frames of 1/60 s, feeding the planned input of each frame into Input first.
    void StepFrames(int frames);
    // Frames of planned input (taps, flicks) not yet fed.
    size_t PendingInputFrames() const { return planned_.size(); }
    // Feeds the next frame's planned input into Input, for a host that runs the frames itself (a page, whose
    // time is the browser's clock). False when nothing was planned.
    bool FeedPlannedFrame();
    // A host that runs the frames itself answers `step` with an error: time is not the script's to move.
    void SetExternalClock(bool external) { externalClock_ = external; }

    // The host: how a frame is run (World::Step by default; the app also pumps the window) and how a
    // screenshot is taken (none: the command fails with a clear message).
    void SetFrameFunction(std::function<void(float dt)> f) { frame_ = std::move(f); }
    void SetScreenshotFunction(std::function<bool(const std::string& path, std::string& error)> f) {
        screenshot_ = std::move(f);
    }

    // Sections of `state` that subsystems add (windows, session, settings, round ...); a provider of the same
    // name replaces the earlier one; one named after a built-in part of `state` that is an object ("input") adds
    // its fields to it. Feeds answer `sounds` and `analytics`: what was posted since the last call.
    static void RegisterStateSection(const std::string& name, Provider provider);
    static void UnregisterStateSection(const std::string& name);
    static void RegisterFeed(const std::string& name, Provider provider);
    static void UnregisterFeed(const std::string& name);

    // Where an object is on the screen, in window pixels (top-left, y down): a screen element's rectangle, or
    // a world collider's or sprite's box seen through the main camera. None when it has no such part.
    static std::optional<Rect> ScreenRectOf(const GameObject& object);
    // The first object of the name that is active and has a screen rectangle.
    static GameObject* FindTappable(const std::string& name);

    // Plans a press and release at a point (pressed in the next frame, released in the one after).
    void PlanTap(Vec2 screen, int finger = 0);
    // Plans a quick flick from a point: press, four frames of movement over `distance` pixels, release.
    void PlanSwipe(Vec2 from, SwipeDirection dir, float distance);
    void PlanKey(KeyEvent key);
    void PlanText(const std::string& utf8);

private:
    struct Planned {
        bool pointer = true;
        PointerEvent p;
        KeyEvent k;
    };
    Json Step(const Json& c);
    Json Find(const Json& c);
    Json Tap(const Json& c);
    Json Swipe(const Json& c);
    Json Key(const Json& c);
    Json Text(const Json& c);
    Json State(const Json& c);
    Json Feed(const std::string& name);
    Json LogLines();
    Json Rasters();
    Json Screenshot(const Json& c);
    // The answer to a line; none for blank and comment lines.
    std::optional<Json> Answer(const std::string& line);
    // The point named by "name", "path" or "x"/"y"; an error answer in `error` otherwise.
    std::optional<Vec2> ResolvePoint(const Json& c, Json& error, std::string& objectPath);
    // The frame slot at an index of planned_, created when it does not exist yet.
    std::vector<Planned>& Slot(size_t index);

    std::deque<std::vector<Planned>> planned_;
    bool externalClock_ = false;
    std::function<void(float)> frame_;
    std::function<bool(const std::string&, std::string&)> screenshot_;
    bool quit_ = false;
    std::function<bool()> stop_;
    bool Stopping();
};

}  // namespace engine
