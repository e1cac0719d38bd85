/*
 * Handles the chat messages of connected peers. A peer's hello waits in `greetings` until its
 * token is looked up; Welcome then moves it to `users` and `connections`, and only from there can
 * it subscribe, publish, write privately, add friends or set a status. Keys pair the game version
 * with a name, which keeps versions apart. The maps have to agree: each entry of `connections`
 * needs its peer in `users`, and each channel that a user lists needs to exist, because the code
 * looks them up with `at`. Malformed or untimely requests throw WireError.
 */
#include "server/chat/chat_service.h"

#include "platform/realtime/protocol.h"

#include <algorithm>

using namespace protocol;

namespace {

constexpr std::size_t historyLines = 50;
constexpr std::size_t maxChannels = 256;

} // namespace

void ChatService::OnMessage(PeerId peer, NetBytesView message)
{
    WireReader request(message);
    const auto kind = static_cast<ChatRequest>(request.U8());
    if (greetings.contains(peer))
        throw WireError("a connection waits for its welcome");
    // Both sides equal means an error: a known peer that says hello again, or an unknown one that
    // starts with something else.
    if (users.contains(peer) == (kind == ChatRequest::Hello))
        throw WireError("a connection starts with one hello");

    switch (kind) {
    case ChatRequest::Hello: return Greet(peer, request);
    case ChatRequest::Subscribe: return Subscribe(peer, request);
    case ChatRequest::Publish: return Publish(peer, request);
    case ChatRequest::Private: return SendPrivate(peer, request);
    case ChatRequest::AddFriends: return AddFriends(peer, request);
    case ChatRequest::SetStatus: SetStatus(peer, request.U8()); return request.ExpectEnd();
    }
    throw WireError("unknown chat request");
}

void ChatService::OnDisconnect(PeerId peer)
{
    // A token answer that arrives after this finds no greeting and is ignored.
    greetings.erase(peer);
    const auto found = users.find(peer);
    if (found == users.end())
        return;
    User& user = found->second;
    for (const std::string& name : user.channels)
        channels.at({user.version, name}).subscribers.erase(peer);
    // Users can have their own id among their friends, and clearing the list keeps the status
    // notice from going to the peer that is leaving.
    user.friends.clear();
    // This has to come while the peer is still in both maps, because StatusOf reads through them.
    // If a user's two connections have statuses 2 and 1 and the first leaves, watchers are told 1.
    SetStatus(peer, 0);
    std::erase_if(connections, [&](const auto& connection) { return connection.second == peer; });
    users.erase(found);
}

void ChatService::Greet(PeerId peer, WireReader& request)
{
    User user;
    user.version = request.Text(maxNameBytes);
    user.id = request.Text(maxNameBytes);
    std::string token = request.Text(maxNameBytes);
    request.ExpectEnd();
    const std::uint64_t serial = ++lastSerial;
    // Stored before the lookup starts, so that Welcome finds it even if the answer comes during
    // the call to `findUser`.
    greetings[peer] = {std::move(user), serial};
    if (!findUser)
        return Welcome(peer, serial, std::nullopt);
    findUser(std::move(token),
        [this, peer, serial](const std::optional<std::string>& tokenUser) { Welcome(peer, serial, tokenUser); });
}

void ChatService::Welcome(PeerId peer, std::uint64_t serial, const std::optional<std::string>& tokenUser)
{
    const auto found = greetings.find(peer);
    // The same peer number may have disconnected and greeted again since. Its new greeting then
    // has another serial, and the old answer must not let it in.
    if (found == greetings.end() || found->second.serial != serial)
        return;
    User user = std::move(found->second.user);
    greetings.erase(found);
    // An empty optional differs from every string, so an unknown token is dropped even when the id
    // is empty.
    if (tokenUser != user.id)
        return outbox.Drop(peer, "its session token is not that user's");
    connections.emplace(Key{user.version, user.id}, peer);
    users[peer] = std::move(user);
    outbox.Send(peer, Message(ChatNotice::Welcome).Bytes());
}

void ChatService::Subscribe(PeerId peer, WireReader& request)
{
    const std::vector<std::string> names = request.Texts(maxChannelsPerUser, maxNameBytes);
    const std::size_t wantedHistory = request.U8();
    request.ExpectEnd();

    WireWriter answer = Message(ChatNotice::Subscribed);
    answer.Count(names.size());
    for (const std::string& name : names)
        answer.Text(name).Bool(AddSubscriber(peer, name));
    outbox.Send(peer, answer.Bytes());
    // Asking again for a channel brings its history again, for a client that has shown nothing of it yet.
    const std::set<std::string> asked(names.begin(), names.end());
    // Goes through the channels joined rather than the names asked for, which skips refused ones
    // and sends a repeated one once. For a, a and b with b refused, the answer has three entries
    // but history goes out only for a.
    for (const std::string& name : users.at(peer).channels) {
        if (asked.contains(name))
            SendHistory(peer, name, wantedHistory);
    }
}

