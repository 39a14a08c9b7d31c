/*
 * Runs coroutines for components, one entry per started routine. A wait stores its condition and
 * the innermost suspended coroutine, the leaf, in the entry; resumeReady later checks the
 * condition and resumes that leaf. Awaited routines share their parent's entry, and a finished
 * child passes control back through its continuation. Stopping a routine that is executing is
 * deferred until it suspends, and routines that finish during resumeReady stay listed until its
 * loop ends.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {
// Waits tolerate float drift so that 60 frames of 1/60 s end a one-second wait.
constexpr double kWaitEpsilonSeconds = 1e-6;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // An awaited child jumps straight back to its parent, which becomes the leaf again; a root has
    // no continuation and marks the entry done.
    if (p.continuation) {
        if (p.entry) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to read its type. It is not passed on, so a parent awaiting this routine
        // continues as if it had finished.
        throw;
    } catch (const std::exception& e) {
        log::error("routine ended by exception: ", e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = h_.promise();
    // The child inherits the entry so that its own waits are recorded there; returning its handle
    // starts it at once.
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->leaf = h_;
    return h_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    if (auto* e = h.promise().entry) {
        e->leaf = h;
        e->wait = WaitKind::Seconds;
        e->waitSeconds = seconds;
        e->waitStart = Time::frameTime();
        // ready refuses this frame, so a wait of 0 seconds still lasts until a later one.
        e->waitFrame = Time::frameCount();
    }
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    if (auto* e = h.promise().entry) {
        e->leaf = h;
        e->wait = WaitKind::RealSeconds;
        e->waitSeconds = seconds;
        e->waitStart = Time::unscaledTime();
        e->waitFrame = Time::frameCount();
    }
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    if (auto* e = h.promise().entry) {
        e->leaf = h;
        e->wait = WaitKind::Frame;
        e->waitFrame = Time::frameCount();
    }
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    if (auto* e = h.promise().entry) {
        e->leaf = h;
        e->wait = WaitKind::Until;
        // Moved into the entry because ready evaluates it there on later frames.
        e->until = std::move(pred);
        e->waitFrame = Time::frameCount();
    }
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& e : entries_)
        if (e) destroyEntry(*e);
    entries_.clear();
}

void RoutineScheduler::destroyEntry(RoutineEntry& e) {
    // Destroying the root frame also destroys awaited children, which its temporaries own.
    if (e.root) e.root.destroy();
    // Cleared handles make a second call harmless, and done keeps stop and resumeReady away from
    // the entry.
    e.root = {};
    e.leaf = {};
    e.done = true;
}

uint64_t RoutineScheduler::start(Component* owner, Routine r) {
    if (!r.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = r.release();
    entry->leaf = entry->root;
    // Set before the first resume, since waits reach the entry through it. The pointer stays good
    // when entries_ grows because the entry itself is on the heap.
    entry->root.promise().entry = entry.get();
    RoutineEntry* e = entry.get();
    entries_.push_back(std::move(entry));
    const uint64_t id = e->id;
    resumeEntry(*e);
    // The routine may have stopped itself or others; look it up again by id.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& p) { return p && p->id == id; });
    if (it == entries_.end()) return 0;
    if ((*it)->done) {
        destroyEntry(**it);
        // During resumeReady an erase would shift the indices it is using, so the done entry is
        // left for its final sweep.
        if (!resuming_) entries_.erase(it);
        return 0;
    }
    return id;
}

void RoutineScheduler::cancel(RoutineEntry& e) {
    // A routine stopped while it runs (it deactivated its own object) ends at its next wait.
    if (e.executing) e.cancelled = true;
    else destroyEntry(e);
}

void RoutineScheduler::resumeEntry(RoutineEntry& e) {
    e.executing = true;
    // Continues the innermost awaited routine, not the root; control returns at the next wait or
    // at the end.
    e.leaf.resume();
    e.executing = false;
    if (e.cancelled) destroyEntry(e);
}

void RoutineScheduler::stop(uint64_t id) {
    for (auto& e : entries_)
        if (e && e->id == id && !e->done) {
            cancel(*e);
            break;
        }
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e && e->owner == owner && !e->done) cancel(*e);
}

bool RoutineScheduler::ready(const RoutineEntry& e) const {
    if (Time::frameCount() <= e.waitFrame) return false;
    switch (e.wait) {
        case WaitKind::Seconds: return Time::frameTime() - e.waitStart + kWaitEpsilonSeconds >= e.waitSeconds;
        case WaitKind::RealSeconds: return Time::unscaledTime() - e.waitStart + kWaitEpsilonSeconds >= e.waitSeconds;
        case WaitKind::Frame: return true;
        // A missing predicate counts as satisfied.
        case WaitKind::Until: return !e.until || e.until();
        case WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::resumeReady() {
    resuming_ = true;
    // Routines started while resuming already ran to their first wait; they wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (!e || e->done || !ready(*e)) continue;
        // Reset first, because the routine may set a new wait while it runs.
        e->wait = WaitKind::None;
        e->until = nullptr;
        resumeEntry(*e);
        if (e->done) destroyEntry(*e);
    }
    resuming_ = false;
    std::erase_if(entries_, [](const auto& p) { return !p || p->done; });
}

size_t RoutineScheduler::running() const {
    // Done entries can linger until the sweep, so they are not counted.
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& p) { return p && !p->done; });
}

bool RoutineScheduler::isRunning(uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& p) { return p && p->id == id && !p->done; });
}

}  // namespace eng
