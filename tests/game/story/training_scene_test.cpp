#include "game/character/player_manager_2.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/core/global_variables.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/mission/zuridivs.h"
#include "game/story/training.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/storage/preferences.h"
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
        Training::SetBasicsState(TrainingState::STARTED);
        LoadScene("Training");
        Step(2);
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
        for (int pellet = 0; pellet < 2; ++pellet)
            zone->TakeDamage(500, {}, {}, "Weapon_1");
    }
};

TEST_F(TrainingScene, EachTargetCountsOnceAndOnlyInItsLessonAndNobodyDies)
{
    Script().MeetSarge();
    for (const char* name : {"Sergeant", "Fairy", "Scarecrow1", "Target1", "Target2"})
        Hit(name);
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

class SleepingCat : public TrainingScene {
protected:
    SleepingCat() : TrainingScene(false) {}
};

TEST_F(SleepingCat, OnTheBedTheCatMeowsInItsAnimationOnlyAndKeepsDoingSo)
{
    const Ref<Animator> cat = Script().animCat;
    for (int meow = 0; meow < 2; ++meow) {
        ASSERT_TRUE(RunUntil([&] { return cat->CurrentState() == "meow"; }, 6)) << meow;
        ASSERT_TRUE(RunUntil([&] { return cat->CurrentState() != "meow"; }, 2)) << meow;
    }
    for (const Sound::Heard& sound : Sound::Recent(30))
        EXPECT_THAT(sound.clip, testing::Not(testing::HasSubstr("meow")));
}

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
        Script().CurrentStep = step;
        TrainingScenePanel::instance->AnalyticsEventsForSkip();
        EXPECT_EQ(recorder->events, event) << static_cast<int>(step);
    }
}

TEST_F(TrainingScene, ANameIsTrimmedAndStrippedOfMarkUpAndAnEmptyOneIsRefused)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"   ", ""}, {"[b] [/b]", ""}, {"  Bob  ", "Bob"}, {"[b]Ann[/b]", "Ann"}};
    const Ref<TrainingScenePanel> panel = TrainingScenePanel::instance;
    for (const auto& [typed, stored] : cases) {
        Preferences::SetString("myName", "Before");
        panel->Object().FindDescendant("NameField")->Get<UIInput1>()->SetValue(std::string(typed));
        const Ref<SceneObject> wrongName = panel->Object().FindDescendant("WrongName");
        wrongName->SetActive(false);
        panel->SetName();
        EXPECT_EQ(Preferences::GetString("myName"), stored.empty() ? "Before" : stored) << typed;
        EXPECT_EQ(wrongName->IsActiveSelf(), stored.empty()) << typed;
    }
}

TEST_F(TrainingScene, OnlyTheGenderNotChosenCanBePressed)
{
    const Ref<TrainingScenePanel> panel = TrainingScenePanel::instance;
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
    ASSERT_THAT(Server("get last Consumables"), testing::HasSubstr("999"));
    TrainingScenePanel::instance->SkipTraining();
    WaitUntilSent();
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
        bomb->nameWeapon = "Weapon_265";
        bomb->damage = 500;
        bomb->layerzToHit = LayerMask::Of("Bot");
        return bomb->Get<ZuridivController>();
    };
    const Ref<SceneObject> target = SceneObject::Find("Target1");
    launch("Target1", {0, 0.5f, -4});
    EXPECT_TRUE(RunUntil([&] { return !target->IsActive(); }, 6));

    const Ref<ZuridivController> hamster = launch("Sergeant", {1.5f, 0.5f, -1});
    ASSERT_TRUE(RunUntil([&] { return !hamster || hamster->nearestPlayer; }, 2));
    EXPECT_TRUE(hamster->nearestPlayer == SceneObject::Find("Sergeant"));
}

} // namespace
