#include "served_test.h"
#include "support/raw_socket.h"

#include "server/web/request_log.h"
#include "server/web/socket_frames.h"
#include "server/web/web_listener.h"

#include <fstream>
#include <poll.h>
#include <thread>

using namespace testing;

namespace {

/// A client's frame: masked, as a client must, with the key 0 so that the bytes stay readable.
std::string ClientFrame(unsigned char opcode, std::string_view payload)
{
    std::string frame(1, static_cast<char>(0x80 | opcode));
    if (payload.size() < 126) {
        frame += static_cast<char>(0x80 | payload.size());
    } else {
        const int bytes = payload.size() < 0x10000 ? 2 : 8;
        frame += static_cast<char>(0x80 | (bytes == 2 ? 126 : 127));
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            frame += static_cast<char>((payload.size() >> shift) & 0xff);
    }
    frame += std::string(4, '\0');
    return frame + std::string(payload);
}

/// The server's close frame for `code`, unmasked and without a reason.
std::string CloseFrame(int code) { return {'\x88', '\x02', static_cast<char>(code >> 8), static_cast<char>(code)}; }

class SocketPeer : public ServedTest {
protected:
    /// A WebSocket on the session path, past its handshake.
    RawSocket Upgraded()
    {
        RawSocket peer = RawSocket::Connect(port);
        peer.Send("GET /session HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
                  "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n");
        EXPECT_THAT(peer.Receive("\r\n\r\n"), StartsWith("HTTP/1.1 101"));
        return peer;
    }
};

} // namespace

TEST(RequestLogLine, ShowsControlCharactersAndBrokenTextEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain é 中 \\ \"", "plain é 中 \\ \""},
        {"a\rb\nc\td", "a\\x0db\\x0ac\\x09d"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"c1 \xc2\x9b"
         "31m \xc2\xa0",
            "c1 \\xc2\\x9b31m \xc2\xa0"},
        {"broken \xff \xc3 \xed\xa0\x80", "broken \\xff \\xc3 \\xed\\xa0\\x80"},
    };
    for (const auto& [line, shown] : cases)
        EXPECT_EQ(server::RequestLog::Escaped(line), shown);
}

TEST_F(ServedTest, TheRequestLogShowsAFieldNameWithControlCharactersEscaped)
{
    SendBlocking(HttpRequest::Post(Url("api/Friend/List"),
        {{"up\r\x1b[1A\xc2\x9b"
          "2K",
             "x"},
            {"token", ""}}));
    gameServer.reset();
    std::ifstream file(folder.Path() + "/requests.log");
    const std::string log(std::istreambuf_iterator<char>(file), {});
    EXPECT_THAT(log, HasSubstr(R"( up\x0d\x1b[1A\xc2\x9b2K=x token=none -> 200)"));
    EXPECT_EQ(std::ranges::count_if(log, [](unsigned char c) { return c < 0x20 && c != '\n'; }), 0);
}

