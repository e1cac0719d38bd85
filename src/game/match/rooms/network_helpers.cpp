/*
 * Holds small network components: a remote call that completes the match, two switches for who
 * receives the room client's callbacks, and SmoothMoveSync. The last writes its object's pose to a
 * stream; on a copy, ReadStream passes each pose to Receive, which sets up a move that OnUpdate
 * plays frame by frame.
 */
#include "game/match/rooms/network_helpers.h"

#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/time.h"

void MultiplayerHelper::DescribeCalls(RemoteCalls& calls)
{
    calls.Add(RPC_FORCE_COMPLETE_MATCH, &MultiplayerHelper::ForceCompleteMatch);
}

void MultiplayerHelper::ForceCompleteMatch()
{
    Log::Info("FORCE MATCH END: Calling Events.MatchCompleted() from RPC (!!!!)");
    Events::MatchCompleted();
}

void AddHeshGameObjectPhoton::Describe(Fields& fields) { fields.Add("object_1", object_1); }

void AddHeshGameObjectPhoton::OnStart()
{
    Log::Info("Callback targets: 1");
    RoomClient::SetCallbackTargets({object_1});
}

void AddHeshGameObjectPhotonPlayer::OnStart() { RoomClient::ClearCallbackTargets(); }

namespace Quellbrook {

void SmoothMoveSync::Describe(Fields& fields)
{
    fields.Add("doIfMine", doIfMine);
    fields.Add("doIfNotMine", doIfNotMine);
    fields.Add("repeatEvents", repeatEvents);
}

void SmoothMoveSync::RunActions()
{
    if (IsMine())
        return doIfMine.Invoke();
    Object().KeepAcrossScenes();
    doIfNotMine.Invoke();
}

void SmoothMoveSync::OnUpdate()
{
    if (!ModeController::isOnline)
        return;
    if (repeatEvents)
        RunActions();
    if (IsMine() || !_currentPacketTime)
        return;
    _currentTime += Time::Delta();
    // A zero interval, as after the first packet, goes straight to the goal and avoids dividing by
    // zero. With a late packet the value passes 1, say 0.15 / 0.1 = 1.5; only the rotation is
    // clamped.
    const float way = _timeToReachGoal > 0 ? static_cast<float>(_currentTime / _timeToReachGoal) : 1;
    Object().SetPosition(Lerp(_positionAtLastPacket, _realPosition, way));
    Object().SetRotation(Lerp(_rotationAtLastPacket, _realRotation, Clamp01(way)));
}

void SmoothMoveSync::WriteStream(StreamWriter& stream) { stream.Write(Object().Position(), Object().Rotation()); }

void SmoothMoveSync::ReadStream(StreamReader& stream)
{
    Vec3 position;
    Quat rotation;
    stream.Read(position, rotation);
    Receive(position, rotation, stream.SendTime());
}

void SmoothMoveSync::Receive(Vec3 position, Quat rotation, double sendTime)
{
    // The move starts from the pose shown now, not the last goal, so an early packet causes no
    // jump.
    _positionAtLastPacket = Object().Position();
    _rotationAtLastPacket = Object().Rotation();
    _realPosition = position;
    _realRotation = rotation;
    _currentTime = 0;
    // Needs the previous send time, so it comes before the overwrite: packets sent at 10.0 and
    // 10.1 give 0.1 seconds.
    _timeToReachGoal = sendTime - _currentPacketTime.value_or(sendTime);
    _currentPacketTime = sendTime;
}

} // namespace Quellbrook
