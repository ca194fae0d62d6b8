// Tweens that compose: a parallel group (ends when the last of its tweens has completed) and a sequence (each
// step's tween is made when the one before it completes, so it starts from where that one left off). Both can be
// awaited by a routine and both say when they complete; a member that is killed (or whose target goes away) ends
// the whole without its completion, as a killed tween ends without its own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenGroup {
public:
    TweenGroup();
    // Adds a tween that is already running (any tween helper's result). A group given no tween is complete.
    TweenGroup& Add(Tween tween);
    // A member that ends through a callback (work that runs its own tweens, possibly none): the group counts it
    // complete when the callback returned here is called; a later call, or one after the group is gone, does
    // nothing. A callback that is never called keeps the group from completing.
    std::function<void()> Member();
    // Runs once, in the tween stage of the frame in which the last member completes (at once if it already has).
    TweenGroup& OnComplete(std::function<void()> f);
    // Kills every member; no completion runs.
    void Kill();
    bool IsActive() const;
    bool IsComplete() const;
    // `co_await group;` goes on in the first routine stage after the group ended (completed or not).
    WaitUntil operator co_await() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class TweenSequence {
public:
    using Step = std::function<Tween()>;
    TweenSequence();
    // Steps run in the order they were added; the first starts with Play.
    TweenSequence& Then(Step step);
    TweenSequence& OnComplete(std::function<void()> f);
    TweenSequence& Play();
    void Kill();
    bool IsActive() const;
    bool IsComplete() const;
    WaitUntil operator co_await() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
