/*
 * Keeps the list of friends and invitations in step with the server and raises onFriendsUpdated
 * when the list has changed. Loading takes two requests: GetFriendList brings ids and states, then
 * FriendListGetted asks for names, levels and wins, which SuccessDownload merges in. Accepting,
 * declining and removing go through Act and alter the list after the server agrees, whereas
 * SendInvite adds its entry at once and takes it back on failure. AddNewInvite,
 * PlayerAcceptedOurInvate and SomeoneRemoveUs change the list without asking the server.
 */
#include "game/social/friends/friends_controller.h"

#include "game/core/debug_gv.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/util/messages.h"
#include "game/data_layer/error_code.h"
#include "game/data_layer/transport_settings.h"
#include "game/player_data/dal_proxy.h"
#include "game/player_data/transfer_controller.h"
#include "game/social/chat/chat_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/scene/world.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace FriendsSystem::FriendsController {
namespace {

using namespace Tessarin::Common;
using Type = GlobalChat::MessageData::Type;
using Friends::FriendshipAct;
using UI::LoadingMenuController;

// Asks for the details of the players listed in items; the member names are also the names in the
// JSON sent.
struct ServerRequest {
    std::int64_t sender = 0;
    std::string entity = "FriendInfo";
    std::vector<std::int64_t> items;

    void Describe(RecordFields& fields) { fields.Add("sender", sender).Add("entity", entity).Add("items", items); }
};

// One player's details in the server's answer. The defaults matter as well: SuccessDownload uses
// an untouched ServerFriend for an id that the answer lacks.
struct ServerFriend {
    int Level = 0;
    std::string MyName;
    std::int64_t id = 0;
    int Rate = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Level", Level).Add("MyName", MyName).Add("id", id).Add("Rate", Rate);
    }
};

void Say(std::string_view line) { DebugGV::Log(DebugGV::Type::FRIENDS, line); }

// The type alone carries the meaning, so the text is empty. Without a chat controller the message
// is dropped, and the change to the friends list still stands.
void SendPrivate(std::int64_t to, Type type)
{
    if (GlobalChat::ChatController::instance)
        GlobalChat::ChatController::instance->SendNewPrivateMessage(ToText(to), "", type);
}

bool Has(std::int64_t id, std::initializer_list<FriendshipStatus> states)
{
    return std::ranges::any_of(Friends(),
        [&](const FriendExpanded& entry) { return entry.Id == id && std::ranges::count(states, entry.State) > 0; });
}

// Matches the state as well as the id, so withdrawing a sent invitation leaves a received one from
// the same player in place.
void RemoveAll(std::int64_t id, FriendshipStatus state)
{
    std::erase_if(Friends(), [&](const FriendExpanded& entry) { return entry.Id == id && entry.State == state; });
}

// Ends a successful Act: the overlay that Act raised is taken down here, so each onDone passed to
// it has to reach this call.
void Finish()
{
    onFriendsUpdated.Raise();
    LoadingMenuController::SetLoadingInOneScene(false);
}

/// Accept, decline and remove: the overlay stays until the answer, and goes also when none comes.
void Act(std::int64_t userId, FriendshipAct act, std::function<void()> onDone)
{
    LoadingMenuController::SetLoadingInOneScene(true, false);
    Data::DataProxy::DALProxy::Request<Response>(DAL::Common::FriendsAPI::FrendshipAct(userId, act),
        {Tracked::Process(), [onDone](const Response&) { onDone(); }},
        {Tracked::Process(), [](const Response* answer) {
             // OnError takes the overlay down itself after showing the message. With no answer
             // there is no error to show, so just the overlay goes.
             if (answer)
                 return OnError(*answer);
             LoadingMenuController::SetLoadingInOneScene(false);
         }});
}

// What each action does once the server has agreed. Each answer carries the friend it was asked for.

void InviteSended(std::int64_t userId)
{
    // SendInvite raises no overlay and has already added the entry, so this neither calls Finish
    // nor touches the list.
    PropManager::SendGlobalMessage(Texts::Get("1164"), 3);
    SendPrivate(userId, Type::INVITE_FRIEND);
}

