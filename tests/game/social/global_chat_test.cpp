/*
 * Drives the global chat through its menus and checks what the panels show, what is kept in
 * Preferences and what reaches the test server. In the tests without a connection, messages enter
 * at OnChatPrivateMessage as if they had just arrived, and pass on to the unread cache, the
 * history, the open panel or the friends list. The sticker shop and the friends service are tested
 * signed in, with payment faults and server failures switched on by the test. Friends, the chat
 * controller, ban counters and the clock are shared state, so fixtures and tests reset what they
 * rely on.
 */
#include "game/ui/interface_test.h"
#include "support/online_game_test.h"

#include "game/core/dev/test_params.h"
#include "game/core/time/server_date_time.h"
#include "game/data_layer/transport_settings.h"
#include "game/services/publisher/sorvani.h"
#include "game/shop/currency.h"
#include "game/shop/purchases/purchase_controller.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_customization.h"
#include "game/social/chat/chat_panel.h"
#include "game/social/chat/sticker_panel.h"
#include "game/social/friends/friends_controller.h"
#include "game/social/squads/group_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/base/log.h"
#include "platform/sdk/local_publisher.h"
#include "platform/sdk/placard.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/ui_input1.h"

#include <algorithm>

namespace {

using namespace GlobalChat;
using FriendsSystem::FriendsController::FriendshipStatus;
using Type = MessageData::Type;
namespace Friends = FriendsSystem::FriendsController;

/// Player 1, whose chat client is registered but has no connection.
class GlobalChatTest : public InterfaceTest {
protected:
    // The friend list and the group outlive a test, so what an earlier one left is cleared before
    // the menus are built.
    GlobalChatTest()
    {
        GroupSystem::GroupController::ResetForTest("1");
        Friends::Friends().clear();
        ChatController::instance = ChatController::Instance();
        ChatController::instance->SetReadyForTest();
        ChatController::instance->cashedPrivateMessages.clear();
        Put("<Use template='UI/Menus'/>");
    }
    ~GlobalChatTest() override { ChatController::instance = {}; }

    // Without a channel the message belongs to player 1's conversation with the sender, as in 1:5.
    // A test passes the channel itself for player 1's own echo, where the sender does not tell who
    // the other party is.
    static void Receive(const std::string& sender, MessageData data, const std::string& channel = "")
    {
        ChatController::instance->OnChatPrivateMessage(
            sender, data.ToText(), channel.empty() ? "1:" + sender : channel);
    }

    static MessageData Line(std::string text, Type type = Type::MESSAGE)
    {
        MessageData data;
        data.userNickName = "Ann";
        data.message = std::move(text);
        data.type = type;
        return data;
    }

    // Opening goes through the menu event, and the panel is looked up a few steps later. The
    // result is empty if no panel came up, so callers assert it before use.
    Ref<ChatPanel> OpenChat(const MenuParams& params = {})
    {
        MenuEvents::OpenMenuEvent(MenuType::Chat, params);
        Step(3);
        return ChatPanel::instance;
    }
};

TEST_F(GlobalChatTest, TheWireRecordHasOneLetterNamesAndForgivesNulls)
{
    MessageData data = Line("hi", Type::STICKER);
    data.vipLevel = 4;
    data.userColorID = 101;
    EXPECT_EQ(data.ToText(), R"({"n":"Ann","m":"hi","v":4,"t":13,"l":0,"k":101,"g":2})");

    // Null names and messages become empty text and the unknown field x is skipped, so what
    // remains is the two default colour tags around a colon.
    const std::optional<MessageData> nulls = MessageData::Parse(R"({"n":null,"m":null,"t":0,"x":1})");
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->GetFormattedMessage(), "[9FF1FFFF]: [FFFFFFFF]");
    // Unreadable text, a null, an array and a type that is no number give an empty result, not an
    // exception, so a caller has to check it.
    for (const char* bad : {"null", "", "[]", R"({"t":"x"})"})
        EXPECT_FALSE(MessageData::Parse(bad)) << bad;
}

TEST_F(GlobalChatTest, TheChatLogNamesEachStateAndTheDisconnect)
{
    // The list is static and is emptied again at the end, so the setting does not reach later
    // tests.
    TestParams::LogTypes = {DebugGV::Type::GLOBAL_CHAT};
    std::string log;
    const Log::Listener listener{[&](Log::Level, std::string_view line) { log.append(line).append("|"); }};
    for (const ChatState state : {ChatState::Uninitialized, ChatState::Connecting, ChatState::Connected})
        ChatController::instance->OnChatStateChanged(state);
    ChatController::instance->OnChatDisconnected();
    // An open brace is not a whole record: the message is dropped with a log line.
    ChatController::instance->OnChatPrivateMessage("5", "{", "1:5");
    EXPECT_EQ(log,
        "CHAT: Status changed: Uninitialized|CHAT: Status changed: Connecting|CHAT: Status changed: Connected|"
        "<color=red>CHAT CONTROLLER: Disconnected</color>|CHAT CONTROLLER: Cant deserialize PrivateMessageData!|");
    TestParams::LogTypes.clear();
}

