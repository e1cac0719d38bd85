#pragma once

#include "platform/realtime/network_view.h"
#include "platform/scene/action_list.h"

/// Lets any client of the room end the match for the others.
class MultiplayerHelper final : public NetworkComponent {
public:
    static constexpr char RPC_FORCE_COMPLETE_MATCH[] = "ForceCompleteMatch";
    static inline Ref<MultiplayerHelper> instance;

    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override { instance = this; }

private:
    void ForceCompleteMatch();
};

/// Makes one object the only receiver of the room client's callbacks.
class AddHeshGameObjectPhoton final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<SceneObject> object_1;
};

/// Lets the room client's callbacks reach every object again.
class AddHeshGameObjectPhotonPlayer final : public Component {
public:
    void OnStart() override;
};

namespace Quellbrook {

/// Streams its object's pose. A copy reaches each received pose one send interval after it came.
class SmoothMoveSync final : public NetworkComponent, public NetStreamer {
public:
    /// `sendTime` is on the network clock.
    void Receive(Vec3 position, Quat rotation, double sendTime);

    void Describe(Fields& fields) override;
    void OnCreate() override { RunActions(); }
    void OnUpdate() override;
    void WriteStream(StreamWriter& stream) override;
    void ReadStream(StreamReader& stream) override;

private:
    void RunActions();

    ActionList doIfMine, doIfNotMine;
    bool repeatEvents = false; ///< Runs the actions in every frame of an online match.
    Vec3 _realPosition{}, _positionAtLastPacket{};
    Quat _realRotation, _rotationAtLastPacket;
    double _currentTime = 0; ///< Seconds since the last update.
    std::optional<double> _currentPacketTime;
    double _timeToReachGoal = 0;
};

} // namespace Quellbrook
