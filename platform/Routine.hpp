#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace platform {

class Component;

// A timed sequence: a C++20 coroutine that waits with `co_await seconds(s)` or `co_await nextFrame()`.
// Start it with Component::startRoutine; it then belongs to that component and ends with it.
class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        uint64_t id = 0;
        double wakeAt = 0;          // engine time at which a seconds-wait is over
        uint64_t suspendedFrame = 0;  // a routine never resumes in the frame it suspended in
        bool waitingFrame = false;
        bool running = false;
        bool cancelled = false;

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

// Waits s seconds of game time (at least until the next frame).
inline WaitSeconds seconds(double s) { return WaitSeconds{s}; }
// Waits for the next frame.
inline WaitFrame nextFrame() { return WaitFrame{}; }

}  // namespace platform
