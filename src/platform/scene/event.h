#pragma once

#include "platform/scene/ref.h"

#include <functional>
#include <memory>
#include <vector>

/// A function to call later, skipped when it is empty or its owner has gone.
///
///     Ask({this, [this](bool yes) { ... }});
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(Owner owner, std::function<void(Args...)> function) : owner(owner), function(std::move(function)) {}

    template <class Self, class Class>
    Callback(Self* self, void (Class::*method)(Args...))
        : Callback(self, [self, method](Args... args) { (self->*method)(args...); })
    {
    }

    explicit operator bool() const { return function && owner; }

    void operator()(Args... args) const
    {
        // The function may replace this callback while it runs.
        if (*this)
            std::function<void(Args...)>{function}(args...);
    }

private:
    Owner owner;
    std::function<void(Args...)> function;
};

/// Names one subscription of an `Event`.
enum class Subscription : std::uint64_t { None };

/// The part of `Event` that does not depend on its arguments.
class EventBase {
public:
    /// Removes every handler of that owner.
    void Unsubscribe(Owner owner);
    void Unsubscribe(Subscription subscription);
    void Clear();
    bool HasHandlers() const;

protected:
    using ErasedHandler = std::function<void(void* arguments)>;

    Subscription Add(Owner owner, ErasedHandler handler);
    void CallAll(void* arguments) const;

private:
    struct Entry;
    template <class Predicate>
    void Replace(Predicate drop, Entry* added);

    std::shared_ptr<const std::vector<std::shared_ptr<const Entry>>> entries;
};

/// Handlers called at once, in the order of subscription.
///
/// A raise calls those that were subscribed when it began, except where the owner has gone, so nobody needs to
/// unsubscribe on destruction. An exception from a handler ends the raise and reaches the raiser.
template <class... Args>
class Event : public EventBase {
public:
    /// The handler takes all of the event's arguments, or none.
    template <class Handler>
        requires(!std::is_member_function_pointer_v<Handler>)
    Subscription Subscribe(Owner owner, Handler handler)
    {
        return Add(owner, [handler = std::move(handler)](void* arguments) mutable {
            if constexpr (std::is_invocable_v<Handler&, Args&...>)
                std::apply(handler, *static_cast<std::tuple<Args&...>*>(arguments));
            else
                handler();
        });
    }

    template <class Self, class Class, class Result, class... Taken>
    Subscription Subscribe(Self* self, Result (Class::*method)(Taken...))
    {
        return Subscribe(self, [self, method](Taken... args) { (self->*method)(args...); });
    }

    void Raise(Args... args) const
    {
        std::tuple<Args&...> arguments{args...};
        CallAll(&arguments);
    }
};
