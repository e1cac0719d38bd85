/*
 * Feeds squad records to the group controller, mostly as private chat messages, and checks whose
 * word is taken. Receive wraps a record in message data and hands it to the chat controller, which
 * passes it to the GroupController singleton. Lead and Follow put player 1 at the head of a squad
 * or into the squad of player 2. Squad, chat and preferences are shared state, so the fixture
 * resets the squad and readies the chat before each test. Other tests cover the JSON form of a
 * record, invitations, the friends preview and the squad view.
 */
#include "game/ui/interface_test.h"

#include "game/character/armor/armor_wearer.h"
#include "game/core/time/server_date_time.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/friends/friends_panel.h"
#include "game/social/squads/group_controller.h"
#include "game/social/squads/group_ui.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/animation/animator.h"
#include "platform/base/settings.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"

namespace {

using GlobalChat::ChatController;
using GlobalChat::MessageData;
using GroupSystem::GroupController;
using GroupSystem::GroupMember;
using GroupSystem::GroupState;
using Type = MessageData::Type;

// Fields not set here keep their defaults, so a test changes only what it is about. Id "2" gives
// the nickname "Player2".
GroupMember Member(const std::string& id, GroupState state)
{
    GroupMember member;
    member.userId = id;
    member.nickName = "Player" + id;
    member.state = state;
    return member;
}

// Builds a squad table as one JSON object keyed by user id. The id is written twice, as the key
// and inside the record.
std::string Document(const std::vector<GroupMember>& members)
{
    Json document = Json::Object();
    for (const GroupMember& member : members)
        document.Set(member.userId, ToJsonTree(member));
    return document.ToCompactString();
}

/// Player 1, with records arriving as private chat messages.
class Squads : public InterfaceTest {
protected:
    Squads()
    {
        GroupController::ResetForTest("1");
        // An invitation needs at least level 1, so level 5 keeps the level from deciding the other
        // tests.
        Preferences::SetInt("Level", 5);
        chat = ChatController::Instance();
        chat->SetReadyForTest();
    }

    // Sends the data through its text form, so parsing is covered too. The sender is given apart
    // from the message, which lets a test send a record that claims to be someone else's.
    void Receive(const std::string& sender, Type type, const std::string& message)
    {
        MessageData data;
        data.type = type;
        data.message = message;
        chat->OnChatPrivateMessage(sender, data.ToText(), "1:" + sender);
    }

    /// Player 1 leads players 2 and 3.
    void Lead()
    {
        // Members are added directly and not by message, so the checks on senders play no part in
        // this setup. The squad has three members, player 1 included.
        squad().CreateNewGroup();
        squad().AddOrReplace("2", Member("2", GroupState::GROUP_MEMBER));
        squad().AddOrReplace("3", Member("3", GroupState::GROUP_MEMBER));
    }

    /// Player 2 leads players 1 and 3.
    void Follow()
    {
        squad().UpdateGroup("2", "");
        // The table names only players 2 and 3; the controller adds player 1 itself. That is why
        // one more member later makes four.
        squad().AcceptInvite(
            "2", Document({Member("2", GroupState::GROUP_LEADER), Member("3", GroupState::GROUP_MEMBER)}));
    }

    static GroupController& squad() { return GroupController::Instance(); }

