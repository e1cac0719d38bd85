/*
 * Plays parts of the Training scene against a test server and checks lesson progress, sight lines,
 * the skip, the player's name and gender, and the lesson characters. The fixture loads the scene
 * with training marked as started and normally wakes the player; tests then jump to a lesson
 * through the scene controller or the panel instead of playing up to it. Sight tests place the
 * player at a trigger and compare projected points with widget rects, both in screen pixels. The
 * remaining tests read results from CurrentStep, Preferences, recorded analytics events or the
 * server's answer.
 */
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/core/global_variables.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/mission/zuridivs.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "platform/widgets/ui_input1.h"
#include "platform/widgets/widget.h"
#include "support/online_game_test.h"

#include <gmock/gmock.h>

namespace {

using Steps = TrainingSceneController::Steps;

class TrainingScene : public OnlineGameTest {
protected:
    explicit TrainingScene(bool wake = true)
    {
        // The state is set before the scene loads, so that its objects already find training
        // started when they first run.
        Training::SetBasicsState(TrainingState::STARTED);
        LoadScene("Training");
        Step(2);
        // Without waking, the scene stays as it is two frames after loading, which is what the
        // cat's test needs.
        if (!wake)
            return;
        TrainingScenePanel::instance->WakeMe();
        RunFor(4);
    }

    static TrainingSceneController& Script() { return *TrainingSceneController::instance; }

