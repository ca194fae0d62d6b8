// The automation verbs. Each answer is one JSON object; nothing a caller sends can stop the game but `quit`.
#include "engine/automation/Automation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <istream>
#include <map>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/AssetCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

using Json = Automation::Json;
using Provider = Automation::Provider;

// Bounds both forms of a step: seconds directly, frames as 3600 * 60 = 216000. The figures are
// written out again in the error texts of Step, so change them together.
constexpr double kMaxStepSeconds = 3600;
// 1 << 20 is 1048576 bytes. Answer checks it for every caller; Run also uses it to cap what it
// holds while still reading.
constexpr size_t kMaxLine = 1 << 20;
// Commands are flat; a deeper line is refused before it is parsed (copying a deep id would exhaust the stack).
constexpr int kMaxNesting = 32;
// Beyond any screen: a coordinate or distance this large is a mistake, not a place.
constexpr double kMaxPixels = 100000;

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int NestingDepth(const std::string& text) {
    // Works on raw text that may be malformed: it only counts brackets, and the parser judges the
    // syntax later. For {"a":[1]} depth goes 1, 2, 1, 0 and the result is 2; a bare number gives
    // 0.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it are not counted.
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

// A function-local static is built on first use, so a provider can be registered during static
// initialisation elsewhere. The map is shared by all Automation objects, and its name order is the
// order in which State asks the sections.
std::map<std::string, Provider>& Sections() {
    static std::map<std::string, Provider> sections;
    return sections;
}

// Kept apart from the sections: a feed is asked for by a command of its own and never shows up in
// the answer to "state".
std::map<std::string, Provider>& Feeds() {
    static std::map<std::string, Provider> feeds;
    return feeds;
}

// Run reads "ok" from every answer to count failures, so an answer has to start from Fail or Ok.
Json Fail(const std::string& message) { return Json{{"ok", false}, {"error", message}}; }
Json Ok() { return Json{{"ok", true}}; }

// A world box (y up) seen through the main camera, as a screen box (y down).
std::optional<Rect> WorldBoxToScreen(const Vec2 (&corners)[4]) {
    // With no main camera a world object has no place on the screen, which FindTappable and
    // ResolvePoint treat as not tappable.
    const Camera* cam = Camera::Main();
    if (!cam) return std::nullopt;
    // The box starts inside out, so the first corner sets all four limits. Taking the extremes of
    // all corners copes with the flipped y axis and with rotation: screen corners (100,500),
    // (100,400), (300,400), (300,500) give x 100, y 400, width 200, height 100.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& c : corners) {
        Vec2 s = cam->WorldToScreen(c);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

std::optional<Rect> ColliderScreenRect(const Collider& c) {
    const Affine m = c.Owner().GetTransform().WorldMatrix();
    Vec2 half;
    // A circle is treated as the square around it. Under rotation its screen box grows beyond the
    // circle, but the centre, which is where a tap lands, stays the same.
    if (c.shape == Collider::Shape::Circle) {
        half = {c.radius, c.radius};
    } else {
        Vec2 size = c.size;
        // A box collider with both sizes zero takes the size of the object's sprite. Without a
        // sprite the box has no area but still has a centre.
        if (size.x == 0 && size.y == 0)
            if (auto* sr = c.Owner().GetComponent<SpriteRenderer>()) size = sr->WorldSizeLocal();
        half = size / 2;
    }
    const Vec2 o = c.offset;
    // The offset is applied in local space before the matrix, so it turns and scales with the
    // object.
    const Vec2 corners[4] = {m.Apply({o.x - half.x, o.y - half.y}), m.Apply({o.x - half.x, o.y + half.y}),
                             m.Apply({o.x + half.x, o.y + half.y}), m.Apply({o.x + half.x, o.y - half.y})};
    return WorldBoxToScreen(corners);
}

Json RectJson(const std::optional<Rect>& r) {
    // A null lets "find" list an object that has no place on the screen instead of leaving it out.
    if (!r) return nullptr;
    return Json::array({r->x, r->y, r->w, r->h});
}

// Game time to the microsecond: sums of float frame lengths would otherwise show as 0.5000000260770321.
double GameTime() { return std::round(Time::time * 1e6) / 1e6; }

// The type test must come first, because get<double> throws on a value that is not a number.
bool IsFiniteNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
// The sign is ignored and the limit itself is allowed, so callers that need a positive value, such
// as Swipe for its distance, test that themselves.
bool IsPixels(const Json& v) { return IsFiniteNumber(v) && std::fabs(v.get<double>()) <= kMaxPixels; }

std::optional<SwipeDirection> ParseDirection(const std::string& s) {
    if (s == "up") return SwipeDirection::Up;
    if (s == "down") return SwipeDirection::Down;
    if (s == "left") return SwipeDirection::Left;
    if (s == "right") return SwipeDirection::Right;
    return std::nullopt;
}

}  // namespace

Automation::Automation() {
    // StepFrames runs each frame through this function after feeding the input; by default a frame
    // is one step of the world.
    frame_ = [](float dt) { World::Instance().Step(dt); };
}

void Automation::RegisterStateSection(const std::string& name, Provider provider) {
    // Registering a name again replaces the earlier provider; unregistering an unknown name does
    // nothing.
    Sections()[name] = std::move(provider);
}
void Automation::UnregisterStateSection(const std::string& name) { Sections().erase(name); }
// Handle passes only "sounds" and "analytics" to Feed, so a feed under another name is not reached
// by a command.
void Automation::RegisterFeed(const std::string& name, Provider provider) { Feeds()[name] = std::move(provider); }
void Automation::UnregisterFeed(const std::string& name) { Feeds().erase(name); }

std::optional<Rect> Automation::ScreenRectOf(const GameObject& o) {
    // The order decides which box counts when an object has several of these components: layout
    // first, then collider, then picture. An object with a collider is therefore tapped at its
    // collider, even if its sprite is larger or shifted.
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->ScreenRect();
    if (auto* c = o.GetComponent<Collider>()) return ColliderScreenRect(*c);
    if (auto* sr = o.GetComponent<SpriteRenderer>()) {
        Rect b = sr->Bounds();
        const Vec2 corners[4] = {{b.x, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}, {b.x + b.w, b.y}};
        return WorldBoxToScreen(corners);
    }
    return std::nullopt;
}

GameObject* Automation::FindTappable(const std::string& name) {
    // The first match that is active, not being destroyed and has a screen box wins. Whether its
    // centre lies inside the window is not asked here; ResolvePoint refuses it then and does not
    // try the next object of that name.
    for (GameObject* o : World::Instance().FindAllByName(name, false))
        if (o->ActiveInHierarchy() && !o->IsDestroying() && ScreenRectOf(*o)) return o;
    return nullptr;
}

// Index 0 is the next frame to be fed. Missing frames up to the index are added empty, and an
// empty one still uses up a frame when it is fed.
std::vector<Automation::Planned>& Automation::Slot(size_t index) {
    while (planned_.size() <= index) planned_.emplace_back();
    return planned_[index];
}

void Automation::PlanTap(Vec2 screen, int finger) {
    // Starting at the end of the queue keeps gestures from overlapping: two taps planned without a
    // step between them take frames 0 to 1 and 2 to 3.
    const size_t base = planned_.size();
    Slot(base).push_back({true, {PointerEvent::Type::Down, finger, screen}, {}});
    // The release goes into the frame after the press, so the game runs one frame with the pointer
    // down.
    Slot(base + 1).push_back({true, {PointerEvent::Type::Up, finger, screen}, {}});
}

void Automation::PlanSwipe(Vec2 from, SwipeDirection dir, float distance) {
    Vec2 step;
    switch (dir) {
        case SwipeDirection::Up:
            // Screen y grows downwards, so up is negative.
            step = {0, -1};
            break;
        case SwipeDirection::Down:
            step = {0, 1};
            break;
        case SwipeDirection::Left:
            step = {-1, 0};
            break;
        case SwipeDirection::Right:
            step = {1, 0};
            break;
    }
    // A swipe takes kMoves + 2 = 6 frames. With a distance of 160 the moves reach 40, 80, 120 and
    // 160 pixels from the start, one per frame.
    constexpr int kMoves = 4;
    const size_t base = planned_.size();
    Slot(base).push_back({true, {PointerEvent::Type::Down, 0, from}, {}});
    for (int i = 1; i <= kMoves; ++i)
        Slot(base + i).push_back({true, {PointerEvent::Type::Move, 0, from + step * (distance * i / kMoves)}, {}});
    // The release is at the point of the last move, so lifting the finger adds no movement.
    Slot(base + kMoves + 1).push_back({true, {PointerEvent::Type::Up, 0, from + step * distance}, {}});
}

// Each key gets a frame of its own behind everything already planned, so keys reach the game in
// the order they were sent.
void Automation::PlanKey(KeyEvent key) {
    Planned p;
    p.pointer = false;
    p.k = std::move(key);
    Slot(planned_.size()).push_back(std::move(p));
}

// The whole string travels as one event in one frame, not character by character.
void Automation::PlanText(const std::string& utf8) { PlanKey(KeyEvent{KeyEvent::Key::Text, utf8}); }

bool Automation::FeedPlannedFrame() {
    // False means that nothing was planned; a planned frame without events still returns true.
    if (planned_.empty()) return false;
    Input& input = Input::Instance();
    for (const Planned& p : planned_.front()) {
        if (p.pointer)
            input.Push(p.p);
        else
            input.Push(p.k);
    }
    // Removed only after the loop, which reads the events in place from the front of the queue.
    planned_.pop_front();
    return true;
}

void Automation::StepFrames(int frames) {
    // The stop request is checked before every frame, so a long step can end early with fewer
    // frames than asked for.
    for (int i = 0; i < frames && !Stopping(); ++i) {
        // Input goes in before the frame runs, so that this frame already sees it.
        FeedPlannedFrame();
        frame_(kFrame);
    }
}

std::optional<Automation::Json> Automation::Answer(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r\n");
    // Blank lines and lines starting with # get no answer at all, so a script can hold comments
    // and a caller must not wait for a reply to them.
    if (first == std::string::npos || line[first] == '#') return std::nullopt;
    if (line.size() > kMaxLine) return Fail("line too long");
    // The cheap checks come before the parse, so an oversized or deeply nested line never becomes
    // a Json value.
    if (NestingDepth(line) > kMaxNesting) return Fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    Json command = Json::parse(line, nullptr, false);
    if (command.is_discarded()) return Fail("not valid JSON");
    return Handle(command);
}

std::string Automation::HandleLine(const std::string& line) {
    auto answer = Answer(line);
    // An empty string stands for "no answer"; a real answer is at least an object with "ok".
    if (!answer) return {};
    // Replacement of invalid UTF-8 keeps one bad byte from a game text from breaking the answer line.
    return answer->dump(-1, ' ', false, Json::error_handler_t::replace);
}

Automation::Json Automation::Handle(const Json& c) {
    Json answer;
    try {
        // The object test and contains() come before c["cmd"], because reading a missing key of a
        // const Json is not allowed.
        if (!c.is_object()) {
            answer = Fail("a command is a JSON object");
        } else if (!c.contains("cmd") || !c["cmd"].is_string()) {
            answer = Fail("missing \"cmd\"");
        } else {
            const std::string cmd = c["cmd"].get<std::string>();
            if (cmd == "step")
                answer = Step(c);
            else if (cmd == "find")
                answer = Find(c);
            else if (cmd == "tap")
                answer = Tap(c);
            else if (cmd == "swipe")
                answer = Swipe(c);
            else if (cmd == "key")
                answer = Key(c);
            else if (cmd == "text")
                answer = Text(c);
            else if (cmd == "state")
                answer = State(c);
            else if (cmd == "sounds" || cmd == "analytics")
                answer = Feed(cmd);
            else if (cmd == "rasters")
                answer = Rasters();
            else if (cmd == "log")
                answer = LogLines();
            else if (cmd == "screenshot")
                answer = Screenshot(c);
            else if (cmd == "quit") {
                // Only sets the flag. Run still writes this answer and leaves its loop at the next
                // check.
                quit_ = true;
                answer = Ok();
            } else
                answer = Fail("unknown command \"" + cmd + "\"");
        }
    } catch (const std::exception& e) {
        // An exception from any verb turns into an ordinary failed answer, so the session goes on.
        answer = Fail(std::string("command failed: ") + e.what());
    }
    // Added last so that failures carry the id too. Lines refused in Answer before Handle is
    // called are answered without one.
    if (c.is_object() && c.contains("id")) answer["id"] = c["id"];
    return answer;
}

Automation::Json Automation::Step(const Json& c) {
    // Only step is refused here; tap, swipe, key and text still plan their frames.
    if (externalClock_) return Fail("step is not available here: time runs on the page's own clock");
    // With neither "frames" nor "seconds" one frame runs; with both, "frames" wins.
    int frames = 1;
    if (c.contains("frames")) {
        const Json& f = c["frames"];
        // The range is tested as long long before the value is narrowed to int, so a huge number
        // is refused rather than cut down.
        if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > kMaxStepSeconds * 60)
            return Fail("\"frames\" must be a whole number from 0 to 216000");
        frames = f.get<int>();
    } else if (c.contains("seconds")) {
        const Json& s = c["seconds"];
        if (!IsFiniteNumber(s) || s.get<double>() < 0 || s.get<double>() > kMaxStepSeconds)
            return Fail("\"seconds\" must be a number from 0 to 3600");
        const double seconds = s.get<double>();
        // Rounds to the nearest whole frame: at 60 frames a second, 0.5 s is 30 frames.
        frames = static_cast<int>(std::lround(seconds / kFrame));
        // A short positive time would round to none, yet the caller asked for time to pass.
        // Exactly 0 stays 0 and just reports the clock.
        if (seconds > 0 && frames == 0) frames = 1;
    }
    StepFrames(frames);
    Json a = Ok();
    // Read after the frames have run, so it shows how far the game really got, even when a stop
    // cut the step short.
    a["time"] = GameTime();
    a["frame"] = Time::frameCount;
    // A fatal error of the game does not make the step fail: "ok" stays true and the caller has to
    // look for "fatal".
    if (!World::Instance().FatalError().empty()) a["fatal"] = World::Instance().FatalError();
    return a;
}

