/*
 * Runs chat clients against a server in the same process and compares what each of them heard,
 * line by line. A client's callbacks run inside its Service call, so a test waits with Hears,
 * which services the client until the line turns up. That something did not happen is checked by
 * comparing the whole log after a later message has arrived. Who gets in is decided by a token
 * lookup: KeysOf in the first tests, the game server's own logins in the last.
 */
#include "platform/realtime/chat_client.h"
#include "server/rooms/realtime_server.h"
#include "server/served_test.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

/// The token of each user is "key of" and its id; the lookup answers from a thread of its own, as the game server's.
FindTokenUser KeysOf()
{
    // The detached thread owns both the token and the answer callback, since it may outlive this
    // call. `key of bob` answers bob, while `guess` lacks the prefix and answers no user.
    return [](std::string token, std::function<void(std::optional<std::string>)> answer) {
        std::thread([token = std::move(token), answer = std::move(answer)] {
            constexpr std::string_view prefix = "key of ";
            answer(token.starts_with(prefix) ? std::optional(token.substr(prefix.size())) : std::nullopt);
        }).detach();
    };
}

/// A server whose chat knows the tokens of `KeysOf`.
class ChatServer : public RealtimeServer {
public:
    // Port 0 lets the system pick a free port, which clients then learn from Port().
    ChatServer() : RealtimeServer("127.0.0.1", 0, 10'000, KeysOf()) {}
};

/// A user who writes down what it hears.
class Chatter final : ChatListener {
public:
    /// Connected, unless `token` is given.
    Chatter(const RealtimeServer& server, const std::string& id, const std::string& version = "1",
        const std::optional<std::string>& token = std::nullopt)
        : Chatter(server.Port(), id, version, token)
    {
    }

    Chatter(int port, const std::string& id, const std::string& version, const std::optional<std::string>& token)
    {
        client.Connect({"127.0.0.1", port}, version, id, token.value_or("key of " + id));
        // With a token given, the outcome is what the test wants to see, so nothing is awaited or
        // cleared. Otherwise the log starts out empty, with the connection already up.
        if (token)
            return;
        EXPECT_TRUE(Hears("connected"));
        heard.clear();
    }

    bool Hears(const std::string& line)
    {
        // Looks through everything heard so far, so a line from earlier counts at once. To wait
        // for the same line again, clear `heard` first.
        return Eventually([&] {
            client.Service();
            return std::ranges::count(heard, line) > 0;
        });
    }

    ChatClient client{*this};
    std::vector<std::string> heard;

private:
    void OnChatConnected() override { heard.push_back("connected"); }
    void OnChatDisconnected() override { heard.push_back("disconnected"); }
    void OnChatFriendStatus(const std::string& id, int status) override
    {
        heard.push_back(id + " is " + std::to_string(status));
    }

    void OnChatMessages(const std::string& channel, const std::vector<std::string>& senders,
        const std::vector<std::string>& messages) override
    {
        // The two lists run in parallel: one index gives a message and its sender.
        for (std::size_t index = 0; index < senders.size(); ++index)
            heard.push_back(channel + " " + senders[index] + " " + messages[index]);
    }

