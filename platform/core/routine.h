#pragma once
// Timed routines as C++20 coroutines. A routine runs from its start until its first wait, then
// resumes from the frame loop:
//   nextFrame()      in the next frame, after the per-frame calls
//   seconds(s)       in the first frame in which s seconds of game time have passed
//   endOfFrame()     at the end of this frame, after drawing
//   until(pred)      in the first frame in which pred() is true (checked each frame)
// A routine belongs to a behaviour and ends, without running further, when the behaviour is
// destroyed or its object deactivated.
#include <cstdint>
#include <functional>

#include "platform/core/coroutine_compat.h"
#include "platform/core/object.h"

namespace rf {

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

using RoutineId = std::uint64_t;

namespace wait {

enum class Kind { NextFrame, Seconds, EndOfFrame, Until };

struct Awaiter {
    Kind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline Awaiter nextFrame() {
    return {Kind::NextFrame};
}
inline Awaiter seconds(double s) {
    return {Kind::Seconds, s};
}
inline Awaiter endOfFrame() {
    return {Kind::EndOfFrame};
}
inline Awaiter until(std::function<bool()> condition) {
    return {Kind::Until, 0, std::move(condition)};
}

}  // namespace wait

// The routines of the whole game. The frame loop calls resumeFrame() and resumeEndOfFrame().
class RoutineScheduler {
public:
    static RoutineScheduler& get();

    // Runs the routine to its first wait; returns 0 when it finished without waiting.
    RoutineId start(Routine routine, ObjectId owner);
    void stop(RoutineId id);
    void stopAllOf(ObjectId owner);
    bool isRunning(RoutineId id) const;

    void resumeFrame(double now);
    void resumeEndOfFrame();
    std::size_t waitingCount() const;
    // Drops every routine without resuming it (tests, shutdown).
    void clear();

private:
    RoutineScheduler() = default;
};

}  // namespace rf
