/*
 * Checks the chat shown during a match and the record of chat sets that a player owns. The match
 * tests run offline: they send lines through the sending controller, feed the word filter its list
 * as text, and move the server clock to end a ban. The set tests talk to the test server, where
 * ownership must be loaded before an id can be chosen and purchases are merged into the stored
 * record. Team, game mode, language and clock are global state that the tests set themselves.
 */
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/transfer_controller.h"
#include "game/social/chat/app_chat_controller.h"
#include "game/social/chat/app_chat_sending_controller.h"
#include "game/social/chat/bad_words_handler.h"
#include "game/social/chat/chat_customization.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/scroll_view.h"
#include "support/online_game_test.h"

namespace {

using namespace Assets::Scripts::ApplicationChat;
using GlobalChat::ChatCustomization;
using MatchChatTest = GameTest;
using ChatSetsTest = OnlineGameTest;

TEST_F(MatchChatTest, KillsAreColouredForTheReaderAndTheEleventhLineRemovesTheFirst)
{
    const Ref<SceneObject> lines =
        BuildFromXml(R"(<Use template="Skin/Root"><Use template="Social/MatchChat"/></Use>)")->FindDescendant("Lines");
    ModeController::SetModeGame(GameMode::TeamBattle);
    for (int line = 1; line <= 11; ++line) {
        // The reader changes sides for the eleventh kill, while lines already shown keep the
        // colours they got on arrival. The reader's own side is 0099ff and the other is ff0000.
        GlobalVariables::myTeam = line == 11 ? 2 : 1;
        AppChatSendingController::Instance->BroadcastOfflineKillMessage(
            {.Nickname = "Ann", .Team = 1}, {.Nickname = "[00ff00]Ben" + std::to_string(line), .Team = 2});
    }
    ASSERT_EQ(lines->ChildCount(), 10);
    // The line about Ben1 was dropped when the eleventh arrived, so Ben2 is now at index 0. The
    // colour tag inside the nickname is stripped, or it would override the team colour.
    EXPECT_EQ(lines->Child(0)->Get<Label>()->Text(), "[0099ff]Ann  [ffffff]defeated [ff0000]Ben2");
    EXPECT_EQ(lines->Child(9)->Get<Label>()->Text(), "[ff0000]Ann  [ffffff]defeated [0099ff]Ben11");
    EXPECT_EQ(AppChatMessagesHandler::Format("a %Separ%no such key"), "a no such key");
}

TEST_F(MatchChatTest, LinesHangOneUnderAnotherFromTheTopAndSlideUpOnceTheyReachTheBottom)
{
    const Ref<SceneObject> chat = BuildFromXml(R"(<Use template="Skin/Root"><Use template="Social/MatchChat"/></Use>)")
                                      ->FindDescendant("MatchChat");
    Step();
    const Ref<SceneObject> lines = chat->FindDescendant("Lines");
    const float panelHeight = chat->FindDescendant("Window")->Get<Panel>()->Height();
    const Vec3 origin = lines->LocalPosition();
    const auto top = [&](int line) { return lines->Child(line)->LocalPosition().y; };
    // A line's box is drawn at half its size: half of it is the height that the line takes.
    const auto box = [&](int line) { return static_cast<int>(lines->Child(line)->Get<Label>()->Height()); };
    // The halving is done on whole numbers, so a box of 25 takes 12 units, not 12.5. The exact
    // comparisons below depend on the same rounding.
    const auto height = [&](int line) { return static_cast<float>(box(line) / 2); };

    ModeController::SetModeGame(GameMode::BotDeathMatch);
    AppChatSendingController::Instance->Broadcast("short");
    AppChatSendingController::Instance->Broadcast(std::string(90, 'w') + " wraps onto a second row of the line");
    AppChatSendingController::Instance->Broadcast("short again");
    const int templateBox = static_cast<int>(LoadTemplate("Social/ChatLine")->Get<Label>()->Height());
    // Positions count from the middle of the panel: with a panel of 400 and a template box of 30,
    // the first line sits at 200 - 15 = 185.
    EXPECT_EQ(top(0), panelHeight / 2 - static_cast<float>(templateBox / 2));
    EXPECT_GT(height(1), height(0));
    EXPECT_EQ(top(1), top(0) - height(0));
    EXPECT_EQ(top(2), top(1) - height(1));
    EXPECT_FALSE(lines->Get<SpringMover>());

    // The lowest bottom before the lines slide: two template boxes above the window's bottom.
    const float lowest = -(panelHeight - 2 * static_cast<float>(templateBox));
    float bottom = top(2) - height(2);
    int shown = 3;
    while (bottom >= lowest) {
        AppChatSendingController::Instance->Broadcast("more");
        bottom -= height(0);
        ++shown;
    }
    ASSERT_TRUE(lines->Get<SpringMover>());
    const float firstSlide = 10;
    EXPECT_EQ(lines->Get<SpringMover>()->target, origin + Vec3(0, firstSlide, 0)) << shown << " lines";
    EXPECT_GE(bottom + firstSlide, -panelHeight / 2) << "the first slide shows the new line whole";
    AppChatSendingController::Instance->Broadcast("one more");
    // The second slide adds the new line's height to the earlier target, not to the position
    // reached so far, so lines that come fast lose no distance.
    EXPECT_EQ(lines->Get<SpringMover>()->target, origin + Vec3(0, firstSlide + height(0), 0));
    RunFor(2);
    EXPECT_NEAR(lines->LocalPosition().y, origin.y + firstSlide + height(0), 0.5);
    EXPECT_LE(lines->ChildCount(), 10);
}

TEST_F(MatchChatTest, AListedWordIsFoundAsAWholeWordOrInChineseAnywhere)
{
    namespace Filter = ApplicationChat::BadWordsHandler;
    Filter::ReadList("<Settings/>");
    EXPECT_FALSE(Filter::CheckForBadWords("ab")) << "without a list everything passes";
    // The entries cover edge cases: a phrase, a leading space that is kept, an empty entry that
    // must match nothing, text split by a nested element, which reads as cd, and an element with
    // another name, which counts too.
    Filter::ReadList("<Settings><w>ab</w><w>two words</w><w> lead</w><w></w><w>c<i>d</i></w><x>Жук</x></Settings>");
    struct Case {
        const char* language;
        const char* message;
        bool found;
    };
    // In Chinese an entry is looked for as a substring, so ab is found in xxABxx. In English the
    // message is cut into words without punctuation, so a phrase of two words cannot match. Case
    // is ignored in Cyrillic as well.
    for (const Case& row : std::initializer_list<Case>{
             {"Chinese", "xxABxx", true},
             {"Chinese", "two wordsy", true},
             {"Chinese", "", false},
             {"Chinese", "CD", true},
             {"English", "xxabxx", false},
             {"English", "hello, AB!", true},
             {"English", "(ab)", true},
             {"English", "two words", false},
             {"English", "lead", false},
             {"English", "", false},
             {"English", "cd", true},
             {"English", "жУК?", true},
         }) {
        Texts::SetLanguage(row.language);
        EXPECT_EQ(Filter::CheckForBadWords(row.message), row.found) << row.language << " " << row.message;
    }
    Texts::SetLanguage("English");
    Filter::ReadList("<Settings><w>ab</");
    EXPECT_TRUE(Filter::CheckForBadWords("ab")) << "a broken document keeps the list";
    Filter::ReadList("<Words><w>ab</w></Words>");
    EXPECT_FALSE(Filter::CheckForBadWords("ab")) << "another root empties it";
}

TEST_F(MatchChatTest, ABanEndsAfterItsServerHours)
{
    Preferences::SetString("Ban_Time", GetServerDateTime::DateForSQL());
    Preferences::SetFloat("BanHours", 24);
    // The clock moves twice by 12 hours: after 12 the ban of 24 holds, and at exactly 24 it is
    // over.
    for (const bool banned : {true, false}) {
        GetServerDateTime::dtm = GetServerDateTime::dtm.AddHours(12);
        EXPECT_EQ(AppChatBanHandler::CheckBan(), banned);
    }
}

TEST_F(ChatSetsTest, APurchaseBeforeTheLoadKeepsTheServersSets)
{
    DataTransfer::TransferController::Instance().EnqueueTask(
        R"({"sender":1,"entity":"SetChatBauble","data":"{\"a\":[2]}"})");
    WaitUntilSent();
    ChatCustomization::SetupTextID(101);
    EXPECT_EQ(ChatCustomization::TextId(), 0);

    // Set 7 is bought while the client still has no list from the server. The load must join the
    // two, since saving 7 alone would wipe set 2.
    ChatCustomization::BuyPack(7);
    Finish(ChatCustomization::LoadUserData());
    WaitUntilSent();
    std::optional<std::string> stored;
    Finish(DataTransfer::TransferController::RequestToServerWait(R"({"sender":1,"entity":"GetChatBauble"})", stored));
    EXPECT_EQ(Json::Parse(stored.value())["data"].AsText(), R"({"a":[2,7]})");

    ChatCustomization::SetupTextID(101);
    EXPECT_EQ(ChatCustomization::TextId(), 101);
    ChatCustomization::SetupTextID(1);
    EXPECT_EQ(ChatCustomization::TextId(), 101) << "a sticker is no colour";
    ChatCustomization::SetupTextID(0);
    EXPECT_EQ(ChatCustomization::TextId(), 0);
}

TEST_F(ChatSetsTest, ALookAtTheSetsLoadsThemAndAPlayerTheServerKnowsNoSetsOfIsStoredWithNone)
{
    const auto stored = [&] { return Server("get-record last SetChatBauble"); };
    // The question itself starts the load, so no LoadUserData call is needed here.
    EXPECT_FALSE(ChatCustomization::IsUserHaveSet(5)) << "unknown until the server answers";
    EXPECT_TRUE(RunUntil([&] { return stored() != "null"; }, 60));
    EXPECT_EQ(stored(), R"({"data":"{\"a\":[]}"})");
    ChatCustomization::BuyPack(5);
    // A repeated purchase is not filtered out: both the server and the client hold the id twice.
    ChatCustomization::BuyPack(5);
    WaitUntilSent();
    EXPECT_EQ(stored(), R"({"data":"{\"a\":[5,5]}"})");
    EXPECT_EQ(ChatCustomization::UserSets(), (std::vector<int>{5, 5}));
}

TEST_F(MatchChatTest, AColourIdGivesItsTagsForEachPlaceAndAnythingElseTheDefaults)
{
    using Place = ChatCustomization::TextPlace;
    struct Case {
        int id;
        Place place;
        bool isVip;
        const char* text;
    };
    // Id 1 is a sticker and 999 is unknown, so both fall back to the defaults of id 0, where a
    // VIP's nickname has its own tag. Colour 101 overrides that tag. The back colour comes as bare
    // hex without brackets.
    for (const Case& row : std::initializer_list<Case>{
             {0, Place::NickName, true, "[FFE6A6B4]"},
             {0, Place::NickName, false, "[9FF1FFFF]"},
             {0, Place::TextMessage, true, "[FFFFFFFF]"},
             {0, Place::SpriteBack, false, ""},
             {1, Place::NickName, false, "[9FF1FFFF]"},
             {1, Place::SpriteBack, false, ""},
             {999, Place::NickName, true, "[FFE6A6B4]"},
             {101, Place::SpriteBack, false, "1F4D12"},
             {101, Place::NickName, true, "[C8FF7AFF]"},
             {102, Place::TextMessage, false, "[FFE8F8FF]"},
         }) {
        EXPECT_EQ(ChatCustomization::GetColorText(row.id, row.place, row.isVip), row.text)
            << row.id << " " << static_cast<int>(row.place) << " " << row.isVip;
    }
    EXPECT_TRUE(ChatCustomization::GetCustomData(1).colors.empty()) << "a sticker has no colour lines";
    EXPECT_EQ(ChatCustomization::GetCustomData(101).colors.size(), 3u);
}

} // namespace
