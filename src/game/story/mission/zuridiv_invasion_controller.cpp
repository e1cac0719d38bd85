/*
 * Directs the story mission from its opening to its result. Creation resets the run's static
 * fields and loads the data; the story routine then waits for the player, plays the opening and
 * starts the first area. From there the trigger methods close one area and start the next, until
 * the boss is summoned. `Decide` settles the outcome once: a win clears the field and plays the
 * closing scene, which reports the match as completed, while after a death `DeactivateGame` stops
 * the routines and the match controller makes that report.
 */
#include "game/story/mission/zuridiv_invasion_controller.h"

#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/hud/inventory.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/match/base_match_controller.h"
#include "game/player_data/items/user_weapons.h"
#include "game/player_data/user.h"
#include "game/story/mission/allies.h"
#include "game/story/mission/boss.h"
#include "game/story/mission/drone.h"
#include "game/story/mission/mission_panels.h"
#include "game/story/mission/zuridivs.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/ui/hud/interface_controller.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/animation/animator.h"
#include "platform/widgets/tween.h"

namespace StoryMode {
namespace {

using Controller = ZuridivInvasionController;

void ShowHud(bool shown)
{
    InterfaceController::instance()->ActivatePanelPlayer(shown);
    InterfaceController::instance()->ActivateMinimap(shown);
    InterfaceController::instance()->ActivateAllRightButtons(shown);
}

// The panel may not exist, in which case the request is dropped.
void SwitchPanel(ZuridivInvasionPanel::State state)
{
    if (ZuridivInvasionPanel::instance)
        ZuridivInvasionPanel::instance->SwitchState(state);
}

template <class Troop>
void DestroyAll(const std::vector<Ref<Troop>>& troops)
{
    for (const Ref<Troop>& troop : troops)
        troop->Object().Destroy();
}

} // namespace

Controller::ZuridivAttackData Controller::ZuridivAttackData::Read(int playerLevel, float powerCoeff)
{
    int difficulty = 0;
    // Each threshold reached adds one: level 3 gives row 0, level 7 row 2, and level 14 or more
    // row 4.
    for (const int firstLevel : {4, 7, 11, 14})
        difficulty += playerLevel >= firstLevel;
    const std::string row = fmt::format("ZuridivAttack_{}", difficulty);
    const auto plain = [&](std::string_view field) { return PropManager::GDEGetFloat(row, field); };
    // With a coefficient of 1.5, a drone health of 100 in the table becomes 150, while its speed
    // is taken as it stands.
    const auto scaled = [&](std::string_view field) { return plain(field) * powerCoeff; };
    return {
        .droneHp = scaled("DroneHP"),
        .droneSpeed = plain("DroneSpeed"),
        .droneAccuracy = plain("DroneAcc"),
        .droneRapid = plain("DroneRapid"),
        .droneDamage = scaled("DroneAtt"),
        .turretDamage = scaled("TurretAtt"),
        .turretRapid = plain("TurretRapid"),
        .bossHp = scaled("BossHP"),
        .bossRapidZuridivs = plain("BossHamRapid"),
        .bossRapidParaZuridivs = plain("BossParaHamRapid"),
        .bossDamageZuridiv = scaled("BossHamAtt"),
        .bossDamageParaZuridiv = scaled("BossParaHamAtt"),
    };
}

void Controller::BossFight::Describe(Fields& fields)
{
    fields.Add("boss", boss);
    fields.Add("lightColumn", lightColumn);
    fields.Add("turrets", turrets);
}

void Controller::BossFight::Setup()
{
    bossAI = boss->Get<Boss>();
    bossAI->SetupSpecs();
}

// Relies on `Setup` having stored `bossAI`, which is used here without a test.
void Controller::BossFight::StartFight()
{
    bossAI->SwitchState(Boss::State::COMBAT);
    SwitchPanel(ZuridivInvasionPanel::State::BOSS_FIGHT);
    for (const Ref<Turret>& turret : turrets)
        turret->CheckPlayerHasCard();
    started = true;
}

void Controller::BossFight::EndFight()
{
    // If the player died first, the loss stands and the boss's end starts no closing scene.
    if (!Decide(MatchResult::Win))
        return;
    instance->DeactivateGame(false);
    instance->EndGame();
}

void Controller::CutsceneEndFight::Describe(Fields& fields)
{
    fields.Add("timelineGo", timelineGo);
    fields.Add("hero", hero);
}

void Controller::Describe(Fields& fields)
{
    fields.Add("saveMissions", saveMissions);
    fields.Add("bossFight", bossFight);
    fields.Add("cutsceneEnd", cutsceneEnd);
    fields.Add("cameraFollow", cameraFollow);
    fields.Add("firstSoldier", firstSoldier);
    fields.Add("dust", dust);
    fields.Add("camDeathBackground", camDeathBackground);
    fields.Add("cutsceneStartStuff", cutsceneStartStuff);
    fields.Add("characterAnimators", characterAnimators);
    fields.Add("missionId", _missionId);
    fields.Action("SkipStartScene", &Controller::SkipStartScene);
    fields.Action("TriggerStartMission", &Controller::TriggerStartMission);
    fields.Action("TriggerLeaveMission", &Controller::TriggerLeaveMission);
    fields.Action("TriggerStartBossFight", &Controller::TriggerStartBossFight);
}

// The data is loaded here, so that it is there when the match creates the mission's panel at the scene's start.
void Controller::OnCreate()
{
    instance = this;
    // Static fields outlive the scene, so a restarted mission would otherwise begin with the last
    // run's counters and result.
    allSaved = allKidnapped = allCards = allKills = allHostagesOnStart = 0;
    sessionNumber.reset();
    currentResult.reset();
    Events::onMyPlayerDeath.Subscribe(this, [] { Decide(MatchResult::Lose); });
    LoadMissionData();
    // This points into the vector, so `saveMissions` must not be resized from here on. Starting
    // with the first area also lets `TriggerStartMission` use the pointer without a null test.
    currentMission = &saveMissions.at(0);
    bossFight.Setup();
}

void Controller::LoadMissionData()
{
    for (SavePeople& area : saveMissions) {
        // Preparation fills the hostage list, so it has to come before the count.
        area.PrepareMission();
        allHostagesOnStart += static_cast<int>(area.hostages.size());
    }
    const float myPower = static_cast<float>(UserPower::GetCurrentPower());
    const float startPower = static_cast<float>(UserPower::GetPowerAbstract(2, "Weapon_1"));
    // The ratio to a starting weapon's power: 300 against 200 gives 1.5. If either power is zero
    // or less the factor is 1, which avoids a division by zero and enemies without health.
    const float powerCoeff = myPower > 0 && startPower > 0 ? myPower / startPower : 1;
    data = ZuridivAttackData::Read(DataTransfer::User::GetFieldInt("Level"), powerCoeff);
}

void Controller::OnUpdate()
{
    // The clock starts in `BeginFirstArea`, so the opening does not count.
    if (_startCounter)
        _timeCounter += Time::Delta();
}

bool Controller::Decide(MatchResult result)
{
    // Only an empty result is filled. After a loss, asking for a win gives false, while asking for
    // a loss again gives true, so several callers may report the same outcome.
    if (!currentResult)
        currentResult = result;
    return currentResult == result;
}

Routine Controller::SendStartSessionToServer()
{
    const auto call = DAL::Gorvash::Legacy::UserAPI::SetQuestStart(_missionId);
    co_await call;
    // On failure the number stays absent, and the finish panel makes another attempt.
    if (call.Succeeded())
        sessionNumber = call.Data()->Id;
}

void Controller::SetPlayerControls(bool toState, bool blackStripes)
{
    CameraController::EnablePlayerControls(toState);
    // The direction is zeroed on either switch, so that movement under way when the controls go
    // off does not carry on.
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager())
        player->SetMoveDirection(0, 0, 0);
    // The stripes are the opposite of the controls: controls off means stripes on. Without the
    // flag they stay as they were.
    if (blackStripes)
        CinematicEyes::Instance()->SetState(!toState);
}

