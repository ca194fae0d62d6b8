// The routine scheduler: runs coroutines until they wait, and resumes them when their wait is over.
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Start runs a routine to its first wait, and ResumeDue resumes those whose wait is over. In a
// scheduled chain the awaiters resume nothing themselves: they write to the shared RoutineEntry
// which coroutine is current and what it waits for, and Resume acts on that once control is back.
// The entry holds the root frame from Start on, and that frame must be destroyed before Compact
// drops the entry.
constexpr double kTimeEpsilon = 1e-6;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The exception ends here: the coroutine goes on to its final awaiter as after a normal end, so an
// awaiting parent carries on without learning of the failure.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    if (p.entry) {
        if (p.parent) {
            p.entry->current = p.parent;
            p.entry->runNext = true;
        } else {
            p.entry->finished = true;
        }
        return;
    }
    // A chain outside the scheduler: the parent goes on from here.
    if (p.parent) p.parent.resume();
}

// The child inherits the entry, so waits at any depth land on the one record that Due checks. When
// A awaits B, current becomes B and Resume runs it; when B ends, FinalAwaiter puts A back and the
// same loop resumes it.
bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.entry = parent.promise().entry;
    if (cp.entry) {
        cp.parent = parent;
        cp.entry->current = child;
        cp.entry->runNext = true;
        return true;
    }
    // A chain outside the scheduler: the child runs now; one that ended lets the parent go on at once, one
    // that waits resumes the parent from its final awaiter.
    child.resume();
    if (child.done()) return false;
    // Set only after the child's first run: otherwise a child that ended at once would resume the
    // parent while the parent is still inside this call.
    cp.parent = parent;
    return true;
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto* e = h.promise().entry;
    if (!e) return;
    e->current = h;
    // Zero or negative seconds still give up a frame: at frameCount 10 the routine is due from
    // frame 11.
    if (seconds <= 0) {
        e->wait.kind = RoutineWait::Kind::Frame;
        e->wait.resumeFrame = Time::frameCount + 1;
    } else {
        e->wait.kind = RoutineWait::Kind::Seconds;
        e->wait.resumeAt = Time::time + seconds;
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto* e = h.promise().entry;
    if (!e) return;
    e->current = h;
    e->wait.kind = RoutineWait::Kind::Frame;
    e->wait.resumeFrame = Time::frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto* e = h.promise().entry;
    if (!e) return;
    e->current = h;
    e->wait.kind = RoutineWait::Kind::Until;
    e->wait.until = std::move(pred);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* host) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->host = host;
    entry->root = routine.Release();
    // Must be set before the first resume, as awaiters that find no entry record no wait.
    entry->root.promise().entry = entry.get();
    entry->current = entry->root;
    RoutineEntry* e = entry.get();
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    Resume(*e);
    if (e->finished || e->stopRequested) {
        Finish(*e);
        return {};
    }
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    // A routine that then suspends on something that records no wait is left at None, which Due
    // takes as due.
    e.wait = RoutineWait{};
    e.running = true;
    // A child that begins or ends hands the chain back here; it goes on in the same pass, as a direct
    // hand-over from routine to routine would.
    do {
        // Cleared before each resume, or a hand-over already served would resume a routine that is
        // now waiting.
        e.runNext = false;
        e.current.resume();
    } while (e.runNext);
    e.running = false;
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    if (e.root) {
        e.root.destroy();
        e.root = {};
    }
    e.finished = true;
    // ResumeDue walks entries_ by index, so during its pass finished entries stay in place until
    // its own Compact.
    if (!resuming_) Compact();
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<RoutineEntry>& x) { return x->finished; }),
                   entries_.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e->id != handle.id || e->finished) continue;
        if (e->running) {
            e->stopRequested = true;  // destroyed when it next suspends
        } else {
            Finish(*e);
        }
        return;
    }
}

void RoutineScheduler::StopAllOf(const Component* host) {
    if (!host) return;
    bool any = false;
    for (auto& e : entries_) {
        if (e->host != host || e->finished) continue;
        if (e->running) {
            e->stopRequested = true;
        } else {
            // Not done through Finish, which could erase from entries_ under this loop; one
            // Compact follows it instead.
            if (e->root) e->root.destroy();
            e->root = {};
            e->finished = true;
            any = true;
        }
    }
    if (any && !resuming_) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_) {
        if (e->running) {
            e->stopRequested = true;
            continue;
        }
        if (e->root) e->root.destroy();
        e->root = {};
        e->finished = true;
    }
    if (!resuming_) Compact();
}

// Ids begin at 1, so an empty handle matches no entry.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->finished && !e->stopRequested;
    return false;
}

bool RoutineScheduler::Due(RoutineEntry& e) const {
    switch (e.wait.kind) {
        case RoutineWait::Kind::None: return true;
        // The tolerance absorbs small rounding errors: with resumeAt 2.0, a time of 1.9999995 is
        // already due.
        case RoutineWait::Kind::Seconds: return Time::time + kTimeEpsilon >= e.wait.resumeAt;
        case RoutineWait::Kind::Frame: return Time::frameCount >= e.wait.resumeFrame;
        case RoutineWait::Kind::Until: return !e.wait.until || e.wait.until();
        case RoutineWait::Kind::Child: return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    resuming_ = true;
    // Routines started during this pass wait for the next frame: they already ran up to their first wait.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->finished) continue;
        if (e->stopRequested) {
            if (e->root) e->root.destroy();
            e->root = {};
            e->finished = true;
            continue;
        }
        if (!Due(*e)) continue;
        Resume(*e);
        // A stop requested while the routine ran only set a flag; now that it is suspended, its
        // frame can be destroyed.
        if (e->stopRequested || e->finished) {
            if (e->root) e->root.destroy();
            e->root = {};
            e->finished = true;
        }
    }
    resuming_ = false;
    Compact();
}

// A routine whose stop is pending still counts here, though IsRunning already reports false for
// it.
size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->finished) ++n;
    return n;
}

}  // namespace engine
