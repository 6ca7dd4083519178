#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

class Component;

// A timed sequence: a C++20 coroutine that waits with `co_await seconds(s)`, `co_await nextFrame()`,
// `co_await until(condition)` or `co_await child()` for another routine, which then runs inside it and
// ends with it. Start it with Component::startRoutine; it then belongs to that component and ends
// with it. Name it with named() so the driver's tree can show what a component is waiting on.
class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        uint64_t id = 0;
        double wakeAt = 0;          // engine time at which a seconds-wait is over
        // While a routine runs on from a timed wait, the moment that wait was due: the next wait
        // counts from it, so a routine that waits one second at a time keeps exact time however
        // late the frame that resumed it came. Below 0 when it runs on from anything else.
        double dueAt = -1;
        uint64_t suspendedFrame = 0;  // a routine never resumes in the frame it suspended in
        bool waitingFrame = false;
        bool running = false;
        bool cancelled = false;
        const char* name = "routine";
        // Set while the routine waits for a condition: it resumes in the first frame it holds.
        std::function<bool()> until;
        // The routine this one runs inside (0: none), and the child this one waits for (0: none).
        uint64_t parentId = 0;
        uint64_t childId = 0;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Gives the routine the name the driver's tree lists it under.
    Routine&& named(const char* n) && {
        if (handle_) handle_.promise().name = n;
        return std::move(*this);
    }

    // Awaiting a routine runs it inside the awaiting one: it starts at once, and the awaiting routine
    // goes on when it has finished. Stopping the awaiting routine stops it too.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

    // Gives up ownership of the coroutine frame to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// Awaitable that resumes the routine once the given number of seconds of game time has passed.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable that resumes the routine in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable that resumes the routine in the first frame in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits s seconds of game time (at least until the next frame).
inline WaitSeconds seconds(double s) { return WaitSeconds{s}; }
// Waits for the next frame.
inline WaitFrame nextFrame() { return WaitFrame{}; }
// Waits until the condition holds (checked once a frame); it goes on at once if it already does.
inline WaitUntil until(std::function<bool()> condition) { return WaitUntil{std::move(condition)}; }

}  // namespace platform
