/*
 * Drives the two panels that close a match: the countdown for a player who is out or has won, and
 * the results. ObserveRespawn shows the place and starts a timer that ends the match through
 * MatchOver. The results panel reads place, counts and reward from the static controller instance,
 * and ProcessMatchResult also pays the tags, so it must run once per match. From the results a
 * connected player can go on watching through Observe.
 */
#include "game/battle_royale/match/battle_royale_panels.h"

#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/progression/achievements/win_counter.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/shop/currency.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/base/numbers.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::StartPlayerState;

void FinishPanelBattleRoyale::Describe(Fields& fields)
{
    FinishPanelBase::Describe(fields);
    fields.Add("labelPosition", _labelPosition);
    fields.Add("labelKills", _labelKills);
    fields.Add("labelCreated", _labelCreated);
    fields.Add("labelMined", _labelMined);
    fields.Add("labelRoyaleTags", _labelRoyaleTags);
    fields.Add("buttonSpectate", _buttonSpectate);
    fields.Action("Observe", &FinishPanelBattleRoyale::Observe);
}

void FinishPanelBattleRoyale::OnEnable()
{
    FinishPanelBase::OnEnable();
    if (BattleRoyale::BattleRoyalePanel::instance)
        BattleRoyale::BattleRoyalePanel::instance->Object().SetActive(false);
}

// Observe switches the results panel off, so this also brings the HUD back for a player who goes
// on watching.
void FinishPanelBattleRoyale::OnDisable()
{
    FinishPanelBase::OnDisable();
    if (BattleRoyale::BattleRoyalePanel::instance)
        BattleRoyale::BattleRoyalePanel::instance->Object().SetActive(true);
}

void FinishPanelBattleRoyale::ProcessMatchResult()
{
    FinishPanelBase::ProcessMatchResult();
    // Set after the base call so that this title is the one that remains.
    _labelResult->SetKey("1279");
    const Ref<BattleRoyaleController> match = BattleRoyaleController::instance;
    if (!match)
        return;
    const int reward = match->Reward().reward;
    _labelPosition->SetText(ToText(match->myPlace));
    _labelKills->SetText(ToText(match->myKills));
    _labelCreated->SetText(ToText(match->myCreatedProps));
    _labelMined->SetText(ToText(match->myMinedContainers));
    _labelRoyaleTags->SetText(ToText(reward));
    // This is the actual payment, not just display; a reward of 0 leaves the balance untouched.
    if (reward > 0)
        Currency::RoyaleTags.Adjust(reward);
    if (match->myPlace == 1) {
        WinCounter::IncCommonWins();
        // The last one standing has nobody left to watch.
        HideObserve();
    }
    // A player whose match ended before landing sees zeros, even for the place. The block comes
    // last because it overwrites the texts set above; the reward is already 0 by then, through
    // ChooseReward.
    if (BattleRoyaleController::startPlayerState != StartPlayerState::INBATTLE) {
        for (const Ref<Label>& label : {_labelPosition, _labelKills, _labelCreated, _labelMined, _labelRoyaleTags})
            label->SetText("0");
        _buttonSpectate->SetActive(false);
    }
}

void FinishPanelBattleRoyale::CheckSoftTasks()
{
    // Read before the base call, in case that call changes the flag; the place is reported only
    // when it was set on entry.
    const bool first = _checkTasks;
    FinishPanelBase::CheckSoftTasks();
    if (first && BattleRoyaleController::instance)
        SoftTasks::Report(SoftTasks::SoftTask::Type::BattleRoyale_GetPlaceinMode, ModeController::ModeGame(),
            {Json(BattleRoyaleController::instance->myPlace)});
}

void FinishPanelBattleRoyale::Observe()
{
    // Without a connection there is no match left to watch, so the button goes and the results
    // stay on screen.
    if (!RoomClient::IsConnected())
        return HideObserve();
    BattleRoyaleController::isObserve = true;
    Object().SetActive(false);
    _buttonSpectate->SetActive(false);
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->ActivateMinimap(true);
    if (BattleRoyale::BattleRoyalePanel::instance)
        BattleRoyale::BattleRoyalePanel::instance->NonObserveButtonActiv(&Object(), _buttonSpectate);
}

void FinishPanelBattleRoyale::HideObserve()
{
    if (_buttonSpectate)
        _buttonSpectate->SetActive(false);
}

void ObserverPanel::Describe(Fields& fields) { fields.Add("labelResult", _labelResult); }

void ObserverPanel::ObserveRespawn(int delay, int myPlace)
{
    _place = myPlace;
    Object().SetActive(true);
    _labelResult->SetText(Texts::Get("0942") + " #" + ToText(myPlace));
    const Ref<BattleRoyaleController> match = BattleRoyaleController::instance;
    // On the process's host, so that the match's own routines can stop without ending it; the match it names must
    // still be there at the end.
    DateManager::Instance()->Run(ObserveTimer(delay, myPlace, match));
}

// A delay of 3 waits three seconds, while 0 or less ends the match without waiting. The parameters
// are taken by value because the routine goes on after ObserveRespawn has returned.
Routine ObserverPanel::ObserveTimer(int delay, int place, Ref<BattleRoyaleController> match)
{
    while (delay >= 1) {
        co_await Seconds(1);
        --delay;
    }
    // If the player left during the countdown, FinishBattle has already ended the match and
    // MatchOver ignores this call.
    if (match)
        match->MatchOver(place == 1 ? MatchResult::Win : MatchResult::Lose);
}