Automation::Json Automation::Find(const Json& c) {
    if (!c.contains("name") || !c["name"].is_string()) return Fail("find needs \"name\"");
    // No match is not an error: the answer is ok with an empty list. Activity is reported rather
    // than used as a filter here, unlike in FindTappable.
    Json objects = Json::array();
    for (GameObject* o : World::Instance().FindAllByName(c["name"].get<std::string>(), true)) {
        if (o->IsDestroying()) continue;
        Scene* scene = o->GetScene();
        objects.push_back({{"path", o->Path()},
                           {"scene", scene ? scene->Name() : std::string()},
                           {"active", o->ActiveInHierarchy()},
                           {"rect", RectJson(ScreenRectOf(*o))}});
    }
    Json a = Ok();
    a["objects"] = std::move(objects);
    return a;
}

// On success returns the point, and fills objectPath only if an object was named. On failure
// returns nothing and puts the complete answer into error. "name" goes before "path", and both
// before coordinates.
std::optional<Vec2> Automation::ResolvePoint(const Json& c, Json& error, std::string& objectPath) {
    const GameObject* target = nullptr;
    if (c.contains("name")) {
        if (!c["name"].is_string()) {
            error = Fail("\"name\" must be a string");
            return std::nullopt;
        }
        const std::string name = c["name"].get<std::string>();
        target = FindTappable(name);
        if (!target) {
            error = Fail("no active object named \"" + name + "\" on the screen");
            return std::nullopt;
        }
    } else if (c.contains("path")) {
        if (!c["path"].is_string()) {
            error = Fail("\"path\" must be a string");
            return std::nullopt;
        }
        const std::string path = c["path"].get<std::string>();
        target = World::Instance().FindByPath(path);
        if (!target || !target->ActiveInHierarchy() || !ScreenRectOf(*target)) {
            error = Fail("no active object at \"" + path + "\" on the screen");
            return std::nullopt;
        }
    } else if (c.contains("x") || c.contains("y")) {
        // One coordinate alone is enough to enter this branch, so the caller is told that both are
        // needed.
        if (!c.contains("x") || !c.contains("y") || !IsPixels(c["x"]) || !IsPixels(c["y"])) {
            error = Fail("\"x\" and \"y\" must both be numbers of pixels");
            return std::nullopt;
        }
        const Vec2 p(c["x"].get<float>(), c["y"].get<float>());
        const Input& in = Input::Instance();
        // A window width of 0 means the size is not known and the check is skipped. The far edges
        // are outside: in a window 1080 wide, x = 1079 passes and 1080 does not.
        if (in.WindowWidth() > 0 && (p.x < 0 || p.y < 0 || p.x >= in.WindowWidth() || p.y >= in.WindowHeight())) {
            error = Fail("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is off the screen (" +
                         std::to_string(in.WindowWidth()) + " x " + std::to_string(in.WindowHeight()) + ")");
            return std::nullopt;
        }
        return p;
    } else {
        error = Fail("say where: \"name\", \"path\" or \"x\" and \"y\"");
        return std::nullopt;
    }
    objectPath = target->Path();
    // The box is computed afresh; it exists because both branches that set target have just
    // checked it.
    Vec2 p = ScreenRectOf(*target)->Center();
    const Input& in = Input::Instance();
    // The centre decides, not the visible part: a box from x = -60 with width 100 has its centre
    // at -10 and is refused.
    if (in.WindowWidth() > 0 && (p.x < 0 || p.y < 0 || p.x >= in.WindowWidth() || p.y >= in.WindowHeight())) {
        error = Fail("\"" + objectPath + "\" is off the screen (its centre is at " + std::to_string(p.x) + ", " +
                     std::to_string(p.y) + ")");
        return std::nullopt;
    }
    return p;
}

