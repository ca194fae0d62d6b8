// The tween runner and the property helpers.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Animates values over time. The helpers pack a getter, a setter, an end value and a duration into
// a TweenState and hand it to the runner; the returned Tween handle shares that state, so chained
// calls can still shape a tween that has not started. Update reads the start value once the delay
// is over, then writes through the setter. Ending a tween just sets a flag and its entry stays
// listed until the end of Update, which lets callbacks add or kill tweens during the pass.
constexpr double kEpsilon = 1e-6;
// Shakes draw from this one stream. The fixed seed repeats the same scatter on each run when
// shakes are created in the same order.
std::mt19937& ShakeRandom() {
    static std::mt19937 rng(12345u);
    return rng;
}
}  // namespace

Tween& Tween::Delay(float seconds) {
    if (state_) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::Ease(engine::Ease e) {
    if (state_) state_->ease = e;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    if (state_) state_->onStart = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (state_) state_->onComplete = std::move(f);
    return *this;
}
Tween& Tween::Relative(bool relative) {
    if (state_) state_->relative = relative;
    return *this;
}
// Sets the flag only: Update then skips the tween, runs its end callbacks and removes it, so a
// call from inside a callback does not disturb the list being walked.
void Tween::Kill() {
    if (state_) state_->killed = true;
}
bool Tween::IsActive() const { return state_ && !state_->killed && !state_->finished; }
bool Tween::IsPlaying() const { return IsActive() && state_->started; }
bool Tween::IsComplete() const { return state_ && state_->finished && !state_->killed; }

Tween& Tween::OnCompleteAlso(std::function<void()> f) {
    if (state_ && f) TweenRunner::Instance().AddCompletionHook(*state_, std::move(f));
    return *this;
}

Tween& Tween::OnEnd(std::function<void()> f) {
    if (state_ && f) TweenRunner::Instance().AddEndHook(state_, std::move(f));
    return *this;
}

WaitUntil Tween::operator co_await() const {
    return WaitUntil([s = state_] { return !s || s->killed || s->finished; });
}

Tween TweenRunner::Add(std::shared_ptr<TweenState> state) {
    tweens_.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::AddCompletionHook(TweenState& state, std::function<void()> f) {
    state.hooked = true;
    hooks_.emplace_back(&state, std::move(f));
}

void TweenRunner::RunCompletionHooks(const TweenState& state) {
    // By index and copied: a hook may add hooks (a sequence's next step) or tweens.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].first != &state) continue;
        auto f = hooks_[i].second;
        f();
    }
}

void TweenRunner::AddEndHook(std::shared_ptr<TweenState> state, std::function<void()> f) {
    state->endHooked = true;
    endHooks_.emplace_back(state.get(), std::move(f));
    // A tween that has ended already may have left the list: it goes back in, so that the next pass reports it.
    if ((state->killed || state->finished) && std::find(tweens_.begin(), tweens_.end(), state) == tweens_.end())
        tweens_.push_back(std::move(state));
}

void TweenRunner::RunEndHooks(TweenState& state) {
    // Taken out first: a callback may add end callbacks (to this tween or others) or tweens.
    std::vector<std::function<void()>> mine;
    for (size_t i = 0; i < endHooks_.size();) {
        if (endHooks_[i].first == &state) {
            mine.push_back(std::move(endHooks_[i].second));
            endHooks_.erase(endHooks_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Cleared before the callbacks run, so that one which calls OnEnd on this tween sets it again
    // and the new callback waits for a later visit instead of being lost.
    state.endHooked = false;
    for (auto& f : mine) f();
}

void TweenRunner::DropHooks() {
    // The hooks of tweens that are about to be removed (completed, or ended otherwise).
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                [](const auto& h) { return h.first->killed || h.first->finished; }),
                 hooks_.end());
}

void TweenRunner::KillAll(GameObject* target) {
    for (auto& t : tweens_)
        if (t->target.Get() == target) t->killed = true;
}

size_t TweenRunner::Count() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->killed && !t->finished) ++n;
    return n;
}