TEST_F(GlobalChatTest, APrivateLineIsUnreadUntilItsConversationOpens)
{
    Receive("5", Line("hello"));
    Receive("5", Line("again"));
    EXPECT_TRUE(ChatController::HaveCashedMessages("5"));
    // The own echo belongs to the conversation with the other party, and is never unread.
    Receive("1", Line("mine"), "1:5");
    EXPECT_FALSE(ChatController::HaveCashedMessages("1"));
    // The own echo went straight into the history, while the two lines from player 5 still wait in
    // the cache.
    EXPECT_EQ(ChatPanel::GetPrivateHistory("5").size(), 1u);
    Receive("6", Line("other", static_cast<Type>(14)));
    EXPECT_FALSE(ChatController::HaveCashedMessages("6"));

    // Opening the conversation moves the waiting lines behind the echo, which gives mine, hello,
    // again, and empties the cache for player 5.
    const Ref<ChatPanel> panel = OpenChat(MenuParams::Of(true, "5", "Ben"));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(ChatController::HaveCashedMessages("5"));
    const std::vector<CashedMessageData> history = ChatPanel::GetPrivateHistory("5");
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[2].messageData.message, "again");
    const Json stored = Json::Parse(Preferences::GetString("ChatPrivateHistory_5"));
    EXPECT_EQ(stored[0]["messageData"]["message"].AsText(), "mine");
    // The stored channel is the other player's id, not the pair 1:5 that came with the message.
    EXPECT_EQ(stored[0]["channel"].AsText(), "5");

    Receive("5", Line("live"));
    EXPECT_TRUE(ChatPanel::instance);
    EXPECT_TRUE(ChatPanel::instance && ChatPanel::instance->HavePrivateChatWith("5"));
    EXPECT_FALSE(ChatController::HaveCashedMessages("5"));
    EXPECT_EQ(ChatPanel::GetPrivateHistory("5").size(), 4u);
}

TEST_F(GlobalChatTest, AHistoryKeepsItsLastFiftyLines)
{
    for (int line = 1; line <= 60; ++line)
        ChatPanel::SavePrivateMessageToHistory("5", {"5", Line(std::to_string(line)), "5"});
    const std::vector<CashedMessageData> history = ChatPanel::GetPrivateHistory("5");
    ASSERT_EQ(history.size(), 50u);
    EXPECT_EQ(history.front().messageData.message, "11");
    // A stored text that cannot be parsed reads as no history.
    Preferences::SetString("ChatPrivateHistory_5", "{");
    EXPECT_TRUE(ChatPanel::GetPrivateHistory("5").empty());
}

TEST_F(GlobalChatTest, OneSenderGivesOneInvitation)
{
    MessageData invite = Line("", Type::INVITE_FRIEND);
    // The level is taken from the low byte: 0x107 & 0xff gives 7.
    invite.userLevel = 0x107;
    Receive("5", invite);
    Receive("5", invite);
    // A sender whose id is no number adds no entry, and neither did the repeated invitation from
    // player 5.
    Receive("x", invite);
    ASSERT_EQ(Friends::Friends().size(), 1u);
    EXPECT_EQ(Friends::Friends()[0].Level, 7);
    EXPECT_EQ(Friends::Friends()[0].State, FriendshipStatus::InviteReceived);

    Friends::FriendExpanded sent;
    sent.Id = 6;
    sent.State = FriendshipStatus::InviteSent;
    Friends::Friends().push_back(sent);
    // Player 6 now has two entries, one sent and one received, which with player 5 makes three.
    Receive("6", invite);
    EXPECT_EQ(Friends::Friends().size(), 3u) << "an invitation that lingers here does not block theirs";
    Friends::Friends()[0].State = FriendshipStatus::Friendship;
    Receive("5", invite);
    EXPECT_EQ(Friends::Friends().size(), 3u);

    EXPECT_TRUE(Friends::IsOurFriend("5"));
    EXPECT_FALSE(Friends::IsOurFriend("6"));
    EXPECT_FALSE(Friends::CanSendInvite("6"));
    EXPECT_FALSE(Friends::CanSendInvite("abc"));
    EXPECT_TRUE(Friends::CanSendInvite("9"));
    EXPECT_FALSE(Friends::AddFriend("9", "Cid")) << "not while the chat is off";
    Receive("6", Line("", Type::DELETE_FRIEND));
    EXPECT_EQ(Friends::Friends().size(), 1u) << "a removal takes every entry of that player";
}

