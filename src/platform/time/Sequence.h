#pragma once
// A timed sequence is a C++20 coroutine that waits in scaled game time between its steps:
//
//   Sequence blink() {
//       for (;;) { show(); co_await wait(0.5f); hide(); co_await wait(0.5f); }
//   }
//   ... startSequence(blink(), "blink");
//
// It is owned by the scheduler on behalf of its behaviour and ends with it.
#include <coroutine>
#include <exception>
#include <utility>

namespace pc {

class Sequence {
public:
    struct promise_type {
        float wait = 0;               // seconds asked for by the last co_await wait(...)
        std::exception_ptr error;     // what ended the body, rethrown at the callback boundary
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    // Runs the body up to its next wait; returns the seconds to wait, or a negative value when
    // the body has finished. An exception from the body is rethrown here.
    float resume() {
        if (done()) return -1;
        h_.resume();
        if (auto e = std::exchange(h_.promise().error, nullptr)) std::rethrow_exception(e);
        return h_.done() ? -1.0f : h_.promise().wait;
    }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = seconds < 0 ? 0 : seconds; }
    void await_resume() const noexcept {}
};

// Suspends the sequence for `seconds` of scaled game time (0 waits for the next frame).
inline WaitSeconds wait(float seconds) { return {seconds}; }

} // namespace pc