    /// Twice in one frame, as by the pellets of a shot.
    static void Hit(std::string_view name)
    {
        const Ref<AVT_DamageGetter> zone = SceneObject::Find(name)->Get<AVT_DamageGetter>();
        // No frame passes between the two hits, so a lesson that counted hits instead of targets
        // would move on too early.
        for (int pellet = 0; pellet < 2; ++pellet)
            zone->TakeDamage(500, {}, {}, "Weapon_1");
    }
};

TEST_F(TrainingScene, EachTargetCountsOnceAndOnlyInItsLessonAndNobodyDies)
{
    Script().MeetSarge();
    // Target1 and Target2 take four hits between them, yet the step must stay at MEETS_SARGE,
    // because three different targets are needed. Scarecrow1 is hit before its own lesson: it must
    // survive and not count, since it is hit again after MeetFairy.
    for (const char* name : {"Sergeant", "Fairy", "Scarecrow1", "Target1", "Target2"})
        Hit(name);
    // The damage equals that of a pellet in Hit, and the player has to survive it like the
    // teachers.
    Script().playerManager->GetDamage(500, 1, "Weapon_260");
    EXPECT_TRUE(SceneObject::Find("Sergeant") && SceneObject::Find("Fairy") && SceneObject::Find("Scarecrow1"));
    EXPECT_FALSE(GlobalVariables::isDead);
    EXPECT_EQ(Script().CurrentStep, Steps::MEETS_SARGE);
    Hit("Target3");
    EXPECT_EQ(Script().CurrentStep, Steps::SHOOTING_DONE);

    Script().MeetFairy();
    for (const char* name : {"Scarecrow1", "Scarecrow2", "Scarecrow3"})
        Hit(name);
    EXPECT_EQ(Script().CurrentStep, Steps::GRENADES_DONE);
    EXPECT_EQ(Training::BasicsState(), TrainingState::GO_BATTLE);
    EXPECT_FALSE(TrainingScenePanel::buttonPressChecker) << "the lesson passed without the grenade button";
}

/// The first object of that name, active or not.
Ref<SceneObject> Named(std::string_view name)
{
    // A root's own name is compared before its descendants are searched, and the first match in
    // root order wins, so names looked up here should be unique in the scene.
    for (const Ref<SceneObject>& root : SceneObject::Roots())
        if (const Ref<SceneObject> found = root->Name() == name ? root : root->FindDescendant(name))
            return found;
    // Callers use the result without a check, so a wrong name ends the test with that name in the
    // message instead of a null reference.
    throw std::runtime_error("no " + std::string(name));
}

/// Where a point of the world shows on the screen, in pixels from the bottom left.
float HeightOnScreen(Vec3 point) { return Camera::Main()->WorldToScreen(point).y; }

// In this rect y is the lower edge and Max().y the upper one, so either can be compared directly
// with HeightOnScreen.
Rect ScreenRectOf(const Ref<SceneObject>& object) { return object->Get<WidgetRect>()->ScreenRect(); }

/// The first thing that a look from the eye toward the point meets is that object.
bool InSight(Vec3 eye, std::string_view name, float height)
{
    // The line is aimed at a point raised above the object's position by the given height, and
    // trigger volumes do not block it.
    const Ref<SceneObject> object = Named(name);
    const std::optional<RayHit> hit =
        Physics::CastLine(eye, object->Position() + Axis::up * height, Physics::defaultLayers, Triggers::Skip);
    // The collider that is met has to belong to the named object itself. If the line meets nothing
    // at all, the object does not count as in sight.
    return hit && hit->object == object;
}

TEST_F(TrainingScene, InTheKitchenTheStoryLineLeavesTheThingItSpeaksOfAndItsArrowInSight)
{
    using Kitchen = TrainingSceneController::Kitchen;
    struct Look {
        const char* trigger;
        Vec3 fromTrigger; ///< Where one who comes in from the kitchen door first stands in it.
        // A pointer to a member, so that the table can say which field of the script's kitchen the
        // look is aimed at; the loop applies it to the live controller with the .* operator.
        Ref<SceneObject> Kitchen::* looked;
        const char* thing;
        // How far above the thing's position the checked point lies. The line of text must not
        // cover that point.
        float thingHeight;
        const char* arrow;
    };
    const Look looks[] = {
        {"TriggerFood", {-0.8f, 0, -0.6f}, &Kitchen::objFood, "Food", 0.4f, "ArrowFood"},
        {"TriggerBottle", {0, 0, 1.1f}, &Kitchen::objBottle, "Bottle", 0.3f, "ArrowBottle"},
    };
    RunFor(2); // Until the look lesson has given the view to the player.
    TrainingSceneController::SetPlayerControls(false, true, true, true);
    for (const Look& look : looks) {
        // The arrow is shown by hand, because the player is put straight into the trigger without
        // playing the steps before it.
        Named(look.arrow)->SetActive(true);
        Script().player->SetPosition(Named(look.trigger)->Position() + look.fromTrigger);
        Step();
        // As the cut-scene looks, and then speaks.
        CutScenery::PrepareLookToObject(Script().player, &Script().Eyes(), Script().kitchen.*look.looked);
        StoryMessage::Say("0708", 3);
        // The look is renewed in each of the 30 frames, so that the measurements below are taken
        // with the view still held on the thing and the message box up.
        for (int frame = 0; frame < 30; ++frame) {
            CutScenery::LookToObject(1);
            Step();
        }
        // The story line lies above the things it speaks of, so a point is uncovered when it
        // projects lower than the bottom edge of the box.
        const float lineBottom = ScreenRectOf(Named("Story")->FindDescendant("Message")).y;
        EXPECT_LT(HeightOnScreen(Named(look.thing)->Position() + Axis::up * look.thingHeight), lineBottom)
            << look.thing;
        EXPECT_LT(HeightOnScreen(Named(look.arrow)->Position()), lineBottom) << look.arrow << "'s point";
    }
}

TEST_F(TrainingScene, TheLogThatTheJumpLessonSpeaksOfShowsWholeAboveItsHintUntilARunUpBeforeIt)
{
    RunFor(2); // Until the look lesson has given the view to the player.
    Named("HintJump")->SetActive(true);
    // The side of the log that faces the approaching player, 0.35 before its centre. Its height is
    // not raised, so the checked point is level with the log's own position.
    const Vec3 logFront = Named("Log")->Position() - Axis::forward * 0.35f;
    const Vec3 hintAppears = Named("TriggerStatue")->Position() - Axis::forward * 0.5f;
    // The two ends of the approach: half a metre before TriggerStatue, and 3.5 m before the front
    // of the log. At both, the log has to show above the hint's upper edge.
    for (const Vec3& standing : {hintAppears, logFront - Axis::forward * 3.5f}) {
        Script().player->SetPosition(standing);
        Script().player->SetRotation({});
        // The camera controller keeps a rotation apart from the player's. Both are cleared, so
        // that the view runs straight along the forward axis, and 0.3 s is left for the view to
        // follow.
        Script().camControl->SetRotation({});
        RunFor(0.3f);
        EXPECT_GT(HeightOnScreen(logFront), ScreenRectOf(Named("HintJump")).Max().y)
            << Distance(standing, logFront) << " m before the log";
    }
}

TEST_F(TrainingScene, EachLessonsTargetsStandInTheOpenBeforeThoseWhoMeetTheTeacher)
{
    // Walking on past the sergeant, one looks straight ahead: his targets are there, and nearer than the scarecrows.
    const Vec3 sergeantsLine = Named("TriggerSergeant")->Position() + Axis::up * 1.6f;
    for (const char* target : {"Target1", "Target2", "Target3"}) {
        const Vec3 toward = Named(target)->Position() - sergeantsLine;
        // With x first and z second, atan2 gives the angle away from straight ahead: a target 2 m
        // aside and 10 m ahead is about 11 degrees off. The absolute value makes the limit of 25
        // hold on both sides.
        EXPECT_LT(std::abs(std::atan2(toward.x, toward.z)) * 180 / pi, 25.f) << target << " is off to the side";
        EXPECT_TRUE(InSight(sergeantsLine, target, 1.15f)) << target;
        for (const char* scarecrow : {"Scarecrow1", "Scarecrow2", "Scarecrow3"})
            EXPECT_LT(Length(toward), Distance(Named(scarecrow)->Position(), sergeantsLine)) << target;
    }
    // From wherever one steps in to meet the fairy, coming from the range, every scarecrow is in sight.
    const Ref<SceneObject> meeting = Named("TriggerFairy");
    // A corner of the meeting area at eye height. The offsets below walk along two of its sides
    // from there, x from 0.5 to 6.5 and z from 2 to 6, to sample the places where one may step in.
    const Vec3 corner = meeting->Position() + Vec3(-4.5f, 1.6f, -3.5f);
    for (const Vec3& along : {Vec3(0.5f, 0, 0), Vec3(2.5f, 0, 0), Vec3(4.5f, 0, 0), Vec3(6.5f, 0, 0), Vec3(0, 0, 2),
             Vec3(0, 0, 4), Vec3(0, 0, 6)})
        for (const char* scarecrow : {"Scarecrow1", "Scarecrow2", "Scarecrow3"})
            EXPECT_TRUE(InSight(corner + along, scarecrow, 1.2f))
                << scarecrow << " from " << along.x << ", " << along.z;
}

class SleepingCat : public TrainingScene {
protected:
    // Passing false keeps the constructor of the base from calling WakeMe, so the player is not
    // woken and the cat is still on the bed.
    SleepingCat() : TrainingScene(false) {}
};

TEST_F(SleepingCat, OnTheBedTheCatMeowsInItsAnimationOnlyAndKeepsDoingSo)
{
    const Ref<Animator> cat = Script().animCat;
    // Two full rounds, into the meow state and out of it again, show that the animation repeats
    // and does not merely play once.
    for (int meow = 0; meow < 2; ++meow) {
        ASSERT_TRUE(RunUntil([&] { return cat->CurrentState() == "meow"; }, 6)) << meow;
        ASSERT_TRUE(RunUntil([&] { return cat->CurrentState() != "meow"; }, 2)) << meow;
    }
    // The state was seen twice by now, so a clip with that name would have been among the recent
    // sounds if the animation had played one.
    for (const Sound::Heard& sound : Sound::Recent(30))
        EXPECT_THAT(sound.clip, testing::Not(testing::HasSubstr("meow")));
}

// Writes every event as its name followed by its parameters in brackets and appends it to one
// string. A second event would therefore lengthen the string and fail the comparison, and no event
// leaves it empty.
struct Recorder final : BaseAnalyticsAdapter {
    void Event(std::string_view newEvent, const std::vector<Json::Member>& parameters) override
    {
        events += std::string(newEvent);
        for (const Json::Member& parameter : parameters)
            events += "(" + parameter.name + "=" + parameter.value.ToString() + ")";
    }