Routine Controller::StoryRoutine()
{
    CinematicEyes::Instance()->SetState(true);
    // Not awaited, so a slow server does not hold up the story.
    Run(SendStartSessionToServer());
    MusicContainer::PlayTrack("Mission1");
    // Both are used below without a test, so the story waits until the player and the interface
    // exist.
    co_await Until([] { return GlobalVariables::myPlayer && InterfaceController::instance(); });
    co_await NextFrame();
    GlobalVariables::myPlayer->GetOrAdd<CubeTrigger>()->isActivator = true;
    SetPlayerControls(false, false);
    ShowHud(false);
    co_await OpeningCutScene();
    co_await Briefing();
    BeginFirstArea();
}

Routine Controller::OpeningCutScene()
{
    // The next step takes the first child of each animator, so the scene waits for the first one
    // to receive its child.
    co_await Until([this] { return characterAnimators.at(0)->Object().ChildCount() > 0; });
    SetUpPlayerAnimatorToTimeLine();
    co_await Seconds(0.5);
    Events::BroadcastString("WearArmor");
    co_await Seconds(0.5);
    StoryMessage::Say("0893", 2);
    co_await Seconds(3.5);
    dust->SetActive(true);
    co_await Seconds(1.5);
    StoryMessage::Say("0894", 2);
    co_await Seconds(4);
    StoryMessage::Say("0755", 2);
    co_await Seconds(3.5);
    StoryMessage::Say("0895", 5);
    co_await Seconds(4);
}

