#include "served_test.h"
#include "support/raw_socket.h"
#include "support/server_process.h"

#include "platform/base/guid.h"

#include <random>
#include <thread>

using namespace testing;

namespace {

/// A log write as the game sends it: its kind, the request, and the entry that the server keeps.
struct LogWrite {
    std::string kind;
    JsonValue request;

    bool IsEntity() const { return kind == "Currency" || kind == "Event"; }

    JsonValue Entry() const
    {
        JsonValue entry = request;
        entry.erase("entity");
        entry.erase("sender");
        return entry;
    }

    /// The status, or 0 when no answer came.
    int Send(const ServerClient& client, const std::string& token) const
    {
        if (IsEntity())
            return client.PostEntity(request.dump()).status;
        const WebForm form{{"data", request.dump()}, {"token", token}};
        return SendBlocking(HttpRequest::Post(client.Url("api/GVO/Log/" + kind), form)).status;
    }
};

LogWrite Currency(int amount)
{
    return {"Currency", {{"entity", "Currency"}, {"userId", 1}, {"amount", amount}, {"category", 5}, {"type", 0}}};
}

LogWrite Event(const char* name) { return {"Event", {{"entity", "Event"}, {"sender", 1}, {"Name", name}}}; }

LogWrite BattleAction(const std::string& room, int action, int value)
{
    return {"BattleAction",
        {{"RoomId", room}, {"RoomMap", 3}, {"BattleType", 4}, {"ActionType", action}, {"Value", value},
            {"SessionId", "00000000-0000-0000-0000-000000000000"}}};
}

LogWrite LevelUp(int level, const std::string& session)
{
    return {"LevelAUP", {{"Level", level}, {"SessionId", session}}};
}

std::vector<JsonValue> Entries(const std::string& lines)
{
    std::vector<JsonValue> entries;
    std::istringstream stream(lines);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty())
            entries.push_back(JsonValue::parse(line));
    }
    return entries;
}

std::vector<JsonValue> Expected(const std::vector<LogWrite>& writes, const std::string& kind)
{
    std::vector<JsonValue> entries;
    for (const LogWrite& write : writes) {
        if (write.kind == kind)
            entries.push_back(write.Entry());
    }
    return entries;
}

} // namespace

using RepeatedWrite = ServedTest;

TEST_F(RepeatedWrite, WhoseAnswerWasLostIsStoredOnceAndASecondWriteAgain)
{
    const std::string token = LogIn("phone");
    const std::string room = Guid::New().ToString(), session = Guid::New().ToString();
    const struct {
        LogWrite write;
        size_t afterASecondWrite; ///< Entries once the write is sent again after its answer arrived.
    } cases[] = {
        {Currency(50), 2},
        {Event("FinishBattle"), 2},
        {BattleAction(room, 2, 1), 1},
        {LevelUp(7, session), 1},
    };
    for (const auto& [write, afterASecondWrite] : cases) {
        const std::string name = write.IsEntity() ? write.kind : "api/GVO/Log/" + write.kind;
        Operate("lose " + name + " 2");
        for (int lost = 0; lost < 2; ++lost)
            EXPECT_EQ(write.Send(*this, token), 0) << write.kind;
        EXPECT_EQ(write.Send(*this, token), 200) << write.kind;
        EXPECT_EQ(Entries(Operate("log 1 " + write.kind)).size(), 1) << write.kind;

        EXPECT_EQ(write.Send(*this, token), 200) << write.kind;
        EXPECT_EQ(Entries(Operate("log 1 " + write.kind)).size(), afterASecondWrite) << write.kind;
    }

    // A lost answer is not the latest once another write has come, so the same entry after that is new.
    Operate("lose Currency 1");
    EXPECT_EQ(Currency(-5).Send(*this, token), 0);
    EXPECT_EQ(Currency(-5).Send(*this, token), 200);
    EXPECT_EQ(Event("FinishBattle").Send(*this, token), 200);
    EXPECT_EQ(Currency(-5).Send(*this, token), 200);
    EXPECT_EQ(Entries(Operate("log 1 Currency")),
        Expected({Currency(50), Currency(50), Currency(-5), Currency(-5)}, "Currency"));
}

