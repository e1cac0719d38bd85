/*
 * Checks in which order frames run hooks and routines, and what outlives what when objects,
 * routines, listeners or scenes end. Probe's hooks and the small routines append words to the
 * global `trace`; a test advances the world, then compares the text. Take returns the text and
 * empties it, so each check sees only what happened since the one before.
 */
#include "platform/base/resources.h"
#include "platform/scene/action_list.h"
#include "platform/scene/scenes.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

std::string trace;

/// Writes its hooks into `trace`.
struct Probe final : Component {
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // The callback runs before the note, so whatever it causes stands ahead of "update", and a
    // callback that throws leaves no "update" at all. After destroying its own object it still
    // returns here, so the component and its name must last until the hook ends.
    void OnUpdate() override
    {
        if (onUpdate)
            onUpdate();
        Note("update");
    }

    void Note(std::string_view what) const { trace += fmt::format("{}.{} ", Name(), what); }
    std::function<void()> onUpdate;
};

// Runs routines and owns subscriptions without writing to the trace.
struct Host final : Component {};

// The arguments are taken by value because the routine outlives the call; a reference to a
// temporary would dangle after the first wait.
Routine Note(Wait wait, std::string what)
{
    co_await wait;
    trace += what + " ";
}

class RuntimeTest : public SceneTest {
protected:
    RuntimeTest()
    {
        // Registration lets XML create a Probe by its element name.
        ComponentRegistry::Instance().Add<Probe>();
        trace.clear();
    }

    static std::string Take() { return std::exchange(trace, {}); }
    static Ref<Probe> AddProbe(const char* name) { return SceneObject::Create(name)->Add<Probe>(); }

    Ref<Host> host = SceneObject::Create("Host")->Add<Host>();
};

TEST_F(RuntimeTest, AFrameRunsHooksAndRoutinesInOrder)
{
    const Ref<Probe> probe = AddProbe("a");
    EXPECT_EQ(Take(), "a.create a.enable ");
    host->Run(Note(EndOfFrame(), "end"));
    host->Run(Note(NextFrame(), "next"));
    host->Run(Note(PhysicsStep(), "stepped"));
    // Destruction waits for the end of the frame, so the object is still valid here and runs
    // through one whole frame before its disable and destroy.
    probe->Object().Destroy();
    EXPECT_TRUE(probe);

    // 0.05 seconds hold two physics steps, and the routine waiting for one resumes between them.
    world.Step(0.05f);
    EXPECT_EQ(Take(), "a.start a.physics stepped a.physics a.update next a.late end a.disable a.destroy ");
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->Name(), MissingReference);
}

TEST_F(RuntimeTest, AnInactiveParentPostponesCreationAndSwitchesItsChildren)
{
    const Ref<SceneObject> pool = BuildFromXml(R"(<Object active="false"><Object name="a"><Probe/></Object></Object>)");
    const Ref<SceneObject> child = pool->Child(0);
    Step();
    EXPECT_EQ(Take(), "");
    // Leaving the inactive parent makes the object active for the first time, so only now are the
    // postponed create and enable called. Going back only disables it.
    child->SetParent(nullptr);
    EXPECT_EQ(Take(), "a.create a.enable ");
    child->SetParent(pool);
    Step();
    EXPECT_EQ(Take(), "a.disable ");
}

TEST_F(RuntimeTest, AnObjectMayDestroyItselfAndALaterOneInItsUpdate)
{
    const Ref<Probe> first = AddProbe("a"), second = AddProbe("b");
    first->onUpdate = [&] {
        Take();
        second->Object().DestroyNow();
        first->Object().DestroyNow();
    };
    Step(3);
    // "b" is destroyed before its turn in the same frame and never updates. The last word comes
    // from "a" itself, which finishes its hook after its own destruction.
    EXPECT_EQ(Take(), "b.disable b.destroy a.disable a.destroy a.update ");
}

