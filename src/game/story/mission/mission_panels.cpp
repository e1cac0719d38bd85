/*
 * Keeps the mission's HUD current, fills the mission menu and supplies the story's match rules.
 * The HUD panel polls the controller's static counters and the boss's health on each update, while
 * its state decides which of the two is read. In the menu, the selected mission's mode goes to the
 * photon controller and its record into a static field, which the finish panel later pays against.
 * A death in a match passes through `Mission::Decide` before the field is cleared and the match is
 * reported as completed.
 */
#include "game/story/mission/mission_panels.h"

#include "game/core/events.h"
#include "game/core/util/scene_helpers.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/match/photon_controller.h"
#include "game/story/mission/boss.h"
#include "game/story/mission/story_mode_finish.h"
#include "game/story/mission/zuridiv_invasion_controller.h"
#include "game/story/presentation/scenery.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

using Mission = StoryMode::ZuridivInvasionController;

void ZuridivInvasionPanel::Star::Describe(Fields& fields)
{
    fields.Add("activated", activated);
    fields.Add("sprite", sprite);
}

void ZuridivInvasionPanel::Describe(Fields& fields)
{
    fields.Add("bossFightStuff", bossFightStuff);
    fields.Add("cards", cards);
    fields.Add("bossHpBar", bossHpBar);
    fields.Add("txtSaved", txtSaved);
    fields.Add("txtKidnapped", txtKidnapped);
    fields.Add("testStars", testStars);
    fields.Action("TestSwitchStar", &ZuridivInvasionPanel::TestSwitchStar);
    fields.Action("TestSetComplete", &ZuridivInvasionPanel::TestSetComplete);
}

void ZuridivInvasionPanel::OnCreate()
{
    instance = this;
    Object().SetName("ZuridivInvasionPanel");
    // Full health is the divisor of the boss bar, so the mission data must be loaded before this
    // panel is created.
    bossHpDefault = Mission::data.bossHp;
    bossHpBar->SetFill(1);
    SetAllActive(cards, false);
    SwitchState(State::SAVE_PEOPLE);
}

void ZuridivInvasionPanel::SwitchState(State newState)
{
    state = newState;
    // OFF is meant as the last state: the other states toggle only the boss objects and do not
    // turn the remaining children back on.
    if (state == State::OFF)
        PropManager::ActivateChildrens(&Object(), false);
    else
        SetAllActive(bossFightStuff, state == State::BOSS_FIGHT);
}

void ZuridivInvasionPanel::OnUpdate()
{
    if (state == State::SAVE_PEOPLE) {
        txtSaved->SetText(std::to_string(Mission::allSaved));
        txtKidnapped->SetText(std::to_string(Mission::allKidnapped));
    } else if (state == State::BOSS_FIGHT) {
        // With 300 as the full health, 150 left fills the bar to 0.5.
        bossHpBar->SetFill(Mission::instance->bossFight.bossAI->hp / bossHpDefault);
    }
}

void ZuridivInvasionPanel::ActivateCard() const
{
    // The first card that is still hidden is shown, so cards appear in list order. Null entries
    // are passed over, and once all are visible a call changes nothing.
    for (const Ref<SceneObject>& card : cards) {
        if (card && !card->IsActiveSelf())
            return card->SetActive(true);
    }
}

void ZuridivInvasionPanel::TestSwitchStar(int index)
{
    Star& star = testStars.at(static_cast<std::size_t>(index));
    // The colour is picked from the old flag, before it is flipped: a lit star turns black here
    // and is then marked as off.
    star.sprite->SetColor(star.activated ? Colors::black : Colors::white);
    star.activated = !star.activated;
}

void ZuridivInvasionPanel::TestSetComplete() { Events::MatchCompleted(); }

void SelectMissionPanel::StoryMission::Describe(Fields& fields)
{
    fields.Add("missionMode", missionMode);
    fields.Add("selector", selector);
    fields.Add("labelHeader", labelHeader);
    fields.Add("stars", stars);
    fields.Add("descriptionKey", descriptionKey);
}

void SelectMissionPanel::ShowPanel() { MenuEvents::OpenMenuEvent(MenuType::SelectMissionAdventure); }

