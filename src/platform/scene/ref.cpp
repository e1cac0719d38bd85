/*
 * Gives tracked things reusable slots, whose generation number tells a handle whether its target
 * is still the one it was made for.
 */
#include "platform/scene/ref.h"

#include "platform/scene/component.h"

#include <deque>
#include <mutex>

struct SlotPool {
    /// Never destroyed: statics are tracked too.
    static SlotPool& Instance()
    {
        static SlotPool& pool = *new SlotPool;
        return pool;
    }

    Tracked::Slot* Take(Tracked* target)
    {
        const std::lock_guard lock(mutex);
        Tracked::Slot* slot = firstFree ? std::exchange(firstFree, firstFree->nextFree) : &slots.emplace_back();
        *slot = {target, ++lastGeneration};
        return slot;
    }

    // The generation falls back to 0, which no taken slot has, so old handles no longer match.
    void Give(Tracked::Slot* slot)
    {
        const std::lock_guard lock(mutex);
        *slot = {.nextFree = std::exchange(firstFree, slot)};
    }

    std::mutex mutex;
    // A deque keeps its elements in place as it grows, so pointers to slots stay valid.
    std::deque<Tracked::Slot> slots;
    Tracked::Slot* firstFree = nullptr;
    std::uint64_t lastGeneration = 0;
};

MissingReference::MissingReference(const std::type_info& wanted)
    : std::runtime_error("a missing " + ComponentType::NameOf(wanted) + " was used")
{
}

Tracked::Tracked() : slot(SlotPool::Instance().Take(this)) {}
Tracked::~Tracked() { SlotPool::Instance().Give(slot); }
// Handles turn absent here, but the slot stays taken until the destructor gives it back.
void Tracked::Retire() { slot->target = nullptr; }

Tracked* Tracked::Process()
{
    static Tracked* const process = new Tracked;
    return process;
}
