#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Work that a scene on its way will ask for, done on other threads while its loading screen is drawn.
class AheadWork {
public:
    virtual ~AheadWork() = default;

    /// True for the one caller that is to do the work; false once anyone has begun it, or it was withdrawn.
    bool Begin() { return !begun.exchange(true); }
    virtual void Run() = 0;

private:
    std::atomic<bool> begun = false;
};

template <class T>
class AheadTask final : public AheadWork {
public:
    explicit AheadTask(std::function<T()> make) : task(std::move(make)), result(task.get_future()) {}

    void Run() override { task(); }

    /// Once. Waits for work under way and does work not yet begun on this thread, so that the result never comes later
    /// than doing the work here would have given it. Nothing when the work failed: the caller does it again itself, so
    /// that a mistake is reported where it always was.
    std::optional<T> Claim()
    {
        if (Begin())
            Run();
        try {
            return result.get();
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    std::packaged_task<T()> task;
    std::future<T> result;
};

namespace Ahead {

/// Any thread. Keeps `work` under `key` (such as "picture Garage/workshop") for whoever takes it, and answers false,
/// keeping nothing, when the key is taken already.
bool Offer(const std::string& key, const std::shared_ptr<AheadWork>& work);
/// Main thread. The work offered under `key`, or null. It is no longer offered.
std::shared_ptr<AheadWork> Take(std::string_view key);

/// The keys of what is offered now.
std::vector<std::string> Offered();

/// Main thread. What was made under the key, when it was offered with that type and did not fail.
template <class T>
std::optional<T> Claim(std::string_view key)
{
    if (const auto task = std::dynamic_pointer_cast<AheadTask<T>>(Take(key)))
        return task->Claim();
    return std::nullopt;
}

/// From now on, each scene that is asked for is gone through at once, on another thread, for the pictures and maps
/// that it names; they are made there and offered until the scene has been built. Once a process; later calls do
/// nothing.
void PrepareQueuedScenes();

} // namespace Ahead

// What the scene's values name, made ready by those that make it. Any thread; null for a value that names nothing that
// is made ahead, or something made already.
std::shared_ptr<AheadWork> PaintPictureAhead(std::string_view name);
std::shared_ptr<AheadWork> BuildMapAhead(std::string_view name);
