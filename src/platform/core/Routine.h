#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
struct RoutineEntry;

// A routine is a C++20 coroutine returning Routine; it runs in steps separated by waits:
//   co_await WaitForSeconds(1);   co_await NextFrame();   co_await otherRoutine();
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it at once until its first wait and resumes the caller when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    Handle release() { auto h = h_; h_ = {}; return h; }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

enum class WaitKind { None, Seconds, RealSeconds, Frame, Until };

// One running routine as the scheduler tracks it (the innermost awaited coroutine is `leaf`).
struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double waitStart = 0;
    float waitSeconds = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> until;
    bool done = false;
    bool executing = false;
    bool cancelled = false;
};

// Waits scaled game time (frozen while the time scale is 0); always lasts at least one frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Waits real time, ignoring the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes on the next frame (also while the time scale is 0).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resumes on the first later frame at which the predicate holds.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Runs routines in start order; owned by the world.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine at once up to its first wait; returns its id (0 if it already finished).
    uint64_t start(Component* owner, Routine r);
    void stop(uint64_t id);
    void stopAll(const Component* owner);
    // Resumes every routine whose wait is over (DESIGN frame step 6).
    void resumeReady();
    size_t running() const;
    bool isRunning(uint64_t id) const;
    void clear();

private:
    bool ready(const RoutineEntry& e) const;
    void cancel(RoutineEntry& e);
    void resumeEntry(RoutineEntry& e);
    void destroyEntry(RoutineEntry& e);
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    bool resuming_ = false;
};

}  // namespace eng