bool ChatService::AddSubscriber(PeerId peer, const std::string& name)
{
    User& user = users.at(peer);
    // At the limit no channel is added, but one already joined still counts as a success.
    if (user.channels.size() >= maxChannelsPerUser)
        return user.channels.contains(name);

    const Key key{user.version, name};
    // When the table is full, a new channel takes the place of one without subscribers, whose
    // history is lost with it. If all 256 have subscribers, the new one is refused. A channel with
    // a subscriber is never removed, which the lookups with `at` rely on.
    if (!channels.contains(key) && channels.size() >= maxChannels) {
        const auto unused =
            std::ranges::find_if(channels, [](const auto& entry) { return entry.second.subscribers.empty(); });
        if (unused == channels.end())
            return false;
        channels.erase(unused);
    }
    channels[key].subscribers.insert(peer);
    user.channels.insert(name);
    return true;
}

void ChatService::SendHistory(PeerId peer, const std::string& name, std::size_t wanted)
{
    const std::deque<Line>& history = channels.at({users.at(peer).version, name}).history;
    const std::size_t count = std::min(wanted, history.size());
    if (count == 0)
        return;
    WireWriter batch = Message(ChatNotice::Messages);
    batch.Text(name).Count(count);
    // Sends the newest lines, oldest of them first. With 50 lines kept and 20 wanted, these are
    // indexes 30 to 49.
    for (std::size_t index = history.size() - count; index < history.size(); ++index)
        batch.Text(history[index].sender).Text(history[index].text);
    outbox.Send(peer, batch.Bytes());
}

void ChatService::Publish(PeerId peer, WireReader& request)
{
    const std::string name = request.Text(maxNameBytes);
    const std::string text = request.Text(maxPublicChatBytes);
    request.ExpectEnd();
    const User& user = users.at(peer);
    if (!user.channels.contains(name))
        return;

    Channel& channel = channels.at({user.version, name});
    channel.history.push_back({user.id, text});
    if (channel.history.size() > historyLines)
        channel.history.pop_front();
    WireWriter batch = Message(ChatNotice::Messages);
    batch.Text(name).Count(1).Text(user.id).Text(text);
    // The sender is a subscriber too, so it gets its own line back.
    for (const PeerId subscriber : channel.subscribers)
        outbox.Send(subscriber, batch.Bytes());
}

void ChatService::SendPrivate(PeerId peer, WireReader& request)
{
    const std::string receiver = request.Text(maxNameBytes);
    const std::string text = request.Text(maxPrivateChatBytes);
    request.ExpectEnd();

    const User& user = users.at(peer);
    WireWriter notice = Message(ChatNotice::Private);
    notice.Text(user.id).Text(receiver).Text(text);
    // The sender gets a copy whether or not the receiver is connected. The loop skips this peer,
    // so a message to one's own id does not reach it twice.
    outbox.Send(peer, notice.Bytes());
    for (auto [connection, end] = connections.equal_range({user.version, receiver}); connection != end; ++connection) {
        if (connection->second != peer)
            outbox.Send(connection->second, notice.Bytes());
    }
}

void ChatService::SetStatus(PeerId peer, std::uint8_t status)
{
    User& user = users.at(peer);
    const Key key{user.version, user.id};
    // Watchers see the highest status of all the user's connections. With statuses 1 and 3,
    // changing the 1 to 2 leaves the highest at 3 and sends nothing; if the 3 then becomes 0, they
    // are told 2.
    const std::uint8_t before = StatusOf(key);
    user.status = status;
    const std::uint8_t after = StatusOf(key);
    if (after == before)
        return;
    for (const auto& [watcherPeer, watcher] : users) {
        if (watcher.version == user.version && watcher.friends.contains(user.id))
            outbox.Send(watcherPeer, Message(ChatNotice::Status).Text(user.id).U8(after).Bytes());
    }
}

void ChatService::AddFriends(PeerId peer, WireReader& request)
{
    const std::vector<std::string> ids = request.Texts(maxFriends, maxNameBytes);
    request.ExpectEnd();
    User& user = users.at(peer);
    for (const std::string& id : ids) {
        if (user.friends.size() >= maxFriends)
            return;
        // Friendship is one-sided: the other user is neither asked nor told. Status 0 is not sent,
        // so silence means that the friend has no status to show.
        user.friends.insert(id);
        if (const std::uint8_t status = StatusOf({user.version, id}); status != 0)
            outbox.Send(peer, Message(ChatNotice::Status).Text(id).U8(status).Bytes());
    }
}

std::uint8_t ChatService::StatusOf(const Key& user) const
{
    std::uint8_t status = 0;
    for (auto [connection, end] = connections.equal_range(user); connection != end; ++connection)
        status = std::max(status, users.at(connection->second).status);
    return status;
}