Automation::Json Automation::Tap(const Json& c) {
    Json error;
    std::string path;
    auto p = ResolvePoint(c, error, path);
    // Nothing is planned until every argument has been accepted, so a refused command leaves the
    // queue as it was.
    if (!p) return error;
    // "touch": a finger on a touch screen (finger 1) instead of the mouse (finger 0).
    bool touch = false;
    if (c.contains("touch")) {
        if (!c["touch"].is_boolean()) return Fail("\"touch\" must be true or false");
        touch = c["touch"].get<bool>();
    }
    // This only queues the press and release; they are delivered as frames are fed, for example by
    // "step".
    PlanTap(*p, touch ? 1 : 0);
    Json a = Ok();
    a["x"] = p->x;
    a["y"] = p->y;
    if (!path.empty()) a["object"] = path;
    a["frames"] = planned_.size();  // frames until the release has been delivered
    return a;
}

Automation::Json Automation::Swipe(const Json& c) {
    if (!c.contains("dir") || !c["dir"].is_string()) return Fail("swipe needs \"dir\": up, down, left or right");
    auto dir = ParseDirection(c["dir"].get<std::string>());
    if (!dir) return Fail("\"dir\" must be up, down, left or right");
    const Input& in = Input::Instance();
    // Without a known window size a short side of 1080 is assumed, which makes the default
    // distance 0.15 * 1080 = 162 pixels.
    const float shortSide =
        (in.WindowWidth() > 0 && in.WindowHeight() > 0) ? float(std::min(in.WindowWidth(), in.WindowHeight())) : 1080;
    float distance = 0.15f * shortSide;
    if (c.contains("distance")) {
        if (!IsPixels(c["distance"]) || c["distance"].get<double>() <= 0)
            return Fail("\"distance\" must be a positive number of pixels");
        distance = c["distance"].get<float>();
    }
    Json error;
    std::string path;
    // Only the starting point is checked against the window; the swipe may end beyond its edge.
    auto p = ResolvePoint(c, error, path);
    if (!p) return error;
    PlanSwipe(*p, *dir, distance);
    Json a = Ok();
    a["x"] = p->x;
    a["y"] = p->y;
    if (!path.empty()) a["object"] = path;
    // Counts everything still queued, including earlier commands, so stepping this many frames
    // delivers the whole swipe.
    a["frames"] = planned_.size();
    return a;
}

