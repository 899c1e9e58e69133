#pragma once
// A frame task is a C++20 coroutine that goes on over frames: it runs until it waits for the
// next frame, and whoever owns it runs that frame and resumes it. Tasks nest: a task awaits
// another as a step of its own, and a frame waited for anywhere in the chain is one frame for
// the whole chain.
//
//   FrameTask<std::string> hold(Input& in) {
//       in.press();
//       const bool ran = co_await nextFrame();
//       if (!ran) co_return "the game stopped";
//       co_return co_await release(in);
//   }
//
// The owner of the outermost task calls resume() once before the first frame and once after
// each frame, passing whether the frame ran (false: the program is stopping), until done().
// A task keeps copies of what it is given where it can: it runs long after its call returned.
// g++ 12 builds an await inside a condition or a conditional expression wrongly (`if (!co_await
// x)`, `c ? co_await x : y`: a crash or a loop that never ends): await into a variable first,
// in the condition's own init-statement where it reads best (`if (auto e = co_await x; ...)`).
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace pc {

// What a chain of nested tasks shares: the task waiting for the next frame, and whether that
// frame ran.
struct FrameChain {
    std::coroutine_handle<> waiting;
    bool frameRan = true;
};

namespace frametask {

// No symmetric transfer (an await_suspend that answers the next coroutine): in WebAssembly it
// needs tail calls, which the browsers of older tablets lack. An awaited task runs inside the
// await of the task that awaits it; when it ends later, after frames, its end resumes that
// task. The stack grows by the depth of the nesting at most.
struct PromiseBase {
    FrameChain* chain = nullptr;            // the outermost task's, shared down the chain
    FrameChain own;                         // used when this task is the outermost one
    std::coroutine_handle<> continuation;   // the task that awaits this one, if any
    bool endsInsideTheAwait = true;         // still running inside its awaiter's await_suspend
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) const noexcept {
            // Nothing of this frame is touched after the resume: the awaiting task may destroy it.
            std::coroutine_handle<> next = h.promise().continuation;
            if (next && !h.promise().endsInsideTheAwait) next.resume();
        }
        void await_resume() const noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T take() { return std::move(*value); }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
    void take() {}
};

} // namespace frametask

template <class T>
class FrameTask {
public:
    struct promise_type : frametask::Promise<T> {
        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    FrameTask() = default;
    explicit FrameTask(Handle h) : h_(h) {}
    FrameTask(FrameTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }

    // As the outermost task: runs it until it waits for a frame or ends. The first call starts
    // it; each later one answers the frame it waited for. An exception from the body is
    // rethrown here, once it has ended the task.
    void resume(bool frameRan = true) {
        if (done()) return;
        auto& p = h_.promise();
        if (!p.chain) {
            p.chain = &p.own;
            h_.resume();
        } else {
            p.own.frameRan = frameRan;
            if (std::coroutine_handle<> next = std::exchange(p.own.waiting, {})) next.resume();
        }
        if (h_.done() && h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    }
    // The value the task ended with (once done()).
    T result() { return h_.promise().take(); }

    // Awaited by another task: runs as a step of it, in its chain.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        // Runs the task at once; true (the awaiting task waits) when it waits for a frame.
        template <class P>
        bool await_suspend(std::coroutine_handle<P> parent) {
            auto& p = child.promise();
            p.chain = parent.promise().chain;
            p.continuation = parent;
            child.resume();
            if (child.done()) return false;
            p.endsInsideTheAwait = false;
            return true;
        }
        T await_resume() {
            if (auto e = std::exchange(child.promise().error, nullptr)) std::rethrow_exception(e);
            return child.promise().take();
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaited inside a frame task: waits for the next frame; true when it ran, false when the
// program is stopping.
struct NextFrame {
    FrameChain* chain = nullptr;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
        chain = h.promise().chain;
        chain->waiting = h;
    }
    bool await_resume() const noexcept { return chain->frameRan; }
};
inline NextFrame nextFrame() { return {}; }

// Waits for frame after frame until one does not run (the program is stopping). The loop keeps
// the await out of its condition: g++ 12 was seen to build an await there into a loop that never ends.
inline FrameTask<void> framesToTheEnd() {
    for (bool ran = true; ran;) ran = co_await nextFrame();
}

// Runs a task to its end, running each frame it waits for through `frame` (true when the frame
// ran): the blocking form of a task, for callers that own the frames.
template <class T, class Frame>
T runToEnd(FrameTask<T> task, Frame&& frame) {
    task.resume();
    while (!task.done()) task.resume(frame());
    return task.result();
}

} // namespace pc
