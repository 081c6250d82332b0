#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutinePromise;

// Handle to a started routine. Empty once the routine has ended or been stopped;
// a stopped routine never resumes.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    enum class Kind : std::uint8_t { NextFrame, ScaledTime, RealTime, Condition, OtherRoutine };
    Kind kind = Kind::NextFrame;
    std::uint64_t frame = 0;  // frame it suspended in: never resumed in that same frame
    double until = 0.0;
    std::function<bool()> condition;
    RoutineHandle other;
};

// Return type of a timed routine:
//   engine::Routine Blink() { co_await engine::WaitForSeconds(0.5f); ... }
// Start it with Component::StartRoutine. A Routine that is never started never runs.
class Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
    std::coroutine_handle<RoutinePromise> release() { return std::exchange(handle_, {}); }

    std::coroutine_handle<RoutinePromise> handle_;
};

class RoutinePromise {
public:
    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Routine frames are kept for reuse by size, so starting a routine
    // allocates nothing once a routine of that size has run before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    RoutineWait wait;
    RoutineHandle self;  // set when the scheduler takes the routine
};

using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// Awaitables. Each is resumed by the scheduler in the routine phase of a later frame.

// Waits `seconds` of scaled game time (time scale applies).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time.
struct WaitForRealSeconds {
    explicit WaitForRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Waits until `condition` holds; checked once a frame from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h);
    void await_resume() const noexcept {}
};

// Waits while `condition` holds.
WaitUntil WaitWhile(std::function<bool()> condition);

// Two ways to wait for another routine, which differ in what stopping the
// waiter does:
//   co_await Step();                                  // nested: Step is part of this
//                                                     // routine and stops with it
//   co_await WaitForIndependentRoutine(handle);       // waits for a routine started on
//                                                     // its own; stopping the waiter
//                                                     // leaves that one running
// A routine that only breaks its work into steps wants the nested form.

// Waits for an independently started routine to end (or be stopped).
struct WaitForIndependentRoutine {
    explicit WaitForIndependentRoutine(RoutineHandle h) : other(h) {}
    RoutineHandle other;
    bool await_ready() const { return !other.IsRunning(); }
    void await_suspend(RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// `co_await SomeRoutine()` inside a routine runs it nested on the same
// component and waits for it; stopping the outer routine stops the inner one.
struct RoutineAwaiter {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineCoroutine h);
    void await_resume() const noexcept {}
};

inline RoutineAwaiter operator co_await(Routine&& r) { return RoutineAwaiter{std::move(r), {}}; }

}  // namespace engine
