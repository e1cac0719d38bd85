/*
 * Keeps an event's handlers in an immutable list that each change replaces with a new one. A raise
 * takes a shared pointer to the current list under the lock and calls the handlers without it, so
 * they may subscribe or unsubscribe meanwhile.
 */
#include "platform/scene/event.h"

#include <algorithm>
#include <mutex>
#include <utility>

struct EventBase::Entry {
    Owner owner;
    ErasedHandler handler;
    Subscription subscription = Subscription::None;
};

namespace {

/// Guards only the swap of a list; lists themselves never change, so a raise needs no lock while it calls.
std::mutex listMutex;
// Guarded by listMutex. It is raised before use, so the first subscription is 1 and differs from
// None.
std::uint64_t lastSubscription = 0;

} // namespace

template <class Predicate>
void EventBase::Replace(Predicate drop, Entry* added)
{
    // Declared before the lock: a dropped handler's captures may unsubscribe as they go.
    decltype(entries) previous;
    auto list = std::make_shared<std::vector<std::shared_ptr<const Entry>>>();
    const std::lock_guard lock(listMutex);
    // Each change also sheds the entries whose owner has gone.
    if (entries)
        for (const auto& entry : *entries)
            if (entry->owner && !drop(*entry))
                list->push_back(entry);
    if (added) {
        // Written back to the caller's entry too, from which Add returns it.
        added->subscription = Subscription{++lastSubscription};
        list->push_back(std::make_shared<const Entry>(*added));
    }
    previous = std::exchange(entries, std::move(list));
}

Subscription EventBase::Add(Owner owner, ErasedHandler handler)
{
    Entry entry{owner, std::move(handler)};
    Replace([](const Entry&) { return false; }, &entry);
    return entry.subscription;
}

void EventBase::Unsubscribe(Owner owner)
{
    Replace([&](const Entry& entry) { return entry.owner == owner; }, nullptr);
}

void EventBase::Unsubscribe(Subscription subscription)
{
    Replace([&](const Entry& entry) { return entry.subscription == subscription; }, nullptr);
}

void EventBase::Clear()
{
    Replace([](const Entry&) { return true; }, nullptr);
}

bool EventBase::HasHandlers() const
{
    const std::lock_guard lock(listMutex);
    return entries && std::ranges::any_of(*entries, [](const auto& entry) { return bool(entry->owner); });
}

void EventBase::CallAll(void* arguments) const
{
    std::unique_lock lock(listMutex);
    // This copy keeps the handlers alive during the calls. One unsubscribed meanwhile is still
    // called if its owner exists.
    const auto list = entries;
    lock.unlock();
    if (list)
        for (const auto& entry : *list)
            if (entry->owner)
                entry->handler(arguments);
}