TEST_F(GlobalChatTest, DetailsNameTheFriendsAndThoseLeftUnnamedGo)
{
    int updates = 0;
    const Tracked owner;
    Friends::onFriendsUpdated.Subscribe(&owner, [&] { ++updates; });
    for (const auto& [id, state] :
        {std::pair{5, FriendshipStatus::InviteReceived}, {6, FriendshipStatus::Friendship}}) {
        Friends::FriendExpanded entry;
        entry.Id = id;
        entry.State = state;
        Friends::Friends().push_back(entry);
    }
    Friends::SuccessDownload("not a list");
    EXPECT_EQ(updates, 0) << "an unreadable answer completes nothing";
    EXPECT_EQ(Friends::Friends().size(), 2u);

    // The answer is matched against the entries already held. Player 5 gets the details, player 6
    // is missing from it and is removed, and player 8 has no entry and is not added. Level 263 is
    // 0x107, so 7 is kept.
    Friends::SuccessDownload(R"([{"Level":263,"MyName":"Ann","id":5,"Rate":9},{"Level":1,"MyName":"Zed","id":8}])");
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(Friends::Friends().size(), 1u) << "a friend the details leave out goes";
    EXPECT_EQ(Friends::Friends()[0].Name, "Ann");
    EXPECT_EQ(Friends::Friends()[0].Level, 7) << "the low byte of the level";
    EXPECT_EQ(Friends::Friends()[0].Wins, 9);
    EXPECT_TRUE(Friends::CanSendInvite("6"));
    EXPECT_FALSE(Friends::CanSendInvite("5"));
    EXPECT_FALSE(Friends::CanSendInvite("abc"));
    EXPECT_FALSE(Friends::IsOurFriend("5")) << "an invitation is no friendship";
}

TEST_F(GlobalChatTest, AComplaintBlocksWholeIdsOnly)
{
    // Ids are joined with bars and compared whole. A plain substring search would find 12 inside
    // 123 and block a stranger.
    Preferences::SetString("ChatComplaintedPlayers", "|123|7");
    EXPECT_TRUE(MessageUI::IsComplainedAbout("123"));
    EXPECT_TRUE(MessageUI::IsComplainedAbout("7"));
    EXPECT_FALSE(MessageUI::IsComplainedAbout("12"));
    EXPECT_FALSE(MessageUI::IsComplainedAbout("1234"));
}

TEST_F(GlobalChatTest, TwoBadWordsOrSixteenComplaintsBlockTheChatForTheDay)
{
    const Ref<ChatPanel> panel = OpenChat();
    ASSERT_TRUE(panel);
    const auto isBlocked = [&] { return !Named("Send")->Get<Button>()->IsInteractable(); };
    EXPECT_TRUE(isBlocked()) << "without a connection";
    const Ref<SceneObject> autoScroll = Named("AutoScroll")->FindChild("Icon");
    EXPECT_EQ(autoScroll->Get<Sprite>()->GetColor(), Colors::gray) << "a new panel scrolls by itself";
    EXPECT_FLOAT_EQ(autoScroll->LocalEuler().z, 0);
    panel->SwitchAutoscroll();
    EXPECT_EQ(autoScroll->Get<Sprite>()->GetColor(), Colors::white);
    EXPECT_FLOAT_EQ(autoScroll->LocalEuler().z, 90);
    ChatPanel::ClearBanData();
    // The check comes before each complaint, so it holds for 0 to 15 of them, and the sixteenth
    // sets the ban.
    for (int complaint = 1; complaint <= 16; ++complaint) {
        EXPECT_FALSE(ChatPanel::IsBanned()) << complaint;
        panel->AddComplaintBan();
    }
    EXPECT_TRUE(ChatPanel::IsBanned());
    // A day later CheckDate starts the counts afresh and also forgets whom the player complained
    // about, so those authors are no longer blocked.
    GetServerDateTime::dtm = GetServerDateTime::dtm.AddHours(24);
    ChatPanel::CheckDate();
    EXPECT_FALSE(ChatPanel::IsBanned());
    EXPECT_EQ(Preferences::GetString("ChatComplaintedPlayers"), "");
}

