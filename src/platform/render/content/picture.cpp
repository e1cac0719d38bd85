/*
 * Keeps one shared texture for each picture name and decides where its pixels are painted.
 * LoadPicture looks in the cache first and otherwise calls MakeTexture, which claims a canvas
 * painted ahead, paints on the spot, or hands a map's recipe to PictureJobs. PictureJobs paints on
 * other threads but touches the texture only in Deliver. PaintPictureAhead offers work under the
 * same key that MakeTexture claims. The cache has a lock because other threads ask it too.
 */
#include "platform/render/content/picture.h"

#include "platform/base/resources.h"
#include "platform/render/content/ahead.h"
#include "platform/render/content/picture_painter.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <list>
#include <mutex>

namespace {

/// Finishes the pictures that are painted in the background.
class PictureJobs final : public System {
public:
    ~PictureJobs() override { Deliver(true); }

    void Start(const Recipe& recipe, std::shared_ptr<Texture> texture)
    {
        // The task holds its own copy of the recipe, since it can outlive the caller's reference.
        jobs.push_back({std::move(texture), std::async(std::launch::async, [recipe] {
                            // A map's picture builds the whole map's blocks and mesh for a moment: one at a time keeps
                            // that from adding up to hundreds of megabytes while a menu full of maps opens.
                            static std::mutex oneAtATime;
                            const std::lock_guard lock(oneAtATime);
                            return PaintPicture(recipe);
                        })});
    }

    void OnPhase(Phase phase) override
    {
        if (phase == Phase::Receive)
            Deliver(false);
    }

    // With no jobs all_of is true, so an idle system asks for Pace::Free.
    Pace WantedPace() const override { return std::ranges::all_of(jobs, &Job::IsDone) ? Pace::Free : Pace::Hold; }

    void Deliver(bool wait)
    {
        jobs.remove_if([wait](Job& job) {
            if (!wait && !job.IsDone())
                return false;
            // An exception from the painting thread comes out of get, so get is called inside the
            // guard. The job is then removed either way, as a future gives its result only once.
            RunGuarded(nullptr, "painting a picture", [&] { job.texture->SetPixels(job.result.get().BottomUp()); });
            return true;
        });
    }

private:
    struct Job {
        std::shared_ptr<Texture> texture;
        std::future<Canvas> result;

        // Polls without blocking. This relies on std::launch::async: a deferred task would never
        // report ready.
        bool IsDone() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    };

    std::list<Job> jobs;
};

// Looks into nested steps such as those of a <Layer>, but not into the picture that a Copy names.
bool HasStep(const Recipe& picture, auto matches)
{
    return std::ranges::any_of(
        picture.Children(), [&](const Recipe& step) { return matches(step) || HasStep(step, matches); });
}

bool ShowsMap(const Recipe& recipe)
{
    return HasStep(recipe, [](const Recipe& step) { return step.Kind() == "Map" || step.Kind() == "Minimap"; });
}

bool ShowsModel(const Recipe& recipe)
{
    return HasStep(recipe, [](const Recipe& step) { return step.Kind() == "Model"; });
}

/// Such a picture gets its pixels some frames after it is loaded.
bool PaintedInBackground(const Recipe& recipe) { return ShowsMap(recipe) && !ShowsModel(recipe); }

/// Only the main thread may make a template.
bool ShowsTemplate(const Recipe& recipe, int depth = 0)
{
    // Bounds the recursion below, which follows Copy from recipe to recipe and would not end for
    // pictures that copy each other.
    recipe.CheckDepth(depth);
    return HasStep(recipe, [depth](const Recipe& step) {
        if (step.Kind() == "Model")
            return step.Has("template");
        return step.Kind() == "Copy" && ShowsTemplate(pictureRecipes.Get(step.Text("picture"), &step), depth + 1);
    });
}

std::string AheadKey(std::string_view name) { return "picture " + std::string(name); }

std::shared_ptr<Texture> MakeTexture(const Recipe& recipe, std::string_view name)
{
    std::shared_ptr<Texture> texture;
    // The jobs belong to the World, so without one even a map is painted at once.
    if (PaintedInBackground(recipe) && World::Exists()) {
        const glm::ivec2 size = PictureSize(recipe);
        texture = std::make_shared<Texture>(size.x, size.y);
        texture->Fill(Color::Hex(0x3a5f96));
        World::Use<PictureJobs>().Start(recipe, texture);
    } else {
        std::optional<Canvas> painted = Ahead::Claim<Canvas>(AheadKey(name));
        texture = (painted ? std::move(*painted) : PaintPicture(recipe)).ToTexture();
    }
    if (recipe.Flag("smooth", ShowsMap(recipe) || ShowsModel(recipe))) {
        texture->filter = Texture::Filter::Linear;
        texture->wrap = Texture::Wrap::Clamp;
    }
    return texture;
}

} // namespace

namespace {

/// The threads that paint ahead ask whether a picture is loaded already.
std::mutex loadedMutex;

std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Loaded()
{
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    return loaded;
}

std::shared_ptr<Texture> FindLoaded(std::string_view name)
{
    const std::lock_guard lock(loadedMutex);
    const auto entry = Loaded().find(name);
    return entry != Loaded().end() ? entry->second : nullptr;
}

} // namespace

std::shared_ptr<Texture> LoadPicture(std::string_view name)
{
    if (std::shared_ptr<Texture> texture = FindLoaded(name))
        return texture;
    // Painted without holding the lock, so that other threads can still ask for pictures
    // meanwhile. If painting throws, nothing is stored and the next call tries again.
    const std::shared_ptr<Texture> texture = MakeTexture(pictureRecipes.Get(name), name);
    texture->name = name;
    const std::lock_guard lock(loadedMutex);
    Loaded().emplace(name, texture);
    return texture;
}

std::shared_ptr<AheadWork> PaintPictureAhead(std::string_view name)
{
    // Asking Find first turns an unknown name into null before Get is reached.
    if (!Resources::Find(pictureRecipes.folder, name) || FindLoaded(name))
        return nullptr;
    const Recipe recipe = pictureRecipes.Get(name);
    if (PaintedInBackground(recipe) || ShowsTemplate(recipe))
        return nullptr;
    const auto work = std::make_shared<AheadTask<Canvas>>([recipe] { return PaintPicture(recipe); });
    return Ahead::Offer(AheadKey(name), work) ? work : nullptr;
}

std::shared_ptr<Texture> FindPicture(std::string_view name)
{
    return pictureRecipes.Find(name) ? LoadPicture(name) : nullptr;
}

// Blocks on each job in turn; the pixels are set on the calling thread before this returns.
void FinishPictures() { World::Use<PictureJobs>().Deliver(true); }
