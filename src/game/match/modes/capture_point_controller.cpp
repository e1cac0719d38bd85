/*
 * Presents the point from the local player's side and fits it into the flow of a team battle. Each
 * frame the panel reads the shared SyncData, fills the bars, sets the totem and times the player's
 * stay at a held point for a reward. The controller places the totem, turns the simulation on once
 * the warm-up is over and off when the match is completed by force. It takes the result from the
 * same data, which must therefore still be intact when the match ends.
 */
#include "game/match/modes/capture_point_controller.h"

#include "game/core/global_variables.h"
#include "game/core/util/net_properties.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/modes/capture_point.h"
#include "game/match/photon_keys.h"
#include "game/ui/widgets/animated.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/time.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

using namespace CapturePointMode;

namespace {

// The capture bar's colour sets.
constexpr int neutralColors = 1, ownColors = 2, enemyColors = 3;
constexpr float rewardShownSeconds = 1.5f;

int MyTeam() { return PropManager::GetPlayerInt(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_TEAM); }

void ShowOnTotem(SceneStuff::TotemState state, bool reverseColors = false)
{
    if (SceneStuff::instance)
        SceneStuff::instance->ChangeTotemState(state, reverseColors);
}

} // namespace

void CapturePointPanel::TeamBlock::Describe(Fields& fields)
{
    fields.Add("spriteProgress", spriteProgress);
    fields.Add("animatedProgress", animatedProgress);
}

void CapturePointPanel::Describe(Fields& fields)
{
    fields.Add("timer", _timer);
    fields.Add("getPointObject", _getPointObject);
    fields.Add("getPointLabel", _getPointLabel);
    fields.Add("teamBlocks", teamBlocks);
}

void CapturePointPanel::OnUpdate()
{
    if (!CapturePointSync::instance)
        return;
    const SyncData& point = CapturePointSync::instance->data;
    // Read every frame: the autobalance may move the player to the other team.
    const int myTeam = MyTeam();
    const Sides sides = SidesOf(myTeam);
    // The checked access covers ShowTaken too, which uses plain indexing with the same two blocks
    // later in this update.
    teamBlocks.at(sides.blue.block).spriteProgress->SetFill(point.progressBlue);
    teamBlocks.at(sides.red.block).spriteProgress->SetFill(point.progressRed);
    if (point.pointState == SyncData::PointState::FREE)
        ShowFree();
    else
        ShowTaken(point, myTeam);
}

CapturePointPanel::Sides CapturePointPanel::SidesOf(int myTeam)
{
    // Team 1 sees itself first and in its own colours; everybody else sees team 2 that way.
    const Side first{0, ownColors}, second{1, enemyColors};
    // For a player of team 2, red goes to block 0 with colour set 2 and blue to block 1 with
    // colour set 3.
    return myTeam == 1 ? Sides{first, second} : Sides{second, first};
}

void CapturePointPanel::ShowFree()
{
    // Once the point is free, time already spent there no longer counts towards a reward.
    PrivateCaptureCounter = 0;
    ShowOnTotem(SceneStuff::TotemState::free);
    for (const TeamBlock& block : teamBlocks) {
        block.animatedProgress->SelectColorSet(neutralColors);
        block.animatedProgress->SetLoadingState(0);
    }
}

void CapturePointPanel::ShowTaken(const SyncData& point, int myTeam)
{
    using enum SceneStuff::TotemState;
    const bool byRed = point.pointState == SyncData::PointState::RED;
    const int holder = byRed ? 2 : 1, other = byRed ? 1 : 2;
    const bool isHeld = point.captured >= 1;
    if (myTeam == other)
        PrivateCaptureCounter = 0;
    // The totem stays neutral until the bar is full. Colours are swapped for team 2, so a member
    // of either team sees the own side's hold as blue.
    ShowOnTotem(!isHeld ? free : byRed ? red : blue, myTeam == 2);
    if (isHeld && myTeam == holder)
        CheckPersonalReward();

    const Sides sides = SidesOf(myTeam);
    const Side& holding = byRed ? sides.red : sides.blue;
    // The block of the team without the point is emptied here, because the code below touches the
    // holder's bar alone.
    teamBlocks[(byRed ? sides.blue : sides.red).block].animatedProgress->SetLoadingState(0);
    UIRunningLight& bar = *teamBlocks[holding.block].animatedProgress;
    bar.SelectColorSet(isHeld ? holding.colors : neutralColors);
    // The running light marks a holder who is present, which is when progress grows. A held but
    // deserted point shows a still, full bar, and an unfinished capture shows its fraction in
    // neutral colours.
    if (isHeld && (byRed ? point.hasRed : point.hasBlue))
        bar.StartRunningAnimation();
    else
        bar.SetLoadingState(point.captured);
}