    void OnChatPrivateMessage(
        const std::string& sender, const std::string& message, const std::string& channel) override
    {
        heard.push_back(channel + " " + sender + " " + message);
    }
};

using Lines = std::vector<std::string>;

TEST(Chat, AChannelEchoesAndKeepsFiftyLinesForItsVersion)
{
    const ChatServer server;
    Chatter ann(server, "ann"), bob(server, "bob"), old(server, "old", "0");
    ann.client.Subscribe({"Global"}, 50);
    for (int line = 1; line <= 60; ++line)
        ann.client.Publish("Global", std::to_string(line));
    ASSERT_TRUE(ann.Hears("Global ann 60"));
    EXPECT_FALSE(ann.client.Publish("Global", std::string(5000, 'x')));

    bob.client.Publish("Global", "not subscribed");
    // Asks for 200 lines but gets the fifty that are kept: of 60 published, those from 11 to 60.
    // The empty English channel adds nothing.
    bob.client.Subscribe({"English", "Global"}, 200);
    ASSERT_TRUE(bob.Hears("Global ann 60"));
    EXPECT_EQ(bob.heard.size(), 50u);
    EXPECT_EQ(bob.heard.front(), "Global ann 11");
    bob.heard.clear();
    bob.client.Subscribe({"Global"}, 2);
    ASSERT_TRUE(bob.Hears("Global ann 60"));
    EXPECT_EQ(bob.heard, (Lines{"Global ann 59", "Global ann 60"})) << "asking again brings the history again";

    // A client of another version has a channel of the same name to itself, so it hears its own
    // line and none of ann's.
    old.client.Subscribe({"Global"}, 50);
    old.client.Publish("Global", "alone");
    ASSERT_TRUE(old.Hears("Global old alone"));
    EXPECT_EQ(old.heard.size(), 1u);
}

TEST(Chat, PrivateMessagesEchoOnceAndFriendsSeeEachOtherComeAndGo)
{
    const ChatServer server;
    Chatter ann(server, "ann"), bob(server, "bob");
    bob.client.SetOnlineStatus(ChatStatus::online);
    bob.client.SendPrivate("bob", "note");
    bob.client.SendPrivate("ann", "hi");
    ASSERT_TRUE(bob.Hears("bob:ann bob hi"));
    // The channel is named from the hearer's side: the same message comes from `bob:ann` at bob
    // and from `ann:bob` at ann. A note to oneself is heard once, not as both sender and receiver.
    EXPECT_EQ(bob.heard, (Lines{"bob:bob bob note", "bob:ann bob hi"}));
    EXPECT_TRUE(ann.heard.empty()) << "nothing is delivered outside Service";

    // `nobody` is not connected, and no status line for it appears in ann's log.
    ann.client.AddFriends({"bob", "nobody"});
    ASSERT_TRUE(ann.Hears("bob is 2"));
    bob.client.Disconnect();
    EXPECT_FALSE(bob.client.SendPrivate("ann", "gone"));
    EXPECT_TRUE(bob.Hears("disconnected"));
    ASSERT_TRUE(ann.Hears("bob is 0"));
    EXPECT_EQ(ann.heard, (Lines{"ann:bob bob hi", "bob is 2", "bob is 0"}));
}

TEST(Chat, AUserGetsInOnlyWithItsOwnToken)
{
    const ChatServer server;
    Chatter ann(server, "ann");
    ann.client.Subscribe({"Global"}, 50);
    // Gives ann a private message before the forged logins, so there is something that must not be
    // handed to them.
    ann.client.SendPrivate("ann", "to myself");
    ASSERT_TRUE(ann.Hears("ann:ann ann to myself"));

    struct Case {
        const char* what;
        std::string token;
    };
    for (const Case& forged :
        {Case{"another user's token", "key of bob"}, Case{"a token of no one", "guess"}, Case{"no token", ""}}) {
        // Claims ann's id while the real ann stays connected. The refusal must neither let the
        // newcomer publish nor throw ann out.
        Chatter mallory(server, "ann", "1", forged.token);
        ASSERT_TRUE(mallory.Hears("disconnected")) << forged.what;
        EXPECT_EQ(mallory.heard, Lines{"disconnected"}) << forged.what;
        EXPECT_FALSE(mallory.client.Publish("Global", "as ann")) << forged.what;
    }
    ann.client.Publish("Global", "still here");
    ASSERT_TRUE(ann.Hears("Global ann still here"));
    EXPECT_EQ(ann.heard, (Lines{"ann:ann ann to myself", "Global ann still here"}))
        << "no forger read ann's private messages";

    const RealtimeServer unvouched("127.0.0.1", 0);
    Chatter anyone(unvouched, "ann", "1", "key of ann");
    EXPECT_TRUE(anyone.Hears("disconnected")) << "without a lookup, no one gets in";
}

using GameServerChat = ServedTest;

TEST_F(GameServerChat, VouchesForTheTokenOfItsOwnLoginOnly)
{
    const std::string token = LogIn("device of ann");
    // Signing in again with the same device gives the same account, whose id is the name that the
    // chat knows it by.
    const std::string ann = to_string(Auth("device of ann")["Id"]);
    const std::string bob = to_string(Auth("device of bob")["Id"]);
    const auto connect = [&](const std::string& id, const std::string& key) {
        Chatter chatter(gameServer->Port(), id, "1", key);
        // Waits for whatever comes first, be it connected or disconnected, so that one helper
        // serves both outcomes.
        EXPECT_TRUE(Eventually([&] {
            chatter.client.Service();
            return !chatter.heard.empty();
        }));
        return chatter.heard;
    };
    EXPECT_EQ(connect(ann, token), Lines{"connected"});
    EXPECT_EQ(connect(bob, token), Lines{"disconnected"}) << "ann's token is not bob's";
    EXPECT_EQ(connect(ann, "x" + token.substr(1)), Lines{"disconnected"});
}

} // namespace
