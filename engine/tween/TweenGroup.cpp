// Parallel groups and sequences of tweens.
#include "engine/tween/TweenGroup.h"

namespace engine {

// Runs tweens side by side or one after another, driven by completion hooks on the member tweens.
// A group counts completions against its members and callbacks; a sequence keeps step functions
// and makes the next tween from the hook of the current one. The hooks hold weak pointers, so once
// the last handle and waiting routine are gone, nothing more is counted or started. A killed
// member sends no signal: Ended finds it by looking at the tweens when asked.
struct TweenGroup::State {
    std::vector<Tween> members;
    size_t callbacks = 0;  // members that end through a callback
    size_t completed = 0;
    bool fired = false;
    bool killed = false;
    std::function<void()> onComplete;

    bool AllComplete() const { return !killed && completed >= members.size() + callbacks; }
    bool Ended() const {
        if (killed || AllComplete()) return true;
        for (const Tween& t : members)
            if (!t.IsActive() && !t.IsComplete()) return true;  // one was killed: the group never completes
        return false;
    }
    void Fire() {
        if (fired || !AllComplete()) return;
        fired = true;
        if (auto f = std::move(onComplete)) f();
    }
};

TweenGroup::TweenGroup() : state_(std::make_shared<State>()) {}

TweenGroup& TweenGroup::Add(Tween tween) {
    state_->members.push_back(tween);
    // A tween that has completed will not run a hook again, so it is counted here.
    if (tween.IsComplete()) {
        ++state_->completed;
    } else {
        std::weak_ptr<State> weak = state_;
        tween.OnCompleteAlso([weak] {
            if (auto s = weak.lock()) {
                ++s->completed;
                s->Fire();
            }
        });
    }
    return *this;
}

std::function<void()> TweenGroup::Member() {
    ++state_->callbacks;
    std::weak_ptr<State> weak = state_;
    // Shared, because copies of the returned function must count as one member: with two tweens
    // and one callback, completed has to reach 3.
    auto called = std::make_shared<bool>(false);
    return [weak, called] {
        if (*called) return;
        *called = true;
        if (auto s = weak.lock()) {
            ++s->completed;
            s->Fire();
        }
    };
}

TweenGroup& TweenGroup::OnComplete(std::function<void()> f) {
    state_->onComplete = std::move(f);
    state_->Fire();
    return *this;
}

void TweenGroup::Kill() {
    state_->killed = true;
    for (Tween& t : state_->members) t.Kill();
}

bool TweenGroup::IsActive() const { return !state_->Ended(); }
bool TweenGroup::IsComplete() const { return state_->AllComplete(); }

WaitUntil TweenGroup::operator co_await() const {
    // Holds the state strongly, so the group keeps counting while a routine waits, even with its
    // handles gone.
    return WaitUntil([s = state_] { return s->Ended(); });
}

struct TweenSequence::State : std::enable_shared_from_this<State> {
    enum class Phase { Waiting, Running, Complete, Stopped };
    std::vector<Step> steps;
    size_t next = 0;
    Tween current;
    Phase phase = Phase::Waiting;
    std::function<void()> onComplete;

    // Makes steps until one leaves a tween running, then returns; that tween's completion hook
    // calls this again. A step whose tween is complete already goes round the loop instead of
    // recursing.
    void RunNext() {
        while (phase == Phase::Running) {
            if (next >= steps.size()) {
                phase = Phase::Complete;
                if (auto f = std::move(onComplete)) f();
                return;
            }
            current = steps[next++]();
            if (current.IsComplete()) continue;
            if (!current.IsActive()) {
                // A step that made no running tween (its target is gone) ends the sequence without completion.
                phase = Phase::Stopped;
                return;
            }
            std::weak_ptr<State> weak = weak_from_this();
            current.OnCompleteAlso([weak] {
                if (auto s = weak.lock()) s->RunNext();
            });
            return;
        }
    }
    // A sequence still Waiting has not ended, so a routine awaiting it stays suspended until it is
    // played or killed.
    bool Ended() const {
        if (phase == Phase::Complete || phase == Phase::Stopped) return true;
        // Running with a step that was killed (or lost its target) meanwhile.
        return phase == Phase::Running && !current.IsActive() && !current.IsComplete();
    }
};

TweenSequence::TweenSequence() : state_(std::make_shared<State>()) {}

TweenSequence& TweenSequence::Then(Step step) {
    state_->steps.push_back(std::move(step));
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> f) {
    // Only stored, so it must be set before the last step completes, or before Play when there are
    // no steps.
    state_->onComplete = std::move(f);
    return *this;
}

TweenSequence& TweenSequence::Play() {
    if (state_->phase != State::Phase::Waiting) return *this;
    state_->phase = State::Phase::Running;
    state_->RunNext();
    return *this;
}

void TweenSequence::Kill() {
    // A completed sequence keeps its phase, so IsComplete stays true after a later Kill.
    if (state_->phase == State::Phase::Running || state_->phase == State::Phase::Waiting)
        state_->phase = State::Phase::Stopped;
    state_->current.Kill();
}

bool TweenSequence::IsActive() const { return state_->phase == State::Phase::Running && !state_->Ended(); }
bool TweenSequence::IsComplete() const { return state_->phase == State::Phase::Complete; }

WaitUntil TweenSequence::operator co_await() const {
    return WaitUntil([s = state_] { return s->Ended(); });
}

}  // namespace engine
