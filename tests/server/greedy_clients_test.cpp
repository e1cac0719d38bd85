#include "served_test.h"
#include "support/raw_socket.h"

#include "server/web/web_listener.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <malloc.h>
#if defined(__has_feature) && __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace testing;
using Clock = std::chrono::steady_clock;

namespace {

/// A keep-alive HTTP request as bytes, for a client that writes them itself.
std::string RawPost(const std::string& path, const WebForm& form)
{
    const std::string body = form.Encode();
    return "POST /" + path + " HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string RawEntity(const JsonValue& request)
{
    return RawPost("", {{"data", Transport::CryptRC4::Encrypt(request.dump())}});
}

/// A connection with a small receive buffer, which reads nothing.
RawSocket NonReader(int port)
{
    RawSocket peer = RawSocket::Connect(port);
    const int small = 4096;
    setsockopt(peer.Descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    return peer;
}

/// Sends all the bytes, or as many as went before the connection was shut down.
void SendAll(const RawSocket& peer, std::string_view bytes)
{
    while (!bytes.empty()) {
        pollfd writable{.fd = peer.Descriptor(), .events = POLLOUT, .revents = 0};
        if (poll(&writable, 1, 100) == 0)
            continue;
        const ssize_t count = send(peer.Descriptor(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (count < 0 && errno == EAGAIN)
            continue;
        if (count <= 0)
            return;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
}

} // namespace

TEST_F(ServedTest, AClientThatReadsNoAnswersHoldsNoOtherClient)
{
    // More entries than the answers that the sockets' buffers between the two hold.
    constexpr int sent = 60'000;
    const int user = Auth("hoarder")["Id"];
    std::string entries;
    for (int entry = 0; entry < sent; ++entry)
        entries +=
            RawEntity({{"entity", "Currency"}, {"userId", user}, {"amount", entry}, {"category", 5}, {"type", 0}});
    // The entries stored are counted beside the server, which may be stuck.
    sqlite3* database = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((folder.Path() + "/server.db").c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto stored = [&] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "SELECT count(*) FROM log WHERE kind = 'Currency'", -1, &statement, nullptr);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    };

    // Others are answered while the server works through the entries, and once it has stopped taking them.
    const RawSocket hoarder = NonReader(port);
    std::thread sender([&] { SendAll(hoarder, entries); });
    int lastStored = -1;
    auto lastChange = Clock::now();
    for (const auto end = Clock::now() + std::chrono::seconds(120);
        Clock::now() - lastChange < std::chrono::seconds(2);) {
        if (Clock::now() > end) {
            ADD_FAILURE() << "the server never stopped taking entries";
            break;
        }
        HttpRequest probe = HttpRequest::Get(Url("timed"));
        probe.timeoutSeconds = 5;
        const auto start = Clock::now();
        const int status = SendBlocking(probe).status;
        const auto waited = Clock::now() - start;
        if (status != 200 || waited >= std::chrono::seconds(1)) {
            ADD_FAILURE() << "another client waited " << std::chrono::duration<double>(waited).count() << " s after "
                          << stored() << " entries";
            break;
        }
        if (const int now = stored(); now != lastStored) {
            lastStored = now;
            lastChange = Clock::now();
        }
    }
    EXPECT_LT(lastStored, sent) << "the server took every entry";
    sqlite3_close(database);
    shutdown(hoarder.Descriptor(), SHUT_RDWR);
    sender.join();
}

namespace {

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// What the process has allocated and not freed, as its allocator counts it.
size_t AllocatedBytes()
{
#if defined(__has_feature) && __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

TEST(AnswerWriting, AnswersThatClientsLeaveUntakenHoldBoundedMemory)
{
    // A big answer for each request, such as a famous player's user with all his fields; a small one for a probe.
    struct AnswersBig final : server::WebHandler {
        std::atomic<int> bigOnes = 0;
        server::WebAnswer OnCall(const server::WebCall& call) override
        {
            if (call.path == "small")
                return {.body = "ok"};
            ++bigOnes;
            return {.body = std::string(16 << 20, 'n')};
        }
        void OnSocketClosed(server::SocketPeer&) override {}
        void OnSocketMessage(server::SocketPeer&, const std::string&) override {}
    } handler;
    server::WebListener listener("127.0.0.1", 0);
    listener.Start(handler);

    const size_t before = AllocatedBytes();
    constexpr int clients = 24;
    std::vector<RawSocket> idle;
    for (int client = 0; client < clients; ++client) {
        idle.push_back(NonReader(listener.Port()));
        idle.back().Send("GET /big HTTP/1.1\r\nHost: a\r\n\r\n");
    }
    for (const auto end = Clock::now() + std::chrono::seconds(30); handler.bigOnes < clients;)
        ASSERT_LT(Clock::now(), end) << handler.bigOnes << " requests were answered";
    // The listener answers in turn, so once it has answered another, it has tried to write all the big answers.
    const RawSocket probe = RawSocket::Connect(listener.Port());
    probe.Send("GET /small HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_THAT(probe.Receive("\r\n\r\nok"), HasSubstr("200"));
    const size_t grown = AllocatedBytes() - std::min(before, AllocatedBytes());
    EXPECT_LT(grown, size_t{128} << 20) << "held for clients that take nothing";
}

TEST(AnswerWriting, CutsAClientThatTakesNothingForAnExchangeTimeAndNotOneThatReadsSlowly)
{
    struct AnswersMuch final : server::WebHandler {
        server::WebAnswer OnCall(const server::WebCall&) override { return {.body = std::string(16 << 20, 'a')}; }
        void OnSocketClosed(server::SocketPeer&) override {}
        void OnSocketMessage(server::SocketPeer&, const std::string&) override {}
    } handler;
    constexpr std::chrono::milliseconds exchangeTime(1000);
    server::WebListener listener("127.0.0.1", 0, server::WebListener::socketQuietTime, exchangeTime);
    listener.Start(handler);

    // The small buffer of the slow one lets a trickle through, far below what the answer needs.
    const RawSocket stuck = NonReader(listener.Port());
    const RawSocket slow = NonReader(listener.Port());
    // Before the requests go, since the listener may take them before `Send` returns here.
    const auto start = Clock::now();
    for (const RawSocket* peer : {&stuck, &slow})
        peer->Send("GET /much HTTP/1.1\r\nHost: a\r\n\r\n");
    const auto isCut = [](const RawSocket& peer) {
        pollfd cut{.fd = peer.Descriptor(), .events = 0, .revents = 0};
        return poll(&cut, 1, 0) == 1 && (cut.revents & (POLLHUP | POLLERR)) != 0;
    };
    size_t taken = 0;
    const auto takeSome = [&] {
        std::this_thread::sleep_for(exchangeTime / 5);
        std::string bytes(256 << 10, '\0');
        taken += std::max<ssize_t>(recv(slow.Descriptor(), bytes.data(), bytes.size(), MSG_DONTWAIT), 0);
    };
    while (!isCut(stuck)) {
        ASSERT_LT(Clock::now() - start, std::chrono::seconds(20));
        takeSome();
    }
    EXPECT_GE(Clock::now() - start, exchangeTime);

    const size_t takenThen = taken;
    for (const auto end = Clock::now() + exchangeTime * 3; Clock::now() < end;)
        takeSome();
    EXPECT_GT(taken, takenThen);
    EXPECT_LT(taken, size_t{16} << 20);
    EXPECT_FALSE(isCut(slow));
}

TEST_F(ServedTest, AUserFieldIsStoredUpToTheLargestThatTheGameWritesWithRoomToSpare)
{
    const int user = Auth("painter")["Id"];
    const auto set = [&](const std::string& name, const JsonValue& value) {
        return Entity(user, "User", {{"type", "set"}, {"users", {{{"Id", user}, {"Level", 3}, {name, value}}}}});
    };
    // Four painted skins of noise, as the game stores them.
    JsonValue skins = JsonValue::array();
    for (int slot = 1; slot <= 4; ++slot)
        skins.push_back({{"Slot", slot}, {"Data", std::string(43'868, 'A')}});
    EXPECT_EQ(set("CustomSkins", skins)["error"], 0);
    EXPECT_EQ(Field(user, "CustomSkins"), skins);

    // Beyond it the whole request is refused.
    EXPECT_EQ(set("myName", std::string(2 << 20, 'n'))["error"], 10);
    EXPECT_EQ(Field(user, "myName"), "");
    EXPECT_EQ(Field(user, "Level"), 3);
}

TEST_F(ServedTest, OneRequestForUsersOrFriendsAnswersEachOnceAndFriendsWithinABound)
{
    const int asker = Auth("asker")["Id"];
    std::vector<int> users;
    for (const size_t nameBytes : {size_t{20'000}, size_t{400'000}, size_t{400'000}, size_t{400'000}, size_t{10}}) {
        users.push_back(Auth("named " + std::to_string(users.size()))["Id"]);
        const std::string name(nameBytes, static_cast<char>('a' + users.size()));
        ASSERT_EQ(Entity(users.back(), "User",
                      {{"type", "set"}, {"users", {{{"Id", users.back()}, {"myName", name}, {"Wins", 7}}}}})["error"],
            0);
    }

    const JsonValue repeated(std::vector<int>(1000, users[0]));
    const JsonValue friends = Entity(asker, "FriendInfo", {{"items", repeated}});
    ASSERT_EQ(friends.size(), 1U);
    EXPECT_EQ(
        friends[0], JsonValue({{"id", users[0]}, {"Level", 1}, {"MyName", std::string(20'000, 'b')}, {"Rate", 7}}));
    const JsonValue got = Entity(asker, "User",
        {{"type", "get"}, {"users", JsonValue(std::vector<int>(16, users[0]))}, {"data", {"myName"}}})["users"];
    EXPECT_EQ(got.size(), 1U);

    // The third large name passes the bound: that friend is left out, the next still fits.
    std::vector<JsonValue> answered;
    for (const JsonValue& shown : Entity(asker, "FriendInfo", {{"items", users}}))
        answered.push_back(shown["id"]);
    EXPECT_THAT(answered, ElementsAre(users[0], users[1], users[2], users[4]));

    // So with users whose fields are as large as an account holds.
    for (const int user : {users[1], users[2], users[3]})
        Operate("set " + std::to_string(user) + " myName " + std::string(6 << 20, 'x'));
    answered.clear();
    const JsonValue request = {{"type", "get"}, {"users", users}, {"data", {"myName", "Wins", "myName"}}};
    const JsonValue gotten = Entity(asker, "User", request);
    for (const JsonValue& shown : gotten["users"])
        answered.push_back(shown["Id"]);
    EXPECT_THAT(answered, ElementsAre(users[0], users[1], users[2], users[4]));
}

TEST_F(ServedTest, PasswordChecksKeepNoOtherRequestWaiting)
{
    const JsonValue login = {{"Login", "pat"}, {"Password", "open sesame"}};
    const JsonValue registered = Action("FLogin/Registration", "", login);
    ASSERT_EQ(registered["State"], 7);
    const int user = Auth("bystander")["Id"];

    // Each check takes the server a noticeable time.
    std::vector<RawSocket> checkers;
    for (int checker = 0; checker < 64; ++checker) {
        checkers.push_back(RawSocket::Connect(port));
        checkers.back().Send(RawPost("api/FLogin/Enter", {{"data", login.dump()}, {"token", ""}}));
    }
    const auto start = Clock::now();
    EXPECT_EQ(Field(user, "Level"), 1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));

    for (const RawSocket& checker : checkers) {
        const std::string answer = checker.Receive(R"("error":0})");
        EXPECT_THAT(answer, HasSubstr(R"("State":7,"UID":)" + registered["UID"].dump()));
    }

    // What befalls a request, and its line in the request log, come once the check is done.
    Operate("lose api/FLogin/Enter 1");
    const RawSocket lost = RawSocket::Connect(port);
    lost.Send(RawPost("api/FLogin/Enter", {{"data", login.dump()}, {"token", ""}}));
    EXPECT_EQ(lost.Receive(), "");
    gameServer.reset();
    std::ifstream file(folder.Path() + "/requests.log");
    const std::string log(std::istreambuf_iterator<char>(file), {});
    const std::string line = R"-(POST api/FLogin/Enter data={"Login":"pat","Password":"(withheld)"} token=none -> )-";
    EXPECT_EQ(CountOf(log, line + "200\n"), 64);
    EXPECT_EQ(CountOf(log, line + "dropped\n"), 1);
}
