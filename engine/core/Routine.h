// Timed routines: C++20 coroutines resumed by the frame loop. A routine waits a number of seconds of game time,
// one frame, until a condition holds, or until a child routine ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    // The final and child awaiters hand control back to the scheduler, which resumes the next routine of the
    // chain itself (RoutineEntry::runNext): no awaiter returns a handle, so no resumption is a tail call.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        co::coroutine_handle<> parent;  // the routine awaiting this one, if any
        bool done = false;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child: the parent goes on when the child has ended.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

private:
    Handle handle_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Until, Child } kind = Kind::None;
    double resumeAt = 0;
    long long resumeFrame = 0;
    std::function<bool()> until;
};

struct RoutineEntry {
    uint64_t id = 0;
    Component* host = nullptr;  // may be null for routines owned by the world
    Routine::Handle root;
    co::coroutine_handle<> current;  // the innermost routine that suspended
    bool runNext = false;            // `current` is to be resumed at once (a child began or a child ended)
    RoutineWait wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Owns every running routine; resumed once per frame by the world.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine at once up to its first wait; returns a handle (empty when it ended without waiting).
    RoutineHandle Start(Routine routine, Component* host);
    // Harmless for a routine that has ended or a handle that was never valid.
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* host);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue();
    size_t Count() const;

private:
    void Resume(RoutineEntry& e);
    bool Due(RoutineEntry& e) const;
    void Finish(RoutineEntry& e);
    void Compact();
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
};

}  // namespace engine