    Ref<ChatController> chat;
};

TEST_F(Squads, ASoloPlayerTakesNoMemberRecords)
{
    // The record is well formed and its id matches its sender, so having no squad is the only
    // ground for dropping it.
    Receive("2", Type::ACCEPT_GROUP, ToJson(Member("2", GroupState::GROUP_LEADER)));
    EXPECT_EQ(squad().GetMyState(), GroupState::SOLO);
    EXPECT_TRUE(squad().GetMembersList().empty());
}

TEST_F(Squads, ALeaderTakesMemberRecordsOnlyFromItsSquadAndItsInvitees)
{
    squad().CreateNewGroup();
    // Only player 2 is invited. Player 4 fails for want of an invitation, and player 2 fails
    // because the record names player 5, which leaves the leader alone in the list.
    squad().sendedInvites = {"2"};
    Receive("4", Type::ACCEPT_GROUP, ToJson(Member("4", GroupState::GROUP_MEMBER)));
    Receive("2", Type::ACCEPT_GROUP, ToJson(Member("5", GroupState::GROUP_MEMBER)));
    EXPECT_EQ(squad().GetMembersList().size(), 1u) << "a stranger, and a record that is not its sender's";

    // The invitation is set again, so the next step does not depend on whether the dropped record
    // used it up.
    squad().sendedInvites = {"2"};
    // The record claims the leader's state, yet the newcomer is entered as a member and player 1
    // stays leader. Joining also uses up the invitation.
    Receive("2", Type::ACCEPT_GROUP, ToJson(Member("2", GroupState::GROUP_LEADER)));
    EXPECT_EQ(squad().GetState("2"), GroupState::GROUP_MEMBER) << "a newcomer is a member";
    EXPECT_EQ(squad().GetMyState(), GroupState::GROUP_LEADER);
    EXPECT_TRUE(squad().sendedInvites.empty());

    GroupMember dressed = Member("2", GroupState::GROUP_LEADER);
    dressed.suitId = 4;
    // No invitation is pending now, so this record is taken because player 2 already belongs to
    // the squad. The new suit is kept and the claimed state is not.
    Receive("2", Type::ACCEPT_GROUP, ToJson(dressed));
    EXPECT_EQ(squad().GetState("2"), GroupState::GROUP_MEMBER) << "a member keeps its place";
    // Player 1 is at index 0. The update replaces the record at index 1 and adds no second one for
    // the same id.
    EXPECT_EQ(squad().GetMembersList().at(1).suitId, 4);

    // These are a JSON null, a cut-off object, an array and an id that is a number. Each must be
    // dropped without touching the two members.
    for (const char* bad : {"null", "{", "[1]", R"({"userId":7})"})
        Receive("2", Type::ACCEPT_GROUP, bad);
    EXPECT_EQ(squad().GetMembersList().size(), 2u);
}

TEST_F(Squads, OnlyTheLeaderRemovesOthers)
{
    Lead();
    // Player 3 may not remove player 2, but the next message names its own sender, and a member
    // may always take itself out.
    Receive("3", Type::DELETE_GROUP_MEMBER, "2");
    EXPECT_TRUE(squad().IsMember("2"));
    Receive("3", Type::DELETE_GROUP_MEMBER, "3");
    EXPECT_FALSE(squad().IsMember("3"));
    Receive("2", Type::DELETE_GROUP_MEMBER, "1");
    EXPECT_EQ(squad().GetMyState(), GroupState::GROUP_LEADER) << "a member cannot end its leader's squad";
}

TEST_F(Squads, AMemberObeysOnlyItsLeader)
{
    Follow();
    ASSERT_EQ(squad().GetMyState(), GroupState::GROUP_MEMBER);
    ASSERT_EQ(squad().GetLeaderID(), "2");

    // Player 3 is a fellow member and player 4 a stranger. Obeying any of these would show: an
    // empty update, for one, ends the squad when the leader sends it below.
    Receive("3", Type::UPDATE_GROUP, "");
    Receive("3", Type::DELETE_GROUP_MEMBER, "2");
    Receive("4", Type::START_GROUP_GAME, "4");
    Receive("3", Type::LEADER_GOES_GARAGE, "");
    EXPECT_EQ(squad().GetMyState(), GroupState::GROUP_MEMBER);
    EXPECT_FALSE(GroupSystem::GroupUI::IsFindingLeader());

    // This one does come from the leader, but "four" is not a number, so the search for the leader
    // must not start.
    Receive("2", Type::START_GROUP_GAME, "four");
    EXPECT_FALSE(GroupSystem::GroupUI::IsFindingLeader());

    // The table names only player 5. Players 1, 2 and 3 stay although it leaves them out, which
    // gives four.
    Receive("2", Type::UPDATE_GROUP, Document({Member("5", GroupState::GROUP_MEMBER)}));
    EXPECT_EQ(squad().GetMembersList().size(), 4u) << "the leader's table is merged";
    // An empty update from the leader is the sign that the squad is over, so player 1 is solo
    // again.
    Receive("2", Type::UPDATE_GROUP, "");
    EXPECT_EQ(squad().GetMyState(), GroupState::SOLO);
}

TEST_F(Squads, AMemberRecordTravelsWithItsWornPartsAndIsReadByItsSetNames)
{
    GroupMember member = Member("7", GroupState::GROUP_LEADER);
    member.skin = "skin3";
    // The order is head, body, arms, legs.
    member.armorSet = {"Knight", "Knight", "None", "Scout"};
    member.rating = 1200;
    member.level = 9;
    member.suitId = 2;
    // The whole text is compared, so the field order is part of the format. Part names are the set
    // name plus a suffix: "Knight" gives "Knight_head" and "Knight_body". AllSetNames lists legs
    // before arms, unlike the fields ahead of it.
    EXPECT_EQ(ToJson(member),
        R"({"userId":"7","nickName":"Player7","skin":"skin3","armorSet":{"setHead":"Knight","setBody":"Knight",)"
        R"("setArms":"None","setLegs":"Scout","head":"Knight_head","body":"Knight_body","arm_l":"None_hand_l",)"
        R"("arm_r":"None_hand_r","arm_l2":"None_hand_l2","arm_r2":"None_hand_r2","leg_l":"Scout_leg_l",)"
        R"("leg_r":"Scout_leg_r","leg_l2":"Scout_leg_l2","leg_r2":"Scout_leg_r2",)"
        R"("AllSetNames":["Knight","Knight","Scout","None"],"isHalf":true},"state":1,"rating":1200,"level":9,)"
        R"("suitId":2})");

    // On the way back the set names are read from the same text. A cut-off document gives an empty
    // table and not an error.
    const GroupController::Table table = GroupController::GetDeserializedGroup(Document({member}));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].second.armorSet.setLegs, "Scout");
    EXPECT_EQ(table[0].second.state, GroupState::GROUP_LEADER);
    EXPECT_TRUE(GroupController::GetDeserializedGroup("{").empty());
}

