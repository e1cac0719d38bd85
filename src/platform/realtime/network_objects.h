#pragma once

#include "platform/realtime/network_view.h"
#include "platform/realtime/protocol.h"
#include "platform/scene/world.h"

/// The views by id, and what travels through them: creations, removals, calls and streams. Private to this folder.
class NetworkObjects final : public System {
public:
    enum class Ownership { Player, Room };

    Ref<SceneObject> Instantiate(Ownership ownership, std::string_view templateName, Vec3 position, Quat rotation,
        const std::vector<NetValue>& data);
    void Destroy(SceneObject& object);
    /// Removes this client's copies of one player's objects, or with null of all that were created in the room.
    void RemoveObjectsOf(const RoomPlayerPtr& owner);

    bool Fix(NetworkView& view, int id);
    void OnViewDestroyed(NetworkView& view);

    /// `target` is a player number or one of the protocol's groups.
    void SendCall(NetworkView& view, std::int32_t target, std::string_view name, NetBytesView arguments);
    void RunOwnCall(NetworkView& view, std::string_view name, NetBytesView arguments);
    /// Lets the streamers write, when it is time.
    void SendStreams();

    void ReceiveSpawn(WireReader& notice);
    void ReceiveDespawn(WireReader& notice);
    void ReceiveCall(WireReader& notice);
    void ReceiveStream(WireReader& notice);

private:
    struct Creation {
        int id = 0;
        RoomPlayerPtr owner;
        Vec3 position;
        Quat rotation;
        std::vector<NetValue> data;
    };

    Ref<SceneObject> Create(Ref<SceneObject> original, Creation creation);
    int NextViewId();
    Ref<NetworkView> Find(int id) const;
    bool IsRegistered(NetworkView& view) const;
    void RunCall(NetworkView& view, int sender, std::string_view name, NetBytesView arguments);
    void SendStreamsOf(NetworkView& view);

    std::map<int, Ref<NetworkView>> views;
    int lastSerial = 0;
    double nextStreamMs = 0;
};