    std::string events;
};

TEST_F(TrainingScene, ASkipReportsTheStepItLeavesFromTheYardOnToTheOpenGate)
{
    // Text values keep their quotation marks in ToString, hence the quotes around the SKIP names.
    // An empty expectation means that no event at all may be sent, as for the two steps before the
    // yard and for JUMP_DONE.
    const std::pair<Steps, std::string_view> cases[] = {{Steps::WALKING, ""}, {Steps::FEEDING_CAT_2, ""},
        {Steps::TELEPORTED_TO_YARD, R"(GROUP_SKIP(VALUE="SKIP_AFTER_NAME_BEFORE_SARGE"))"},
        {Steps::MEETS_SARGE, R"(GROUP_SKIP(VALUE="SKIP_AFTER_SARGE_BEFORE_SHOOTING"))"},
        {Steps::SHOOTING_DONE, R"(GROUP_SKIP(VALUE="SKIP_AFTER_SHOOTING_BEFORE_FAIRY"))"},
        {Steps::MEETS_FAIRY, R"(GROUP_SKIP(VALUE="SKIP_AFTER_FAIRY_BEFORE_GRENADES"))"},
        {Steps::GRENADES_DONE, R"(GROUP_SKIP(VALUE="SKIP_AFTER_GRENADES_BEFORE_DOORS"))"},
        {Steps::DOORS_OPENED, R"(GROUP_SKIP(VALUE="SKIP_AFTER_DOORS"))"}, {Steps::JUMP_DONE, ""}};
    const auto recorder = std::make_shared<Recorder>();
    AnalyticsManager::AddAdapter(recorder);
    for (const auto& [step, event] : cases) {
        recorder->events.clear();
        // The step is set directly, so the cases do not depend on the lessons being played in
        // order.
        Script().CurrentStep = step;
        TrainingScenePanel::instance->AnalyticsEventsForSkip();
        EXPECT_EQ(recorder->events, event) << static_cast<int>(step);
    }
}

TEST_F(TrainingScene, ANameIsTrimmedAndStrippedOfMarkUpAndAnEmptyOneIsRefused)
{
    // In the second case a single blank is left once the mark-up is gone, so trimming has to act
    // on the stripped text for the name to count as empty.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"   ", ""}, {"[b] [/b]", ""}, {"  Bob  ", "Bob"}, {"[b]Ann[/b]", "Ann"}};
    const Ref<TrainingScenePanel> panel = TrainingScenePanel::instance;
    for (const auto& [typed, stored] : cases) {
        // The stored name is reset for each case, so finding "Before" afterwards proves that a
        // refused name was not written.
        Preferences::SetString("myName", "Before");
        panel->Object().FindDescendant("NameField")->Get<UIInput1>()->SetValue(std::string(typed));
        const Ref<SceneObject> wrongName = panel->Object().FindDescendant("WrongName");
        // A refusal turns this notice on. It is hidden again here, or the notice of an earlier
        // case would be taken for one of the current case.
        wrongName->SetActive(false);
        panel->SetName();
        EXPECT_EQ(Preferences::GetString("myName"), stored.empty() ? "Before" : stored) << typed;
        EXPECT_EQ(wrongName->IsActiveSelf(), stored.empty()) << typed;
    }
}

TEST_F(TrainingScene, OnlyTheGenderNotChosenCanBePressed)
{
    const Ref<TrainingScenePanel> panel = TrainingScenePanel::instance;
    // Choosing 1 and then 0 makes both cards go through being chosen and being released, whichever
    // one was preset.
    for (const int chosen : {1, 0}) {
        panel->SetGender(chosen);
        for (const int gender : {0, 1}) {
            const Ref<SceneObject> card = panel->Object().FindDescendant("Gender" + std::to_string(gender));
            EXPECT_EQ(card->FindChild("Chosen")->IsActiveSelf(), gender == chosen) << chosen;
            EXPECT_EQ(card->Get<HitBox>()->Enabled(), gender != chosen) << chosen;
        }
        EXPECT_EQ(Preferences::GetInt("Gender"), chosen);
    }
}

TEST_F(TrainingScene, TheLessonsGrenadesDoNotStayOnTheServerAfterASkip)
{
    Script().MeetFairy();
    DataTransfer::ExchangeWDb::SendPrefsUserToDB();
    WaitUntilSent();
    // This has to hold first: if the lesson's 999 grenades had never reached the server, their
    // absence at the end would prove nothing.
    ASSERT_THAT(Server("get last Consumables"), testing::HasSubstr("999"));
    TrainingScenePanel::instance->SkipTraining();
    WaitUntilSent();
    // A later send that names only myName must not bring the lesson's amounts back, so the server
    // is asked after it.
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"myName"});
    WaitUntilSent();
    EXPECT_THAT(Server("get last Consumables"), testing::Not(testing::HasSubstr("999")));
    EXPECT_EQ(UserConsumables::Instance().GetAmount(1), 2);
}

