#pragma once

#include "platform/realtime/network_view.h"
#include "platform/realtime/room_listener.h"

/// What a battle does when its connection drops.
class DisconnectAFKAbstract : public Component, public RoomListener {
public:
    /// Gives the match up as lost.
    static void LoadGarage();
    /// Leaves the room for the garage, booking nothing.
    static void ReturnToGarage();

    bool disconnectedBySelf = false;
    /// Players in the room, this one too, when the idle kick took this client out of it; 0 for any other end.
    int playersAtIdleKick = 0;

private:
    static void LeaveForGarage(bool lost);
};

/// Adds the handler that suits the mode.
class DisconnectAFKController final : public Component {
public:
    static inline Ref<DisconnectAFKAbstract> disconnectAfk;

    void OnStart() override;
};

/// Connects again, rejoins the room and loads the battle scene anew, with the player's score kept.
class DisconnectAFKCommon final : public DisconnectAFKAbstract {
public:
    static inline bool isQuit = false; ///< The client left by choice.

    static bool IsReconnecting() { return reconnecting; }
    /// True once, in the scene that a rejoin has loaded.
    static bool TakeRejoined() { return std::exchange(rejoined, false); }
    static void CancelReconnecting() { reconnecting = rejoined = false; }

    void OnStart() override;
    void OnDisable() override;
    void OnFocus(bool focused) override;
    void OnDisconnected() override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(RoomError code, const std::string& message) override;
    void OnPlayerPropertiesChanged(const RoomPlayerPtr& player, const NetProperties& changes) override;

private:
    Routine Reconnect();
    void RememberProperties();
    void OnCancel();

    static inline bool reconnecting = false, rejoined = false;
    NetProperties myProperties;
    std::string roomName;
    RoutineHandle attempt;
};

/// Disconnects from another thread when the game stays in the background for too long.
namespace WatchDog {

/// Does nothing offline, or until the last one has been stopped.
void Start(float seconds);
void Stop();
void Disconnect();
/// It has fired.
bool isDisconnect();
void ClearDisconnect();
/// The whole seconds that it has counted.
float timeOfWorking();

} // namespace WatchDog

/// Leaves its scene after the watchdog has fired.
class WaitDisconnect final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override { WatchDog::ClearDisconnect(); }
    void OnUpdate() override;

private:
    Routine Leave();

    Ref<SceneObject> loading;
    std::string level = "GaragePlayer";
    bool leaving = false;
};

/// On a character: disconnects an idle local player, and takes the master's role from an idle master.
class KickDisactive final : public NetworkComponent {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Vec3 lastRot{}, lastPos{};
    float timer = 0; ///< Checks since the last change, about one a second.
    float timeToUpdate = 0;
    float timeToKick = 120;
};

/// Disconnects as soon as the application is paused.
class DisconnectController final : public Component {
public:
    void OnPause(bool paused) override;
};
