/*
 * Runs the local player's match from warm-up to reward, with the client working out its own place.
 * StartMatch resets the state and starts a once-a-second check for being the last one alive;
 * WarmUpOver then fixes the number of starters. The place is fixed once, by that check, by OnDeath
 * or by FinishBattle. The first two go through Observe, whose countdown leads to MatchOver, while
 * FinishBattle calls it directly. MatchOver turns place and starters into a reward and raises the
 * completion event.
 */
#include "game/battle_royale/match/battle_royale_controller.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/battle_royale/gun_sets/gun_set_manager.h"
#include "game/battle_royale/hud/battle_royale_panel.h"
#include "game/battle_royale/match/battle_royale_panels.h"
#include "game/battle_royale/resources/battle_royale_resources.h"
#include "game/battle_royale/scene/battle_royale_scene.h"
#include "game/builder/objects/scene_object_instantiater.h"
#include "game/character/view/camera_controller.h"
#include "game/combat/weapons/ammo.h"
#include "game/core/config/config_readers.h"
#include "game/core/debug_gv.h"
#include "game/core/events.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "game/player_data/items/user_consumables.h"
#include "game/rewards/prize.h"
#include "game/ui/hud/interface_controller.h"
#include "platform/base/math.h"
#include "platform/base/numbers.h"
#include "platform/base/record.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"

#include <algorithm>

