/*
 * Keeps the local player's squad as an ordered table of members by user id and syncs it through
 * private chat messages. An invite carries the leader's whole table; the invited player adopts it
 * and answers with its own record, which the leader merges and sends on to the others. A player's
 * role is read from the table alone, so an id missing from it counts as solo, and clearing the
 * table ends the squad locally. Group messages go to the ids in the table, so they must be sent
 * before it is cleared. Widgets follow through onGroupUpdated.
 */
#include "game/social/squads/group_controller.h"

#include "game/character/armor/armor_controller.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/core/util/messages.h"
#include "game/data_layer/transport_settings.h"
#include "game/match/rating_controller.h"
#include "game/player_data/items/user_looks.h"
#include "game/player_data/items/user_suits.h"
#include "game/player_data/user.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/shop_goods.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/friends/friends_controller.h"
#include "game/ui/garage/main_screen_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/messages/question_panel.h"
#include "platform/base/date_time.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace GroupSystem {
namespace {

using GlobalChat::ChatController;
using Type = GlobalChat::MessageData::Type;

void Send(const std::string& to, Type type, const std::string& message)
{
    // Without a chat controller the message is dropped silently, while callers still go on with
    // their local changes.
    if (ChatController::instance)
        ChatController::instance->SendNewPrivateMessage(to, message, type);
}

std::optional<GroupMember> ReadMember(const Json& json)
{
    if (!json.IsObject())
        return std::nullopt;
    // A malformed record becomes nullopt here, so one bad entry costs only itself and not the
    // whole table.
    try {
        GroupMember member;
        ReadJson(json, member);
        return member;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

/// The squad goes with the world: a new run starts solo.
std::unique_ptr<GroupController>& Slot()
{
    struct Held final : System {
        std::unique_ptr<GroupController> controller;
    };
    return World::Use<Held>().controller;
}

} // namespace

void GroupMember::Armor::Describe(RecordFields& fields)
{
    // Reading and writing share this method. For setArms "Iron", writing adds arm_l "Iron_hand_l"
    // and arm_r2 "Iron_hand_r2"; these are temporaries, so nothing derived is stored in the
    // record.
    fields.Add("setHead", setHead).Add("setBody", setBody).Add("setArms", setArms).Add("setLegs", setLegs);
    if (!fields.IsReading()) {
        // The model parts follow from the set names, so a reader takes only the names.
        std::string head = setHead + "_head", body = setBody + "_body";
        std::string armL = setArms + "_hand_l", armR = setArms + "_hand_r";
        std::string armL2 = setArms + "_hand_l2", armR2 = setArms + "_hand_r2";
        std::string legL = setLegs + "_leg_l", legR = setLegs + "_leg_r";
        std::string legL2 = setLegs + "_leg_l2", legR2 = setLegs + "_leg_r2";
        fields.Add("head", head).Add("body", body).Add("arm_l", armL).Add("arm_r", armR);
        fields.Add("arm_l2", armL2).Add("arm_r2", armR2).Add("leg_l", legL).Add("leg_r", legR);
        fields.Add("leg_l2", legL2).Add("leg_r2", legR2);
        // The order here is head, body, legs, arms, unlike the head, body, arms, legs of ArmorSet
        // below.
        std::vector<std::string> all{setHead, setBody, setLegs, setArms};
        bool isHalf = ArmorSet{setHead, setBody, setArms, setLegs}.isHalf();
        fields.Add("AllSetNames", all).Add("isHalf", isHalf);
    }
}

GroupController& GroupController::Instance()
{
    // Created on first use in each world. The constructor is private, so std::make_unique could
    // not call it.
    if (!Slot())
        Slot().reset(new GroupController());
    return *Slot();
}

void GroupController::ResetForTest(const std::string& myUserId)
{
    Slot().reset(new GroupController());
    // A non-empty id set here keeps MyUserId() from asking the transport settings.
    Slot()->_myUserId = myUserId;
}

GroupController::GroupController()
{
    // The static makes the subscription happen once per process, although a new controller is
    // built for each world. The handler therefore looks up Instance() when it fires instead of
    // capturing this, which would dangle once the controller is replaced. The World::Exists()
    // check covers events raised while there is no world to hold a controller.
    [[maybe_unused]] static const bool subscribed = [] {
        const auto refresh = [] {
            if (World::Exists())
                Instance().UpdateMeInGroup(true);
        };
        SlotArmor::onArmorChanged.Subscribe(Tracked::Process(), refresh);
        UserSkins::onSkinChanged.Subscribe(Tracked::Process(), refresh);
        UserSuits::OnCurrentSuitUpdate.Subscribe(Tracked::Process(), refresh);
        return true;
    }();
}

const std::string& GroupController::MyUserId() const
{
    // Looked up again on each call until the settings have an id, then kept; hence the mutable
    // field.
    if (_myUserId.empty() && Transport::Settings::Go::HasMyUserId())
        _myUserId = ToText(Transport::Settings::Go::MyUserId());
    return _myUserId;
}

const GroupMember* GroupController::Find(const std::string& playerId) const
{
    // The returned pointer leads into the vector: adding, erasing or clearing members invalidates
    // it.
    const auto found = std::ranges::find(_currentMembers, playerId, &Table::value_type::first);
    return found == _currentMembers.end() ? nullptr : &found->second;
}

void GroupController::Put(const std::string& playerId, const GroupMember& member)
{
    // A known id is replaced in place and a new one goes to the end, so members keep their order
    // on screen. No event is raised; that is left to the caller.
    const auto found = std::ranges::find(_currentMembers, playerId, &Table::value_type::first);
    if (found == _currentMembers.end())
        _currentMembers.emplace_back(playerId, member);
    else
        found->second = member;
}

GroupState GroupController::GetState(const std::string& playerId) const
{
    const GroupMember* member = Find(playerId);
    return member ? member->state : GroupState::SOLO;
}

bool GroupController::CanSendInvite(const std::string& playerId) const
{
    // A solo player counts as one, because SendInviteToGroup first makes a squad of that player.
    // Open invites reserve places: alone with one pending, 1 + 1 is not above 2, so another may go
    // out; with two pending, 1 + 2 is, and the answer is no.
    const bool isSolo = GetMyState() == GroupState::SOLO;
    const auto size = isSolo ? 1 : std::ssize(_currentMembers);
    if (size + std::ssize(sendedInvites) > MAX_GROUP_COUNT - 1)
        return false;
    if (Preferences::GetInt("Level") < MIN_LEVEL_FOR_GROUP || IsMember(playerId))
        return false;
    // Only friends are checked for being online; for other players this test does not apply.
    if (FriendsSystem::FriendsController::IsOurFriend(playerId) && !ChatController::FriendIsOnline(playerId))
        return false;
    if (isSolo)
        return true;
    return GetMyState() == GroupState::GROUP_LEADER && std::ssize(_currentMembers) < MAX_GROUP_COUNT;
}

std::vector<GroupMember> GroupController::GetMembersList() const
{
    std::vector<GroupMember> members;
    for (const auto& [id, member] : _currentMembers)
        members.push_back(member);
    return members;
}

std::string GroupController::Serialize(const Table& table)
{
    Json document = Json::Object();
    for (const auto& [id, member] : table)
        document.Set(id, ToJsonTree(member));
    return document.ToCompactString();
}

GroupController::Table GroupController::GetDeserializedGroup(std::string_view json)
{
    // Entries that ReadMember cannot read are skipped and the rest are kept, so the result may
    // hold fewer members than the document.
    Table table;
    const Json document = Json::ParseOrNull(json);
    for (const Json::Member& entry : document.Members()) {
        if (const std::optional<GroupMember> member = ReadMember(entry.value))
            table.emplace_back(entry.name, *member);
    }
    return table;
}

int GroupController::GetStrongestPlayerRating() const
{
    // An empty table gives 0; GetHighestPlayerLevel falls back to the own level instead.
    int best = 0;
    for (const auto& [id, member] : _currentMembers)
        best = std::max(best, member.rating);
    return best;
}

int GroupController::GetHighestPlayerLevel() const
{
    if (GetMyState() == GroupState::SOLO)
        return Preferences::GetInt("Level");
    int best = 0;
    for (const auto& [id, member] : _currentMembers)
        best = std::max(best, member.level);
    return best;
}

std::string GroupController::GetCurrentSkin()
{
    // Numbers from 1 up select a painted skin; anything lower means the current built-in one.
    const int custom = UserSkinsCustom::GetCustomSkinApplyNumber();
    return custom >= 1 ? UserSkinsCustom::GetCustomSkin(custom) : UserSkins::CurrentSkinName();
}

GroupMember GroupController::GetMeAsGroupMember() const
{
    GroupMember me;
    me.userId = MyUserId();
    me.nickName = Preferences::GetString("myName");
    // While joining, the own id is not yet in the table and reads as SOLO, so the record says
    // GROUP_MEMBER. CreateNewGroup overrides this for a leader.
    me.state = GetMyState() == GroupState::SOLO ? GroupState::GROUP_MEMBER : GetMyState();
    me.rating = RatingController::Instance().PlayerRating();
    me.level = Preferences::GetInt("Level");
    me.skin = GetCurrentSkin();
    me.suitId = UserSuits::Instance().CurrentSuit;
    // With no armour controller the set names stay "None".
    if (const Ref<ArmorSystem::ArmorController> armor = ArmorSystem::ArmorController::Instance()) {
        const ArmorSet worn = armor->curSet();
        me.armorSet = {worn.setHead, worn.setBody, worn.setArms, worn.setLegs};
    }
    return me;
}

std::vector<std::string> GroupController::GetIdsForPhoton() const
{
    std::vector<std::string> ids;
    for (const auto& [id, member] : _currentMembers) {
        if (id != MyUserId())
            ids.push_back(id);
    }
    return ids;
}

std::string GroupController::GetLeaderID() const
{
    // Empty when solo, and also when no entry in the table is a leader.
    if (GetMyState() == GroupState::SOLO)
        return {};
    for (const auto& [id, member] : _currentMembers) {
        if (member.state == GroupState::GROUP_LEADER)
            return member.userId;
    }
    return {};
}

bool GroupController::HavePlayersNotFromOurGroup() const
{
    using namespace ModeController;
    // The room is examined only for a squad in an online team mode other than battle royale; in
    // every other case the answer is true. A squad alone in its room gets false.
    if (!isOnline || !isTeamMode || isBattleRoyale || GetMyState() == GroupState::SOLO)
        return true;
    return std::ranges::any_of(
        RoomClient::OtherPlayers(), [this](const RoomPlayerPtr& player) { return !IsMember(player->userId); });
}

void GroupController::SendToAll(int type, const std::string& message, bool includeMyself) const
{
    // Loops over a copy, so a change to _currentMembers during the sends cannot break the
    // iteration.
    for (const auto& [id, member] : Table(_currentMembers)) {
        if (includeMyself || id != MyUserId())
            Send(id, static_cast<Type>(type), message);
    }
}

void GroupController::SendInviteToGroup(const std::string& playerId)
{
    // The squad must exist before it is serialized: ProceedInvite on the other side looks for the
    // sender's record in the document and ignores an invite without it.
    if (GetMyState() == GroupState::SOLO)
        CreateNewGroup();
    Send(playerId, Type::INVITE_TO_GROUP, GetSerializedGroup());
    PropManager::SendGlobalMessage(Texts::Get("1175"), 3);
    // Inviting the same player twice keeps a single pending entry, so only one place is reserved.
    if (std::ranges::count(sendedInvites, playerId) == 0)
        sendedInvites.push_back(playerId);
    // When the wait ends, the place is freed. If someone has joined, the widgets are just
    // refreshed; if the inviter is still alone, the squad of one is dissolved and the player is
    // solo again. The callback fetches Instance() anew, as the controller may have been replaced
    // meanwhile.
    DateManager::Instance()->SetTimeCounter(WAIT_GROUP_INVITE, {Tracked::Process(), [playerId] {
                                                                    GroupController& squad = Instance();
                                                                    squad.RemovePendingInvite(playerId);
                                                                    if (squad._currentMembers.size() > 1)
                                                                        squad.onGroupUpdated.Raise();
                                                                    else
                                                                        squad.DropGroup();
                                                                }});
}

void GroupController::CreateNewGroup()
{
    _currentMembers.clear();
    // Taken after the clear, so the record comes back as GROUP_MEMBER and the leader state has to
    // be set by hand.
    GroupMember me = GetMeAsGroupMember();
    me.state = GroupState::GROUP_LEADER;
    Put(MyUserId(), me);
    AnalyticsManager::Event("SquadOpen");
    onGroupUpdated.Raise();
}

void GroupController::ProceedInvite(const std::string& leaderId, const std::string& groupJson)
{
    // Outside the garage an invite is ignored without a reply, and the inviter's own timer clears
    // it.
    if (Scenes::ActiveName() != "GaragePlayer")
        return;
    if (GetMyState() != GroupState::SOLO)
        return Send(leaderId, Type::ALREADY_IN_GROUP, "");

    const std::string key = std::string(PREFS_DONT_GROUP) + leaderId;
    if (Preferences::HasKey(key)) {
        // An invite declined for the day at 09:00 blocks this leader until 21:00. From then on, or
        // if the stored date cannot be read, the key is deleted and the invite goes ahead.
        const std::optional<DateTime> declined = TryFromJson<DateTime>(Preferences::GetString(key));
        if (declined && declined->AddHours(DONT_GROUP_HOURS) > GetServerDateTime::dtm)
            return;
        Preferences::DeleteKey(key);
    }

    const Table group = GetDeserializedGroup(groupJson);
    const auto leader = std::ranges::find(group, leaderId, &Table::value_type::first);
    if (leader == group.end())
        return;
    const std::string name = "[87CEFA]" + leader->second.nickName + "[FFFFFFFF]";
    const Owner owner = Tracked::Process();
    // The first callback accepts and the other two decline. The question gets the same
    // WAIT_GROUP_INVITE as the inviter's timer, and the strings are captured by value because they
    // must outlive this call.
    QuestionPanel::Show(Texts::Format("1174", name), "", "", "",
        {owner, [leaderId, groupJson] { Instance().AcceptInvite(leaderId, groupJson); }},
        {owner, [leaderId] { Instance().DeclineInvite(leaderId); }},
        {owner, [leaderId] { Instance().DeclineInvite(leaderId); }}, WAIT_GROUP_INVITE);
}

void GroupController::AcceptInvite(const std::string& inviterId, const std::string& groupJson)
{
    // The table is adopted first, since both the check of the inviter's role and the recipients of
    // the acceptance are read from it. If the inviter is not its leader, it is emptied again and
    // the player stays solo.
    _currentMembers = GetDeserializedGroup(groupJson);
    if (GetState(inviterId) != GroupState::GROUP_LEADER)
        return _currentMembers.clear();
    // Closing the question declines the invite, so the own record must reach the leader first.
    UpdateMeInGroup(false);
    MenuController::CloseAll();
    MainScreenController::SwitchToGarage();
}

void GroupController::DeclineInvite(const std::string& inviterId) { Send(inviterId, Type::DECLINE_GROUP, ""); }

void GroupController::DeclineInviteOnDay(const std::string& inviterId)
{
    DeclineInvite(inviterId);
    // Stamped from the same GetServerDateTime::dtm that ProceedInvite compares against.
    Preferences::SetString(std::string(PREFS_DONT_GROUP) + inviterId, ToJson(GetServerDateTime::dtm));
}

void GroupController::UpdateMeInGroup(bool skipIfSolo)
{
    // AcceptInvite passes false because the own id is not in the adopted table yet, so a joining
    // player still reads as SOLO here.
    if (skipIfSolo && GetMyState() == GroupState::SOLO)
        return;
    const GroupMember me = GetMeAsGroupMember();
    SendToAll(int(Type::ACCEPT_GROUP), ToJson(me), true);
    AddOrReplace(MyUserId(), me);
    onGroupUpdated.Raise();
}

void GroupController::AddOrReplace(const std::string& playerId, const GroupMember& newMember)
{
    Put(playerId, newMember);
    onGroupUpdated.Raise();
    // Only the leader passes a change on, as the whole table; a member changes just its own copy.
    if (GetMyState() == GroupState::GROUP_LEADER)
        SendToAll(int(Type::UPDATE_GROUP), GetSerializedGroup(), false);
}

void GroupController::ProceedAcceptGroup(const std::string& senderId, const std::string& memberJson)
{
    // Must be read before the next line removes the invite. A newcomer is taken only by a leader
    // who invited it; a known member may refresh its record at any time.
    const bool wasInvited = std::ranges::count(sendedInvites, senderId) > 0;
    RemovePendingInvite(senderId);
    const GroupMember* present = Find(senderId);
    const bool leads = GetMyState() == GroupState::GROUP_LEADER;
    if (GetMyState() == GroupState::SOLO || (!present && !(leads && wasInvited)))
        return;
    std::optional<GroupMember> member = ReadMember(Json::ParseOrNull(memberJson));
    if (!member || member->userId != senderId) {
        Log::Warning("GROUP: a member's record that does not fit its sender was dropped");
        return;
    }
    // The role comes from the local table and not from the message: a newcomer whose record says
    // GROUP_LEADER is still stored as GROUP_MEMBER.
    member->state = present ? present->state : GroupState::GROUP_MEMBER;
    // The size limit applies to newcomers only, so a full squad of three still takes updates from
    // its members.
    if (present || CanJoinUs(senderId))
        AddOrReplace(senderId, *member);
}

void GroupController::UpdateGroup(const std::string& fromUserId, const std::string& groupJson)
{
    const GroupState state = GetMyState();
    // For a leader this message is a request, as sent by CheckGroupState. A member gets the full
    // table; anyone else gets an empty text, which makes a receiver that sees this player as its
    // leader drop its squad.
    if (state == GroupState::GROUP_LEADER) {
        const bool isMember = GetState(fromUserId) == GroupState::GROUP_MEMBER;
        return Send(fromUserId, Type::UPDATE_GROUP, isMember ? GetSerializedGroup() : "");
    }
    if (state != GroupState::GROUP_MEMBER || fromUserId != GetLeaderID())
        return;
    if (groupJson.empty())
        return DropGroup();
    // Entries are merged: an id missing from the document stays in the table. Removals come
    // through ProceedDeleteMember.
    for (const auto& [id, member] : GetDeserializedGroup(groupJson))
        Put(id, member);
    onGroupUpdated.Raise();
}

void GroupController::CheckGroupState()
{
    if (GetMyState() == GroupState::GROUP_MEMBER)
        Send(GetLeaderID(), Type::UPDATE_GROUP, "");
}

void GroupController::ProceedDeleteMember(const std::string& senderId, const std::string& playerId)
{
    // The SOLO test matters because GetLeaderID() is then empty and would equal an empty sender
    // id.
    const bool fromLeader = GetMyState() != GroupState::SOLO && senderId == GetLeaderID();
    const bool leavesItself = senderId == playerId && IsMember(senderId);
    if (fromLeader || leavesItself)
        RemoveMemberLocally(playerId);
}

void GroupController::RemoveMemberLocally(const std::string& playerId)
{
    const GroupMember* member = Find(playerId);
    if (!member)
        return;
    // A squad does not outlive its leader, and without the local player there is nothing left to
    // track, so both cases clear the whole table.
    if (playerId == MyUserId() || member->state == GroupState::GROUP_LEADER)
        return DropGroup();
    std::erase_if(_currentMembers, [&](const auto& entry) { return entry.first == playerId; });
    // With a leader and one member, removing the member leaves only the leader, who becomes solo
    // rather than keeping a squad of one.
    if (_currentMembers.size() == 1 && _currentMembers.front().first == MyUserId())
        return DropGroup();
    onGroupUpdated.Raise();
}

void GroupController::RemoveGroupMemberForAllClients(const std::string& playerIdForRemove)
{
    // Sends only and changes no table here; the removed player and the own id are among the
    // receivers.
    SendToAll(int(Type::DELETE_GROUP_MEMBER), playerIdForRemove, true);
}

void GroupController::RemoveMyselfForAllClients()
{
    // Sent before DropGroup, which clears the list of receivers.
    RemoveGroupMemberForAllClients(MyUserId());
    DropGroup();
}

void GroupController::LeaderGoesGarage() { SendToAll(int(Type::LEADER_GOES_GARAGE), "", false); }

void GroupController::StartGame()
{
    const int mode = ModeController::ModeGame();
    if (!ChatController::instance) {
        Log::Error("CHAT CONTROLLER: Instance is null!");
        return;
    }
    SendToAll(int(Type::START_GROUP_GAME), ToText(mode), true);
}

void GroupController::DropGroup()
{
    // Purely local: no message is sent, and pending invites stay in sendedInvites.
    _currentMembers.clear();
    onGroupUpdated.Raise();
}

void GroupController::OnFriendStatusChanged(const std::string& friendId, int newStatus)
{
    // Affects only this client's table. If the friend is the leader, RemoveMemberLocally dissolves
    // the whole squad.
    if (newStatus == 0 && IsMember(friendId))
        RemoveMemberLocally(friendId);
}

void GroupController::RemovePendingInvite(const std::string& playerId) { std::erase(sendedInvites, playerId); }

} // namespace GroupSystem