// Runs only while the player's own team holds the point. The stay must be unbroken: with the
// default of 15 seconds, stepping away after 14 starts the count again from 0.
void CapturePointPanel::CheckPersonalReward()
{
    const Ref<CapturePointController> match = CapturePointController::instance;
    const Ref<SceneStuff> point = SceneStuff::instance;
    // With fewer than two active players no time is counted and nothing is paid; the counter keeps
    // its value meanwhile.
    if (!GlobalVariables::myPlayer || !CapturePointSync::instance || !point || !match
        || match->ActivePlayerList.size() < 2)
        return;
    const bool isNear =
        Distance(GlobalVariables::myPlayer->Position(), point->totem->Position()) <= point->captureRadius;
    PrivateCaptureCounter = isNear ? PrivateCaptureCounter + Time::Delta() : 0;
    if (!isNear || PrivateCaptureCounter < CapturePointSync::captureRewardTime)
        return;
    // Cleared before the check for death, so a player who is dead when the time is up loses this
    // reward and starts a new interval.
    PrivateCaptureCounter = 0;
    if (GlobalVariables::isDead)
        return;
    match->AddExpForCapture();
    _getPointLabel->SetText("+" + ToText(CapturePointSync::captureRewardCount) + " " + Texts::Get("0138"));
    _getPointObject->SetActive(true);
    CallAfter(rewardShownSeconds, [this] { _getPointObject->SetActive(false); });
}

void CapturePointController::OnStart()
{
    instance = this;
    if (PointFinder::capturePoint)
        PropManager::InstantiateGO("CapturePointTotem", &PointFinder::capturePoint->Object());
}

void CapturePointController::StartMatch()
{
    TeamBattleController::StartMatch();
    Run(ActivateAfterWarmUp());
}

Routine CapturePointController::ActivateAfterWarmUp()
{
    // The master creates the sync object over the network, so it may appear here after the match
    // has started. The wait covers both this and the warm-up.
    co_await Until([] { return CapturePointSync::instance && !warmUp(); });
    CapturePointSync::instance->ActivateMode(true);
}

void CapturePointController::CheckPlayerCount()
{
    TeamBattleController::CheckPlayerCount();
    // Falling back into the warm-up switches the point off, and leaving it again starts from a
    // clean state. It does not matter whether this or ActivateAfterWarmUp comes first, since
    // ActivateMode ignores a repeated value.
    if (CapturePointSync::instance && IsActive)
        CapturePointSync::instance->ActivateMode(!warmUp());
}

void CapturePointController::ForceCompleteMatch()
{
    TeamBattleController::ForceCompleteMatch();
    // Stops the simulation but leaves the data alone, because GetMatchResult still has to read it.
    if (CapturePointSync::instance)
        CapturePointSync::instance->active = false;
}

bool CapturePointController::IsEnding() const
{
    // The sync object counts as ended half a second before it raises the completion event, and
    // this covers the gap.
    return TeamBattleController::IsEnding() || (CapturePointSync::instance && CapturePointSync::instance->HasEnded());
}

MatchResult CapturePointController::GetMatchResult()
{
    if (_forcedWin)
        return MatchResult::Win;
    // Without a sync object the default state has both teams at 0, which gives a draw.
    const SyncData point = CapturePointSync::instance ? CapturePointSync::instance->data : SyncData();
    if (point.progressBlue == point.progressRed)
        return MatchResult::Draw;
    // Both sides of the comparison ask about team 1. With blue at 0.7 and red at 1, a player of
    // team 2 compares false with false and wins.
    return (point.progressBlue > point.progressRed) == (MyTeam() == 1) ? MatchResult::Win : MatchResult::Lose;
}

void CapturePointController::ShowFinishPanel(MatchResult result)
{
    Log::Info("END GAME: CapturePointController.Showfinishpanel called");
    TeamBattleController::ShowFinishPanel(result);
}

void CapturePointController::AddExpForCapture()
{
    TotalExp += CapturePointSync::captureRewardCount;
    // Publishes the new total and not the increase, so the addition has to come first.
    PropManager::SetPlayerInt(RoomClient::LocalPlayer(), PhotonKeys::PLAYER_EXP, TotalExp);
}
