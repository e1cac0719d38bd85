/*
 * Plays one room with four real client processes and checks that all of them end up with the same
 * state. Each ClientProcess is a fork that keeps running frames; the test sends it functions
 * through a socket and gets text back. Connect and Enter bring the clients through the proxy into
 * the room, and ExpectEverywhere asks each client for sharedState until it equals the expected
 * text. Server and proxy live in the test's process, and RoomClient, diary and errorCount exist
 * once per client.
 */
#include "room_probes.h"

#include "platform/scene/world.h"
#include "server/rooms/realtime_server.h"
#include "support/eventually.h"
#include "support/lossy_proxy.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>
#include <set>

namespace {

// These belong to each client process.
Ref<RoomDiary> diary;
int errorCount = 0;

/// A forked game that runs frames, and between two of them the code that the test hands it.
class ClientProcess {
public:
    using Code = std::string (*)(int argument);

    /// Must be made before this process starts a thread.
    ClientProcess()
    {
        int ends[2];
        // This socket type keeps message borders, so one recv takes exactly one order or one
        // answer.
        socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends);
        pid = fork();
        // The child takes ends[1] and the parent ends[0], and each closes the other one. If the
        // parent kept the child's end open, recv in Run would not notice that the child has died.
        channel = ends[pid == 0];
        close(ends[pid != 0]);
        // Serve does not return, so the child never goes on to run tests itself.
        if (pid == 0)
            Serve();
    }

    ~ClientProcess()
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        close(channel);
    }

    /// `code` is a lambda without captures. It may take the argument, and may return a text.
    template <class Lambda>
    std::string Run(Lambda, int argument = 0)
    {
        // Only the type of the lambda is used: one without captures can be made anew by `Lambda{}`
        // and the wrapper converts to a plain function pointer. That is why captured values cannot
        // reach the client and a single int is passed instead.
        const Order order{[](int given) -> std::string {
                              const auto call = [&] {
                                  if constexpr (std::is_invocable_v<Lambda, int>)
                                      return Lambda{}(given);
                                  else
                                      return Lambda{}();
                              };
                              if constexpr (std::is_void_v<decltype(call())>)
                                  return call(), "";
                              else
                                  return fmt::format("{}", call());
                          },
            argument};
        // MSG_NOSIGNAL keeps a dead client from killing the test by SIGPIPE; the recv below then
        // reports it.
        send(channel, &order, sizeof order, MSG_NOSIGNAL);
        // The part of an answer that exceeds this buffer is lost, so code should return short
        // texts.
        char answer[4096];
        const ssize_t size = recv(channel, answer, sizeof answer, 0);
        if (size <= 0)
            throw std::runtime_error("a client process died");
        return std::string(answer + 1, answer + size);
    }

    /// Runs the code until it returns the wanted text.
    template <class Lambda>
    testing::AssertionResult Reaches(Lambda code, const std::string& wanted = "true")
    {
        if (Eventually([&] { return Run(code) == wanted; }))
            return testing::AssertionSuccess();
        // The code runs once more here, so the text shown may be newer than the one last compared.
        return testing::AssertionFailure() << "wanted " << wanted << "\n   got " << Run(code);
    }

private:
    // The pointer means the same in both processes because the fork has the same code at the same
    // addresses.
    struct Order {
        Code code;
        int argument;
    };

    // As this is noexcept, an exception in an order ends the process, and Run reports that to the
    // test.
    [[noreturn]] void Serve() noexcept
    {
        // Clients forked later inherit the test's end of this channel, so its closing may go
        // unnoticed; the signal ends this process with the test in any case.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const Log::Listener errors(
            [](Log::Level level, std::string_view) { errorCount += level == Log::Level::Error; });
        World world;
        NetProbe::DefineTemplate();
        diary = SceneObject::Create("Diary")->Add<RoomDiary>();
        // `continue` also passes through Step, so a frame runs after each order and after each 10
        // ms without one.
        for (;; world.Step(0.01f)) {
            pollfd source{channel, POLLIN, 0};
            Order order;
            if (poll(&source, 1, 10) <= 0)
                continue;
            // _exit skips the destructors of static objects and the exit handlers that were copied
            // from the test's process.
            if (recv(channel, &order, sizeof order, 0) <= 0)
                _exit(0);
            // The mark makes even an empty answer one byte long, since a size of 0 means that the
            // client has gone. Run cuts it off again.
            const std::string answer = ">" + order.code(order.argument);
            send(channel, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    }

    pid_t pid = 0;
    int channel = -1;
};