void InviteAccepted(std::int64_t userId)
{
    const auto found = std::ranges::find_if(Friends(), [&](const FriendExpanded& entry) {
        return entry.Id == userId && entry.State == FriendshipStatus::InviteReceived;
    });
    // The invitation may have left the list while the request was under way. The other player is
    // still told, since the server has accepted.
    if (found != Friends().end())
        found->State = FriendshipStatus::Friendship;
    if (GlobalChat::ChatController::instance) {
        GlobalChat::ChatController::instance->WeAcceptedFriend(ToText(userId));
        SendPrivate(userId, Type::ACCEPT_FRIEND);
    }
    Finish();
}

void InviteDeleted(std::int64_t userId)
{
    RemoveAll(userId, FriendshipStatus::InviteReceived);
    Finish();
}

// The private message tells the former friend about the removal; InviteDeleted sends none for a
// declined invitation.
void FriendDeleted(std::int64_t userId)
{
    RemoveAll(userId, FriendshipStatus::Friendship);
    SendPrivate(userId, Type::DELETE_FRIEND);
    Finish();
}

void FriendListGetted(const ListItemResponse<Friends::Friend>& answer)
{
    if (answer.Items.empty())
        return;
    for (const Friends::Friend& item : answer.Items) {
        // This answer supplies just the id and the state; name, level and wins keep their defaults
        // until SuccessDownload fills them.
        FriendExpanded entry;
        entry.Id = item.Id;
        entry.State = item.State;
        Friends().push_back(entry);
    }
    ServerRequest request;
    request.sender = Transport::Settings::Go::MyUserId();
    // Goes through the whole list, not just this answer, so an invitation added since the request
    // gets its details too.
    for (const FriendExpanded& entry : Friends())
        request.items.push_back(entry.Id);
    DateManager::Instance()->Run(DataTransfer::TransferController::RequestToServerWait(
        ToJson(request), {Tracked::Process(), [](const std::string& text) { SuccessDownload(text); }}));
}

} // namespace

Event<> onFriendsUpdated;

// Hands out the live list, not a copy. Adding or erasing entries can invalidate iterators and
// references into it, so don't hold them across calls that change the list.
std::vector<FriendExpanded>& Friends()
{
    // Goes with the world: a new run asks the server again.
    struct List final : System {
        std::vector<FriendExpanded> friends;
    };
    return World::Use<List>().friends;
}

void GetFriendList()
{
    Say("FRIENDS CONTROLLER: Getting friends list...");
    // The list is emptied before the request goes out, so until the first answer arrives
    // IsOurFriend returns false for everybody.
    Friends().clear();
    Data::DataProxy::DALProxy::Request<ListItemResponse<Friends::Friend>>(DAL::Common::FriendsAPI::GetFriendList(),
        {Tracked::Process(), FriendListGetted}, {Tracked::Process(), [](const Response* answer) {
                                                     if (answer)
                                                         OnError(*answer);
                                                 }});
}

void SuccessDownload(const std::string& result)
{
    // An answer that cannot be read leaves the list as it is and raises no event.
    const std::optional<std::vector<ServerFriend>> details = TryFromJson<std::vector<ServerFriend>>(result);
    if (!details)
        return;
    for (FriendExpanded& entry : Friends()) {
        const auto found = std::ranges::find(*details, entry.Id, &ServerFriend::id);
        // Stands in for a missing id. It is declared outside the conditional below so that the
        // reference bound to it stays valid for the rest of the pass.
        const ServerFriend none;
        const ServerFriend& detail = found == details->end() ? none : *found;
        // Keeps the lowest eight bits, so 200 stays 200 and 260 becomes 4.
        entry.Level = static_cast<std::uint8_t>(detail.Level & 0xFF);
        entry.Name = detail.MyName;
        entry.Wins = detail.Rate;
        Say(FormatText("FRIENDS CONTROLLER: Friend loaded {0} state: {1} rate {2}", entry.Name, EnumName(entry.State),
            entry.Wins));
    }
    // An id without details got an empty name above, so this drops players the server did not
    // describe along with those who have no name.
    std::erase_if(Friends(), [](const FriendExpanded& entry) { return entry.Name.empty(); });
    onFriendsUpdated.Raise();
}

