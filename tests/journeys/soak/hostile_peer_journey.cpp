#include "platform/realtime/link.h"
#include "platform/realtime/net_value.h"
#include "platform/realtime/protocol.h"
#include "support/room_requests.h"
#include "support/soak.h"
#include "support/team_battle_journey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <thread>

namespace {

using protocol::Message;
using protocol::RoomNotice;
using protocol::RoomRequest;

/// The remote calls of the game's objects.
constexpr const char* calls[] = {"BRDisconected", "Boom", "ChangeSkinRemote", "CorrectPosition", "CreateArrowsToOther",
    "CreateOnOthers", "DataPreparedToLoad", "Death", "DeathBall", "DestroyOnOthers", "DestroyWhizz", "Disarm",
    "EndGame", "GetDamage", "IncomingKillMessage", "IncomingMessage", "IncomingPlayerEventMessage", "Jump", "LifeTime",
    "NetworkDestroy", "Picked", "PickedForever", "PlayerChangedTeam", "Rebirth", "Reloading", "SetArrowPosition",
    "SetOnPlayer", "SetUp", "StartAnimation", "SynchronizeGame", "WeaponName", "WearClones"};

/// The properties that the game reads of players and of the room.
constexpr const char* properties[] = {"Active", "Armor", "BattleUID", "BuildedMapID", "Deaths", "Defeated", "Exp",
    "FinishTime", "Game", "HP", "InBattle", "Invis", "IsCustomMap", "IsLowRating", "Kills", "Level", "Map",
    "MinPlayers", "Mode", "Password", "PauseTime", "Rate", "RoomCreateTime", "RoomRate", "RoomWarmUp", "Skin",
    "StartDayTime", "StartTime", "Team", "TeamPoints_1", "TeamPoints_2", "TimeTotal", "Vip", "isCreation"};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/// Values of every tag that a receiver may not expect: wrong types, not finite, huge, empty, paths, deep.
std::vector<NetBytes> WrongValues()
{
    const auto value = [](std::uint8_t tag) {
        WireWriter writer;
        writer.U8(tag);
        return writer;
    };
    std::vector<WireWriter> values = {value(0), value(1).Bool(true), value(2).U8(255), value(3).I16(-32768),
        value(4).I32(std::numeric_limits<std::int32_t>::min()), value(4).I32(std::numeric_limits<std::int32_t>::max()),
        value(5).I64(std::numeric_limits<std::int64_t>::max()), value(6).F32(nan),
        value(6).F32(std::numeric_limits<float>::infinity()), value(6).F32(-3e38f),
        value(7).F64(std::numeric_limits<double>::quiet_NaN()), value(8).Text(""), value(8).Text("../../../etc/passwd"),
        value(8).Text(std::string(4000, 'x')), value(9).F32(nan).F32(1e38f).F32(-nan),
        value(10).F32(0).F32(0).F32(0).F32(0), value(10).F32(nan).F32(nan).F32(nan).F32(nan), value(11).Blob({}),
        value(11).Blob(NetBytes(5000, 0xFF)), value(12).U16(0), value(13).I32(-1), value(13).I32(99999),
        value(14).U8(200).Blob(NetBytes(3, 7))};
    WireWriter deep;
    for (int level = 0; level < 8; ++level)
        deep.U8(12).U16(1);
    values.push_back(std::move(deep.U8(0)));
    std::vector<NetBytes> bytes;
    for (const WireWriter& writer : values)
        bytes.push_back(writer.Bytes());
    return bytes;
}

/// Argument lists: none, one wrong value, and the wrong values in a row.
std::vector<NetBytes> WrongArguments(const std::vector<NetBytes>& values)
{
    std::vector<NetBytes> lists = {WireWriter().U16(0).Bytes()};
    for (const NetBytes& value : values)
        lists.push_back(WireWriter().U16(1).Raw(value).Bytes());
    for (std::size_t count : {2, 5, 12}) {
        WireWriter list;
        list.U16(static_cast<std::uint16_t>(count));
        for (std::size_t index = 0; index < count; ++index)
            list.Raw(values[(index * 7 + count) % values.size()]);
        lists.push_back(list.Bytes());
    }
    return lists;
}

/// A room client that speaks the protocol without the game, in the lobby of the game's version (the setting
/// "roomVersion"): it joins a room and sends what it is told.
class HostilePeer {
public:
    explicit HostilePeer(int port) : link(RealtimeAddress{"127.0.0.1", port}, protocol::Service::Rooms)
    {
        link.Send(RoomRequests::Hello("hostile", "1.0"));
    }

