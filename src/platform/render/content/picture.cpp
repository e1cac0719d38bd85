#include "platform/render/content/picture.h"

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

    Pace WantedPace() const override { return std::ranges::all_of(jobs, &Job::IsDone) ? Pace::Free : Pace::Hold; }

    void Deliver(bool wait)
    {
        jobs.remove_if([wait](Job& job) {
            if (!wait && !job.IsDone())
                return false;
            RunGuarded(nullptr, "painting a picture", [&] { job.texture->SetPixels(job.result.get().BottomUp()); });
            return true;
        });
    }

private:
    struct Job {
        std::shared_ptr<Texture> texture;
        std::future<Canvas> result;

        bool IsDone() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    };

    std::list<Job> jobs;
};

bool HasStep(const Recipe& picture, auto matches)
{
    return std::ranges::any_of(
        picture.Children(), [&](const Recipe& step) { return matches(step) || HasStep(step, matches); });
}

std::shared_ptr<Texture> MakeTexture(const Recipe& recipe)
{
    const bool showsMap =
        HasStep(recipe, [](const Recipe& step) { return step.Kind() == "Map" || step.Kind() == "Minimap"; });
    const bool showsModel = HasStep(recipe, [](const Recipe& step) { return step.Kind() == "Model"; });
    std::shared_ptr<Texture> texture;
    if (showsMap && !showsModel && World::Exists()) {
        const glm::ivec2 size = PictureSize(recipe);
        texture = std::make_shared<Texture>(size.x, size.y);
        texture->Fill(Color::Hex(0x3a5f96));
        World::Use<PictureJobs>().Start(recipe, texture);
    } else {
        texture = PaintPicture(recipe).ToTexture();
    }
    if (recipe.Flag("smooth", showsMap || showsModel)) {
        texture->filter = Texture::Filter::Linear;
        texture->wrap = Texture::Wrap::Clamp;
    }
    return texture;
}

} // namespace

std::shared_ptr<Texture> LoadPicture(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    if (const auto entry = loaded.find(name); entry != loaded.end())
        return entry->second;
    const std::shared_ptr<Texture> texture = MakeTexture(pictureRecipes.Get(name));
    texture->name = name;
    loaded.emplace(name, texture);
    return texture;
}

std::shared_ptr<Texture> FindPicture(std::string_view name)
{
    return pictureRecipes.Find(name) ? LoadPicture(name) : nullptr;
}

void FinishPictures() { World::Use<PictureJobs>().Deliver(true); }
