/*
 * Runs a contest of two teams over one point and dresses the point's totem in the scene. The
 * room's master tests each frame who stands near the totem, feeds this into a small state machine
 * and sends the resulting tuple to the other clients, which replace their own copy with it. When a
 * team's progress reaches 1, the last state goes out before the end call. SceneStuff supplies the
 * totem and radius for that test and, on the master, creates the sync object, so nothing is
 * simulated while there is no SceneStuff.
 */
#include "game/match/modes/capture_point.h"

#include "game/combat/aim/targetable_object.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/net_properties.h"
#include "game/match/network_controller.h"
#include "game/match/photon_keys.h"
#include "platform/animation/animator.h"
#include "platform/base/enum_names.h"
#include "platform/base/numbers.h"
#include "platform/realtime/room_client.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"
#include "platform/widgets/tween.h"

void PointFinder::Describe(Fields& fields)
{
    fields.Add("maxCircleRadius", maxCircleRadius);
    fields.Add("type", type);
}

void PointFinder::OnCreate()
{
    // Other marker types leave the static reference alone. With two capture markers the one
    // created last would win.
    if (type == Type::CapturePoint)
        capturePoint = this;
}

namespace CapturePointMode {
namespace {

constexpr float endDelaySeconds = 0.5f;

// The distance is measured in three dimensions, so height shortens the reach: with a radius of
// 6.5, a target 3 above the totem counts up to about 5.77 away on the ground. Dead players do not
// count.
bool IsOnPoint(TargetableObject& target, const SceneStuff& point)
{
    const Vec3 offset = target.Object().Position() - point.totem->Position();
    return Length(offset) <= point.captureRadius && offset.y < CapturePointSync::CAPTURE_HIGH
        && offset.y > CapturePointSync::CAPTURE_LOW
        && !PropManager::GetPlayerBool(target.photonPlayer(), PhotonKeys::PLAYER_IS_DEAD);
}

} // namespace

SyncData::ModeData SyncData::GetModeData() const
{
    return {static_cast<int>(pointState), progressBlue, progressRed, hasBlue, hasRed, captured};
}

void SyncData::SetModeData(const ModeData& values)
{
    // The names follow the order in which GetModeData packs the fields. Neighbours share a type,
    // so swapping two of them would still compile. The state is clamped before the cast, so that a
    // received number becomes one of the three enumerators.
    const auto& [state, blue, red, blueIsOn, redIsOn, bar] = values;
    *this = {static_cast<PointState>(Clamp(state, 0, 2)), Clamp01(blue), Clamp01(red), blueIsOn, redIsOn, Clamp01(bar)};
}

// Taking a free point needs the bar to fill first, 1 / 0.34 or about 2.9 seconds, and winning then
// needs about 80 seconds of holding at 0.0125 per second. Progress never falls here, so a team
// resumes from its old value after losing the point.
bool SyncData::Advance(bool blueIsOn, bool redIsOn, float seconds)
{
    hasBlue = blueIsOn;
    hasRed = redIsOn;
    if (!hasBlue && !hasRed) {
        // With nobody there a full bar stays and a partial one is lost: 0.9 drops to 0. The point
        // keeps its team either way.
        captured = captured >= 1 ? 1 : 0;
        return false;
    }
    if (pointState == PointState::FREE) {
        // The bar of the former holder may still be set, since the step to FREE below leaves it.
        // Two teams arriving together keep the point free.
        captured = 0;
        if (hasBlue != hasRed)
            pointState = hasRed ? PointState::RED : PointState::BLUE;
        return false;
    }
    const bool isRed = pointState == PointState::RED;
    // One opponent is enough to free the point, even while the holders stand on it too.
    if (isRed ? hasBlue : hasRed) {
        pointState = PointState::FREE;
        return false;
    }
    float& progress = isRed ? progressRed : progressBlue;
    captured = Clamp01(captured + seconds * CAPTURE_SPEED);
    if (captured >= 1)
        progress = Clamp01(progress + seconds * PROGRESS_SPEED);
    return progress >= 1;
}

void CapturePointSync::DescribeCalls(RemoteCalls& calls)
{
    calls.Add("SynchronizeGame", &CapturePointSync::SynchronizeGame, From::Master);
    calls.Add("EndGame", &CapturePointSync::EndGame, From::Master);
}

void CapturePointSync::OnCreate()
{
    using PropManager::GetConfigurationStringByPlatform;
    instance = this;
    Object().KeepAcrossScenes();
    captureRewardTime =
        TryParseFloat(GetConfigurationStringByPlatform("CapturePointRewardTime")).value_or(captureRewardTime);
    captureRewardCount =
        TryParseInt(GetConfigurationStringByPlatform("CapturePointRewardCount")).value_or(captureRewardCount);
}

void CapturePointSync::ActivateMode(bool state)
{
    // Only a change from off to on goes further. CapturePointController repeats this call with
    // true during a match, and without the check each repeat would wipe the progress.
    if (std::exchange(active, state) == state || !state)
        return;
    data.Reset();
    if (const Ref<SceneObject> character = GlobalVariables::myPlayer) {
        const Ref<SceneObject> spawn = NetworkController::FindStartRespown();
        character->SetPosition(spawn->Position());
        character->SetRotation(spawn->Rotation());
    }
}

void CapturePointSync::OnUpdate()
{
    if (!active || ended || !SceneStuff::instance || !RoomClient::IsMaster())
        return;
    CheckPoint();
    // The simulation above runs each frame; only the sending waits for the timer.
    if (_checkTimer > 0) {
        _checkTimer -= Time::RealDelta();
        return;
    }
    Call("SynchronizeGame", To::Others, data.GetModeData());
    _checkTimer = SYNC_TIMER_DEFAULT;
}

void CapturePointSync::CheckPoint()
{
    bool blueIsOn = false, redIsOn = false;
    for (const Ref<TargetableObject>& target : TeamController::allTargets()) {
        if (target && IsOnPoint(*target, *SceneStuff::instance)) {
            blueIsOn |= target->team == 1;
            redIsOn |= target->team == 2;
        }
    }
    if (data.Advance(blueIsOn, redIsOn, Time::Delta())) {
        // The others compute their result from the state, so they need the last one.
        Call("SynchronizeGame", To::Others, data.GetModeData());
        Call("EndGame", To::All);
    }
}

// Advance returns true again while the winners stay on the point, so this call may arrive more
// than once. The exchange lets the first one alone schedule the match's end.
void CapturePointSync::EndGame()
{
    if (!std::exchange(ended, true))
        CallAfter(endDelaySeconds, Events::MatchCompleted);
}

void CapturePointSync::OnFocus(bool focused)
{
    const std::vector<RoomPlayerPtr> others = RoomClient::OtherPlayers();
    // Only the master advances the point, so a phone sent to the background would hold up the
    // whole room. The role goes to another player, if there is one.
    if (!focused && PropManager::IsMobilePlatform() && RoomClient::IsMaster() && !others.empty())
        RoomClient::SetMaster(others.front());
}

void SceneStuff::Describe(Fields& fields)
{
    fields.Add("totem", totem);
    fields.Add("totemAnim", totemAnim);
    fields.Add("materialFree", materialFree);
    fields.Add("materialRed", materialRed);
    fields.Add("materialBlue", materialBlue);
    fields.Add("thingsToOff", thingsToOff);
    fields.Add("thingsToSetColoredMaterial", thingsToSetColoredMaterial);
    fields.Add("circleStatic", circleStatic);
    fields.Add("circleAnimated", circleAnimated);
}

void SceneStuff::OnCreate()
{
    instance = this;
    for (const Ref<SceneObject>& thing : thingsToOff)
        thing->SetActive(false);
    // The sync object outlives scene changes, so one may already exist; a second would be a rival
    // simulator.
    if (RoomClient::IsMaster() && !CapturePointSync::instance)
        RoomClient::InstantiateForRoom(SYNC_OBJECT_NAME, {}, {});
    Paint(materialFree);
}

void SceneStuff::OnStart()
{
    if (!PointFinder::capturePoint)
        return;
    const float radius = PointFinder::capturePoint->maxCircleRadius;
    circleStatic->SetLocalScale({radius, circleStatic->LocalScale().y, radius});
    circleAnimated->to = {radius, circleAnimated->to.y, radius};
    // Scales the reach with the ring: 1.6 gives 6.5, and a marker of 3.2 gives 13. Without a
    // marker the default stays.
    captureRadius = radius * DEFAULT_CAPTURE_RADIUS / DEFAULT_CIRCLE_RADIUS;
}

void SceneStuff::ChangeTotemState(TotemState newState, bool reverseColors)
{
    // The panel calls this every frame, and the early return keeps the trigger from firing again
    // for the same state.
    if (std::exchange(totemState, newState) == newState)
        return;
    TotemState shown = newState;
    if (reverseColors && newState != TotemState::free)
        shown = newState == TotemState::red ? TotemState::blue : TotemState::red;
    // The animator's triggers are named after the enumerators, so renaming free, red or blue would
    // break the animation.
    if (totemAnim)
        totemAnim->SetTrigger(EnumName(shown));
    Paint(shown == TotemState::free ? materialFree : shown == TotemState::red ? materialRed : materialBlue);
}

void SceneStuff::Paint(const std::shared_ptr<Material>& material) const
{
    for (const Ref<Renderer>& renderer : thingsToSetColoredMaterial)
        renderer->material = material;
}

} // namespace CapturePointMode
