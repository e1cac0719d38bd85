/*
 * Plays up to three game clients against one test server and checks on their screens how the chat,
 * friends, squads and bought chat extras behave. The clients are kept in step by the wait commands
 * in their scripts: one player acts, then the other waits for the result to show. Join starts a
 * player with chat=true; later starts through Launch or LaunchIntoGarage have to pass that setting
 * themselves, and the last test leaves it out to expect no chat at all.
 */
#include "support/journey.h"

namespace {

/// Players whose game connects to the server's chat service.
class GlobalChatJourney : public Journey {
protected:
    // Sent before a test's body launches its first player, so that every client here starts under
    // them.
    GlobalChatJourney()
    {
        server.Command("set default Level 5");
        server.Command("config waitRoomsTimesAndroid 0");
        server.Command("config BattlesToAdvProposalAndroid 1000");
    }

    Player Join(const std::string& name, std::vector<std::string> options = {})
    {
        // Each Join replaces the default name, so it is sent right before the launch that is to
        // use it.
        server.Command("set default myName " + name);
        options.insert(options.end(), {"--set", "chat=true"});
        return LaunchIntoGarage(name, std::move(options));
    }

    static void Say(Player& player, const std::string& text)
    {
        // Ends only when the line has come back as a ChatMessage, so the sender has seen it before
        // another player is asked. The text is pasted into a script that separates commands by
        // newlines, so it must be a single line.
        player.Do("wait text Panel_Chat/Input/Label Say something\n click Panel_Chat/Input\n type " + text
            + "\n tap Return\n wait text ChatMessage " + text);
    }
};

TEST_F(GlobalChatJourney, APublicLineReachesBubblesLatecomersAndComplaints)
{
    Player ann = Join("Ann");
    Player ben = Join("Ben");
    ann.Do("click Main/Social/Chat\n wait shown Panel_Chat");
    Say(ann, "hello from the world chat");
    ben.Do("wait text Bubble/Text hello from the ...");

    // Cid starts after the line was said, so he sees it only if the chat hands earlier lines to
    // newcomers.
    Player cid = Join("Cid");
    cid.Do("click Main/Social/Chat\n wait text ChatMessage hello from the world chat");

    ben.Do("click Bubble\n wait text ChatMessage hello from the world chat\n click ChatMessage\n wait shown Complain");
    ben.Do("click Complain\n wait shown Panel_Question\n click Panel_Question/Yes\n wait hidden Panel_Question");
    ben.Do("wait text GlobalMessage/Text Your complaint was sent");
    ben.Do("click Complain\n run 0.5");
    EXPECT_FALSE(ben.Sees("Panel_Question")) << "one complaint a day about a player";
}

TEST_F(GlobalChatJourney, FriendsWriteToEachOtherAndSeeWhoIsOnline)
{
    Player ann = Join("Ann");
    Player ben = Join("Ben");
    ben.Do("click Main/Social/Chat\n wait shown Panel_Chat");
    Say(ben, "anyone here");
    ann.Do(
        "click Main/Social/Chat\n wait text ChatMessage anyone here\n click ChatMessage\n wait shown Invite\n click Invite");

    // The entry's name follows its state: 1001_Ann while her invitation waits and 2001_Ann once
    // accepted; below, Ben turns from 2001_Ben into 3001_Ben after he quits.
    ben.Do("click Panel_Chat/Close\n wait text InvitesBadge/Label 1\n click Main/Social/Friends\n wait shown 1001_Ann");
    ben.Do(
        "run 1\n click 1001_Ann/Accept\n wait shown Panel_Question\n click Panel_Question/Yes\n wait shown 2001_Ann");
    ann.Do("click Panel_Chat/Close\n click Main/Social/Friends\n wait shown 2001_Ben");
    ann.Do("click 2001_Ben/Write\n wait shown Panel_Chat/Private");
    Say(ann, "a secret for you");

    ben.Do("wait shown MessagesBadge\n wait shown 2001_Ann/NewMessages");
    ben.Do("click 2001_Ann/Write\n wait text ChatMessage a secret for you");
    ben.Quit();
    ann.Do("click Panel_Chat/Close\n wait shown 3001_Ben");

    // A new start under the same profile must still show the secret, so the message has to outlive
    // the session that first read it.
    Player again = Launch("Ben", {"--set", "chat=true"});
    again.Do("wait scene GaragePlayer\n run 2");
    if (again.Sees("Panel_Task"))
        again.Do("click Panel_Task/Back\n run 0.5");
    again.Do(
        "click Main/Social/Friends\n wait shown 2001_Ann\n click 2001_Ann/Write\n wait text ChatMessage a secret for you");
}

TEST_F(GlobalChatJourney, ASquadDressesItsMembersAndFollowsItsLeader)
{
    // Ann joins and quits so that the server knows her before the invites, which go both ways and
    // leave nothing to accept by hand. Her next start then reads a list with Ben in it.
    Join("Ann").Quit();
    Player ben = Join("Ben");
    server.Command("invite 1 2");
    server.Command("invite 2 1");
    // The friend list is read when the chat connects.
    Player ann = Launch("Ann", {"--set", "chat=true"});
    ann.Do("wait scene GaragePlayer\n run 2");
    if (ann.Sees("Panel_Task"))
        ann.Do("click Panel_Task/Back\n run 0.5");

    ann.Do("click Main/Social/Friends\n wait shown 2001_Ben/AddToGroup\n click 2001_Ben/AddToGroup");
    ann.Do("wait shown Panel_Question\n click Panel_Question/Yes\n wait hidden Panel_Question");
    // Ben's question comes from Ann's confirmation, so the two lines cannot change places.
    ben.Do("wait shown Panel_Question\n click Panel_Question/Yes\n wait hidden Panel_Question");
    ann.Do("click Panel_Friends/Close\n wait shown Plate1");
    ben.Do("wait shown Plate1");
    for (Player* player : {&ann, &ben}) {
        EXPECT_NE(player->Do("text Plate0/Name"), "") << "the leader";
        EXPECT_TRUE(player->Sees("SquadMembers/Member0"));
        EXPECT_TRUE(player->Sees("SquadMembers/Member1"));
        EXPECT_FALSE(player->Sees("Stand")) << "the squad takes the player's place";
    }
    EXPECT_EQ(ann.Do("text Plate0/Name"), "Ann");
    EXPECT_EQ(ben.Do("text Plate1/Name"), "Ben");
    ben.Do("click OnlyLeader\n wait text GlobalMessage/Text Only the squad leader");

    ann.Do("click Main/Online\n run 0.3\n click Panel_Mode_Select/Battle");
    ann.Do("run 0.3");
    if (ann.Sees("AdvPropositionPanel"))
        ann.Do("run 0.5\n click AdvPropositionPanel/Skip");
    // Only Ann has clicked Battle; Ben's client was given no command for it, so his clock shows
    // that he was taken along.
    ASSERT_TRUE(ann.Try("wait shown Clock")) << "the leader plays";
    ASSERT_TRUE(ben.Try("wait shown Clock")) << "the member follows";
    // Both should be in the match before Ann leaves it, or Ben's return to the garage would not
    // show that he follows her out.
    ann.Do("wait shown Player2Marker");
    ann.Do(
        "tap Escape\n wait shown Panel_Pause\n run 0.4\n click Panel_Pause/Leave\n run 0.4\n click Quit\n wait scene GaragePlayer");
    ben.Do("wait scene GaragePlayer");
}

TEST_F(GlobalChatJourney, BoughtStickersAndColoursShowToOthersAndSurviveAReinstall)
{
    Player ann = Join("Ann");
    Player ben = Join("Ben");
    ben.Do("click Main/Social/Chat\n wait shown Panel_Chat");
    ann.Do("click Main/Social/Chat\n wait text Panel_Chat/Input/Label Say something\n click Panel_Chat/Stickers");
    ann.Do("wait shown StickerPanel\n click StickerButton1\n wait text GlobalMessage/Text Not available");
    EXPECT_FALSE(ann.Sees("StickerPanel/BuyGems"));
    EXPECT_EQ(ann.Do("text StickerPanel/Buy/Label"), "6 元");
    ann.Do("shot /tmp/i39a_stickers.png");
    // Each set is paid for with money, through the store's own window.
    const char* const pay =
        "click StickerPanel/Buy\n wait shown Accept\n run 0.5\n click Accept\n wait hidden StickerPanel/Buy";
    ann.Do(pay);
    // Buy must show again for the second set, since paying for the first must not unlock it and
    // the pay script needs the button.
    ann.Do("click StickerSetButton2\n wait shown ColourButton101\n wait shown StickerPanel/Buy");
    ann.Do(pay);
    ann.Do("click StickerSetButton1\n click StickerButton1");
    ann.Do("wait hidden StickerPanel\n wait shown Panel_Chat/Lines/ChatMessage/Sticker");
    Say(ann, "in colour");

    ben.Do("wait shown Panel_Chat/Lines/ChatMessage/Sticker\n wait text ChatMessage in colour");
    EXPECT_NE(ben.Do("text ChatMessage/Text").find("[C8FF7AFF]Ann"), std::string::npos)
        << ben.Do("tree Panel_Chat/Lines");

    ann.Quit();
    // With the local preferences gone, the Buy buttons can stay away only if ownership is restored
    // from elsewhere.
    DeletePreferences("Ann");
    Player again = LaunchIntoGarage("Ann", {"--set", "chat=true"});
    again.Do(
        "click Main/Social/Chat\n wait shown Panel_Chat\n click Panel_Chat/Stickers\n wait shown StickerPanel\n run 0.5");
    EXPECT_FALSE(again.Sees("StickerPanel/Buy"));
    again.Do("click StickerSetButton2\n run 0.5");
    EXPECT_FALSE(again.Sees("StickerPanel/Buy"));
}

TEST_F(GlobalChatJourney, ASetPaidForButLeftUnconsumedByAQuitIsOwnedOnceAfterTheNextStart)
{
    const char* const openStickers =
        "click Main/Social/Chat\n wait shown Panel_Chat\n click Panel_Chat/Stickers\n wait shown StickerPanel\n run 0.5";
    {
        // A publisher that is slow to consume, and a player who quits before it has.
        Player ann = Join("Ann", {"--set", "publisherHoldsConsume=true"});
        ann.Do(openStickers);
        ann.Do("click StickerPanel/Buy\n wait shown Payment/Accept\n run 0.5\n click Payment/Accept");
        ann.Do("wait log PaidActionSuccess\n run 1");
        EXPECT_TRUE(ann.Sees("StickerPanel/Buy")) << "not granted before it is consumed";
        ann.Quit();
    }
    // The backslashes are part of the text sought, as this is a raw string. The closing bracket
    // makes the match strict: a list of [1] is found, while a set granted twice, as [1,1], would
    // not be.
    const std::string saved = R"(\"a\":[1])";
    {
        // Started without publisherHoldsConsume, so the purchase left over is processed during the
        // start; its log line is awaited before the panel is opened.
        Player ann = Launch("Ann", {"--set", "chat=true"});
        ann.Do("wait scene GaragePlayer\n wait log Sorvani ProcessPurchase pInfo: chat_stickers_1\n run 1");
        ann.Do(openStickers);
        EXPECT_FALSE(ann.Sees("StickerPanel/Buy"));
        ann.Do("click StickerButton1\n wait hidden StickerPanel\n wait shown Panel_Chat/Lines/ChatMessage/Sticker");
        EXPECT_NE(server.Await("get-record last GetChatBauble", saved).find(saved), std::string::npos);
        ann.Quit();
    }
    Player ann = Launch("Ann", {"--set", "chat=true"});
    ann.Do("wait scene GaragePlayer\n run 2");
    ann.Do(openStickers);
    EXPECT_FALSE(ann.Sees("StickerPanel/Buy"));
    EXPECT_NE(server.Command("get-record last GetChatBauble").find(saved), std::string::npos) << "delivered once";
}

TEST_F(GlobalChatJourney, WithoutTheSettingNothingOfItShowsOrConnects)
{
    Player ann = LaunchIntoGarage("Ann");
    EXPECT_FALSE(ann.Sees("Main/Social/Chat"));
    EXPECT_FALSE(ann.Sees("Main/Social/Friends"));
    EXPECT_FALSE(ann.Sees("Bubble"));
    // Leaves time for a chat client that is made late, so that the empty result below means more.
    ann.Do("run 3");
    EXPECT_EQ(ann.Do("find GlobalChat.ChatController"), "") << "no chat client was made";
}

} // namespace