void SelectMissionPanel::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("labelDescription", _labelDescription);
    fields.Add("storyMissions", storyMissions);
    fields.Add("_starsCountPerMission", _starsCountPerMission);
    fields.Action("SelectMission", &SelectMissionPanel::SelectMission);
    fields.Action("StartStoryMode", &SelectMissionPanel::StartStoryMode);
}

void SelectMissionPanel::OnShow()
{
    Instance = this;
    for (int number = 1; const StoryMission& mission : storyMissions)
        mission.labelHeader->SetText(fmt::format("{} {}", Texts::Get("0909"), number++));
    // The selection below does not depend on the server's answer. Until the answer arrives, the
    // records hold their earlier values, at first 0.
    Run(LoadStars());
    SelectMission(1);
}

Routine SelectMissionPanel::LoadStars()
{
    const auto call = DAL::Gorvash::Legacy::UserAPI::StatQuest();
    co_await call;
    // Without an answer the stars and records stay as they are.
    if (!call.Data())
        co_return;
    for (const auto& record : call.Data()->items)
        SetRecord(record.id, record.stars);
}

void SelectMissionPanel::SetRecord(int number, int stars)
{
    // The number is checked before it becomes an index: with three missions, 1 to 3 pass, while 0
    // and 4 are dropped.
    if (number < 1 || number > std::ssize(storyMissions))
        return;
    StoryMission& mission = storyMissions[static_cast<std::size_t>(number - 1)];
    mission.lastRecord = Clamp(stars, 0, _starsCountPerMission);
    // Colours the first `count` stars, but no more than the mission has sprites.
    const auto tint = [&](int count, Color color) {
        for (int index = 0; index < std::min(count, static_cast<int>(mission.stars.size())); ++index)
            mission.stars[static_cast<std::size_t>(index)]->SetColor(color);
    };
    // Black goes on first, so that a lower record also clears stars lit earlier. A record of 2 out
    // of 3 blackens all three, then whitens the first two.
    tint(_starsCountPerMission, Colors::black);
    tint(mission.lastRecord, Colors::white);
}

void SelectMissionPanel::SelectMission(int number)
{
    // Kept 1-based. The shifted index goes through `at`, so a number outside the list throws
    // instead of reading past the end.
    _selectedMission = static_cast<std::size_t>(number);
    const StoryMission& chosen = storyMissions.at(_selectedMission - 1);
    // Entries are compared by address, so exactly one selector is lit even if two missions hold
    // equal values.
    for (const StoryMission& mission : storyMissions)
        mission.selector->SetActive(&mission == &chosen);
    _labelDescription->SetKey(chosen.descriptionKey);
}

void SelectMissionPanel::StartStoryMode()
{
    const StoryMission& chosen = storyMissions.at(_selectedMission - 1);
    // The copy is static because the result screen needs it after this menu has been left.
    lastRecord = chosen.lastRecord;
    Logic::PhotonController::Instance()->PrepareOfflineGame(chosen.missionMode);
}

void ZuridivInvasionBattleController::CheckPlayerCount() { SetAllActive({NoPlayersObject}, false); }

float ZuridivInvasionBattleController::GetPlayerHappines() const
{
    return Clamp01(static_cast<float>(TotalExp) / MAX_HAPPY_EXP_OFFLINE);
}

MatchResult ZuridivInvasionBattleController::GetMatchResult()
{
    // A run that is still undecided counts as lost.
    return Mission::currentResult.value_or(MatchResult::Lose);
}

void ZuridivInvasionBattleController::ShowFinishPanel(MatchResult)
{
    StoryModeFinish::SetupPanel(StoryModeFinish::MissionType::ZURIDIV_INVASION);
}

void ZuridivInvasionBattleController::StartMatch()
{
    BaseMatchController::StartMatch();
    // Replaces whatever list the base class has built, so this must follow the base call.
    ActivePlayerList = {MakeOfflinePlayer(1)};
    CheckPlayerCount();
}

void ZuridivInvasionBattleController::OnDeath()
{
    // The controller may already have recorded this death as a loss; `Decide` still answers true
    // then. Only after a win does it answer false, and the death is ignored.
    if (!Mission::Decide(MatchResult::Lose))
        return;
    Mission::instance->DeactivateGame(true);
    Events::MatchCompleted();
}
