/*
 * Coroutines that wait for a time, a condition or a successful name lookup and then continue.
 * Their parameters are taken by value, because the coroutine frame has to keep them after the
 * caller has returned. Each lookup runs on its own thread, and the waiting coroutine polls its
 * flags between frames.
 */
#include "game/core/util/waiting.h"

#include "platform/base/settings.h"
#include "platform/scene/component.h"
#include "platform/web/in_flight.h"
#include "platform/web/name_lookup.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace PropManager {
namespace {

/// One lookup on a thread of its own. Destroying it cancels the lookup.
class BackgroundLookup {
public:
    explicit BackgroundLookup(std::string host)
        : thread([this, host = std::move(host), inFlight = std::make_shared<InFlight>()] {
              // resolved is set before done, so a reader that sees done without resolved can take
              // the lookup as failed.
              resolved = !LookUpHost(host, &cancellation).empty();
              done = true;
          })
    {
    }

    ~BackgroundLookup()
    {
        // Cancelling comes first because join() blocks until the lookup returns.
        cancellation.Cancel();
        thread.join();
    }

    std::atomic<bool> resolved = false, done = false;

private:
    Cancellation cancellation;
    // Declared last: the thread starts during construction and uses the members above, which must
    // be built by then.
    std::thread thread;
};

} // namespace

Routine WaitWhile(Callback<> action) { return WaitWhile(0.f, std::move(action)); }

Routine WaitWhile(float time, Callback<> action)
{
    co_await Seconds(time);
    action();
}

Routine WaitWhile(std::function<bool()> condition, Callback<> action, float time)
{
    co_await While(condition);
    // A negative time skips this wait altogether; 0 still goes through Seconds.
    if (time >= 0)
        co_await Seconds(time);
    action();
}

Routine Scale(Ref<SceneObject> object, float result, float time)
{
    const float start = object->LocalScale().x;
    // The object may vanish between frames, so it is tested each time. From 1 to 2 in 1 second
    // with 0.25-second frames, the loop sets 1, 1.25, 1.5 and 1.75, and the step after it sets
    // exactly 2.
    for (float elapsed = 0; elapsed < time && object;) {
        object->SetLocalScale(Vec3(Lerp(start, result, elapsed / time)));
        elapsed += Time::Delta();
        co_await EndOfFrame();
    }
    if (object)
        object->SetLocalScale(Vec3(result));
}

Routine WaitInternetConnection()
{
    constexpr float patience = 0.5f, pause = 0.5f;
    // A slow lookup goes on beside the later ones, and still counts when it succeeds.
    std::vector<std::unique_ptr<BackgroundLookup>> lookups;
    const auto anyResolved = [&lookups] {
        // Failed lookups are dropped, or the list would grow with each round offline.
        std::erase_if(lookups, [](const auto& lookup) { return lookup->done && !lookup->resolved; });
        return std::any_of(lookups.begin(), lookups.end(), [](const auto& lookup) { return lookup->resolved.load(); });
    };

    while (true) {
        lookups.push_back(std::make_unique<BackgroundLookup>(AppSettings::Get("connectivityHost")));
        for (float elapsed = 0; elapsed <= patience; elapsed += Time::Delta()) {
            co_await NextFrame();
            if (anyResolved()) {
                Log::Info("<color=green> проверка интренета удачна <color>");
                // Leaving destroys the list, which cancels and joins the lookups still running.
                co_return;
            }
        }
        Log::Info("<color=blue> проверка интренета <color>");
        co_await Seconds(pause);
    }
}

} // namespace PropManager