TEST_F(GlobalChatTest, AShutChatSaysWhyInItsInput)
{
    const Ref<ChatPanel> panel = OpenChat();
    ASSERT_TRUE(panel);
    const Ref<Label> shown = Named("Input")->Get<UIInput1>()->label;
    EXPECT_EQ(shown->Text(), Texts::Get("Chat_Offline")) << "without a connection";
    EXPECT_NE(shown->GetColor(), Colors::white);
    ChatPanel::ClearBanData();
    for (int complaint = 1; complaint <= 16; ++complaint)
        panel->AddComplaintBan();
    EXPECT_EQ(shown->Text(), Texts::Get("0207"));
    const Color banned = shown->GetColor();
    EXPECT_NE(banned, Colors::white);
    panel->Close();
    Step(3);

    // In a private conversation the friend's state comes before the ban set above: the text says
    // that the friend is offline, in another colour than the ban's.
    const Ref<ChatPanel> conversation = OpenChat(MenuParams::Of(true, "5", "Ben"));
    ASSERT_TRUE(conversation);
    const Ref<UIInput1> input = Named("Input")->Get<UIInput1>();
    EXPECT_EQ(input->label->Text(), Texts::Get("1165")) << "the friend is offline";
    EXPECT_NE(input->label->GetColor(), banned);
    conversation->OnFriendStatusChanged("5", ChatStatus::online);
    EXPECT_EQ(input->label->Text(), Texts::Get("Chat_Hint")) << "a friend online lifts the ban";
    EXPECT_EQ(input->label->GetColor(), Colors::white);
    EXPECT_EQ(input->Value(), "");
    EXPECT_TRUE(Named("Send")->Get<Button>()->IsInteractable());

    // The fixture left the friend list empty, so this update finds no entry for Ben and shuts the
    // conversation as if he were offline.
    Friends::onFriendsUpdated.Raise();
    EXPECT_EQ(input->label->Text(), Texts::Get("1165")) << "Ben is no longer a friend";
    EXPECT_FALSE(Named("Online")->IsActiveSelf());
    EXPECT_FALSE(Named("Send")->Get<Button>()->IsInteractable());
    conversation->Close();
    Step(3);
    // The panel is closed by now, and the event must not reach it. Nothing is asserted: the test
    // passes if the call returns without failing.
    Friends::onFriendsUpdated.Raise();
}

TEST_F(GlobalChatTest, AShutInputTakesNoClickSoWhyItIsShutStaysInSight)
{
    ApplicationChat::BadWordsHandler::ReadList("<Settings><w>ab</w></Settings>");
    ChatPanel::ClearBanData();
    const Ref<ChatPanel> conversation = OpenChat(MenuParams::Of(true, "5", "Ben"));
    ASSERT_TRUE(conversation);
    const Ref<UIInput1> input = Named("Input")->Get<UIInput1>();
    conversation->OnFriendStatusChanged("5", ChatStatus::online);
    RunFor(1); // the window has popped in
    // The point is measured after the window has settled, because the clicks below reuse it and do
    // not look the field up again.
    const Vec2 field = Inspection::PressPoint(Named("Input"));
    const auto clickField = [&] {
        mouse.Drag(field, {0, 0});
        Step();
    };
    const auto typeAndSend = [&](const std::string& text) {
        clickField();
        ASSERT_TRUE(input->IsSelected());
        input->SetValue(text);
        mouse.Click(Named("Send"));
        Step();
    };
    conversation->OnFriendStatusChanged("5", ChatStatus::offline);
    clickField();
    EXPECT_FALSE(input->IsSelected()) << "the friend is offline";
    EXPECT_EQ(input->label->Text(), Texts::Get("1165"));

    conversation->OnFriendStatusChanged("5", ChatStatus::online);
    typeAndSend("ab");
    EXPECT_TRUE(Named("Attention")->IsActiveSelf()) << "the first listed word only warns";
    EXPECT_EQ(input->label->Text(), Texts::Get("Chat_Hint"));
    // The second listed word bans. The ban's text then has to survive a click, since a selected
    // field would show its input instead.
    typeAndSend("ab");
    EXPECT_EQ(input->label->Text(), Texts::Get("0207"));
    clickField();
    EXPECT_FALSE(input->IsSelected());
    EXPECT_EQ(input->label->Text(), Texts::Get("0207"));

    // Complaints that shut the chat while the player types take the keyboard from the field.
    conversation->OnFriendStatusChanged("5", ChatStatus::online);
    // The two listed words are taken off the count, so that the complaints alone cause the ban
    // that follows.
    ChatPanel::ClearBanData();
    clickField();
    ASSERT_TRUE(input->IsSelected());
    for (int complaint = 1; complaint <= 16; ++complaint)
        conversation->AddComplaintBan();
    EXPECT_FALSE(input->IsSelected());
    EXPECT_EQ(input->label->Text(), Texts::Get("0207"));
}