Automation::Json Automation::Key(const Json& c) {
    if (!c.contains("key") || !c["key"].is_string()) return Fail("key needs \"key\"");
    const std::string k = c["key"].get<std::string>();
    KeyEvent e;
    if (k == "back")
        e.key = KeyEvent::Key::Back;
    else if (k == "enter")
        e.key = KeyEvent::Key::Enter;
    else if (k == "backspace")
        e.key = KeyEvent::Key::Backspace;
    else if (k == "fullscreen")
        e.key = KeyEvent::Key::ToggleFullscreen;
    else
        return Fail("\"key\" must be back, enter, backspace or fullscreen");
    // Reached only with a known key, since every other name has returned above. Typed characters
    // go through "text" instead.
    PlanKey(e);
    Json a = Ok();
    a["frames"] = planned_.size();
    return a;
}

Automation::Json Automation::Text(const Json& c) {
    if (!c.contains("text") || !c["text"].is_string() || c["text"].get<std::string>().empty())
        return Fail("text needs a non-empty \"text\"");
    PlanText(c["text"].get<std::string>());
    Json a = Ok();
    a["frames"] = planned_.size();
    return a;
}

Automation::Json Automation::State(const Json&) {
    const World& w = World::Instance();
    const Input& in = Input::Instance();
    Json a = Ok();
    a["scenes"] = w.LoadedSceneNames();
    a["loading"] = w.IsBusyLoading();
    a["input"] = {
        {"uiDispatch", in.UiDispatchEnabled()}, {"uiInput", in.UiInputEnabled()}, {"gestures", in.GesturesEnabled()}};
    a["time"] = GameTime();
    a["frame"] = Time::frameCount;
    a["window"] = {in.WindowWidth(), in.WindowHeight()};
    // The number of frames to step until all planned input has been delivered.
    a["pendingInputFrames"] = planned_.size();
    if (!w.FatalError().empty()) a["fatal"] = w.FatalError();
    for (auto& [name, provider] : Sections()) {
        // Each section has its own try, so one failing provider leaves an error under its name and
        // the others still answer.
        try {
            Json v = Json(provider());
            // A section named after a built-in one adds its fields to it ("input" gains the game's holds).
            if (a.contains(name) && a[name].is_object() && v.is_object())
                a[name].update(v);
            else
                a[name] = std::move(v);
        } catch (const std::exception& e) {
            a[name] = {{"error", e.what()}};
        }
    }
    return a;
}