TEST_F(RuntimeTest, AFaultIsLoggedWithItsPathAndTheFrameGoesOn)
{
    const Ref<Probe> faulty = SceneObject::Create("a", &host->Object())->Add<Probe>();
    // Using an empty Ref throws. The fault ends only this hook: "a" still gets its late update and
    // "b" runs as usual.
    faulty->onUpdate = [] { Ref<SceneObject>()->Destroy(); };
    AddProbe("b");
    ExpectError("on /Host/a failed: a missing SceneObject");
    Step();
    EXPECT_THAT(trace, testing::EndsWith("b.update a.late b.late "));
}

TEST_F(RuntimeTest, APauseStopsGameTimeOnly)
{
    host->Run(Note(Seconds(1), "game"));
    host->Run(Note(RealSeconds(1), "real"));
    host->Object().Destroy(1.5f);
    Time::SetScale(0);
    RunFor(2);
    EXPECT_EQ(Take(), "real ");
    Time::SetScale(2);
    // At double speed one game second takes 30 frames, so 29 are not enough. The delayed
    // destruction counts game time too: 0.3 more seconds bring it to 1.6, past its 1.5.
    Step(29);
    EXPECT_EQ(Take(), "");
    Step();
    EXPECT_EQ(Take(), "game ");
    RunFor(0.3f);
    EXPECT_FALSE(host);
}

// `held` is not used in the body. It lives as long as the routine's frame does, so its use count
// tells whether that frame was freed.
Routine Interrupted(std::function<void()> interrupt, std::shared_ptr<int> held)
{
    // Run executes a routine up to its first wait before it returns the handle. Without this wait
    // `interrupt` would find `handle` not yet assigned.
    co_await NextFrame();
    interrupt();
    trace += "goes on ";
    co_await NextFrame();
    trace += "too far ";
}

Routine Outer(Routine inner)
{
    try {
        co_await std::move(inner);
    } catch (const MissingReference&) {
        trace += "caught ";
    }
    trace += "outer ";
}

TEST_F(RuntimeTest, ARoutineThatEndsItselfStopsAtItsNextWaitAndIsFreed)
{
    RoutineHandle handle;
    // Each way ends the routine from inside itself. Deactivation is undone at the start of the
    // next pass; destroying the object cannot be undone and so comes last.
    const std::function<void()> ways[] = {[&] { handle.Stop(); }, [&] { host->StopRoutines("named"); },
        [&] { host->StopAllRoutines(); }, [&] { host->Object().SetActive(false); },
        [&] { host->Object().DestroyNow(); }};
    for (const auto& way : ways) {
        const auto held = std::make_shared<int>();
        host->Object().SetActive(true);
        handle = host->Run(Outer(Interrupted(way, held)), "named");
        Step(3);
        // The code after the interruption still runs up to the next wait. Neither "too far" nor
        // the outer routine's words may follow.
        EXPECT_EQ(Take(), "goes on ");
        EXPECT_FALSE(handle);
        EXPECT_EQ(held.use_count(), 1);
    }
}

Routine Follow(RoutineHandle other)
{
    co_await other;
    trace += "followed ";
}

TEST_F(RuntimeTest, RoutinesPassFaultsUpAndWaitForEachOther)
{
    const RoutineHandle first = host->Run(Outer(Interrupted([] { Ref<Host>()->Name(); }, {})));
    host->Run(Follow(first));
    Step();
    EXPECT_EQ(Take(), "caught outer followed ");
    host->Run(Follow(first));
    // No frame passes here: waiting for a routine that has already ended goes on at once.
    EXPECT_EQ(Take(), "followed ");
}

TEST_F(RuntimeTest, RepeatingCallsKeepTheirBeatAndOutlastADeactivation)
{
    int calls = 0;
    host->CallEvery(0.5f, 0.11f, [&] { ++calls; }, "beat");
    host->Object().SetActive(false);
    RunFor(11.55f);
    // The first call comes at 0.5 and 100 more fit into the remaining 11.05 seconds. An interval
    // of 0.11 is 6.6 frames; counting each from the frame that made the last call would round it
    // up to 7 and give only 95.
    EXPECT_EQ(calls, 101);
    host->CancelCalls("beat");
    RunFor(1);
    EXPECT_EQ(calls, 101);
}