void TweenRunner::Update(float dt) {
    updating_ = true;
    // Tweens made by callbacks during this pass wait for the next one.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& t = *tweens_[i];
        if (t.killed || t.finished) continue;
        // hasTarget tells a tween made without a target, which runs unbound, from one whose target
        // has gone away.
        if (t.hasTarget && !t.target) {
            t.killed = true;  // the target is gone
            continue;
        }
        if (t.fresh)
            t.fresh = false;  // the frame it was made in counts as its time zero
        else
            t.elapsed += dt;
        // The tolerance starts a tween on the frame meant for it even when summed frame times fall
        // a hair short: with a delay of 0.5, an elapsed 0.4999995 is enough. The end test below
        // allows the same.
        if (t.elapsed + kEpsilon < t.delay) continue;
        if (!t.started) {
            t.started = true;
            // Read now and not at creation, so a delayed tween starts from wherever the value is
            // by then. For a relative tween the end becomes absolute here, once: start 90 and
            // offset 380 give 470.
            t.start = t.get();
            if (t.relative)
                for (int k = 0; k < t.dims; ++k) t.end[k] += t.start[k];
            // Takeover happens at the start, so a tween still in its delay leaves the running one
            // alone. The start value was read just before, so the newer tween carries on from
            // where the older one stood. Custom (0) tweens are exempt, and tags must match
            // exactly: LocalPosition does not end LocalX.
            if (t.hasTarget && t.property != 0) {
                for (size_t j = 0; j < tweens_.size(); ++j) {
                    TweenState& o = *tweens_[j];
                    if (&o != &t && o.started && !o.finished && !o.killed && o.property == t.property &&
                        o.target.Get() == t.target.Get())
                        o.killed = true;
                }
            }
            if (t.onStart) t.onStart();
            if (t.killed) continue;
        }
        double run = t.elapsed - t.delay;
        // A zero duration would divide by zero, so it goes straight to the end. Otherwise, with
        // delay 0.2, duration 0.5 and elapsed 0.3, run is 0.1 and p is 0.2.
        float p = t.duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, run / t.duration));
        if (run + kEpsilon >= t.duration) p = 1;
        // Checked again because get and onStart may have run since the first check, and the setter
        // may hold a plain pointer into the target.
        if (t.hasTarget && !t.target) {
            t.killed = true;
            continue;
        }
        float e = Evaluate(t.ease, p);
        if (t.shape) {
            t.set(t.shape(p >= 1 ? 1.0f : e, t.start, t.end));
        } else {
            TweenValue v = t.start;
            // The last write uses the end value itself, so no rounding from the curve or Lerp
            // remains. Components past dims keep their start value.
            for (int k = 0; k < t.dims; ++k) v[k] = p >= 1 ? t.end[k] : Lerp(t.start[k], t.end[k], e);
            t.set(v);
        }
        if (p >= 1) {
            // Set before the callbacks, so IsComplete is already true inside them. The order is
            // fixed: OnComplete, then the added completion hooks, then the end callbacks.
            t.finished = true;
            if (t.onComplete) t.onComplete();
            // By index and copied: a callback may add to the list of the tween it belongs to.
            if (t.hooked) RunCompletionHooks(t);
            if (t.endHooked) RunEndHooks(t);
        }
    }
    // Tweens with end callbacks that ended without completing (killed, taken over, target gone) in this pass or
    // between passes. By index and held: the callbacks may make tweens, or kill them.
    if (!endHooks_.empty()) {
        for (size_t i = 0; i < tweens_.size(); ++i) {
            std::shared_ptr<TweenState> t = tweens_[i];
            if (t->endHooked && (t->killed || t->finished)) RunEndHooks(*t);
        }
    }
    updating_ = false;
    // Must come before the erase below: hooks_ holds plain addresses and DropHooks reads the flags
    // through them, while the erase can free those states.
    if (!hooks_.empty()) DropHooks();
    // A tween whose endHooked is still set stays for the next pass, since a callback may have
    // added an end callback to one already visited.
    tweens_.erase(std::remove_if(
                      tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenState>& t) { return (t->killed || t->finished) && !t->endHooked; }),
                  tweens_.end());
}