/// The lesson characters are targets too: a hamster let go beside the sergeant runs to him and draws his remark.
TEST_F(TrainingScene, AThrownHamsterRunsToTheNearestTarget)
{
    const auto launch = [](std::string_view near, Vec3 offset) {
        const Ref<SceneObject> goal = SceneObject::Find(near);
        const Ref<Whizzbang> bomb =
            Whizzbang::Launch("Story/ThrownZuridiv", goal->Position() + offset, {})->Get<Whizzbang>();
        // These fields are filled in after Launch but before any frame runs, so the hamster has
        // them when it starts to look for a target on the Bot layer.
        bomb->nameWeapon = "Weapon_265";
        bomb->damage = 500;
        bomb->layerzToHit = LayerMask::Of("Bot");
        return bomb->Get<ZuridivController>();
    };
    const Ref<SceneObject> target = SceneObject::Find("Target1");
    launch("Target1", {0, 0.5f, -4});
    // A target that was hit is switched off and not destroyed, so the reference taken before the
    // launch can still be asked.
    EXPECT_TRUE(RunUntil([&] { return !target->IsActive(); }, 6));

    const Ref<ZuridivController> hamster = launch("Sergeant", {1.5f, 0.5f, -1});
    // Choosing a goal comes some time after the launch, so the test waits for nearestPlayer to be
    // filled before it compares it with the sergeant.
    ASSERT_TRUE(RunUntil([&] { return !hamster || hamster->nearestPlayer; }, 2));
    EXPECT_TRUE(hamster->nearestPlayer == SceneObject::Find("Sergeant"));
}

} // namespace