TEST_F(RuntimeTest, ARaiseCallsThoseSubscribedAtItsStartWhoseOwnerLives)
{
    Event<int> event;
    const Ref<SceneObject> leaving = SceneObject::Create("b"), dying = SceneObject::Create("c");
    // The first listener changes the list while it is being called. "b" is unsubscribed but was
    // there at the start, so it still hears 1; "c" has lost its owner and is skipped; "new" waits
    // for the second raise, when it is the only one left.
    event.Subscribe(host, [&](int) {
        event.Unsubscribe(host);
        event.Unsubscribe(leaving);
        event.Subscribe(Tracked::Process(), [] { trace += "new "; });
        dying->DestroyNow();
    });
    event.Subscribe(leaving, [](int value) { trace += fmt::format("b{} ", value); });
    event.Subscribe(dying, [] { trace += "c "; });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(Take(), "b1 new ");
}

TEST_F(RuntimeTest, AnActionListSurvivesBeingDestroyedWhileItRuns)
{
    auto list = std::make_unique<ActionList>();
    // The first action deletes the list in the middle of Invoke, and the second must still run.
    list->Add(host, [&] { list.reset(); });
    list->AddOnce(host, [] { trace += "second "; });
    list->Invoke();
    EXPECT_EQ(Take(), "second ");
}

Routine LoadAndLinger(std::string scene)
{
    co_await Scenes::LoadAsync(scene);
    trace += "loaded ";
}

TEST_F(RuntimeTest, ASceneLoadedFromARoutineEndsItUnlessItsHostIsKept)
{
    Resources::Define(
        "scenes", "Pair", R"(<Scene><Object name="a"><Probe/></Object><Object name="b"><Probe/></Object></Scene>)");
    host->Run(LoadAndLinger("Pair"));
    ASSERT_TRUE(RunUntil([] { return Scenes::ActiveName() == "Pair"; }));
    EXPECT_THAT(trace, testing::StartsWith("a.create b.create a.enable b.enable a.start b.start "));
    EXPECT_THAT(Take(), testing::Not(testing::HasSubstr("loaded")));
    // The host belonged to the replaced scene, so it went away together with its routine before
    // "loaded" could be written.
    EXPECT_FALSE(host);

    host = SceneObject::Create("Kept")->Add<Host>();
    host->Object().KeepAcrossScenes();
    host->Run(LoadAndLinger("Pair"));
    Step(6);
    EXPECT_THAT(trace, testing::HasSubstr("b.destroy a.create"));
    EXPECT_THAT(trace, testing::HasSubstr("loaded"));
    Scenes::Load("Pair", Scenes::Mode::Additive);
    Step();
    // The kept host and two objects from each of the two loaded copies of "Pair".
    EXPECT_EQ(SceneObject::Roots().size(), 5u);
}

TEST_F(RuntimeTest, ReparentingKeepsTheWorldPose)
{
    const Ref<SceneObject> parent = BuildFromXml(R"(<Object position="10 0 0" rotation="0 90 0" scale="2"/>)");
    const Ref<SceneObject> child = BuildFromXml(R"(<Object position="14 1 0"/>)");
    child->SetParent(parent);
    // The child is 4 along x and 1 up from the parent. The parent's z axis points along world x,
    // so with a scale of 2 this becomes 2 along local z and 0.5 up.
    EXPECT_TRUE(IsNear(child->LocalPosition(), {0, 0.5f, 2}));
    EXPECT_TRUE(IsNear(child->LocalEuler(), {0, 270, 0}));
    parent->SetEuler({});
    EXPECT_TRUE(IsNear(child->Position(), {10, 1, 4}));
    // A parent placed under its own child would form a ring.
    EXPECT_THROW(parent->SetParent(child), std::invalid_argument);
}

} // namespace