Automation::Json Automation::Feed(const std::string& name) {
    Json a = Ok();
    // A feed nobody has registered gives an empty list, so the caller need not know whether that
    // part of the game is running.
    auto it = Feeds().find(name);
    a[name] = it == Feeds().end() ? Json::array() : Json(it->second());
    return a;
}

Automation::Json Automation::Rasters() {
    const AssetCache& cache = AssetCache::Instance();
    Json list = Json::array();
    // Bytes are counted at four per pixel, split between text and pictures: a 256 x 256 texture
    // adds 262144.
    size_t pictures = 0, texts = 0;
    for (const AssetCache::HeldTexture& h : cache.Held()) {
        (h.text ? texts : pictures) += size_t(h.width) * size_t(h.height) * 4;
        list.push_back({{"path", h.path},
                        {"text", h.text},
                        {"size", {h.width, h.height}},
                        {"framesUnused", cache.Frame() - h.lastUsed}});
    }
    Json a = Ok();
    a["pictureBytes"] = pictures;
    a["textBytes"] = texts;
    a["textures"] = std::move(list);
    return a;
}

Automation::Json Automation::LogLines() {
    Json a = Ok();
    a["lines"] = Log::TakeRecent();
    return a;
}

Automation::Json Automation::Screenshot(const Json& c) {
    if (!c.contains("file") || !c["file"].is_string() || c["file"].get<std::string>().empty())
        return Fail("screenshot needs \"file\"");
    // Checked after the arguments, so a missing "file" is reported first even in a run that cannot
    // draw.
    if (!screenshot_) return Fail("no pixels to save: this run has no renderer that draws (use --headless)");
    std::string error;
    const std::string file = c["file"].get<std::string>();
    // The callback may fail without giving a reason; a general message then stands in for it.
    if (!screenshot_(file, error)) return Fail(error.empty() ? "the screenshot could not be saved" : error);
    Json a = Ok();
    a["file"] = file;
    return a;
}

