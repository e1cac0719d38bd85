#include "platform/realtime/chat_client.h"
#include "server/rooms/realtime_server.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// A connected user who writes down what it hears.
class Chatter final : ChatListener {
public:
    Chatter(const RealtimeServer& server, const std::string& id, const std::string& version = "1")
    {
        client.Connect({"127.0.0.1", server.Port()}, version, id);
        EXPECT_TRUE(Hears("connected"));
        heard.clear();
    }

    bool Hears(const std::string& line)
    {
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
    const RealtimeServer server("127.0.0.1", 0);
    Chatter ann(server, "ann"), bob(server, "bob"), old(server, "old", "0");
    ann.client.Subscribe({"Global"}, 50);
    for (int line = 1; line <= 60; ++line)
        ann.client.Publish("Global", std::to_string(line));
    ASSERT_TRUE(ann.Hears("Global ann 60"));
    EXPECT_FALSE(ann.client.Publish("Global", std::string(5000, 'x')));

    bob.client.Publish("Global", "not subscribed");
    bob.client.Subscribe({"English", "Global"}, 200);
    ASSERT_TRUE(bob.Hears("Global ann 60"));
    EXPECT_EQ(bob.heard.size(), 50u);
    EXPECT_EQ(bob.heard.front(), "Global ann 11");
    bob.heard.clear();
    bob.client.Subscribe({"Global"}, 2);
    ASSERT_TRUE(bob.Hears("Global ann 60"));
    EXPECT_EQ(bob.heard, (Lines{"Global ann 59", "Global ann 60"})) << "asking again brings the history again";

    old.client.Subscribe({"Global"}, 50);
    old.client.Publish("Global", "alone");
    ASSERT_TRUE(old.Hears("Global old alone"));
    EXPECT_EQ(old.heard.size(), 1u);
}

TEST(Chat, PrivateMessagesEchoOnceAndFriendsSeeEachOtherComeAndGo)
{
    const RealtimeServer server("127.0.0.1", 0);
    Chatter ann(server, "ann"), bob(server, "bob");
    bob.client.SetOnlineStatus(ChatStatus::online);
    bob.client.SendPrivate("bob", "note");
    bob.client.SendPrivate("ann", "hi");
    ASSERT_TRUE(bob.Hears("bob:ann bob hi"));
    EXPECT_EQ(bob.heard, (Lines{"bob:bob bob note", "bob:ann bob hi"}));
    EXPECT_TRUE(ann.heard.empty()) << "nothing is delivered outside Service";

    ann.client.AddFriends({"bob", "nobody"});
    ASSERT_TRUE(ann.Hears("bob is 2"));
    bob.client.Disconnect();
    EXPECT_FALSE(bob.client.SendPrivate("ann", "gone"));
    EXPECT_TRUE(bob.Hears("disconnected"));
    ASSERT_TRUE(ann.Hears("bob is 0"));
    EXPECT_EQ(ann.heard, (Lines{"ann:bob bob hi", "bob is 2", "bob is 0"}));
}

} // namespace
