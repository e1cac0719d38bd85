/*
 * Forwards a component's requests to the world's lifecycle and routine scheduler, and finds
 * component classes by the names that templates write. Delayed calls are small coroutines started
 * under Sort::Call, while Run uses Sort::Routine, so stopping one sort leaves the other alone.
 * Class descriptions are kept once for the whole process and compared by address.
 */
#include "platform/scene/component.h"

#include "platform/scene/world_state.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

using Sort = RoutineScheduler::Sort;

Routine CallOnce(float delay, std::function<void()> function)
{
    co_await Seconds(delay);
    function();
}

Routine CallRepeatedly(const Component* host, float delay, float interval, std::function<void()> function)
{
    // The next time is counted from the planned one, so late frames do not add up: due at 5.0 with
    // interval 1 and run at 5.3, it is next due at 6.0. After a long stall std::max moves it to
    // now, which drops the missed calls instead of making up each one.
    for (double due = Time::Now() + delay;; due = std::max(due + interval, Time::Now())) {
        co_await Seconds(due - Time::Now());
        RunGuarded(host, "a repeating call", function);
    }
}

/// "Space.Name" is "Space::Name"; a bare "Name" is that class in any namespace.
bool IsNamed(const ComponentType& type, std::string_view qualified)
{
    // The character before the match must be a colon, so "Panel" fits "Ui::Panel" but not
    // "CraftPanel".
    const std::string_view name = type.name;
    return name.ends_with(qualified)
        && (name.size() == qualified.size() || name[name.size() - qualified.size() - 1] == ':');
}

} // namespace

Component::Component() = default;
Component::~Component() = default;

const std::string& Component::TypeName() const { return type->name; }

void Component::SetEnabled(bool value)
{
    // Before creation just the flag is stored; setting the same value again does nothing.
    if (std::exchange(enabled, value) != value && created)
        TheWorld().lifecycle.Settle({this});
}

void Component::DestroyComponent(float delay) { TheWorld().lifecycle.DestroyLater(*this, delay); }

RoutineHandle Component::Run(Routine routine, std::string_view name)
{
    return TheWorld().routines.Start(*this, std::move(routine), name, Sort::Routine);
}

void Component::StopRoutines(std::string_view name) { RoutineScheduler::Stop(*this, Sort::Routine, name); }
void Component::StopAllRoutines() { RoutineScheduler::Stop(*this, Sort::Routine); }

RoutineHandle Component::CallAfter(float delay, std::function<void()> function, std::string_view name)
{
    return TheWorld().routines.Start(*this, CallOnce(delay, std::move(function)), name, Sort::Call);
}

RoutineHandle Component::CallEvery(float delay, float interval, std::function<void()> function, std::string_view name)
{
    return TheWorld().routines.Start(
        *this, CallRepeatedly(this, delay, interval, std::move(function)), name, Sort::Call);
}

void Component::CancelCalls(std::string_view name) { RoutineScheduler::Stop(*this, Sort::Call, name); }
void Component::CancelAllCalls() { RoutineScheduler::Stop(*this, Sort::Call); }

bool Component::CallAction(std::string_view name, std::string_view argument)
{
    Fields fields;
    Describe(fields);
    const Fields::NamedAction* action = fields.FindAction(name);
    if (action)
        RunGuarded(this, name, [&] { action->call(*action, this, argument); });
    // True means that the action was found, even if it failed inside RunGuarded.
    return action;
}

std::string ComponentType::NameOf(const std::type_info& type)
{
    // __cxa_demangle allocates its result with malloc, hence std::free. When it fails, the mangled
    // name is used.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : type.name();
}

bool ComponentType::IsNamed(std::string_view written) const
{
    if (written.find('.') == written.npos)
        return ::IsNamed(*this, written);
    std::string qualified;
    for (char c : written)
        qualified.append(c == '.' ? 2 : 1, c == '.' ? ':' : c);
    return ::IsNamed(*this, qualified);
}

const ComponentType& ComponentType::Keep(ComponentType type)
{
    // A deque does not move its elements when it grows at the end, so references handed out stay
    // valid. The container is not destroyed, so they also hold during static destruction.
    static auto& types = *new std::deque<ComponentType>;
    return types.emplace_back(std::move(type));
}

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const ComponentType& type)
{
    if (std::ranges::find(types, &type) == types.end())
        types.push_back(&type);
}

const ComponentType& ComponentRegistry::Get(std::string_view name) const
{
    const ComponentType *found = nullptr, *second = nullptr;
    for (const ComponentType* type : types) {
        // An exact name wins over any number of partial matches, so a class without a namespace
        // stays reachable when others share its bare name.
        if (type->name == name)
            return *type;
        if (type->IsNamed(name))
            (found ? second : found) = type;
    }
    if (second)
        throw std::invalid_argument(fmt::format("\"{}\" can be {} or {}", name, found->name, second->name));
    if (!found)
        throw std::invalid_argument(fmt::format("there is no component \"{}\"", name));
    return *found;
}