bool Automation::Stopping() {
    // Once set, the flag stays set and stop_ is not asked again. The quit command uses the same
    // flag, so both ways of stopping end StepFrames and Run alike.
    if (!quit_ && stop_ && stop_()) quit_ = true;
    return quit_;
}

int Automation::Run(std::istream& in, std::ostream& out) {
    int failed = 0;
    std::string line;
    // Characters are taken straight from the buffer, so the end of input shows as the eof value,
    // not in the stream's state. Without a buffer the loop never starts and the result is 0.
    std::streambuf* buf = in.rdbuf();
    while (!Stopping() && buf) {
        // One line, never more than the limit held: the rest of an over-long line is read and dropped.
        line.clear();
        bool tooLong = false, sawAny = false, ended = false;
        for (long n = 0;; ++n) {
            // A stop request is seen within a long line too (a script of /dev/zero never ends one).
            if ((n & 0xffff) == 0xffff && Stopping()) break;
            const int ch = buf->sbumpc();
            if (ch == std::char_traits<char>::eof()) {
                ended = true;
                break;
            }
            sawAny = true;
            if (ch == '\n') break;
            // Up to kMaxLine + 1 bytes are kept. A line exactly one byte too long therefore does
            // not set tooLong, which is why the size is tested again below.
            if (line.size() <= kMaxLine)
                line.push_back(static_cast<char>(ch));
            else
                tooLong = true;
        }
        // The break on a stop request leaves only the inner loop; this one drops the half-read
        // line and ends the run.
        if (quit_) break;
        // Input that ends without a final newline still has its last line answered; only an end
        // with nothing before it leaves here.
        if (!sawAny && ended) break;
        std::optional<Json> answer;
        if (tooLong || line.size() > kMaxLine)
            answer = Fail("line too long (more than " + std::to_string(kMaxLine) + " bytes)");
        else
            answer = Answer(line);
        if (answer) {
            // Lines without an answer, blank or comment, count neither as success nor as failure.
            if (!(*answer)["ok"].get<bool>()) ++failed;
            out << answer->dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
            // Flushed after every answer, so a caller on a pipe can wait for one reply before
            // sending its next command.
            out.flush();
        }
        if (ended) break;
    }
    // The number of answers with "ok" false, over-long lines included; 0 means that no command
    // failed.
    return failed;
}

}  // namespace engine
