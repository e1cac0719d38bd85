/*
 * Runs coroutines on behalf of components. Start begins one at once, and Continue resumes the
 * innermost frame on its stack until the routine waits, ends or is stopped. Resume later continues
 * those that IsDue finds ready at the given moment. A wait leaves its terms in the RunningRoutine,
 * while a nested routine is pushed onto the same stack. Stop frees the frames, but puts that off
 * while the routine is executing.
 */
#include "platform/scene/routine.h"

#include "platform/scene/world_state.h"

#include <algorithm>

struct RunningRoutine : std::enable_shared_from_this<RunningRoutine> {
    void Begin(Routine routine)
    {
        root = std::move(routine);
        Push(root.frame);
    }

    void Push(Routine::Frame frame)
    {
        frame.promise().running = this;
        stack.push_back(frame);
    }

    static bool IsEmpty(const Routine& routine) { return !routine.frame; }

    Routine root; ///< Owns the outermost frame, which owns the nested ones.
    std::vector<Routine::Frame> stack;
    Component* host = nullptr;
    std::string name;
    RoutineScheduler::Sort sort = RoutineScheduler::Sort::Routine;

    Wait wait;
    double due = 0;
    std::int64_t waitingSinceFrame = 0;
    bool executing = false, stopped = false;
};

Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

Wait While(std::function<bool()> condition)
{
    return Until([condition = std::move(condition)] { return !condition(); });
}

RoutineHandle::operator bool() const
{
    const auto running = routine.lock();
    return running && !running->stopped;
}

void RoutineHandle::Stop() const
{
    if (const auto running = routine.lock())
        RoutineScheduler::Stop(*running);
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // `previous` destroys the old frame on return, when `frame` already holds the new one. Moving
    // a routine onto itself keeps its frame.
    const Routine previous(std::exchange(frame, std::exchange(other.frame, {})));
    return *this;
}

Routine::~Routine()
{
    if (frame)
        frame.destroy();
}

bool Routine::WaitAwaiter::await_ready() const { return wait.kind == Wait::Kind::Condition && wait.condition(); }

void Routine::WaitAwaiter::await_suspend(Frame frame)
{
    // Frame times are floats, so sixty of a sixtieth may fall a hair short of a second.
    constexpr double slack = 1e-5;
    RunningRoutine& running = *frame.promise().running;
    // One second from time 10 is due at 10.99999.
    running.due = (wait.kind == Wait::Kind::RealTime ? Time::Real() : Time::Now()) + wait.seconds - slack;
    running.waitingSinceFrame = Time::Frame();
    running.wait = std::move(wait);
}

void Routine::NestedAwaiter::await_suspend(Frame frame) const { frame.promise().running->Push(nested); }

void Routine::NestedAwaiter::await_resume() const
{
    // A fault in the nested routine surfaces in the one that awaited it.
    if (nested && nested.promise().fault)
        std::rethrow_exception(nested.promise().fault);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::string_view name, Sort sort)
{
    // On an inactive object a Sort::Routine is refused, but a Sort::Call may start.
    if (RunningRoutine::IsEmpty(routine) || host.dying || (sort == Sort::Routine && !host.object->IsActive()))
        return {};

    const auto running = std::make_shared<RunningRoutine>();
    running->host = &host;
    running->name = name;
    running->sort = sort;
    running->Begin(std::move(routine));
    host.routines.push_back(running);
    routines.push_back(running);
    Continue(*running);
    return RoutineHandle(running);
}

void RoutineScheduler::Continue(RunningRoutine& routine)
{
    routine.executing = true;
    while (!routine.stopped) {
        const Routine::Frame frame = routine.stack.back();
        const std::size_t depth = routine.stack.size();
        frame.resume();
        // The stack grew, so the frame awaits a nested routine, which gets its turn right away.
        if (routine.stack.size() > depth)
            continue;
        if (!frame.done())
            break;

        routine.stack.pop_back();
        routine.stopped |= routine.stack.empty();
        // The outermost frame has no caller to rethrow its fault to, so it is logged.
        if (routine.stopped && frame.promise().fault)
            LogFault(routine.host, "a routine", frame.promise().fault);
    }
    routine.executing = false;
    if (routine.stopped)
        Stop(routine);
}

bool RoutineScheduler::IsDue(RunningRoutine& routine, Moment moment)
{
    using enum Wait::Kind;
    const Wait::Kind kind = routine.wait.kind;
    // Physics waits are settled before the frame check below, so several steps within one frame
    // can each continue the routine.
    if (kind == PhysicsStep || moment == Moment::PhysicsStep)
        return kind == PhysicsStep && moment == Moment::PhysicsStep;
    if (kind == EndOfFrame || moment == Moment::EndOfFrame)
        return kind == EndOfFrame && moment == Moment::EndOfFrame;
    // Even a wait of 0 seconds lasts until the next frame.
    if (routine.waitingSinceFrame == Time::Frame())
        return false;
    if (kind != Condition)
        return kind == NextFrame || (kind == RealTime ? Time::Real() : Time::Now()) >= routine.due;

    // The condition is game code: it may fail, or stop the very routine that owns it.
    bool holds = true;
    // Makes Stop set only the flag; otherwise it would destroy the condition while that runs.
    routine.executing = true;
    try {
        holds = routine.wait.condition();
    } catch (...) {
        LogFault(routine.host, "a routine's condition", std::current_exception());
        routine.stopped = true;
    }
    routine.executing = false;
    // True for a stopped routine as well, so that Continue hands it to Stop, which frees its
    // frames.
    return holds || routine.stopped;
}

void RoutineScheduler::Resume(Moment moment)
{
    // Those that start during the pass have had their turn.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        // Starting a routine may move the vector's storage, but not the RunningRoutine that this
        // refers to.
        RunningRoutine& routine = *routines[i];
        if (!routine.stopped && IsDue(routine, moment))
            Continue(routine);
    }
    std::erase_if(routines, [](const auto& routine) { return routine->stopped; });
}

void RoutineScheduler::Stop(RunningRoutine& routine)
{
    routine.stopped = true;
    if (routine.executing || !routine.host)
        return;

    // Keeps the routine alive while it leaves its host's list. The host is null from then on, so a
    // destructor in the frames that stops the routine again returns early.
    const auto self = routine.shared_from_this();
    std::erase(std::exchange(routine.host, nullptr)->routines, self);
    routine.stack.clear();
    routine.wait = {};
    routine.root = {};
}

void RoutineScheduler::Stop(Component& host, Sort sort, std::optional<std::string_view> name)
{
    // Walks a copy, since Stop erases from host.routines.
    for (const auto& routine : std::vector(host.routines))
        if (routine->sort == sort && (!name || routine->name == *name))
            Stop(*routine);
}