// Gives an empty reference if there is no match, so wait until the object has arrived before using
// the result.
Ref<NetProbe> Probe(std::string_view atCreation)
{
    for (const Ref<NetProbe>& probe : SceneObject::FindComponents<NetProbe>()) {
        if (probe->atCreation == atCreation)
            return probe;
    }
    return {};
}

/// What all clients of the room must agree on.
const auto sharedState = [] {
    const RoomInfo* room = RoomClient::CurrentRoom();
    if (!room)
        return std::string("no room");
    std::string text = fmt::format("master={} points={} map={}", RoomClient::Master()->number,
        room->properties.Get<int>("Points"), room->properties.Get<std::string>("Map"));
    for (const RoomPlayerPtr& player : RoomClient::Players()) {
        // The skin goes in by its length, as 6000 characters would not fit into an answer.
        text += fmt::format(" {}:{}:{}:{}", player->number, player->nickname, player->properties.Get<int>("Team"),
            player->properties.Get<std::string>("Skin").size());
    }
    // Clients may find their objects in different orders, so the set sorts the texts. A room's
    // object at x = 9 that heard "raised" reads " 0flag@9[raised]".
    std::set<std::string> objects;
    for (const Ref<NetProbe>& probe : SceneObject::FindComponents<NetProbe>())
        objects.insert(fmt::format(" {}@{}[{}]", probe->atCreation, probe->Object().Position().x, probe->heard));
    for (const std::string& object : objects)
        text += object;
    return text;
};

class SharedRoom : public testing::TestWithParam<LossyProxy::Quality> {
protected:
    void Connect(ClientProcess& client)
    {
        client.Run(
            [](int port) {
                // This runs in the client, so getpid() gives each one a name of its own.
                RoomClient::SetServer({"127.0.0.1", port});
                RoomClient::Connect(std::to_string(getpid()), "1");
            },
            proxy.Port());
    }

    // Must be called with 0 first and then in order, since it waits until the client is in the
    // room and player numbers follow from that. Index 2 becomes player 3 with nickname C, team 2 %
    // 2 + 1 = 1 and a hero at x = 3.
    void Enter(int index)
    {
        ClientProcess& client = clients[index];
        ASSERT_TRUE(client.Reaches([] { return RoomClient::IsInLobby(); }));
        client.Run(
            [](int index) {
                index == 0 ? RoomClient::CreateRoom("Fort", {.properties = {{"Map", "Fort"}}})
                           : RoomClient::JoinRoom("Fort");
            },
            index);
        ASSERT_TRUE(client.Reaches([] { return RoomClient::IsInRoom(); }));
        client.Run(
            [](int index) {
                RoomClient::SetNickname(std::string(1, char('A' + index)));
                RoomClient::SetPlayerProperties(RoomClient::LocalPlayer(), {{"Team", index % 2 + 1}});
                RoomClient::Instantiate("Thing", {index + 1.f, 0, 0}, {}, {"hero"});
            },
            index);
    }

    // A failed assertion leaves only this function, hence the ASSERT_NO_FATAL_FAILURE around its
    // calls.
    void ExpectEverywhere(int first, int last, const std::string& state)
    {
        for (int index = first; index <= last; ++index)
            ASSERT_TRUE(clients[index].Reaches(sharedState, state)) << "client " << index;
    }

    // Must stay ahead of the server and the proxy: members are made in this order, and the forks
    // have to come before any threads.
    ClientProcess clients[4];
    RealtimeServer server{"127.0.0.1", 0};
    LossyProxy proxy{server.Port(), GetParam()};
};

