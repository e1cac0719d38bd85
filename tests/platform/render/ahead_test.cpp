/*
 * Checks work done ahead of need on other threads: a task that is claimed while idle, running or
 * failing, which pictures may be painted ahead, and a queued scene whose content is offered before
 * the scene is built. The fixture registers a chest model, a map, a template and a group of
 * pictures that draw on them. The tests then watch the offers by their text, a kind and a name
 * such as "picture " and the prefixed name, and see them appear and go.
 */
#include "platform/base/resources.h"
#include "platform/render/content/ahead.h"
#include "platform/render/content/block_map.h"
#include "platform/render/content/picture.h"
#include "platform/render/content/picture_painter.h"
#include "platform/scene/scenes.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using testing::UnorderedElementsAre;

/// Shows a picture; its caption only happens to name another.
struct Poster final : Component {
    void Describe(Fields& fields) override
    {
        fields.Add("picture", picture);
        fields.Add("caption", caption);
    }

    std::shared_ptr<Texture> picture;
    std::string caption;
};

/// Each test makes its content anew under names of its own, as a picture or map once made is kept.
class AheadTest : public SceneTest {
protected:
    AheadTest()
    {
        ComponentRegistry::Instance().Add<Poster>();
        Resources::Define("models", Named("chest"), R"(<Model><Box size="8 6 6" color="#c33"/>
            <Box at="0 4 0" size="8 2 6" color="#fc3"/></Model>)");
        Resources::Define("maps", Named("hall"), R"(<Map from="-8 -1 -8" to="8 6 8">
            <Fill from="-8 -1 -8" to="8 2 8" block="stone"/></Map>)");
        Resources::Define(
            "templates", Named("chest"), fmt::format(R"(<Object><Model name="{}"/></Object>)", Named("chest")));
        // The placeholder {0} puts the prefix on references to other content, while the pictures'
        // own names stay bare. The tests still ask for them with the prefix, as the link to
        // {0}built does.
        Resources::Define("pictures", Named("all"),
            fmt::format(R"(<Group>
            <Picture name="chest" size="64"><Model name="{0}chest" angles="18 205 0"/></Picture>
            <Picture name="spare" size="8"><Fill color="#0f0"/></Picture>
            <Picture name="plain" size="8"><Fill color="#00f"/></Picture>
            <Picture name="loaded" size="8"><Fill color="#f0f"/></Picture>
            <Picture name="hall" size="32"><Map name="{0}hall"/></Picture>
            <Picture name="built" size="32"><Model template="{0}chest"/></Picture>
            <Picture name="copied" size="32"><Copy picture="{0}built"/></Picture></Group>)",
                prefix));
    }

    std::string Named(std::string_view name) const { return prefix + std::string(name); }

    static inline int made = 0;
    // Initialised before the constructor body runs, so Named and the formatted definitions there
    // can already use it. The first fixture made gets ahead1/, the next ahead2/.
    const std::string prefix = fmt::format("ahead{}/", ++made);
};

TEST(AheadTask, AClaimWaitsForWorkUnderWayAndDoesWorkNotBegunItself)
{
    std::thread::id doneOn;
    // Nobody calls Begin on this task, so Claim has to run the work on the calling thread.
    AheadTask<int> idle([&] {
        doneOn = std::this_thread::get_id();
        return 1;
    });
    EXPECT_EQ(idle.Claim(), 1);
    EXPECT_EQ(doneOn, std::this_thread::get_id());

    // One promise reports that the worker is inside the work, the other holds it there until the
    // test lets go.
    std::promise<void> begun, release;
    AheadTask<int> busy([&] {
        begun.set_value();
        release.get_future().wait();
        return 2;
    });
    std::thread worker([&] {
        if (busy.Begin())
            busy.Run();
    });
    // Without this wait the claim could come before the worker's Begin and do the work itself, and
    // the timeout below would say nothing about waiting for another thread.
    begun.get_future().wait();
    std::future<std::optional<int>> claimed = std::async(std::launch::async, [&] { return busy.Claim(); });
    EXPECT_EQ(claimed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(claimed.get(), 2);
    worker.join();

    // The exception does not reach the claimer, who gets an empty result instead.
    AheadTask<int> failing([]() -> int { throw std::runtime_error("broken"); });
    EXPECT_EQ(failing.Claim(), std::nullopt);
}

TEST_F(AheadTest, OnlyPicturesThatAnyThreadCanPaintAtOnceArePaintedAhead)
{
    // Loading it first is what sets this picture apart from the equally simple "plain" below.
    LoadPicture(Named("loaded"));
    const std::pair<const char*, bool> cases[] = {
        {"plain", true}, {"loaded", false}, {"hall", false}, {"built", false}, {"copied", false}, {"none", false}};
    for (const auto& [name, ahead] : cases)
        EXPECT_EQ(PaintPictureAhead(Named(name)) != nullptr, ahead) << name;
    EXPECT_EQ(PaintPictureAhead(""), nullptr);
    EXPECT_EQ(PaintPictureAhead(Named("plain")), nullptr) << "offered once";
    EXPECT_THAT(Ahead::Offered(), UnorderedElementsAre("picture " + Named("plain")));
    EXPECT_TRUE(Ahead::Take("picture " + Named("plain")));
}

TEST_F(AheadTest, AQueuedSceneIsMadeOnOtherThreadsAndBuiltAsItWouldBeWithout)
{
    Resources::Define("scenes", Named("hall"),
        fmt::format(R"(<Scene>
        <Object name="Hall"><BlockMap name="{0}hall"/><Poster picture="{0}chest" caption="{0}spare"/></Object>
        </Scene>)",
            prefix));
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(Named("hall"));
    // Compared as a whole vector, so the order counts too. The spare picture is expected although
    // the scene names it just in a caption.
    const std::vector<std::string> expected{
        "map " + Named("hall"), "picture " + Named("chest"), "picture " + Named("spare")};
    // The scene is not stepped here, so the offers must come from other threads. The wait gives up
    // after 1000 sleeps of 10 ms, about ten seconds.
    for (int wait = 0; wait < 1000 && Ahead::Offered() != expected; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Ahead::Offered(), expected);

    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
    const Ref<SceneObject> hall = SceneObject::Find("Hall");
    ASSERT_TRUE(hall);
    // The reference is painted directly from the recipe, so the picture the scene received must
    // match it pixel for pixel.
    EXPECT_EQ(hall->Get<Poster>()->picture->GetPixels(),
        PaintPicture(pictureRecipes.Get(Named("chest"))).ToTexture()->GetPixels());
    // The hall is filled with stone from -1 up to 2, so its ground lies at 2.
    EXPECT_EQ(hall->Get<BlockMap>()->GroundHeight(0.5f, 0.5f), 2);
    EXPECT_TRUE(Ahead::Offered().empty()) << "what the scene did not take is let go";
}

} // namespace
