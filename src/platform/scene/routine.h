#pragma once

#include "platform/scene/ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class Component;
struct RunningRoutine;

/// What a routine waits for. Make one with the functions below and `co_await` it.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, EndOfFrame, PhysicsStep, GameTime, RealTime, Condition };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
/// After this frame is drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// After the next physics step.
inline Wait PhysicsStep() { return {Wait::Kind::PhysicsStep}; }
/// Game time; at least until the next frame.
inline Wait Seconds(double seconds) { return {Wait::Kind::GameTime, seconds}; }
/// Real time; at least until the next frame.
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, seconds}; }
/// Tested at once, without waiting if it holds, and then every frame.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

/// A routine that has been started. It tests true while that runs. `co_await` waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine(std::move(routine)) {}

    explicit operator bool() const;
    /// A routine that stops itself goes on to its next wait and ends there.
    void Stop() const;
    bool IsDone() const { return !*this; }

private:
    std::weak_ptr<RunningRoutine> routine;
};

/// A coroutine that waits across frames, hosted by a component (`Component::Run`).
///
/// It may `co_await` a `Wait`, another `Routine` (which runs as a part of it and passes exceptions up), and anything
/// with `IsDone()`, or a pointer to such: a `RoutineHandle`, a scene load, a web request.
///
/// The frame outlives the call, so take parameters by value, and never make a lambda with captures a coroutine. A
/// member routine must be hosted by its own component or by one that does not outlive it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait wait;

        bool await_ready() const;
        void await_suspend(Frame frame);
        void await_resume() const {}
    };

    /// The awaited `Routine` is a temporary of the `co_await` expression, so the waiting frame owns it.
    struct NestedAwaiter {
        Frame nested;

        bool await_ready() const { return !nested; }
        void await_suspend(Frame frame) const;
        void await_resume() const;
    };

    struct promise_type {
        RunningRoutine* running = nullptr;
        std::exception_ptr fault;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { fault = std::current_exception(); }

        WaitAwaiter await_transform(Wait wait) const { return {std::move(wait)}; }
        NestedAwaiter await_transform(Routine&& nested) const { return {nested.frame}; }

        template <class Operation>
            requires requires(Operation operation) { operation.IsDone(); }
        WaitAwaiter await_transform(Operation operation) const
        {
            return {Until([operation] { return operation.IsDone(); })};
        }

        template <class Pointer>
            requires requires(Pointer operation) { operation->IsDone(); }
        WaitAwaiter await_transform(Pointer operation) const
        {
            return {Until([operation] { return !operation || operation->IsDone(); })};
        }
    };

    /// A routine that does nothing.
    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

private:
    friend struct RunningRoutine;
    explicit Routine(Frame frame) : frame(frame) {}

    Frame frame;
};