void Controller::SetUpPlayerAnimatorToTimeLine() const
{
    for (const Ref<Animator>& animator : characterAnimators) {
        // Removes one level of the hierarchy: the wrapper's child moves directly under the
        // animator. It has to move before the wrapper is destroyed, or it would be destroyed along
        // with it.
        const Ref<SceneObject> wrapper = animator->Object().Child(0);
        wrapper->Child(0)->SetParent(&animator->Object());
        wrapper->Destroy();
        animator->SetStates(animator->States());
    }
}

Routine Controller::Briefing()
{
    firstSoldier->SetActive(true);
    ShowHud(false);
    SetAllActive(cutsceneStartStuff, false);
    co_await Seconds(0.5);

    SwitchPanel(ZuridivInvasionPanel::State::SAVE_PEOPLE);
    SetPlayerControls(false, false);
    saveMissions[0].soldier->SwitchState(Soldier::State::LOOK_AT_PLAYER);
    StoryMessage::Say("0922", 4.5f, StoryMessage::soldier);
    // Waits for the soldier's line to end, so that the next message does not cut it off.
    co_await StoryMessage::UntilEnded();
    co_await Seconds(0.5);
    StoryMessage::Say("0896", 5);
    co_await StoryMessage::UntilEnded();
}

// Both the full opening and `SkipStartScene` end here. The clock starts last, once the player has
// control and the area is running.
void Controller::BeginFirstArea()
{
    SetPlayerControls(true, true);
    ShowHud(true);
    Inventory::UpdateData();
    TriggerStartMission(0);
    _startCounter = true;
}

void Controller::SkipStartScene()
{
    firstSoldier->SetActive(true);
    // Repeats the parts of the briefing that play depends on, without its messages: the opening's
    // objects go off and the panel shows the rescue counters.
    CallAfter(1, [this] {
        SetAllActive(cutsceneStartStuff, false);
        SwitchPanel(ZuridivInvasionPanel::State::SAVE_PEOPLE);
        BeginFirstArea();
    });
}