TEST_P(SharedRoom, FourClientsAgreeThroughALateJoinAndTheMasterLeaving)
{
    for (ClientProcess& client : clients)
        Connect(client);
    for (int index = 0; index < 3; ++index)
        ASSERT_NO_FATAL_FAILURE(Enter(index));
    clients[0].Run([] {
        RoomClient::SetPlayerProperties(RoomClient::LocalPlayer(), {{"Skin", std::string(6000, 's')}});
        const Ref<NetworkView> flag =
            RoomClient::InstantiateForRoom("Thing", {9, 0, 0}, {}, {"flag"})->Get<NetworkView>();
        flag->Call("Say", To::AllBuffered, "raised");
        // An object destroyed right after its creation must leave no trace, not even for the
        // client that joins later.
        RoomClient::Destroy(RoomClient::Instantiate("Thing", {}, {}, {"grenade"}));
    });
    clients[1].Run([] {
        // The words must arrive in this order on a lossy network too, and buffering must bring
        // them to the fourth client: "abc".
        for (const char* word : {"a", "b", "c"})
            Probe("2hero")->Call("OwnerSay", To::AllBuffered, word);
        Probe("2hero")->height = 7;
    });
    // Only a player writes his own properties: the service sets the forger's copy back and tells no one else.
    clients[2].Run([] { RoomClient::SetPlayerProperties(RoomClient::Master(), {{"Team", 2}, {"Skin", "forged"}}); });
    for (int index = 0; index < 3; ++index) {
        // All three clients write at about the same time. Each adds 2 points, and a total of 6
        // shows that no increment was lost to another. Which value of "Contested" wins is open, so
        // the check further down only asks that all agree.
        clients[index].Run(
            [](int index) {
                RoomClient::SetRoomProperties({{"Contested", index}});
                for (int kill = 0; kill < 2; ++kill)
                    RoomClient::UpdateRoomProperty(
                        "Points", [](const NetValue& now) { return now.As<int>().value_or(0) + 1; });
            },
            index);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectEverywhere(0, 2,
        "master=1 points=6 map=Fort 1:A:1:6000 2:B:2:0 3:C:1:0 0flag@9[raised] 1hero@1[] 2hero@2[abc] 3hero@3[]"));

    ASSERT_NO_FATAL_FAILURE(Enter(3));
    ASSERT_NO_FATAL_FAILURE(ExpectEverywhere(0, 3,
        "master=1 points=6 map=Fort 1:A:1:6000 2:B:2:0 3:C:1:0 4:D:2:0 0flag@9[raised] 1hero@1[] 2hero@2[abc] 3hero@3[] 4hero@4[]"));
    const auto contested = [] { return RoomClient::CurrentRoom()->properties.Get<int>("Contested", -1); };
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(clients[index].Run(contested), clients[3].Run(contested));
    // The age compares the clocks of two clients and may come out slightly negative, hence the
    // abs.
    EXPECT_TRUE(
        clients[3].Reaches([] { return Probe("2hero")->height == 7 && std::abs(Probe("2hero")->streamAge) < 0.5; }));

    // Player 1 takes his hero with him, but the room's flag stays, and player 2 becomes master.
    clients[0].Run([] { RoomClient::LeaveRoom(); });
    ASSERT_NO_FATAL_FAILURE(ExpectEverywhere(
        1, 3, "master=2 points=6 map=Fort 2:B:2:0 3:C:1:0 4:D:2:0 0flag@9[raised] 2hero@2[abc] 3hero@3[] 4hero@4[]"));
    // The new master must be announced before the departure, and the team of the leaver must still
    // be known.
    EXPECT_EQ(clients[2].Run([] { return diary->text.ends_with("master:2 left:1:1 "); }), "true");
    EXPECT_TRUE(clients[0].Reaches([] { return RoomClient::IsInLobby() && !SceneObject::FindComponent<NetProbe>(); }));

    // The room's object has gone to the new master, who also gets what is sent to the master.
    clients[1].Run([] { Probe("0flag")->height = 3; });
    // Only client 1 may now hear this, so "raised" grows to "raised2.5by4" there.
    clients[3].Run([] { Probe("0flag")->Call("Hurt", To::Master, 2.5f, RoomClient::LocalPlayer()); });
    EXPECT_TRUE(clients[2].Reaches([] { return Probe("0flag")->height; }, "3"));
    EXPECT_TRUE(clients[1].Reaches([] { return Probe("0flag")->heard; }, "raised2.5by4"));
    for (ClientProcess& client : clients)
        EXPECT_EQ(client.Run([] { return errorCount; }), "0");
}

// The second run loses a fifth of the packets and delays the rest, and must still reach the very
// same states.
INSTANTIATE_TEST_SUITE_P(Networks, SharedRoom,
    testing::Values(LossyProxy::Quality{}, LossyProxy::Quality{.loss = 0.2, .delayMs = 100, .jitterMs = 30}),
    [](const auto& each) { return each.param.loss > 0 ? "Lossy" : "Clean"; });

} // namespace