TEST_F(ServedTest, SlowBodiesHoldOnlyTheirBytesAndTheWholeStaysBounded)
{
    const std::string header = "POST /api/Friend/List HTTP/1.1\r\nHost: a\r\nContent-Length: 8388000\r\n\r\n";
    std::vector<RawSocket> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(RawSocket::Connect(port));
        slow.back().Send(header);
    }
    const WebForm large{{"data", std::string(1 << 20, 'x')}, {"token", ""}};
    for (int round = 0; round < 5; ++round) {
        for (const RawSocket& peer : slow)
            peer.Send(std::string(100, 'a'));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(SendBlocking(HttpRequest::Post(Url("api/Friend/List"), large)).status, 200) << round;
    }

    // Bodies that do arrive count: nine of nearly 8 MB pass the limit for all of them together.
    std::vector<RawSocket> fast;
    for (int i = 0; i < 9; ++i) {
        fast.push_back(RawSocket::Connect(port));
        fast.back().Send(header + std::string(7'800'000, 'a'));
    }
    std::vector<pollfd> answers;
    for (const RawSocket& peer : fast)
        answers.push_back({.fd = peer.Descriptor(), .events = POLLIN, .revents = 0});
    ASSERT_GT(poll(answers.data(), answers.size(), 20'000), 0);
    const auto answered = std::ranges::find_if(answers, [](const pollfd& answer) { return answer.revents != 0; });
    EXPECT_THAT(fast[answered - answers.begin()].Receive(), StartsWith("HTTP/1.1 503"));
    EXPECT_EQ(SendBlocking(HttpRequest::Post(Url("api/Friend/List"), large)).status, 200);
}

TEST_F(SocketPeer, AnOversizedMessageIsAnsweredWithItsCloseCodeEveryTime)
{
    const std::string fragment = ClientFrame(0x1, std::string(3000, 'x'));
    const std::string declared = ClientFrame(0x2, std::string(5000, 'x'));
    const std::string ways[] = {
        ClientFrame(0x1, std::string(1 << 20, 'x')),
        std::string(1, '\x01') + fragment.substr(1) + ClientFrame(0x0, std::string(3000, 'x')),
        declared.substr(0, 200),
        declared + ClientFrame(0x1, "more") + std::string(100000, 'x'),
    };
    for (int attempt = 0; attempt < 40; ++attempt) {
        const RawSocket peer = Upgraded();
        peer.Send(ways[attempt % 4]);
        EXPECT_THAT(peer.Receive(), StartsWith(CloseFrame(1009))) << attempt;
    }
}

TEST_F(SocketPeer, IsAnsweredWithTheCloseCodeThatFitsWhatItSent)
{
    const std::pair<std::string, int> cases[] = {
        {ClientFrame(0x8, ""), 1000},
        {ClientFrame(0x8,
             "\x03\xe8"
             "bye"),
            1000},
        {ClientFrame(0x8,
             "\x0f\xa0"
             "é"),
            4000},
        {ClientFrame(0x8,
             "\x03\xe8"
             "\xff\xfe"),
            1007},
        {ClientFrame(0x8,
             "\x03\xe8"
             "\xed\xa0\x80"),
            1007},
        {ClientFrame(0x8, "\x03\xec"), 1002},
        {ClientFrame(0x8, "\x03"), 1002},
        {ClientFrame(0x1, "\xc3("), 1007},
        {ClientFrame(0x1, "a").replace(1, 1, "\x01"), 1002},
        {ClientFrame(0x9, std::string(126, 'p')), 1002},
        {ClientFrame(0x0, "orphan"), 1002},
        {ClientFrame(0x9, "hi") + ClientFrame(0x8, ""), 1000},
    };
    for (const auto& [bytes, code] : cases) {
        const RawSocket peer = Upgraded();
        peer.Send(bytes);
        EXPECT_THAT(peer.Receive(), EndsWith(CloseFrame(code))) << code;
    }
}

TEST_F(SocketPeer, IsOnlyThePathOfTheSessionAndSendsItsGreetingAnswer)
{
    const std::string upgrade = "Host: a\r\nUpgrade: websocket\r\nConnection: upgrade\r\nSec-WebSocket-Version: 13\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    const std::pair<std::string, const char*> cases[] = {
        {"GET /session?x=1 HTTP/1.1\r\n" + upgrade, "HTTP/1.1 101"},
        {"GET /sessions HTTP/1.1\r\n" + upgrade, "HTTP/1.1 404"},
        {"GET /session HTTP/1.1\r\n" + upgrade.substr(0, upgrade.find("Sec-WebSocket-Key")) + "\r\n", "HTTP/1.1 400"},
    };
    for (const auto& [request, status] : cases) {
        const RawSocket peer = RawSocket::Connect(port);
        peer.Send(request);
        const std::string answer = peer.Receive("\r\n\r\n");
        EXPECT_THAT(answer, StartsWith(status)) << request;
        if (answer.starts_with("HTTP/1.1 101"))
            EXPECT_THAT(answer, HasSubstr("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"));
    }
}

TEST_F(SocketPeer, SessionsOfManyAccountsLeaveRoomForLoginsAndAnswers)
{
    // More sockets than an account keeps, of more accounts than the listener has room for.
    const auto registered = [&](const std::string& outerId, size_t count) {
        Operate("account " + outerId); // More accounts than one address makes at once.
        const std::string connect = JsonValue{{"token", LogIn(outerId)}, {"operation", 100}}.dump();
        std::vector<RawSocket> sockets;
        for (size_t i = 0; i < count; ++i) {
            sockets.push_back(Upgraded());
            sockets.back().Send(ClientFrame(0x2, connect));
            EXPECT_THAT(sockets.back().Receive("}"), HasSubstr(R"("Event":50)")) << outerId;
        }
        return sockets;
    };
    std::vector<std::vector<RawSocket>> accounts;
    for (int account = 0; account < 70; ++account)
        accounts.push_back(registered("player" + std::to_string(account), 5));

    EXPECT_EQ(Get("timed").status, 200);
    const std::vector<RawSocket> latecomer = registered("latecomer", 1);
    Operate("message 1 still here");
    EXPECT_THAT(accounts.front().back().Receive("still here"), HasSubstr("still here"));
}