TEST_F(GlobalChatTest, AFriendOnlineOpensTheConversationToABannedPlayerWhateverTheDay)
{
    struct Case {
        const char* day;
        int hoursLater, offencesAfter;
    };
    // The day of the last check decides what becomes of the count of 2: it is kept on the same
    // day, set to 0 after 24 hours, and also set to 0 when no day is stored. The conversation has
    // to be open in each case.
    const Case cases[] = {{"the day of the ban", 0, 2}, {"the next day", 24, 0}, {"no day kept", 0, 0}};
    ChatController::instance->friendsStatuses["777"] = ChatStatus::online;
    for (const auto& [day, hoursLater, offencesAfter] : cases) {
        ChatPanel::ClearBanData();
        // The count is written after ClearBanData, which would wipe it. Two offences are enough
        // for a ban.
        Preferences::SetInt("ChatBanBadWords", 2);
        if (std::string_view(day) == "no day kept")
            Preferences::DeleteKey("ChatCheckDate");
        GetServerDateTime::dtm = GetServerDateTime::dtm.AddHours(hoursLater);
        const Ref<ChatPanel> conversation = OpenChat(MenuParams::Of(true, "777", "Bob"));
        ASSERT_TRUE(conversation) << day;
        EXPECT_EQ(Preferences::GetInt("ChatBanBadWords"), offencesAfter) << day;
        const Ref<UIInput1> input = Named("Input")->Get<UIInput1>();
        EXPECT_EQ(input->label->Text(), Texts::Get("Chat_Hint")) << day;
        EXPECT_EQ(input->label->GetColor(), Colors::white) << day;
        EXPECT_TRUE(Named("Send")->Get<Button>()->IsInteractable()) << day;
        EXPECT_EQ(conversation->Object().FindDescendant("Title")->Get<Label>()->Text(),
            Texts::Get("0108") + ": [9FF1FFFF]Bob")
            << day;
        EXPECT_TRUE(Named("Online")->IsActiveSelf()) << day;

        // A status is matched with the id of the open conversation, so a change for player 888
        // leaves it as it is.
        conversation->OnFriendStatusChanged("888", ChatStatus::offline);
        EXPECT_EQ(input->label->Text(), Texts::Get("Chat_Hint")) << "another friend left, " << day;
        EXPECT_TRUE(Named("Online")->IsActiveSelf()) << day;
        conversation->OnFriendStatusChanged("777", ChatStatus::offline);
        EXPECT_EQ(input->label->Text(), Texts::Get("1165")) << day;
        EXPECT_NE(input->label->GetColor(), Colors::white) << day;
        EXPECT_FALSE(Named("Send")->Get<Button>()->IsInteractable()) << day;
        conversation->Close();
        Step(3);
    }
}

TEST_F(GlobalChatTest, AVipAboveThreeWearsItsBadge)
{
    const Ref<ChatPanel> panel = OpenChat();
    ASSERT_TRUE(panel);
    panel->SpawnTestMessage();
    panel->SpawnSticker();
    const Ref<SceneObject> lines = Named("Lines");
    ASSERT_EQ(lines->ChildCount(), 2);
    EXPECT_TRUE(lines->Child(0)->FindDescendant("Vip")->IsActiveSelf());
    EXPECT_EQ(lines->Child(0)->FindDescendant("Level")->Get<Label>()->Text(), "4");
    EXPECT_TRUE(lines->Child(1)->FindDescendant("Sticker")->IsActiveSelf());

    MessageData plain = Line("hi");
    plain.vipLevel = 3;
    // The same line is set up again, which must hide the badge it showed for level 4. Level 3 is
    // the highest without one.
    lines->Child(0)->Get<MessageUI>()->Setup("5", plain);
    EXPECT_FALSE(lines->Child(0)->FindDescendant("Vip")->IsActiveSelf());
    EXPECT_TRUE(ChatPanel::GetPrivateHistory("111").empty()) << "sample lines are not stored";
}

TEST_F(GlobalChatTest, TheAuthorOfASelectedLineCanBeAskedIntoTheSquad)
{
    Preferences::SetInt("Level", 3);
    const Ref<ChatPanel> panel = OpenChat();
    ASSERT_TRUE(panel);
    panel->SpawnMessage("5", Line("team battle?"), false);
    panel->AddToGroup();
    Step(2);
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::Question)) << "nothing is selected";
    mouse.Click(Named("Lines")->Child(0));
    Step(2);
    ASSERT_TRUE(MessageUI::Selected);
    EXPECT_GT(Named("Lines")->Child(0)->LocalScale().x, 1.f) << "a picked line bounces";
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Named("Lines")->Child(0)->LocalScale().x, 1.f);
    const Ref<SceneObject> complain = Named("Lines")->Child(0)->FindChild("Complain");
    EXPECT_TRUE(complain->IsActiveSelf());
    // Selecting the line again makes it refresh its complaint button; without that the button
    // would show the state from before the change.
    const auto complaintUsable = [&] {
        MessageUI::Selected->SetSelected(true);
        return complain->GetInChildren<Button>(Inactive::Include)->IsInteractable();
    };
    EXPECT_TRUE(complaintUsable());
    Preferences::SetString("ChatComplaintedPlayers", "|5");
    EXPECT_FALSE(complaintUsable()) << "one complaint an author";
    TestParams::UnlimitedChatComplaints = true;
    EXPECT_TRUE(complaintUsable()) << "the test switch lifts the limit";
    TestParams::UnlimitedChatComplaints = false;
    panel->AddToGroup();
    Step(2);
    Click("Yes");
    auto& squad = GroupSystem::GroupController::Instance();
    EXPECT_EQ(squad.GetMyState(), GroupSystem::GroupState::GROUP_LEADER);
    EXPECT_EQ(squad.sendedInvites, (std::vector<std::string>{"5"}));
}