    /// Whether the service greets it.
    bool Welcomed()
    {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            std::chrono::steady_clock::now() < end;) {
            if (const std::optional<NetBytes> message = link.Receive())
                return !message->empty() && static_cast<RoomNotice>((*message)[0]) == RoomNotice::Welcome;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    /// Joins the first room of the lobby, and notes the objects that are in it.
    bool JoinTheFirstRoom()
    {
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            std::chrono::steady_clock::now() < end && number == 0;) {
            const std::optional<NetBytes> message = link.Receive();
            if (!message) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            WireReader reader(*message);
            const auto kind = static_cast<RoomNotice>(reader.U8());
            if ((kind == RoomNotice::Lobby || kind == RoomNotice::RoomList) && !joining && reader.Count() > 0) {
                link.Send(RoomRequests::Join(reader.Text()));
                link.Send(Message(RoomRequest::SetNickname).Text("hostile").Bytes());
                joining = true;
            } else if (kind == RoomNotice::Joined) {
                reader.Text();
                reader.U8(), reader.U8(), reader.Bool(), reader.Bool();
                NetProperties::ReadFrom(reader);
                number = reader.I32();
            }
        }
        TakeNotices(std::chrono::milliseconds(1500));
        return number != 0;
    }

    /// Reads what arrives for a while, keeping the views and templates of the objects that are spawned.
    void TakeNotices(std::chrono::milliseconds time)
    {
        for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            const std::optional<NetBytes> message = link.Receive();
            if (!message) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            WireReader reader(*message);
            if (static_cast<RoomNotice>(reader.U8()) == RoomNotice::Spawn) {
                views.insert(reader.I32());
                reader.I32();
                templates.insert(reader.Text());
            }
        }
    }

    void Send(const WireWriter& message) { Pace(message), link.Send(message.Bytes()); }
    void SendUnreliable(const WireWriter& message) { Pace(message), link.SendUnreliable(message.Bytes()); }

    Link link;
    std::int32_t number = 0;
    std::set<std::int32_t> views = {1, 2, 5, 40, 41, 42, 998, 65535};
    std::set<std::string> templates = {"", "..", "../../../etc/passwd", "NoSuchThing"};

private:
    /// Keeps below the rate at which the service ends a link: half its burst, then 800 KB a second.
    void Pace(const WireWriter& message)
    {
        sent += static_cast<double>(message.Bytes().size() + 160);
        const double allowed =
            4e6 + 8e5 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (sent > allowed)
            std::this_thread::sleep_for(std::chrono::duration<double>((sent - allowed) / 8e5));
    }