void SendInvite(FriendExpanded friendData)
{
    const std::int64_t id = friendData.Id;
    // An earlier invitation to the same player is replaced, so repeated sending does not pile up
    // entries.
    RemoveAll(id, FriendshipStatus::InviteSent);
    friendData.State = FriendshipStatus::InviteSent;
    // The entry goes in before the server answers, which makes CanSendInvite refuse this player
    // straight away. The failure callback below removes it again, with or without an answer.
    Friends().push_back(friendData);
    Data::DataProxy::DALProxy::Request<Response>(DAL::Common::FriendsAPI::FrendshipAct(id, FriendshipAct::SendInvite),
        {Tracked::Process(), [id](const Response&) { InviteSended(id); }},
        {Tracked::Process(), [id](const Response* answer) {
             RemoveAll(id, FriendshipStatus::InviteSent);
             if (answer)
                 OnError(*answer);
         }});
}

void AcceptInvite(std::int64_t userId)
{
    Act(userId, FriendshipAct::AcceptInvite, [userId] { InviteAccepted(userId); });
}

void DeleteInvite(std::int64_t userId)
{
    Act(userId, FriendshipAct::CancelInvite, [userId] { InviteDeleted(userId); });
}

void DeleteFriend(std::int64_t userId)
{
    Act(userId, FriendshipAct::DeleteLink, [userId] { FriendDeleted(userId); });
}

void AddNewInvite(const FriendExpanded& newFriend)
{
    // A repeated invitation or one from a friend is ignored. An InviteSent entry does not count
    // here, so invitations in both directions can stand side by side.
    if (Has(newFriend.Id, {FriendshipStatus::InviteReceived, FriendshipStatus::Friendship}))
        return;
    Friends().push_back(newFriend);
    onFriendsUpdated.Raise();
}

void PlayerAcceptedOurInvate(std::int64_t userId)
{
    const auto found = std::ranges::find_if(Friends(),
        [&](const FriendExpanded& entry) { return entry.Id == userId && entry.State == FriendshipStatus::InviteSent; });
    // Changes the state of the sent invitation in place, which keeps its name and details; if
    // there is none, no entry is created.
    if (found != Friends().end())
        found->State = FriendshipStatus::Friendship;
    onFriendsUpdated.Raise();
}

void SomeoneRemoveUs(const std::string& playerId)
{
    // Removes the player's entries in whatever state, invitations included. The ids are compared
    // as text, so a playerId that is no number simply matches nothing.
    std::erase_if(Friends(), [&](const FriendExpanded& entry) { return ToText(entry.Id) == playerId; });
    onFriendsUpdated.Raise();
}

bool CanSendInvite(const std::string& playerId)
{
    // Invitations are refused during an offline battle; an online battle or the time outside
    // battles passes this check.
    if (!ModeController::isOnline && ModeController::IsInBattle)
        return false;
    const std::optional<std::int64_t> id = TryParseLong(playerId);
    // An entry in whatever state rules the player out, so a pending invitation does so as much as
    // a friendship. A playerId that is no number gives false.
    return id && std::ranges::none_of(Friends(), [&](const FriendExpanded& entry) { return entry.Id == *id; });
}

bool IsOurFriend(const std::string& playerId)
{
    const std::optional<std::int64_t> id = TryParseLong(playerId);
    if (!id)
        return false;
    const auto found = std::ranges::find(Friends(), *id, &FriendExpanded::Id);
    return found != Friends().end() && found->State == FriendshipStatus::Friendship;
}

// True means that the invitation was handed to SendInvite, not that the server agreed. Unlike
// CanSendInvite, this lets a pending invitation through, and SendInvite then replaces the sent
// one.
bool AddFriend(const std::string& userId, const std::string& nickname)
{
    const std::optional<std::int64_t> id = TryParseLong(userId);
    if (!id || !GlobalChat::ChatController::IsChatConnected() || Has(*id, {FriendshipStatus::Friendship}))
        return false;
    FriendExpanded entry;
    entry.Id = *id;
    entry.Name = nickname;
    SendInvite(entry);
    return true;
}

void OnError(const Response& answer)
{
    Say("FRIENDS CONTROLLER: Error = " + answer.descr.value_or(""));
    // Looks for a text made for this error, keyed "Error_" plus the code's name, and falls back to
    // the general "Friends_Error".
    const std::string key = "Error_" + Tessarin::Common::ErrorCodeName(answer.error);
    PropManager::SendGlobalMessage(Texts::Get(Texts::Has(key) ? key : "Friends_Error"), 3);
    // Act relies on this to take its overlay down after a refusal.
    LoadingMenuController::SetLoadingInOneScene(false);
}

} // namespace FriendsSystem::FriendsController