TEST_F(GlobalChatTest, ALinesTextAndStickerLieByTheSideOfItsAuthorAndMakeRoomForTheButtons)
{
    const Ref<SceneObject> line = Put(R"(<Use template="Social/ChatMessage"/>)");
    const Ref<MessageUI> widget = line->Get<MessageUI>();
    // Gives the distances from the left and right edges in units, with -1 for an edge the widget
    // is not tied to.
    const auto edges = [&](std::string_view name) {
        const Anchor::Span& span = line->FindDescendant(name)->Get<WidgetRect>()->GetAnchor().axes[0];
        return std::pair(span.low ? span.low->units : -1, span.high ? span.high->units : -1);
    };
    // On another player's line the text starts at 14 and a VIP badge adds 24, giving 38. Selecting
    // the line widens the right margin from 50 to 150 for the buttons. An own line is mirrored to
    // 50 and 14: its badge gives 50 + 24 = 74, and selecting it leaves the 14 as it is.
    struct Case {
        const char* author;
        int vipLevel;
        bool selected;
        std::pair<float, float> text;
    };
    // Player 1 writes the own lines.
    for (const Case& c : {Case{"5", 3, false, {14, 50}}, Case{"5", 4, false, {38, 50}}, Case{"5", 4, true, {38, 150}},
             Case{"1", 0, false, {50, 14}}, Case{"1", 4, true, {74, 14}}}) {
        MessageData data = Line("hi");
        data.vipLevel = c.vipLevel;
        widget->Setup(c.author, data);
        if (c.selected)
            widget->OnClick();
        EXPECT_EQ(edges("Text"), c.text) << c.author << " vip " << c.vipLevel << " selected " << c.selected;
        EXPECT_EQ(line->FindDescendant("Vip")->IsActiveSelf(), c.vipLevel > 3);
    }
    MessageData sticker = Line("1", Type::STICKER);
    sticker.userNickName = "Alice";
    widget->Setup("5", sticker);
    EXPECT_EQ(edges("Sticker").first, 40) << "eight units a letter of the name";
    EXPECT_EQ(TextOf("Text"), sticker.GetFormattedNickname());
    const float stickerHeight = Named("Sticker")->Get<WidgetRect>()->Height();
    EXPECT_FLOAT_EQ(widget->GetHeight(), widget->currentHeight);
    EXPECT_GE(widget->currentHeight, 2 * stickerHeight) << "the line is drawn at twice its content's units";
}

TEST_F(GlobalChatTest, AStickerThatIsNoNumberShowsNoPicture)
{
    const Ref<SceneObject> line = Put(R"(<Use template="Social/ChatMessage"/>)");
    // Letters, an empty id and a number too large for a 32-bit int must get through Setup without
    // failing. Nothing is asserted in the loop.
    for (const char* id : {"abc", "", "99999999999", "1"})
        line->Get<MessageUI>()->Setup("5", Line(id, Type::STICKER));
    EXPECT_TRUE(ChatCustomization::GetStickerById("1"));
    EXPECT_FALSE(ChatCustomization::GetStickerById("abc"));
    // Id 101 exists, but as a colour, so the sticker lookup does not find it.
    EXPECT_FALSE(ChatCustomization::GetStickerById("101"));
}

TEST_F(GlobalChatTest, TheBubbleShowsTheLastLineCut)
{
    const Ref<SceneObject> bubble = Put(R"(<Use template="Social/MessageBubble"/>)");
    // Senders and messages are paired by index. An unreadable message in the middle does not stop
    // the bubble, which shows the last one. Its 19 characters are cut to 15 and three dots; the
    // count is in characters, as in UTF-8 these 15 take 45 bytes.
    NewMessageNotification::Instance->ShowNotification(
        {"5", "6", "7"}, {Line("first").ToText(), "nonsense", Line("二十个字符的消息二十个字符的消息二十个").ToText()});
    EXPECT_TRUE(bubble->FindChild("Bubble")->IsActiveSelf());
    EXPECT_EQ(TextOf("Text"), "二十个字符的消息二十个字符的消...");
}

