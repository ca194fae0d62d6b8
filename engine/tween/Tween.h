// Tweens: animate one property of an object from its value at the start to an end value.
// A tween dies with its target object; a later tween of the same property of the same object takes over.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

using TweenValue = std::array<float, 4>;

// Which property a tween drives, so that a newer tween of it replaces an older one.
enum class TweenProperty : int {
    Custom = 0,
    LocalPosition,
    LocalX,
    LocalY,
    Scale,
    RotationZ,
    AnchoredPosition,
    AnchoredX,
    AnchoredY,
    Alpha,
    Color,
    SizeDelta,
    Shake,
    Jump,
    GroupAlpha,  // a CanvasGroup's opacity, apart from an image's alpha on the same object
};

struct TweenState {
    Weak<GameObject> target;
    bool hasTarget = false;
    int property = 0;
    int dims = 1;
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    // Optional custom shape: value at eased progress t, from start and end (shake and jump).
    std::function<TweenValue(float t, const TweenValue& start, const TweenValue& end)> shape;
    TweenValue start{}, end{};
    bool relative = false;
    double duration = 0, delay = 0, elapsed = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    bool started = false, finished = false, killed = false, fresh = true;
    // Further completion callbacks wait in the runner (the groups and sequences a tween belongs to), so that
    // the many tweens in none stay as small as they were.
    bool hooked = false;
    // End callbacks wait in the runner too (OnEnd), until the tween has ended and they have run.
    bool endHooked = false;
    std::function<void()> onStart, onComplete;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

    Tween& Delay(float seconds);
    Tween& Ease(engine::Ease e);
    Tween& OnStart(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    // The end value is an offset from the value at the start.
    Tween& Relative(bool relative = true);
    // Stops the tween where it is; no callback runs.
    void Kill();
    bool IsActive() const;
    bool IsPlaying() const;  // started and not finished
    // Ran to its end (not killed, its target not gone).
    bool IsComplete() const;
    // A further completion callback, run after OnComplete's; OnComplete does not replace it.
    Tween& OnCompleteAlso(std::function<void()> f);
    // Runs once when the tween stops, however it stops: after its completion callbacks when it runs to its end,
    // or in the runner's next pass when it is killed, taken over by a newer tween of the same property of the
    // same object, or loses its target. Work that must go on after an animation (a count, a next step) belongs
    // here, so that no lost animation can hold it up. A tween already ended runs it in the runner's next pass.
    Tween& OnEnd(std::function<void()> f);

    // A routine may wait for the tween: `co_await tween;` goes on in the first routine stage after the tween
    // ended, whether it completed or was killed.
    WaitUntil operator co_await() const;

private:
    std::shared_ptr<TweenState> state_;
};

class TweenRunner {
public:
    static TweenRunner& Instance();
    Tween Add(std::shared_ptr<TweenState> state);
    // A callback run after the tween's OnComplete, when it completes; dropped when it ends otherwise.
    void AddCompletionHook(TweenState& state, std::function<void()> f);
    // A callback run once when the tween ends, completed or not (Tween::OnEnd).
    void AddEndHook(std::shared_ptr<TweenState> state, std::function<void()> f);
    void Update(float dt);
    void KillAll(GameObject* target);
    size_t Count() const;

private:
    friend class Engine;
    TweenRunner() = default;
    void RunCompletionHooks(const TweenState& state);
    void DropHooks();
    void RunEndHooks(TweenState& state);
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::pair<const TweenState*, std::function<void()>>> hooks_;
    std::vector<std::pair<const TweenState*, std::function<void()>>> endHooks_;
    bool updating_ = false;
};

namespace tween {

// The general form: a value of 1..4 floats read and written through the getter and setter.
Tween To(GameObject* target, TweenProperty property, int dims, std::function<TweenValue()> get,
         std::function<void(const TweenValue&)> set, TweenValue end, float duration);
Tween ToFloat(GameObject* target, TweenProperty property, std::function<float()> get, std::function<void(float)> set,
              float end, float duration);
Tween ToVec2(GameObject* target, TweenProperty property, std::function<Vec2()> get, std::function<void(Vec2)> set,
             Vec2 end, float duration);

// Transform helpers.
Tween MoveLocal(GameObject& o, Vec3 end, float duration);
Tween MoveLocalX(GameObject& o, float x, float duration);
Tween MoveLocalY(GameObject& o, float y, float duration);
Tween Scale(GameObject& o, Vec3 end, float duration);
Tween RotateZ(GameObject& o, float degrees, float duration);    // to an angle
Tween RotateZBy(GameObject& o, float degrees, float duration);  // by an angle (+380 turns more than once)

// Shake of a 2-D value: it wanders about its start and comes back to it.
struct ShakeParams {
    float duration = 0.5f;
    float strength = 10;
    int vibrato = 10;       // direction changes per second
    float randomness = 90;  // degrees of scatter around the reversing direction
    bool snapping = false;  // whole units only
    bool fadeOut = true;    // strength falls to zero towards the end
};
Tween Shake(GameObject* target, TweenProperty property, std::function<Vec2()> get, std::function<void(Vec2)> set,
            const ShakeParams& params);
Tween ShakeLocal(GameObject& o, const ShakeParams& params);

// Jump of a 2-D value to an end point in arcs of the given height.
Tween Jump(GameObject* target, TweenProperty property, std::function<Vec2()> get, std::function<void(Vec2)> set,
           Vec2 end, float power, int jumps, float duration);
Tween JumpLocal(GameObject& o, Vec2 end, float power, int jumps, float duration);

// Seeds the scatter of shakes, for repeatable tests.
void SeedShakes(unsigned seed);

}  // namespace tween
// Through the current engine; inline, as it is asked for on every frame's hot paths.
inline TweenRunner& TweenRunner::Instance() { return Engine::Current().Tweens(); }

}  // namespace engine