namespace BattleRoyale {

namespace {

void LogMatch(std::string_view message) { DebugGV::Log(DebugGV::Type::BATTLE_ROYALE, message); }

} // namespace

BattleRoyaleResources& BattleRoyaleController::Resource()
{
    static BattleRoyaleResources resources;
    return resources;
}

bool BattleRoyaleController::CraftTutorialActive()
{
    return BattleController::IsBattleActive() && Preferences::GetInt(PREFS_BR_TUTOR_CRAFT) == 0;
}

bool BattleRoyaleController::BuildTutorialActive() { return Preferences::GetInt(PREFS_BR_TUTOR_BUILD) == 0; }

bool BattleRoyaleController::IsPlayerFly()
{
    // The static state outlives the controller, so without the instance check a value left from an
    // earlier match could still report a flying player.
    return instance
        && (startPlayerState == StartPlayerState::FLY_PARASHUTE || startPlayerState == StartPlayerState::FLY_FREE);
}

bool BattleRoyaleController::IsPlayerInUfo() { return instance && startPlayerState == StartPlayerState::IN_UFO; }

void BattleRoyaleController::BattleRoyaleStart()
{
    // The event goes out before WarmUpOver moves the player into the UFO, and it goes out even
    // when no controller exists.
    onWarmUpEnd.Raise();
    if (instance)
        instance->WarmUpOver();
}

float BattleRoyaleController::ShareForPlace(int playersOnStart, int place)
{
    if (playersOnStart <= 0)
        return 0;
    // The player counts among those covered: of 10 starters, place 1 gets 100, place 4 gets 70 and
    // place 10 still gets 10. The check above avoids dividing by zero.
    const float share = static_cast<float>(playersOnStart + 1 - place) / static_cast<float>(playersOnStart) * 100.f;
    return static_cast<float>(Round(share, 2));
}

BattleRoyaleController::WinnerStage BattleRoyaleController::StageForShare(
    const std::vector<WinnerStage>& stages, float share)
{
    WinnerStage chosen;
    for (const WinnerStage& stage : stages) {
        // A later match overwrites an earlier one, so the list has to ascend. With percents 0, 50,
        // 90 and a share of 70 the stage of 50 wins; listed as 90, 50, a share of 95 would also
        // end at 50.
        if (stage.percent <= share)
            chosen = stage;
    }
    return chosen;
}

void BattleRoyaleController::Describe(Fields& fields)
{
    fields.Add("myKills", myKills);
    fields.Add("myPlace", myPlace);
}

void BattleRoyaleController::AddListeners()
{
    PropManager::AddToPhotonMessageList(&Object());
    TimeDependedMatchController::AddListeners();
    // Comes after the base call so that no subscription made there survives; OnPlayerLeft passes
    // departures on instead.
    Events::onPlayerDisonnected.Unsubscribe(this);
}

void BattleRoyaleController::OnPlayerLeft(const RoomPlayerPtr& player)
{
    TimeDependedMatchController::OnRealPlayerDisconnected(player);
}

void BattleRoyaleController::OnDestroy()
{
    _checkinPlayers.Stop();
    // A newer controller may already have taken the static reference; only the current holder
    // clears it.
    if (instance.Pointer() == this)
        instance = nullptr;
}

void BattleRoyaleController::OnFocus(bool focused)
{
    // A mobile system may suspend an app in the background, which would stall a room whose master
    // it is. The role goes to the first other player, and stays here when there is none.
    if (focused || !PropManager::IsMobilePlatform() || !RoomClient::IsMaster())
        return;
    const std::vector<RoomPlayerPtr> others = RoomClient::OtherPlayers();
    if (!others.empty())
        RoomClient::SetMaster(others.front());
}

Ref<Label> BattleRoyaleController::GetTimerLabel() const
{
    const Ref<SceneObject> hud = BattlePanelObject;
    if (!hud)
        return nullptr;
    // Hidden panels are searched too, because the results panel switches this one off while it is
    // shown.
    if (const Ref<BattleRoyalePanel> panel = hud->GetInChildren<BattleRoyalePanel>(Inactive::Include))
        return panel->_labelTimer;
    const Ref<SceneObject> clock = hud->FindDescendant("Timer");
    return clock ? clock->Get<Label>() : nullptr;
}

// The start.

void BattleRoyaleController::StartMatch()
{
    TimeDependedMatchController::StartMatch();
    instance = this;
    ResetMode();
    // Must follow ResetMode, which stops all of this controller's routines and empties this
    // handle.
    _checkinPlayers = Run(CheckPlayers(), "CheckPlayers");
}

void BattleRoyaleController::ResetMode()
{
    // Stops the old routines before the values they read and write are cleared, so a check from
    // the previous match cannot fix a place in the new one.
    StopAllRoutines();
    _playersOnStart = 0;
    _checkinPlayers = {};
    myPlace = myKills = myCreatedProps = myMinedContainers = 0;
    _matchOver = _alreadyShowed = false;
    _myReward = {};
    // No ammunition carries over into the match.
    BlueprintController& blueprints = BlueprintController::Instance();
    for (const ItemPtr& item : blueprints.MyItemsData()) {
        if (item && item->type == PrizeType::GUN) {
            Ammo::Pockets().erase(item->name);
            Ammo::Clips().erase(item->name);
        }
    }
    startPlayerState = StartPlayerState::WARM_UP;
    isObserve = false;
    if (const Ref<BattleRoyalePanel> panel = BattleRoyalePanel::instance) {
        panel->SetKills(0);
        panel->UpdatePlayers(GetNumAlivePlayers());
    }
    Resource().InitResources();
    blueprints.ReloadData();
    if (const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance())
        instantiater->ResetMode();
}

void BattleRoyaleController::WarmUpOver()
{
    // Taken once, here. Players who leave later still count as starters, so the share in
    // ChooseReward is measured against the full field.
    _playersOnStart = static_cast<int>(RoomClient::Players().size());
    LogMatch("Warm-up over with " + ToText(_playersOnStart) + " players");
    CameraController::EnablePlayerControls(false);
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->ActivatePanelPlayer(false);
    if (BattleRoyaleScene::instance)
        BattleRoyaleScene::instance->StartUfo();
    GunSetManager::Instance().Init();
    // Leaving WARM_UP is also one of the conditions that let CheckPlayers declare a winner.
    startPlayerState = StartPlayerState::IN_UFO;
}

// The course.

void BattleRoyaleController::OnKill(
    const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon)
{
    TimeDependedMatchController::OnKill(killer, target, weapon);
    // Player ids are room numbers as text, so the local number is converted before comparing. The
    // total is copied from the killer's record after the base call, not counted here.
    if (RoomClient::LocalPlayer() && killer->Id == ToText(RoomClient::LocalPlayer()->number)) {
        myKills = killer->Kills;
        if (BattleRoyalePanel::instance)
            BattleRoyalePanel::instance->SetKills(myKills);
    }
}

Routine BattleRoyaleController::CheckPlayers()
{
    bool checking = true;
    while (checking) {
        co_await Seconds(1);
        // More than one starter is required, so a player who began alone does not win at the first
        // check; for them the loop runs until it is stopped. The dead flag keeps a player who is
        // out from claiming the win when one other remains.
        if (GetNumAlivePlayers() == 1 && _playersOnStart > 1
            && !PropManager::GetPlayerBool(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_IS_DEAD)
            && startPlayerState != StartPlayerState::WARM_UP)
            checking = false;
    }
    // During this extra second a death can still stop the routine through OnDeath, before place 1
    // is fixed.
    co_await Seconds(1);
    myPlace = 1;
    LogMatch("The last one alive");
    Observe(1);
    if (BattleRoyaleScene::instance)
        BattleRoyaleScene::instance->EndThisMatch();
}

void BattleRoyaleController::OnDeath()
{
    // A non-zero place is final: dying after the win was declared changes nothing.
    if (myPlace != 0)
        return;
    _checkinPlayers.Stop();
    // Relies on the local player no longer being counted as alive: 4 others left gives place 5.
    myPlace = GetNumAlivePlayers() + 1;
    Observe(myPlace);
}

int BattleRoyaleController::PlaceOnLeaving() const
{
    const std::string me = RoomClient::LocalPlayer() ? ToText(RoomClient::LocalPlayer()->number) : std::string();
    const auto othersAlive = std::ranges::count_if(
        ActivePlayerList, [&](const VirtualPlayerPtr& player) { return !player->IsDead && player->Id != me; });
    // The local player is still alive here and is skipped by id, so 3 others alive gives place 4.
    // With no others the sum would be 1; the floor of 2 keeps leaving from counting as a win.
    return std::max(2, static_cast<int>(othersAlive) + 1);
}

void BattleRoyaleController::Observe(int place)
{
    if (BattleRoyalePanel::instance)
        return BattleRoyalePanel::instance->Observe(place);
    // A HUD without the mode's own part still counts down.
    const Ref<SceneObject> hud = BattlePanelObject;
    // With no observer panel either, there is no countdown to wait for, so the match ends at once.
    if (const Ref<ObserverPanel> panel = hud ? hud->GetInChildren<ObserverPanel>(Inactive::Include) : nullptr)
        panel->ObserveRespawn(BattleController::RespawnTimeTutorial(), place);
    else
        MatchOver(place == 1 ? MatchResult::Win : MatchResult::Lose);
}

// The end.

void BattleRoyaleController::FinishBattle()
{
    if (myPlace == 0) {
        // The check is stopped before the place is set, or it could later overwrite it with 1.
        _checkinPlayers.Stop();
        myPlace = PlaceOnLeaving();
    }
    MatchOver(myPlace == 1 ? MatchResult::Win : MatchResult::Lose);
    // Runs even when MatchOver returned early because the countdown had already ended the match,
    // as happens for a spectator.
    FinishPanelLastActivate();
}

void BattleRoyaleController::ReadWinnerStages()
{
    const std::string text = PropManager::GetConfigurationString(jKeyWinners);
    try {
        _winnerStages = FromJson<std::vector<WinnerStage>>(text);
    } catch (const FormatError& error) {
        // With no stages, both results pay 0 tags and the match can still end.
        _winnerStages.clear();
        DebugGV::LogError(DebugGV::Type::BATTLE_ROYALE, std::string("\"BattleRoyaleWinners\": ") + error.what());
    }
}

void BattleRoyaleController::ChooseReward(MatchResult result)
{
    if (result == MatchResult::Lose) {
        // With 20 starters, place 5 gives a share of 80; stages at 0, 50 and 90 then pay the one
        // at 50.
        const float share = ShareForPlace(_playersOnStart, myPlace);
        _myReward = StageForShare(_winnerStages, share);
        LogMatch("Match over! You are better than " + ToText(share) + "% players!");
    } else if (result == MatchResult::Win) {
        // A win takes the stage whose percent is exactly 100, wherever it stands in the list.
        // Without one the reward stays at the 0 tags set by ResetMode.
        const auto winner = std::ranges::find(_winnerStages, 100.f, &WinnerStage::percent);
        if (winner != _winnerStages.end())
            _myReward = *winner;
    }
    // Depends on the order of the enum: whoever ends in warm-up, in the UFO or in flight has a
    // lower value than INBATTLE and earns nothing.
    if (startPlayerState < StartPlayerState::INBATTLE)
        _myReward = {};
    LogMatch("Result " + ToText(static_cast<int>(result)) + ", place " + ToText(myPlace) + " of "
        + ToText(_playersOnStart) + ", tags " + ToText(_myReward.reward));
}

void BattleRoyaleController::MatchOver(MatchResult result)
{
    // The countdown and FinishBattle can both arrive here; the flag keeps the reward, the event
    // and the consumable resets to one run until ResetMode clears it.
    if (std::exchange(_matchOver, true))
        return;
    StopAllRoutines();
    playerState = PlayerState::MATCH_OVER;
    ReadWinnerStages();
    ChooseReward(result);
    // GetMatchResult and Reward() answer from stored fields, so both are filled before the
    // completion event is raised.
    _matchResult = result;
    Events::MatchCompleted();
    UserConsumables::ResetBattleRoyal();
    UserConsumableData::ResetBattleRoyal();
}

MatchResult BattleRoyaleController::GetMatchResult()
{
    LogMatch("GetMatchResult " + ToText(static_cast<int>(_matchResult)) + ", place " + ToText(myPlace) + " of "
        + ToText(_playersOnStart));
    return _matchResult;
}

void BattleRoyaleController::ShowFinishPanel(MatchResult result)
{
    // Later calls do nothing until ResetMode clears the flag for the next match.
    if (std::exchange(_alreadyShowed, true))
        return;
    NoPlayersObject->SetActive(false);
    if (const Ref<FinishPanelBattleRoyale> panel = FinishPanelObject->Get<FinishPanelBattleRoyale>())
        panel->FinishMenu(result, 0, 0);
}

void BattleRoyaleController::FinishPanelLastActivate()
{
    if (const Ref<InterfaceController> hud = InterfaceController::instance())
        hud->ActivateMinimap(false);
    isObserve = false;
    if (!FinishPanelObject)
        return;
    FinishPanelObject->SetActive(true);
    if (const Ref<FinishPanelBattleRoyale> panel = FinishPanelObject->Get<FinishPanelBattleRoyale>())
        panel->HideObserve();
}

} // namespace BattleRoyale
