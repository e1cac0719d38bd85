// Plays the input as the messages of four peers against the room and chat services.

#include "../support/room_requests.h"
#include "server/chat/chat_service.h"
#include "server/rooms/room_service.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

using namespace RoomRequests;
using protocol::ChatRequest;

// Peers 0 to 3 talk to the room service and 4 to 7 to the chat service. Both share one outbox,
// hence the arrays and limits of twice this count.
constexpr PeerId peerCount = 4;

/// Holds the services to their side of the bargain: nothing goes to a peer that has gone.
class CheckingOutbox final : public PeerOutbox {
public:
    void Send(PeerId peer, NetBytesView message) override
    {
        // The range is tested first, so `gone` is never read beyond its end. Aborting is what
        // makes the fuzzer report the input as a failure.
        if (peer >= 2 * peerCount || gone[peer] || message.empty())
            std::abort();
    }

    void SendUnreliable(std::span<const PeerId> peers, NetBytesView message) override
    {
        // Going through Send holds every receiver to the same checks.
        for (const PeerId peer : peers)
            Send(peer, message);
    }

    // A drop does not mark the peer as gone; only the main loop changes `gone`.
    void Drop(PeerId, std::string_view) override {}
    // Gives some peers a common address: 0, 3 and 6 all have address 0.
    PeerAddress AddressOf(PeerId peer) const override { return peer % 3; }

    void Excuse(PeerId peer, std::size_t bytes) override
    {
        if (peer >= 2 * peerCount || gone[peer] || bytes == 0)
            std::abort();
    }

    bool gone[2 * peerCount] = {};
};

/// Well-formed messages to mutate, since few random ones get past the first check.
NetBytes RoomExample(FuzzedDataProvider& input)
{
    // Goes past the users "0" to "3" that the setup logs in, so that names come up which nobody
    // used there.
    const int player = input.ConsumeIntegralInRange(0, 5);
    const int view = ViewOf(player) + input.ConsumeIntegralInRange(0, 2);
    // One value of mixed and nested types, shared by the properties, calls and streams below.
    const NetValue values = std::tuple(1.f, "text", Vec3(), NetBytes(2), std::vector<int>(2));
    switch (input.ConsumeIntegralInRange(0, 12)) {
    case 0: return Hello(std::to_string(player));
    case 1:
        return Create("Lab",
            {.maxPlayers = player,
                .properties = {{"Password", "pw"}},
                .lobbyKeys = {"Password"},
                .expectedUsers = {"3"}});
    case 2: return Join(input.ConsumeBool() ? "Fort" : "Lab", {.password = "pw", .expectedUsers = {"2"}});
    case 3: return Message(RoomRequest::Leave).Bytes();
    case 4: return Message(RoomRequest::FindFriends).Texts({"1", "9"}).Bytes();
    case 5: return SetProperties(player, {{"Key", values}});
    case 6: return Message(RoomRequest::SetRoomPropertyIf).Text("Key").U8(0).Raw(values.Encoded()).Bytes();
    case 7: return Message(RoomRequest::SetMaster).I32(player).Bytes();
    case 8: return Spawn(view, input.ConsumeBool() ? player : protocol::theRoom);
    case 9: return Message(RoomRequest::Despawn).I32(view).Bytes();
    case 10: return Call(input.ConsumeIntegralInRange(-4, 4), view, "Say", values);
    case 11: return Message(RoomRequest::SetVisible).Bool(input.ConsumeBool()).Bytes();
    default: return Stream(view, values);
    }
}

NetBytes ChatExample(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0: return Message(ChatRequest::Hello).Text("1").Text("1").Text("1").Bytes();
    case 1: return Message(ChatRequest::Subscribe).Texts({"Global", "English"}).U8(50).Bytes();
    case 2: return Message(ChatRequest::Publish).Text("Global").Text("hi").Bytes();
    case 3: return Message(ChatRequest::Private).Text("1").Text("hi").Bytes();
    case 4: return Message(ChatRequest::SetStatus).U8(2).Bytes();
    default: return Message(ChatRequest::AddFriends).Texts({"0", "1"}).Bytes();
    }
}

// The message must not be empty, or size() - 1 would wrap around. Seven of the ten choices, 3 to
// 9, return it unchanged, so that a run can get into deeper states before something breaks.
NetBytes Mutated(NetBytes message, FuzzedDataProvider& input)
{
    const std::size_t place = input.ConsumeIntegralInRange<std::size_t>(0, message.size() - 1);
    switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0: return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegral<std::uint8_t>());
    // `place` is at most size - 1, so the message always loses at least one byte and may become
    // empty.
    case 1: message.resize(place); break;
    case 2: message[place] = input.ConsumeIntegral<std::uint8_t>(); break;
    }
    return message;
}

/// What a client does with the properties of a peer.
void DecodeAsClient(NetBytesView bytes)
{
    // WireError is the accepted answer to bad bytes. Any other exception leaves this function and
    // fails the run.
    try {
        WireReader reader(bytes);
        const NetValue value = NetValue::ReadFrom(reader);
        value.ToInt64();
        value.As<std::string>();
        value.As<std::vector<NetValue>>();
    } catch (const WireError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The whole input is decoded once as a value here, and then used again below as the source of
    // the messages.
    DecodeAsClient({data, size});

    CheckingOutbox outbox;
    double nowMs = 0;
    // Each reading moves the clock on by 100, so time passes without waiting and the same input
    // replays in the same way.
    RoomService rooms(outbox, [&] { return nowMs += 100; });
    // Each chat user's token is its id.
    ChatService chat(outbox, [](std::string token, auto answer) { answer(token); });
    // Peer 0 creates the room, 1 and 2 join it, and 3 has said hello but stays outside. Chat peers
    // 4 to 7 log in as users "0" to "3".
    for (PeerId peer = 0; peer < peerCount; ++peer) {
        rooms.OnMessage(peer, Hello(std::to_string(peer)));
        if (peer < 3)
            rooms.OnMessage(peer, peer == 0 ? Create("Fort") : Join("Fort"));
        chat.OnMessage(peerCount + peer,
            Message(ChatRequest::Hello).Text("1").Text(std::to_string(peer)).Text(std::to_string(peer)).Bytes());
    }

    // Room lists are published after every message, also after one that cost its peer the
    // connection. Choosing the peer uses up input, so the loop ends.
    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0; rooms.PublishRoomLists()) {
        const auto peer = input.ConsumeIntegralInRange<PeerId>(0, 2 * peerCount - 1);
        // The cast gives both branches the common base type that the conditional needs.
        PeerService& service = peer < peerCount ? static_cast<PeerService&>(rooms) : chat;
        // A peer that had gone counts as connected again from its next message on. This must come
        // first, since the service may answer while it handles the message.
        outbox.gone[peer] = false;
        try {
            service.OnMessage(peer, Mutated(peer < peerCount ? RoomExample(input) : ChatExample(input), input));
        } catch (const WireError&) {
            // Set before the service hears of the disconnect, so that anything it still sends to
            // this peer while cleaning up aborts.
            outbox.gone[peer] = true;
            service.OnDisconnect(peer);
        }
    }
    return 0;
}