void Controller::TriggerStartMission(int index)
{
    SavePeople& area = saveMissions.at(static_cast<std::size_t>(index));
    // `started` is not cleared again, so entering an area twice has no effect. The boss test also
    // guards the lines below, because `currentMission` is null once the boss is summoned.
    if (area.started || bossSummoned)
        return;
    // The old area is left before the new one makes itself current. `LeaveMission` changes nothing
    // if that area is already won or lost.
    if (currentMission != &area)
        currentMission->LeaveMission();
    area.StartMission();
    area.soldier->SwitchState(Soldier::State::ATTACK_TARGET);
}

void Controller::TriggerLeaveMission()
{
    // This only warns the player; the area is closed when another one or the boss fight starts.
    if (currentMission && currentMission->state == SavePeople::State::PROCESS)
        StoryMessage::Say("0906", 4, StoryMessage::soldier);
}

void Controller::TriggerStartBossFight()
{
    // Sets the flag and tests its old value in one step, so a second trigger returns before it
    // reaches the null `currentMission`.
    if (std::exchange(bossSummoned, true))
        return;
    currentMission->LeaveMission();
    currentMission = nullptr;
    // Runs on this controller, so a death during the half-second wait stops the summoning.
    Run(SummonBoss());
}

Routine Controller::SummonBoss()
{
    bossFight.lightColumn->Object().SetActive(true);
    bossFight.lightColumn->PlayForward();
    co_await Seconds(0.5);
    bossFight.boss->SetActive(true);
    StoryMessage::Say("0901", 3.5f, StoryMessage::boss);
    bossFight.StartFight();
}

std::string Controller::GetTimeOfRound()
{
    // With the clock stopped, later calls return the same time.
    _startCounter = false;
    timeOfMatch = _timeCounter;
    return TimeText(timeOfMatch);
}

std::string Controller::TimeText(float seconds)
{
    // 3725.9 seconds become 3725: 62 minutes wrap to 2, 5 seconds remain, and the text is "02:05".
    const int whole = TruncateToInt(seconds);
    return fmt::format("{:02}:{:02}", whole / 60 % 60, whole % 60);
}

void Controller::DeactivateGame(bool activateDeathCam)
{
    for (const Ref<Turret>& turret : bossFight.turrets)
        turret->SwitchState(Turret::State::DISABLED);
    DestroyAll(Drone::allInScene);
    DestroyAll(ParaZuridiv::allInScene);
    DestroyAll(ZuridivController::allInScene);
    // Only a defeat takes this branch. After a win the routines keep running, and the boss is left
    // to the closing scene.
    if (activateDeathCam) {
        camDeathBackground->SetActive(true);
        // No new troops behind the result panel.
        StopAllRoutines();
        // A boss that has not entered combat keeps its state.
        if (bossFight.bossAI && bossFight.bossAI->state == Boss::State::COMBAT)
            bossFight.bossAI->SwitchState(Boss::State::IDLE);
    }
    SwitchPanel(ZuridivInvasionPanel::State::OFF);
}

Routine Controller::ClosingCutScene()
{
    // The waits add up to 9.5 seconds between the win and `MatchCompleted`: 2.5 here, 5 for the
    // hero's scene and 2 after the eyes close.
    co_await Seconds(2.5);
    if (ZuridivInvasionPanel::instance)
        ZuridivInvasionPanel::instance->Object().Destroy();
    MusicContainer::StopMusic();
    CinematicEyes::Instance()->SetState(true);
    bossFight.boss->Destroy();
    SetAllActive({GlobalVariables::myPlayer, cameraFollow}, false);
    ShowHud(false);
    SetAllActive({cutsceneEnd.timelineGo, cutsceneEnd.hero}, true);
    co_await Seconds(5);

    CinematicEyes::Instance()->CloseEyes();
    co_await Seconds(2);
    // The cameras and objects are swapped only after the eyes have had 2 seconds to close.
    // `cameraFollow`, hidden with the player above, comes back here as the view behind the result.
    SetAllActive({SceneObject::Find("PauseButton"), cutsceneEnd.timelineGo}, false);
    SetAllActive({cameraFollow, camDeathBackground}, true);
    CinematicEyes::Instance()->Object().Destroy();
    Events::MatchCompleted();
}

} // namespace StoryMode