/// Signed in, for what gems buy.
class StickerShop : public OnlineGameTest {
protected:
    StickerShop() { BuildMenus(); }

    // Kept apart from the constructor because a test that loads another scene has to build the
    // menus again.
    void BuildMenus()
    {
        root = BuildFromXml(R"(<Use template="Skin/Root"><Use template="UI/Menus"/></Use>)");
        Step(2);
    }

    // The steps before the click let a menu that was just opened take its place, and those after
    // it let the click's effects show.
    void Click(std::string_view name)
    {
        Step(2);
        mouse.Click(root->FindDescendant(name));
        Step(3);
    }

    Ref<SceneObject> root;
    Gestures mouse{[this] { Step(); }};
};

TEST_F(StickerShop, AnUnownedStickerIsRefusedAndMoneyBuysItsSetAtTheStoresPrice)
{
    const Ref<SceneObject> banner = BuildFromXml(R"(<Use template="UI/GlobalMessage"/>)");
    Finish(ChatCustomization::LoadUserData());
    MenuEvents::OpenMenuEvent(MenuType::StickerPanel);
    Step(3);
    const auto priceShown = [&] { return root->FindDescendant("Buy")->GetInChildren<Label>()->Text(); };
    EXPECT_EQ(priceShown(), Texts::Get("0049")) << "the store has told no prices yet";
    ASSERT_TRUE(root->FindDescendant("StickerButton1"));
    // Clicking a sticker of a set the player lacks shows a message and keeps the panel open. Once
    // the set is owned, the same click closes the panel, as the end of the test checks.
    Click("StickerButton1");
    EXPECT_TRUE(MenuController::IsMenuOpeneded(MenuType::StickerPanel)) << "the set is not owned";
    EXPECT_EQ(banner->FindDescendant("Frame")->GetInChildren<Label>()->Text(), Texts::Get("1152"));
    EXPECT_FALSE(root->FindDescendant("BuyGems")->IsActiveSelf());

    // Prices come with the purchase controller's start. The panel is closed and opened again to
    // show them.
    PurchaseController::Instance().Initialize();
    MenuController::CloseAll();
    Step(3);
    MenuEvents::OpenMenuEvent(MenuType::StickerPanel);
    Step(3);
    ASSERT_TRUE(root->FindDescendant("Buy")->IsActiveSelf());
    EXPECT_EQ(priceShown(), "6 元");
    Click("Buy");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::FindComponent<Placard>()); }));
    SceneObject::FindComponent<Placard>()->Object().FindDescendant("Accept")->Get<Button>()->OnClick();
    ASSERT_TRUE(RunUntil([] { return ChatCustomization::IsUserHaveSet(1); }));
    Step(3);
    EXPECT_FALSE(root->FindDescendant("Buy")->IsActiveSelf());
    EXPECT_FALSE(root->FindDescendant("BuyGems")->IsActiveSelf());
    Click("StickerButton1");
    EXPECT_FALSE(MenuController::IsMenuOpeneded(MenuType::StickerPanel));
    WaitUntilSent();
    EXPECT_EQ(ServerJson("get-record last GetChatBauble")["data"].AsText(), R"({"a":[1]})");
}

TEST_F(StickerShop, ASetWhosePaymentIsDeliveredLaterIsOwnedAndSavedOnce)
{
    // A failed consumption ends the purchase, and nobody waits for the delivery, as at the next start. One left
    // unanswered leaves the buyer waiting, and it hears the delivery too.
    using Faults = LocalPublisher::Faults;
    // Both rounds use the same account, so the second record holds the set from the first as well:
    // 1, then 1 and 2.
    const struct {
        bool Faults::* fault;
        int setId;
        const char* saved;
    } cases[] = {{&Faults::consume, 1, R"({"a":[1]})"}, {&Faults::holdConsume, 2, R"({"a":[1,2]})"}};
    Finish(ChatCustomization::LoadUserData());
    LocalPublisher& publisher = World::Use<LocalPublisher>();
    China::Sorvani& bridge = China::Sorvani::Instance();
    for (const auto& [fault, setId, saved] : cases) {
        SCOPED_TRACE(saved);
        // A new scene discards the old menus, and with them a panel left from the round before, so
        // root has to be built again.
        LoadEmptyScene("GaragePlayer");
        BuildMenus();
        PurchaseController::Instance().Initialize();
        publisher.faults.*fault = true;
        MenuEvents::OpenMenuEvent(MenuType::StickerPanel);
        Click("StickerSetButton" + ToText(setId));
        ASSERT_FALSE(ChatCustomization::IsUserHaveSet(setId));
        Click("Buy");
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(SceneObject::FindComponent<Placard>()); }));
        SceneObject::FindComponent<Placard>()->Object().FindDescendant("Accept")->Get<Button>()->OnClick();
        Step(10);
        EXPECT_FALSE(ChatCustomization::IsUserHaveSet(setId)) << "not granted before it is consumed";

        // The next sign-in delivers what is still unconsumed.
        publisher.faults.*fault = false;
        // Clearing the flag lets Initialize run a second time, as at a new sign-in.
        bridge.IsInitialized = false;
        bridge.Initialize({});
        ASSERT_TRUE(RunUntil([&] { return ChatCustomization::IsUserHaveSet(setId); }));
        // With the consumption held, both the waiting buyer and the sign-in hear of the delivery.
        // The extra steps let a second grant arrive, and since BuyPack keeps duplicates, it would
        // show as a count of 2.
        Step(5);
        EXPECT_EQ(std::ranges::count(ChatCustomization::UserSets(), setId), 1);
        WaitUntilSent();
        EXPECT_EQ(ServerJson("get-record last GetChatBauble")["data"].AsText(), saved);
        EXPECT_FALSE(root->FindDescendant("Buy")->IsActiveSelf()) << "the open panel sells the set no more";
        // Here the buyer is still waiting, so the new set is also put into use.
        if (fault == &Faults::holdConsume) {
            EXPECT_EQ(ChatCustomization::TextId(), ChatCustomization::GetCustomDataBySetID(setId).id);
        }
        MenuController::CloseAll();
    }
}

