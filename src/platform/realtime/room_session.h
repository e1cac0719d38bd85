#pragma once

#include "platform/realtime/link.h"
#include "platform/realtime/room_listener.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

#include <deque>

/// The state behind `RoomClient`, and the handling of what the service sends. Private to this folder.
class RoomSession final : public System {
public:
    enum class State { Disconnected, Offline, Connecting, InLobby, Entering, InRoom, ReturningToLobby };
    using Notice = std::function<void(RoomListener&)>;
    using Change = std::function<NetValue(const NetValue&)>;

    void OnPhase(Phase phase) override;
    Pace WantedPace() const override;

    void Connect(const RealtimeAddress& address, std::string_view userId, std::string_view version);
    void GoOffline();
    /// Ends the connection or offline mode, telling no listener.
    void Shutdown();
    /// Forgets the room and removes its objects.
    void ClearRoom();
    /// Safe on any thread, with or without a world.
    static void CloseCurrentLink();

    bool IsInOnlineRoom() const { return state == State::InRoom; }
    std::shared_ptr<RoomPlayer> FindPlayer(int number) const;
    /// The shared clock before it is wrapped.
    std::int64_t ClockMs();

    /// Does nothing offline and outside a room.
    void SendToRoom(const WireWriter& request);
    /// `holder` is a player of the room, or null for the room itself.
    void WriteProperties(const std::shared_ptr<RoomPlayer>& holder, const NetProperties& changes);
    void UpdateRoomProperty(const std::string& key, const Change& change);

    void Notify(const Notice& notice);
    /// Early in the next frame, before anything that the service sends.
    void NotifyLater(Notice notice);

    State state = State::Disconnected;
    std::shared_ptr<Link> link;
    std::vector<RoomInfo> roomList;
    std::optional<RoomInfo> room;
    std::string lastPassword;
    std::shared_ptr<RoomPlayer> local = std::make_shared<RoomPlayer>(RoomPlayer{.isLocal = true});
    std::map<int, std::shared_ptr<RoomPlayer>> players;
    int master = 0;
    std::vector<Ref<SceneObject>> callbackTargets;

private:
    /// A write that is applied here but that the service has not confirmed yet.
    struct PendingWrite {
        int holder = 0;
        std::vector<std::string> keys;
    };

    struct PendingUpdate {
        std::string key;
        Change change;
    };

    void Receive();
    void OnLinkEnded(Link::End end);
    void Handle(WireReader& notice);
    void HandleInRoom(protocol::RoomNotice kind, WireReader& notice);
    void OnLobby(WireReader& notice);
    void OnRoomList(WireReader& notice);
    void OnRefusal(protocol::RoomNotice kind, WireReader& notice);
    void OnJoined(WireReader& notice);
    void OnFriends(WireReader& notice);
    void OnPlayerLeft(WireReader& notice);
    void OnMaster(int number);
    void OnNickname(WireReader& notice);
    void OnProperties(WireReader& notice);
    void OnConditionResult(bool accepted);
    std::shared_ptr<RoomPlayer> AddPlayer(WireReader& notice);
    void ApplyProperties(const std::shared_ptr<RoomPlayer>& holder, const NetProperties& changes);
    bool IsPending(int holder, const std::string& key) const;

    std::deque<Notice> laterNotices;
    std::deque<PendingWrite> pendingWrites;
    std::deque<PendingUpdate> pendingUpdates;
    std::vector<std::shared_ptr<Link>> closingLinks; ///< Still saying goodbye; waiting for them would stall a frame.
    std::optional<double> clockOffsetMs;
    std::int64_t lastClockMs = 0;
};
