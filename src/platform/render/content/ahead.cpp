#include "platform/render/content/ahead.h"

#include "platform/scene/scenes.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

namespace {

/// Threads that one load's work shares out, the one that goes through the scene among them. The loading screen's
/// own frames keep the main thread and the rasteriser's threads busy meanwhile.
constexpr int threadsPerLoad = 3;

std::mutex shelfMutex;

std::map<std::string, std::shared_ptr<AheadWork>, std::less<>>& Shelf()
{
    static auto& shelf = *new std::map<std::string, std::shared_ptr<AheadWork>, std::less<>>;
    return shelf;
}

/// It is never begun, and no longer offered.
void Retire(const std::shared_ptr<AheadWork>& work)
{
    work->Begin();
    const std::lock_guard lock(shelfMutex);
    std::erase_if(Shelf(), [&](const auto& entry) { return entry.second == work; });
}

/// What one load was found to need.
struct Batch {
    std::weak_ptr<SceneLoad> load;
    std::mutex mutex;
    std::vector<std::shared_ptr<AheadWork>> works;
    bool withdrawn = false;

    std::shared_ptr<AheadWork> Next(std::size_t index)
    {
        const std::lock_guard lock(mutex);
        return index < works.size() && !withdrawn ? works[index] : nullptr;
    }

    void RunAll()
    {
        for (std::size_t index = 0; const std::shared_ptr<AheadWork> work = Next(index); ++index)
            if (work->Begin())
                work->Run();
    }

    /// Once the scene is built.
    void Withdraw()
    {
        const std::lock_guard lock(mutex);
        withdrawn = true;
        std::ranges::for_each(works, Retire);
    }
};

/// Goes through the scene, offering each thing as soon as it is found, then helps make them.
void Prepare(Batch& batch, const std::string& scene)
{
    try {
        Scenes::Survey(scene, [&](std::string_view component, std::string_view attribute, std::string_view value) {
            std::shared_ptr<AheadWork> work;
            try {
                work = component == "BlockMap" && attribute == "name" ? BuildMapAhead(value) : PaintPictureAhead(value);
            } catch (const std::exception&) {
                // Loading it on the main thread reports the mistake.
            }
            if (!work)
                return;
            const std::lock_guard lock(batch.mutex);
            if (batch.withdrawn) {
                Retire(work);
                throw std::runtime_error("the scene is built");
            }
            batch.works.push_back(work);
        });
    } catch (const std::exception&) {
        // A mistake in the scene is reported when it is built; what was found so far is still made.
    }
    std::vector<std::future<void>> helpers;
    for (int i = 1; i < std::min<int>(threadsPerLoad, static_cast<int>(batch.works.size())); ++i)
        helpers.push_back(std::async(std::launch::async, [&batch] { batch.RunAll(); }));
    batch.RunAll();
}

/// The batches of the loads under way, and of those built whose threads have not ended yet.
class SceneAhead final : public System {
public:
    ~SceneAhead() override
    {
        for (Running& running : batches) {
            running.batch->Withdraw();
            running.done.wait();
        }
    }

    void Start(const std::shared_ptr<SceneLoad>& load)
    {
        const auto batch = std::make_shared<Batch>();
        batch->load = load;
        batches.push_back(
            {batch, std::async(std::launch::async, [batch, scene = load->name] { Prepare(*batch, scene); })});
    }

    void OnPhase(Phase phase) override
    {
        if (phase != Phase::Receive)
            return;
        std::erase_if(batches, [](Running& running) {
            const std::shared_ptr<SceneLoad> load = running.batch->load.lock();
            if (load && !load->IsDone())
                return false;
            running.batch->Withdraw();
            return running.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }

private:
    struct Running {
        std::shared_ptr<Batch> batch;
        std::future<void> done;
    };

    std::vector<Running> batches;
};

} // namespace

namespace Ahead {

bool Offer(const std::string& key, const std::shared_ptr<AheadWork>& work)
{
    const std::lock_guard lock(shelfMutex);
    return Shelf().emplace(key, work).second;
}

std::shared_ptr<AheadWork> Take(std::string_view key)
{
    const std::lock_guard lock(shelfMutex);
    const auto found = Shelf().find(key);
    if (found == Shelf().end())
        return nullptr;
    std::shared_ptr<AheadWork> work = std::move(found->second);
    Shelf().erase(found);
    return work;
}

std::vector<std::string> Offered()
{
    const std::lock_guard lock(shelfMutex);
    std::vector<std::string> keys;
    for (const auto& entry : Shelf())
        keys.push_back(entry.first);
    return keys;
}

void PrepareQueuedScenes()
{
    static const bool subscribed = [] {
        Scenes::OnQueued().Subscribe(
            Tracked::Process(), [](const std::shared_ptr<SceneLoad>& load) { World::Use<SceneAhead>().Start(load); });
        return true;
    }();
    (void)subscribed;
}

} // namespace Ahead