TEST_F(StickerShop, GemsBuyASetAtItsConfiguredPrice)
{
    Finish(ChatCustomization::LoadUserData());
    MenuEvents::OpenMenuEvent(MenuType::StickerPanel);
    Step(3);
    EXPECT_EQ(StickerPanelUI::GemPrice(1), 30);
    const Ref<OnButtonID> gems = root->FindDescendant("BuyGems")->Get<OnButtonID>();
    // The button carries the set's id, so changing it buys set 2 without selecting that set in the
    // panel first.
    gems->ID = 2;
    Currency::Energy.SetUserBalance(100);
    SceneObject::FindComponent<StickerPanelUI>()->OnButtonBuyGemsClick(gems);
    EXPECT_TRUE(ChatCustomization::IsUserHaveSet(2));
    EXPECT_EQ(Currency::Energy.GetUserBalance(), 100 - *StickerPanelUI::GemPrice(2));

    // The price of set 2 is read from the config under this key. A value that is no number gives
    // no price, so callers must check the result before using it.
    SetConfig("ChatPrice_chat_colors_1", "free");
    EXPECT_FALSE(StickerPanelUI::GemPrice(2));
}

/// Player "last", and another account that invited it.
class FriendsAtTheServer : public OnlineGameTest {
protected:
    // The invitation has to be on the server before the list is fetched. An entry can be in the
    // list before its name is known, so the wait is for a name too. EXPECT is used because ASSERT
    // cannot return from a constructor.
    FriendsAtTheServer()
    {
        root = BuildFromXml(R"(<Use template="Skin/Root"><Use template="UI/LoadingsController"/></Use>)");
        other = Server("account other-device");
        Server("set " + other + " myName Olga");
        Server("invite " + other + " " + std::to_string(Transport::Settings::Go::MyUserId()));
        Friends::GetFriendList();
        EXPECT_TRUE(RunUntil([] { return !Friends::Friends().empty() && !Friends::Friends()[0].Name.empty(); }));
    }

    bool IsOverlayShown() const { return root->FindDescendant("InOneScene")->IsActive(); }

    Ref<SceneObject> root;
    std::string other;
};

TEST_F(FriendsAtTheServer, AnActionWithoutAnAnswerTakesTheOverlayDownAndChangesNothing)
{
    ASSERT_EQ(Friends::Friends().size(), 1u);
    EXPECT_EQ(Friends::Friends()[0].State, FriendshipStatus::InviteReceived);
    // The server is told to fail this action, so the accept does not succeed. The overlay must be
    // up after two steps and must come down by itself, or the player would be locked out.
    Server("fail api/Friend/Act");
    Friends::AcceptInvite(std::stoll(other));
    Step(2);
    EXPECT_TRUE(IsOverlayShown());
    EXPECT_TRUE(RunUntil([&] { return !IsOverlayShown(); }, 600));
    EXPECT_EQ(Friends::Friends()[0].State, FriendshipStatus::InviteReceived);

    // The same call works once the server recovers, so the failed try left nothing behind that
    // blocks it.
    Server("mend");
    Friends::AcceptInvite(std::stoll(other));
    EXPECT_TRUE(RunUntil([] { return Friends::Friends()[0].State == FriendshipStatus::Friendship; }));
    EXPECT_FALSE(IsOverlayShown());
    EXPECT_EQ(ServerJson("get " + other + " myName").AsText(), Friends::Friends()[0].Name);
}

} // namespace