TEST_F(SocketPeer, TheSparedSessionsAreThoseOfPlayersOverThoseOfNewAccounts)
{
    const auto registered = [&](const std::string& outerId) {
        const std::string token = LogIn(outerId);
        RawSocket socket = Upgraded();
        socket.Send(ClientFrame(0x2, JsonValue{{"token", token}, {"operation", 100}}.dump()));
        EXPECT_THAT(socket.Receive("}"), HasSubstr(R"("Event":50)")) << outerId;
        return std::pair(std::move(socket), token);
    };

    // New accounts take every place that is spared for sessions.
    std::vector<RawSocket> newcomers;
    for (size_t account = 0; account < server::WebListener::maxTrustedConnections; ++account) {
        Operate("account newcomer" + std::to_string(account));
        newcomers.push_back(registered("newcomer" + std::to_string(account)).first);
    }

    // A player who has played comes back, and one more new account.
    const std::string player = Operate("account player");
    Action("GVO/Log/BattleAction", LogIn("player"), {{"RoomId", "1b4e28ba-2fa1-11d2-883f-0016d3cca427"}});
    const RawSocket session = registered("player").first;
    Operate("account latecomer");
    const RawSocket latecomerSession = registered("latecomer").first;

    // Strangers crowd out every connection that is not spared: the latest new account's, and the oldest one's, whose
    // place the player took.
    std::vector<RawSocket> flood;
    for (size_t i = 0; i < server::WebListener::maxConnections; ++i) {
        flood.push_back(RawSocket::Connect(port));
        flood.back().Send("POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 60000\r\n\r\n");
    }
    EXPECT_EQ(newcomers[0].Receive(), "");
    EXPECT_EQ(latecomerSession.Receive(), "");
    const std::pair<std::string, const RawSocket*> spared[] = {{player, &session}, {"2", &newcomers[1]}};
    for (const auto& [user, socket] : spared) {
        Operate("message " + user + " still here");
        EXPECT_THAT(socket->Receive("still here"), HasSubstr("still here")) << user;
    }
}

TEST(SocketFrameReader, GivesTheSameEventsHoweverTheBytesAreCut)
{
    const std::string bytes = ClientFrame(0x1, "héllo") + ClientFrame(0x9, "p") + std::string(1, '\x02')
        + ClientFrame(0x2, std::string(300, 'b')).substr(1) + ClientFrame(0xa, "") + ClientFrame(0x0, "!")
        + ClientFrame(0x8, "\x03\xe9") + ClientFrame(0x1, "after the close");
    using Kind = server::SocketFrames::Event::Kind;
    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Message, "héllo"}, {Kind::Ping, "p"}, {Kind::Message, std::string(300, 'b') + "!"}, {Kind::Close, ""}};
    for (const size_t piece : {size_t{1}, size_t{7}, bytes.size()}) {
        server::SocketFrames frames(4096);
        std::vector<std::pair<Kind, std::string>> events;
        for (size_t start = 0; start < bytes.size(); start += piece) {
            for (const auto& event : frames.Take(std::string_view(bytes).substr(start, piece))) {
                events.emplace_back(event.kind, event.bytes);
                if (event.kind == Kind::Close)
                    EXPECT_EQ(event.code, 1001);
            }
        }
        EXPECT_EQ(events, expected) << piece;
    }
}

TEST(SocketListener, ClosesOnlyAfterWhatWasSent)
{
    struct SendsThreeAndCloses final : server::WebHandler {
        server::WebAnswer OnCall(const server::WebCall&) override { return {}; }
        void OnSocketClosed(server::SocketPeer&) override {}
        void OnSocketMessage(server::SocketPeer& peer, const std::string&) override
        {
            for (const char* text : {"one", "two", "three"})
                peer.Send(text);
            peer.Close();
        }
    } handler;
    server::WebListener listener("127.0.0.1", 0);
    listener.Start(handler);

    const RawSocket peer = RawSocket::Connect(listener.Port());
    peer.Send("GET /session HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
              "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n");
    peer.Receive("\r\n\r\n");
    peer.Send(ClientFrame(0x1, "go"));
    EXPECT_EQ(peer.Receive(CloseFrame(1000)), "\x81\x03one\x81\x03two\x81\x05three" + CloseFrame(1000));
    peer.Send(ClientFrame(0x8, "\x03\xe8"));
    EXPECT_EQ(peer.Receive(), "");
}

TEST(SocketListener, PingsAPeerOneQuietTimeAfterItWasLastHeardAndCutsItAfterTwo)
{
    struct Listens final : server::WebHandler {
        server::WebAnswer OnCall(const server::WebCall&) override { return {}; }
        void OnSocketClosed(server::SocketPeer&) override {}
        void OnSocketMessage(server::SocketPeer&, const std::string&) override {}
    } handler;
    constexpr std::chrono::milliseconds quietTime(400);
    server::WebListener listener("127.0.0.1", 0, quietTime);
    listener.Start(handler);
    const RawSocket peer = RawSocket::Connect(listener.Port());
    peer.Send("GET /session HTTP/1.1\r\nHost: a\r\nUpgrade: websocket\r\nConnection: upgrade\r\n"
              "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n");
    peer.Receive("\r\n\r\n");

    using Clock = std::chrono::steady_clock;
    const std::string ping("\x89\x00", 2);
    // A message and then the answer to the ping are each the last sign of life. The listener cannot hear one before
    // it is sent, but may well hear it before `Send` returns here.
    Clock::time_point heard;
    for (const std::string& sign : {ClientFrame(0x1, "hello"), ClientFrame(0xa, "")}) {
        heard = Clock::now();
        peer.Send(sign);
        EXPECT_EQ(peer.Receive(ping), ping);
        EXPECT_THAT(Clock::now() - heard, AllOf(Ge(quietTime), Lt(quietTime * 3 / 2)));
    }
    EXPECT_EQ(peer.Receive(), "");
    EXPECT_THAT(Clock::now() - heard, AllOf(Ge(quietTime * 2), Lt(quietTime * 5 / 2)));
}