namespace tween {

// Only stores the request; nothing is read or written until Update starts the tween. A null target
// makes it independent of any object, and a negative duration becomes zero, which finishes on the
// first write.
Tween To(GameObject* target, TweenProperty property, int dims, std::function<TweenValue()> get,
         std::function<void(const TweenValue&)> set, TweenValue end, float duration) {
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->hasTarget = target != nullptr;
    s->property = static_cast<int>(property);
    s->dims = dims;
    s->get = std::move(get);
    s->set = std::move(set);
    s->end = end;
    s->duration = std::max(0.0f, duration);
    return TweenRunner::Instance().Add(std::move(s));
}

Tween ToFloat(GameObject* target, TweenProperty property, std::function<float()> get, std::function<void(float)> set,
              float end, float duration) {
    return To(
        target, property, 1,
        [get] {
            return TweenValue{get(), 0, 0, 0};
        },
        [set](const TweenValue& v) { set(v[0]); }, {end, 0, 0, 0}, duration);
}

Tween ToVec2(GameObject* target, TweenProperty property, std::function<Vec2()> get, std::function<void(Vec2)> set,
             Vec2 end, float duration) {
    return To(
        target, property, 2,
        [get] {
            Vec2 v = get();
            return TweenValue{v.x, v.y, 0, 0};
        },
        [set](const TweenValue& v) {
            set({v[0], v[1]});
        },
        {end.x, end.y, 0, 0}, duration);
}

Tween MoveLocal(GameObject& o, Vec3 end, float duration) {
    // Captured as a plain pointer: the getter and setter depend on Update checking the target
    // before it calls them. The other Transform helpers do the same.
    Transform* t = &o.GetTransform();
    return To(
        &o, TweenProperty::LocalPosition, 3,
        [t] {
            return TweenValue{t->localPosition.x, t->localPosition.y, t->localPosition.z, 0};
        },
        [t](const TweenValue& v) {
            t->localPosition = {v[0], v[1], v[2]};
        },
        {end.x, end.y, end.z, 0}, duration);
}

// Writes x alone under its own tag, so it can run beside MoveLocalY without either ending the
// other.
Tween MoveLocalX(GameObject& o, float x, float duration) {
    Transform* t = &o.GetTransform();
    return ToFloat(
        &o, TweenProperty::LocalX, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, x,
        duration);
}

Tween MoveLocalY(GameObject& o, float y, float duration) {
    Transform* t = &o.GetTransform();
    return ToFloat(
        &o, TweenProperty::LocalY, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, y,
        duration);
}

Tween Scale(GameObject& o, Vec3 end, float duration) {
    Transform* t = &o.GetTransform();
    return To(
        &o, TweenProperty::Scale, 3,
        [t] {
            return TweenValue{t->localScale.x, t->localScale.y, t->localScale.z, 0};
        },
        [t](const TweenValue& v) {
            t->localScale = {v[0], v[1], v[2]};
        },
        {end.x, end.y, end.z, 0}, duration);
}

// The angle is a plain number with no wrapping, so going from 350 to 10 turns back through 340
// degrees.
Tween RotateZ(GameObject& o, float degrees, float duration) {
    Transform* t = &o.GetTransform();
    return ToFloat(
        &o, TweenProperty::RotationZ, [t] { return t->localRotation; }, [t](float v) { t->localRotation = v; }, degrees,
        duration);
}

Tween RotateZBy(GameObject& o, float degrees, float duration) { return RotateZ(o, degrees, duration).Relative(); }

void SeedShakes(unsigned seed) { ShakeRandom().seed(seed); }

namespace {
std::shared_ptr<TweenState> Vec2State(GameObject* target, TweenProperty property, std::function<Vec2()> get,
                                      std::function<void(Vec2)> set, Vec2 end, float duration) {
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->hasTarget = target != nullptr;
    s->property = static_cast<int>(property);
    s->dims = 2;
    s->get = [get] {
        Vec2 v = get();
        return TweenValue{v.x, v.y, 0, 0};
    };
    s->set = [set](const TweenValue& v) { set({v[0], v[1]}); };
    s->end = {end.x, end.y, 0, 0};
    s->duration = std::max(0.0f, duration);
    return s;
}
}  // namespace

Tween Shake(GameObject* target, TweenProperty property, std::function<Vec2()> get, std::function<void(Vec2)> set,
            const ShakeParams& params) {
    // Key points: from rest out to alternating sides, weaker each time when fading, and back to rest.
    int n = std::max(2, static_cast<int>(std::lround(params.vibrato * params.duration)));
    // With the defaults, vibrato 10 over 0.5 seconds gives n = 5, so 7 points including rest at
    // both ends, with strengths 10, 8, 6, 4 and 2 between them.
    std::vector<Vec2> points;
    points.push_back({0, 0});
    std::uniform_real_distribution<float> any(0, 360), scatter(-params.randomness / 2, params.randomness / 2);
    float angle = any(ShakeRandom());
    for (int i = 0; i < n; ++i) {
        float strength = params.fadeOut ? params.strength * static_cast<float>(n - i) / n : params.strength;
        // Half a turn sends the next point to the opposite side; the scatter, within 45 degrees
        // either way by default, adds up from point to point.
        if (i > 0) angle += 180 + scatter(ShakeRandom());
        float r = angle * 3.14159265f / 180;
        points.push_back({std::cos(r) * strength, std::sin(r) * strength});
    }
    points.push_back({0, 0});
    auto s = Vec2State(target, property, std::move(get), std::move(set), {0, 0}, params.duration);
    s->ease = engine::Ease::Linear;
    bool snap = params.snapping;
    s->shape = [points, snap](float t, const TweenValue& start, const TweenValue&) {
        // Progress is spread evenly over the segments. With 7 points, t = 0.25 gives f = 1.5:
        // halfway from point 1 to point 2. The cap on i keeps i + 1 inside the list.
        float f = t * static_cast<float>(points.size() - 1);
        size_t i = std::min(points.size() - 2, static_cast<size_t>(f));
        float u = f - static_cast<float>(i);
        Vec2 p{Lerp(points[i].x, points[i + 1].x, u), Lerp(points[i].y, points[i + 1].y, u)};
        if (snap) p = {std::round(p.x), std::round(p.y)};
        if (t >= 1) p = {0, 0};
        return TweenValue{start[0] + p.x, start[1] + p.y, 0, 0};
    };
    return TweenRunner::Instance().Add(std::move(s));
}

Tween ShakeLocal(GameObject& o, const ShakeParams& params) {
    Transform* t = &o.GetTransform();
    return Shake(
        &o, TweenProperty::Shake, [t] { return t->localPosition.XY(); },
        [t](Vec2 v) {
            t->localPosition = {v.x, v.y, t->localPosition.z};
        },
        params);
}

Tween Jump(GameObject* target, TweenProperty property, std::function<Vec2()> get, std::function<void(Vec2)> set,
           Vec2 end, float power, int jumps, float duration) {
    auto s = Vec2State(target, property, std::move(get), std::move(set), end, duration);
    s->ease = engine::Ease::Linear;
    int count = std::max(1, jumps);
    s->shape = [power, count](float t, const TweenValue& start, const TweenValue& endV) {
        if (t >= 1) return TweenValue{endV[0], endV[1], 0, 0};
        // Each hop is a parabola: up fast, down fast, touching the straight line between hops.
        float hop = t * static_cast<float>(count);
        float u = hop - std::floor(hop);
        // The factor 4 makes the peak equal to power, as u * (1 - u) tops out at 0.25. With 2 hops
        // and t = 0.25, hop and u are 0.5 and the lift is power.
        float lift = power * 4 * u * (1 - u);
        return TweenValue{Lerp(start[0], endV[0], t), Lerp(start[1], endV[1], t) + lift, 0, 0};
    };
    return TweenRunner::Instance().Add(std::move(s));
}

Tween JumpLocal(GameObject& o, Vec2 end, float power, int jumps, float duration) {
    Transform* t = &o.GetTransform();
    return Jump(
        &o, TweenProperty::Jump, [t] { return t->localPosition.XY(); },
        [t](Vec2 v) {
            t->localPosition = {v.x, v.y, t->localPosition.z};
        },
        end, power, jumps, duration);
}

}  // namespace tween
}  // namespace engine