    bool joining = false;
    double sent = 0;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class HostilePeerJourney : public TeamBattleJourney {};

TEST_F(HostilePeerJourney, EveryCallAndPropertyWithWrongValuesCrashesNeitherTheServerNorAGameInTheRoom)
{
    Player ann = JoinTeamBattle("ann");
    ann.Do("run 1");
    HostilePeer peer(server.Port());
    ASSERT_TRUE(peer.JoinTheFirstRoom());
    ASSERT_GT(peer.views.size(), 8u) << "the game's objects are known";
    // Her figures are hers to tell: the room keeps them, and her score table shows them, whatever he writes.
    WireWriter forgery = Message(RoomRequest::SetProperties);
    NetProperties{{"Kills", 99}, {"Deaths", 99}}.WriteTo(forgery.I32(1));
    peer.Send(forgery);
    peer.TakeNotices(std::chrono::milliseconds(500));
    ann.Do("tap Escape\n wait shown Panel_Pause\n run 0.5");
    EXPECT_EQ(ann.Do("text Panel_Pause/Blue/Kills"), "0");
    EXPECT_EQ(ann.Do("text Panel_Pause/Blue/Deaths"), "0");
    ann.Do("tap Escape\n wait hidden Panel_Pause");
    const std::vector<NetBytes> values = WrongValues();
    const std::vector<NetBytes> arguments = WrongArguments(values);
    // A stream is a small datagram; the service ends a link that sends a larger one.
    std::vector<NetBytes> streamable;
    std::ranges::copy_if(
        arguments, std::back_inserter(streamable), [](const NetBytes& list) { return list.size() < 1000; });
    std::mt19937 random(Soak::Seed());

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(Soak::Seconds(0));
    for (int round = 0;; ++round) {
        const bool last = std::chrono::steady_clock::now() >= end || HasFailure();
        for (const std::int32_t view : peer.views) {
            for (const char* name : calls) {
                for (const NetBytes& list : arguments) {
                    const std::int32_t target = std::array{protocol::toOthersBuffered, protocol::toOthers, 1,
                        protocol::toMaster, 9999}[std::uniform_int_distribution(0, 4)(random)];
                    peer.Send(Message(RoomRequest::Call).I32(target).I32(view).Text(name).Raw(list));
                }
            }
            for (const NetBytes& list : streamable)
                peer.SendUnreliable(Message(RoomRequest::Stream).I32(view).U8(0).U32(0).Raw(list));
            peer.Send(Message(RoomRequest::Despawn).I32(view));
        }
        std::int32_t serial = 1 + round * 1000;
        for (const std::string& name : peer.templates) {
            for (const NetBytes& list : arguments) {
                const std::int32_t view = peer.number * protocol::viewsPerPlayer + serial++;
                peer.Send(Message(RoomRequest::Spawn)
                        .I32(view)
                        .I32(peer.number)
                        .Text(name)
                        .F32(nan)
                        .F32(1e38f)
                        .F32(0)
                        .F32(nan)
                        .F32(0)
                        .F32(0)
                        .F32(0)
                        .Raw(list));
            }
            for (const NetBytes& list : streamable)
                peer.SendUnreliable(Message(RoomRequest::Stream)
                        .I32(peer.number * protocol::viewsPerPlayer + serial - 1)
                        .U8(0)
                        .U32(0)
                        .Raw(list));
        }
        peer.TakeNotices(std::chrono::milliseconds(500));
        ann.Do("run 1");
        if (!last)
            continue;
        // Last, since the room's properties may end the match: its points, its clock.
        for (const NetBytes& value : values) {
            for (const char* key : properties) {
                const NetBytes changes = WireWriter().U16(1).Text(key).Raw(value).Bytes();
                for (const std::int32_t holder : {protocol::theRoom, peer.number, 1, 9999})
                    peer.Send(Message(RoomRequest::SetProperties).I32(holder).Raw(changes));
                peer.Send(Message(RoomRequest::SetRoomPropertyIf).Text(key).Raw(value).Raw(value));
            }
        }
        for (const std::int32_t master : {-1, 0, 9999})
            peer.Send(Message(RoomRequest::SetMaster).I32(master));
        break;
    }

    EXPECT_FALSE(peer.link.Ended()) << "a well-formed message, however wrong, does not end the link";
    // Then what the service must refuse: a name that is too long, and a message too large.
    peer.Send(Message(RoomRequest::Call).I32(protocol::toOthers).I32(1).Text(std::string(300, 'n')).U16(0));
    peer.Send(Message(RoomRequest::Call)
            .I32(protocol::toOthers)
            .I32(1)
            .Text("Jump")
            .U16(1)
            .U8(11)
            .Blob(NetBytes(1 << 21, 1)));
    ann.Do("run 3");

    // The game plays on and logs no error (the fixture fails on one), and the server still answers.
    EXPECT_NE(server.Command("users"), "");
    HostilePeer another(server.Port());
    EXPECT_TRUE(another.Welcomed());
    ann.Do("run 1");
    const std::string picture = testing::TempDir() + "gorvash-after-a-hostile-peer.png";
    ann.Do("shot " + picture);
    std::printf("the game after the hostile peer: %s, in %s\n", ann.Do("scene").c_str(), picture.c_str());
}

} // namespace
