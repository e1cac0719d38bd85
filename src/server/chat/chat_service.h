#pragma once

#include "server/rooms/peer_service.h"

#include <deque>
#include <map>
#include <set>

/// Public channels with history, private messages and the status of friends. Versions of the game do not meet.
/// A user proves its id with the session token that the game server gave it; a hello whose token is another user's
/// or no one's ends the connection.
class ChatService final : public PeerService {
public:
    /// `findUser` is asked once for each hello and its answer goes to `OnTokenUser`. Without it, no one gets in.
    ChatService(PeerOutbox& outbox, FindTokenUser findUser) : outbox(outbox), findUser(std::move(findUser)) {}

    void OnMessage(PeerId peer, NetBytesView message) override;
    void OnDisconnect(PeerId peer) override;

private:
    /// A version, and a channel's name or a user id within it.
    using Key = std::pair<std::string, std::string>;

    struct Line {
        std::string sender;
        std::string text;
    };

    struct Channel {
        std::set<PeerId> subscribers;
        std::deque<Line> history;
    };

    struct User {
        std::string version;
        std::string id;
        std::uint8_t status = 0;
        std::set<std::string> channels;
        std::set<std::string> friends;
    };

    /// A hello waiting for its token to be looked up. `serial` tells it from a later one on the same peer number.
    struct Greeting {
        User user;
        std::uint64_t serial = 0;
    };

    void Greet(PeerId peer, WireReader& request);
    void Welcome(PeerId peer, std::uint64_t serial, const std::optional<std::string>& tokenUser);
    void Subscribe(PeerId peer, WireReader& request);
    bool AddSubscriber(PeerId peer, const std::string& name);
    void SendHistory(PeerId peer, const std::string& name, std::size_t wanted);
    void Publish(PeerId peer, WireReader& request);
    void SendPrivate(PeerId peer, WireReader& request);
    void SetStatus(PeerId peer, std::uint8_t status);
    void AddFriends(PeerId peer, WireReader& request);
    /// The highest status among the user's connections; 0 without one.
    std::uint8_t StatusOf(const Key& user) const;

    PeerOutbox& outbox;
    FindTokenUser findUser;
    std::uint64_t lastSerial = 0;
    std::map<PeerId, Greeting> greetings;
    std::map<PeerId, User> users;
    std::multimap<Key, PeerId> connections;
    std::map<Key, Channel> channels;
};
