/*
 * Puts two players in one real room: the local character connects to a server started by the
 * fixture, while the second player is a bare link with no game behind it. EnterWithPeer comes
 * first, as it joins both and fills `other`, the local copy of the peer. PeerCalls then sends to
 * the game, and the PeerHears functions read what the game sent out. Those readers throw away each
 * message they pass over, so a test has to expect calls in the order they were sent.
 */
#pragma once

#include "character_test.h"
#include "game/character/damage/damage_getter.h"
#include "platform/realtime/link.h"
#include "platform/realtime/room_client.h"
#include "server/rooms/realtime_server.h"
#include "support/room_requests.h"

// Holds only while the peer is the second to join, which is why EnterWithPeer has the local player
// create the room first.
inline constexpr int peerNumber = 2;
inline const int peerView = RoomRequests::ViewOf(peerNumber);

/// The local character in a room, and a second player whose every message the test writes by hand.
class RemoteCharacter : public CharacterTest {
protected:
    void EnterWithPeer(GameMode mode, const NetProperties& peerProperties)
    {
        RoomClient::SetServer({"127.0.0.1", server.Port()});
        RoomClient::Connect("ann", "1");
        ASSERT_TRUE(RunUntil(RoomClient::IsInLobby));
        RoomClient::CreateRoom("room", {});
        ASSERT_TRUE(RunUntil(RoomClient::IsInRoom));
        RoomClient::SetNickname("Ann");
        RoomClient::SetPlayerProperties(RoomClient::LocalPlayer(), {{"Team", 1}});
        Enter(mode);
        // The weapon is taken before the peer joins, so what he hears of it is what a latecomer is
        // told.
        me->WeaponName("Weapon_1");
        if (putAwayBeforeJoin) {
            me->Disarm();
            // The room hands the peer whatever reaches it after his join, so the arming must be there before.
            RoomClient::UpdateRoomProperty("Armed", [](const NetValue&) { return NetValue(1); });
            ASSERT_TRUE(RunUntil([] { return RoomClient::CurrentRoom()->properties.Get<int>("Armed") == 1; }));
        }

        peer.Send(RoomRequests::Hello("bob"));
        peer.Send(RoomRequests::Join("room"));
        // Properties go ahead of the spawn, so skin, suit and team are known when the copy is
        // built.
        peer.Send(RoomRequests::SetProperties(peerNumber, peerProperties));
        peer.Send(RoomRequests::Spawn(peerView, peerNumber, "Player"));
        ASSERT_TRUE(RunUntil([] { return !!SceneObject::Find("/Player2"); }));
        other = SceneObject::Find("/Player2")->Get<PlayerManager_2>();
        // Gives the copy a place in view of the local character. Tests that stream a position or
        // listen for steps rely on these coordinates.
        PeerCalls("CorrectPosition", Vec3(2, 0, 9), Vec3());
        Step(2);
    }

    /// Returns when the call, and all that the peer sent before, has been handled.
    template <class... Args>
    void PeerCallsOn(int view, const std::string& name, const Args&... arguments)
    {
        peer.Send(RoomRequests::Call(protocol::toOthers, view, name, arguments...));
        // Messages are handled in order, so once this mark shows, the call before it is done. The
        // number grows each time, so an old mark cannot end the wait early.
        peer.Send(RoomRequests::SetProperties(peerNumber, {{"Mark", ++mark}}));
        ASSERT_TRUE(RunUntil([&] { return RoomClient::FindPlayer(peerNumber)->properties.Get<int>("Mark") == mark; }));
    }

    template <class... Args>
    void PeerCalls(const std::string& name, const Args&... arguments)
    {
        PeerCallsOn(peerView, name, arguments...);
    }

    /// The arguments of the next call of that name to reach the peer.
    template <class... Args>
    std::tuple<Args...> PeerHears(const std::string& name)
    {
        std::tuple<Args...> arguments;
        bool heard = false;
        EXPECT_TRUE(RunUntil([&] {
            // `heard` is checked before Receive, so the message after the match stays queued for
            // the next reader.
            for (std::optional<NetBytes> message; !heard && (message = peer.Receive());) {
                WireReader reader(*message);
                if (reader.U8() != static_cast<int>(protocol::RoomNotice::Call))
                    continue;
                // Two numbers stand ahead of the name and must be read to reach it.
                reader.I32(), reader.I32();
                // Arguments are decoded only after the name matches, since their types fit that
                // call alone.
                if ((heard = reader.Text() == name))
                    NetCodec::DecodeList(reader, arguments);
            }
            return heard;
        })) << name;
        // If the call never came, the expectation above has failed and these are default values.
        return arguments;
    }

    /// The names of the calls that reach the peer up to and including `last`.
    std::vector<std::string> PeerHearsUntil(const std::string& last)
    {
        std::vector<std::string> names;
        EXPECT_TRUE(RunUntil([&] {
            for (std::optional<NetBytes> message;
                (names.empty() || names.back() != last) && (message = peer.Receive());) {
                WireReader reader(*message);
                if (reader.U8() != static_cast<int>(protocol::RoomNotice::Call))
                    continue;
                reader.I32(), reader.I32();
                names.push_back(reader.Text());
            }
            return !names.empty() && names.back() == last;
        })) << last;
        return names;
    }

    /// The values of the next stream packet of that view to reach the peer.
    template <class... Args>
    std::tuple<Args...> PeerHearsStream(int view)
    {
        std::tuple<Args...> values;
        bool heard = false;
        EXPECT_TRUE(RunUntil([&] {
            for (std::optional<NetBytes> message; !heard && (message = peer.Receive());) {
                WireReader reader(*message);
                // The view is read only once the notice is known to be a stream, because other
                // notices are laid out differently.
                if (reader.U8() != static_cast<int>(protocol::RoomNotice::Stream) || reader.I32() != view)
                    continue;
                reader.U8(), reader.U32(), reader.Count();
                // The comma fold runs left to right, so values are decoded in the order they were
                // written. Asking for fewer than were sent leaves the rest unread.
                std::apply([&](Args&... value) { ((value = NetCodec::Decode<Args>(reader)), ...); }, values);
                heard = true;
            }
            return heard;
        }));
        return values;
    }

    // Hits the copy as the local player would; negative damage heals.
    void Shoot(const char* bone, float damage, const std::string& weapon)
    {
        const auto zone = other->Object().FindDescendant(bone)->Get<DamageGetter>();
        zone->TakeDeflectDamage(damage, RoomClient::LocalPlayer(), {}, weapon);
    }

    // Port 0 lets the system pick a free port. The server must stay declared above the link, whose
    // initialiser asks it for that port.
    RealtimeServer server{"127.0.0.1", 0};
    Link peer{{"127.0.0.1", server.Port()}, protocol::Service::Rooms};
    // Null until EnterWithPeer has seen the copy appear.
    Ref<PlayerManager_2> other;
    bool putAwayBeforeJoin = false;
    int mark = 0;
};
