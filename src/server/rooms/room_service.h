#pragma once

#include "platform/realtime/link.h"
#include "server/rooms/hosted_room.h"

#include <functional>

/// The lobbies, one for each version of the game, and the way into and out of their rooms.
class RoomService final : public PeerService {
public:
    /// `clock` gives milliseconds of a steady clock.
    explicit RoomService(PeerOutbox& outbox, std::function<double()> clock = SteadyMilliseconds)
        : outbox(outbox), clock(std::move(clock))
    {
    }

    void OnMessage(PeerId peer, NetBytesView message) override;
    void OnDisconnect(PeerId peer) override;

    /// Tells those who wait in a lobby what has changed in its list. Call it several times a second.
    void PublishRoomLists();

    /// What the rooms keep, as they count it.
    std::size_t KeptBytesTotal() const { return kept.Total(); }

private:
    struct Lobby {
        std::map<std::string, HostedRoom> rooms;
        std::set<std::string> endedRooms; ///< Since the list was last published.
        std::set<PeerId> clients; ///< Also those who are in a room.
    };

    struct Client {
        PeerId peer = 0;
        PeerAddress address = 0;
        std::string version;
        std::string userId;
        std::int64_t secret = 0; ///< The same in every connection of one running game.
        HostedRoom* room = nullptr;
        std::int32_t number = 0;
    };

    void Greet(PeerId peer, WireReader& request);
    void DropFormerConnection(const Client& client);
    void Create(Client& client, WireReader& request);
    void Join(Client& client, WireReader& request);
    /// The fullest room that holds the properties of `like` and takes the applicant; none for an empty `like`.
    static HostedRoom* FindRoomLike(Lobby& lobby, const PropertyTable& like, const Applicant& applicant);
    void Enter(Client& client, HostedRoom& room, const Applicant& applicant);
    void Leave(Client& client);
    void FindFriends(const Client& client, WireReader& request);
    void SendLobby(const Client& client);
    void Refuse(const Client& client, protocol::RoomNotice notice, RoomError error);
    static Applicant ReadApplicant(const Client& client, WireReader& request);

    PeerOutbox& outbox;
    const std::function<double()> clock;
    KeptBytes kept; ///< Before the rooms, which count in it.
    std::unordered_map<PeerAddress, std::size_t> roomsByAddress; ///< Of the address that opened each.
    std::map<std::string, Lobby> lobbies;
    std::unordered_map<PeerId, Client> clients;
};
