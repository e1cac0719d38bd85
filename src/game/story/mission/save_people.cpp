/*
 * Runs one rescue area from its preparation to a win, a failure or the player's departure.
 * Starting it sets the hostages running and releases the drones one by one; `CheckMission` then
 * weighs the kidnapped and the killed against the sizes of the lists. Each ending moves the state
 * out of PROCESS, which blocks a second one, and the results go into the controller's static
 * counters and the boss fight's cards.
 */
#include "game/story/mission/allies.h"
#include "game/story/mission/drone.h"
#include "game/story/mission/mission_panels.h"
#include "game/story/mission/zuridiv_invasion_controller.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "platform/base/random.h"

namespace StoryMode {

using SavePeople = ZuridivInvasionController::SavePeople;

void SavePeople::Describe(Fields& fields)
{
    fields.Add("container", container);
    fields.Add("textCompleteKey", textCompleteKey);
    fields.Add("textFailKey", textFailKey);
    fields.Add("textStartMission", textStartMission);
}

void SavePeople::PrepareMission()
{
    // The controller prepares the areas early to count hostages, and `StartMission` calls this
    // again. Searching only once keeps the list sizes fixed, and the free and killed counts are
    // measured against them.
    if (std::exchange(_prepared, true))
        return;
    drones = container->GetAllInChildren<Drone>(Inactive::Include);
    hostages = container->GetAllInChildren<Hostage>(Inactive::Include);
    soldier = container->GetInChildren<Soldier>(Inactive::Include);
}

void SavePeople::StartMission()
{
    PrepareMission();
    instance->currentMission = this;
    state = State::PROCESS;
    started = true;
    for (const Ref<Hostage>& hostage : hostages)
        hostage->SwitchState(Hostage::State::PANIC_RUN);
    // The area is not a component, so the controller runs the routine. Its `StopAllRoutines` on
    // the player's death therefore also ends the drone supply.
    instance->Run(SpawnDrones());
    if (!textStartMission.empty())
        StoryMessage::Say(textStartMission, 3);
}

Routine SavePeople::SpawnDrones()
{
    for (const Ref<Drone>& drone : drones) {
        if (!drone)
            continue;
        co_await Seconds(drone == drones.front() ? 1 : Random::Range(1.f, 3.f));
        // The drone may have been destroyed during the wait, for instance by `LeaveMission`, so it
        // is tested again.
        if (!drone)
            continue;
        drone->Object().SetActive(true);
        drone->SetupSpecs();
        drone->SwitchState(Drone::State::FLY_IN);
    }
}

void SavePeople::CheckMission()
{
    if (state != State::PROCESS)
        return;
    // Failure is tested first: if the last hostage and the last drone go together, the area is
    // lost. With 4 hostages, 1 kidnapped and all drones killed, it is won and 3 are saved.
    if (FreePeople() <= 0)
        Fail();
    else if (killedDrones >= static_cast<int>(drones.size()))
        Win();
}

void SavePeople::Win()
{
    state = State::WIN;
    // An area that is no longer current still adds its people to the saved, but earns no message
    // and no card.
    if (instance->currentMission == this) {
        StoryMessage::Say(textCompleteKey, 8, StoryMessage::soldier);
        ++instance->bossFight.cards;
        ++allCards;
        if (ZuridivInvasionPanel::instance)
            ZuridivInvasionPanel::instance->ActivateCard();
    }
    for (const Ref<Hostage>& hostage : hostages) {
        if (hostage)
            hostage->SwitchState(Hostage::State::IDLE);
    }
    allSaved += FreePeople();
}

void SavePeople::Fail()
{
    state = State::FAIL;
    if (instance->currentMission == this)
        StoryMessage::Say(textFailKey, 8, StoryMessage::soldier);
    // Drones that target a hostage are spared. The state has already changed, so a `CheckMission`
    // set off by these hits returns at once.
    for (const Ref<Drone>& drone : drones) {
        if (drone && drone->targetType != Drone::TargetType::HOSTAGE)
            drone->Hitted(Drone::cleanUpDamage, drone->spaceShip->Position());
    }
    soldier->SwitchState(Soldier::State::LOOK_AT_PLAYER);
}

void SavePeople::LeaveMission()
{
    if (state != State::PROCESS)
        return;
    state = State::FAIL;
    // With 5 hostages of whom 2 are already kidnapped, this adds the other 3.
    allKidnapped += FreePeople();
    for (const Ref<Drone>& drone : drones) {
        if (drone)
            drone->Object().Destroy();
    }
    for (const Ref<Hostage>& hostage : hostages) {
        if (hostage)
            hostage->Object().Destroy();
    }
    soldier->SwitchState(Soldier::State::LOOK_AT_PLAYER);
}

} // namespace StoryMode