TEST_F(RepeatedWrite, WhoseAnswerIsReadAfterTheClientStoppedSendingHasArrived)
{
    const LogWrite write = Currency(50);
    const std::string body = WebForm{{"data", Transport::CryptRC4::Encrypt(write.request.dump())}}.Encode();
    const std::string request =
        "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    Auth("phone");
    const struct {
        bool readsTheAnswer; ///< Otherwise the client closes before the answer is written.
        size_t stored; ///< Entries that the write and the same entry sent again after it store.
    } cases[] = {{true, 2}, {false, 1}};
    for (const auto& [readsTheAnswer, stored] : cases) {
        const size_t before = Entries(Operate("log 1 Currency")).size();
        // Late enough that the end of the client's sending has reached the server when it answers.
        Operate("slow Currency 100 1");
        {
            const RawSocket peer = RawSocket::Connect(port);
            peer.Send(request);
            peer.FinishSending();
            if (readsTheAnswer)
                EXPECT_THAT(peer.Receive(), StartsWith("HTTP/1.1 200"));
        }
        if (!readsTheAnswer)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(write.Send(*this, ""), 200);
        EXPECT_EQ(Entries(Operate("log 1 Currency")).size(), before + stored) << readsTheAnswer;
    }
}

TEST(ServerProgram, BeingKilledUnderRepeatedLogWritesStoresEachOnce)
{
    const TemporaryFolder folder;
    std::optional<ServerProcess> server(std::in_place, folder.Path());
    const ServerClient client{server->Port()};
    const std::string token = client.LogIn("phone");

    // The game's two roads: direct lines one at a time, and the main API's log writes; each is sent until answered.
    // No direct line is the same as the one before: for two such, a kill in the moment between the first answer
    // leaving and its mark being cleared makes the second look like a repeat (the case above has them, unkilled).
    std::vector<LogWrite> lines, actions;
    for (int i = 0; i < 5000; ++i) {
        lines.push_back(i % 3 == 2 ? Event("FinishBattle") : Currency(i % 3 ? -5 : 10));
        const std::string room = Guid::New().ToString();
        actions.push_back(i % 2 ? LevelUp(i % 250, Guid::New().ToString()) : BattleAction(room, 1, 0));
        if (i % 2 == 0)
            actions.push_back(BattleAction(room, 2, i % 5));
    }
    std::atomic<bool> killing = true;
    const auto sendWhileKilling = [&](std::vector<LogWrite>& writes) {
        int coins = 0;
        size_t sent = 0;
        const auto sendUntilAnswered = [&](const auto& send) {
            while (send() != 200)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        for (; sent < writes.size() && killing; ++sent) {
            sendUntilAnswered([&] { return writes[sent].Send(client, token); });
            if (writes[sent].kind != "Currency")
                continue;
            coins += writes[sent].request["amount"].get<int>();
            const JsonValue set = {
                {"entity", "User"}, {"type", "set"}, {"sender", 1}, {"users", {{{"Id", 1}, {"Coins", coins}}}}};
            sendUntilAnswered([&] { return client.PostEntity(set.dump()).status; });
        }
        writes.resize(sent);
        return coins;
    };
    int coins = 0;
    std::jthread directLine([&] { coins = sendWhileKilling(lines); });
    std::jthread mainApi([&] { sendWhileKilling(actions); });

    std::mt19937 random(30);
    for (int kill = 0; kill < 30; ++kill) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 40'000)(random)));
        server->Kill();
        server.emplace(folder.Path(), client.port);
    }
    killing = false;
    directLine.join();
    mainApi.join();
    ASSERT_LT(lines.size(), 5000);

    for (const char* kind : {"Currency", "Event"})
        EXPECT_EQ(Entries(server->Command(std::string("log 1 ") + kind)), Expected(lines, kind)) << kind;
    for (const char* kind : {"BattleAction", "LevelAUP"})
        EXPECT_EQ(Entries(server->Command(std::string("log 1 ") + kind)), Expected(actions, kind)) << kind;
    EXPECT_EQ(server->Command("get 1 Coins"), std::to_string(coins));
}