TEST_F(Squads, SoloPlayersAndFullSquadsCannotInvite)
{
    Preferences::SetInt("Level", 0);
    EXPECT_FALSE(squad().CanSendInvite("2"));
    Preferences::SetInt("Level", 1);
    EXPECT_TRUE(squad().CanSendInvite("2"));
    // Two pending invitations take both places beside the player, so a third is refused though
    // nobody has joined yet.
    squad().sendedInvites = {"2", "3"};
    EXPECT_FALSE(squad().CanSendInvite("4"));
    squad().sendedInvites.clear();
    // With the invitations cleared, the three members of the squad are now what reaches the limit.
    Lead();
    EXPECT_FALSE(squad().CanSendInvite("4"));
    squad().DropGroup();
    Follow();
    EXPECT_FALSE(squad().CanSendInvite("4")) << "a member never invites";
    // Player 1's own id is left out of the list.
    EXPECT_EQ(squad().GetIdsForPhoton(), (std::vector<std::string>{"2", "3"}));
    EXPECT_TRUE(squad().HavePlayersNotFromOurGroup()) << "outside a team match";
}

TEST_F(Squads, AFriendsPreviewHoldsNoGunAndIdles)
{
    // The gun hangs under the hand point and the helmet under the armor, so the test can tell what
    // is removed from what is kept and moved to the preview layer.
    const Ref<SceneObject> body = Put(R"(
        <Object name="Body">
          <Animator/>
          <Object name="Arm"><Object name="Weapon_Point_Right"><Object name="Gun"/></Object></Object>
          <Object name="Armor"><ArmorOnCabine/><Object name="Helmet"/></Object>
        </Object>)");
    const Ref<Animator> animator = body->Get<Animator>();
    FriendsSystem::FriendsTools::LoadPlayer({}, {}, animator, body->FindDescendant("Armor")->Get<ArmorWearer>());
    EXPECT_EQ(body->FindDescendant("Weapon_Point_Right")->ChildCount(), 0);
    EXPECT_EQ(body->FindDescendant("Helmet")->Layer(), FriendsSystem::FriendsTools::previewLayer);

    // Speed and "shop" are checked with no step in between, so the process must set both before it
    // first waits.
    body->Get<Animator>()->Run(FriendsSystem::FriendsTools::AnimationProcess(animator));
    EXPECT_EQ(animator->speed, 0.5f);
    EXPECT_TRUE(animator->GetBool("shop"));
    Step(30);
    EXPECT_GE(animator->GetFloat("randomizer"), -1);
}

TEST_F(Squads, YesJoinsTheSquadOfTheQuestionThatWasAsked)
{
    LoadEmptyScene("GaragePlayer");
    // The question is a real popup, so the menus must be in place before the invitation arrives.
    root = BuildFromXml(R"(<Use template="Skin/Root"/>)");
    for (const std::string name : {"Menus", "GaragePopups", "LoadingsController"})
        Put("<Use template='UI/" + name + "'/>");
    Receive("2", Type::INVITE_TO_GROUP, Document({Member("2", GroupState::GROUP_LEADER)}));
    Step(2);
    ASSERT_TRUE(MenuController::IsMenuOpeneded(MenuType::Question));
    // Declined for the day: ignored, and it must not take the place of the open question.
    squad().DeclineInviteOnDay("7");
    Receive("7", Type::INVITE_TO_GROUP, Document({Member("7", GroupState::GROUP_LEADER)}));
    Step(2);
    // The click comes after both invitations, so the leader's id tells which of them the open
    // question still stands for.
    mouse.Click(Named("Panel_Question")->FindDescendant("Yes"));
    Step(3);
    EXPECT_EQ(squad().GetLeaderID(), "2");
}

TEST_F(Squads, TheViewDrawsAtMostThreeMembers)
{
    // The setting is on only while the view is built, and off again before any record arrives.
    AppSettings::Set("chat", "true");
    const Ref<SceneObject> view = Put(R"(
        <Object name="View">
          <Object name="A" active="false"><ShopCharacter/></Object>
          <Object name="B" active="false"><ShopCharacter/></Object>
          <Object name="C" active="false"><ShopCharacter/></Object>
          <GroupUI _heroDummies="A, B, C" _memberUis="" _soloView="none"/>
        </Object>)");
    AppSettings::Set("chat", "false");
    Follow();
    GroupMember painted = Member("3", GroupState::GROUP_MEMBER);
    // The skin name comes from another player's record and may be any text. The view must still
    // draw the squad.
    painted.skin = "../../not a skin";
    Receive("2", Type::UPDATE_GROUP, Document({painted, Member("5", GroupState::GROUP_MEMBER)}));
    Step(2);
    // The squad is players 1, 2, 3 and 5, one more than the view has dummies, so the drawn group
    // stops at three.
    ASSERT_EQ(squad().GetMembersList().size(), 4u);
    EXPECT_EQ(view->Get<GroupSystem::GroupUI>()->currentGroup.size(), 3u);
    // The dummies start inactive, so the third is active only if a member was drawn on it.
    EXPECT_TRUE(view->FindChild("C")->IsActiveSelf());
}

} // namespace
