#include "game/character/player_manager_2.h"
#include "game/combat/projectiles/whizzbang.h"
#include "game/core/global_variables.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/items/user_consumables.h"
#include "game/story/mission/zuridivs.h"
#include "game/story/training.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "support/online_game_test.h"

#include <gmock/gmock.h>

namespace {

using Steps = TrainingSceneController::Steps;

class TrainingScene : public OnlineGameTest {
protected:
    TrainingScene()
    {
        Training::SetBasicsState(TrainingState::STARTED);
        LoadScene("Training");
        Step(2);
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
