#pragma once

#include "game/data_layer/api/friends_api.h"
#include "platform/scene/event.h"

/// The player's friends and friendship invitations, from the main server, with names, levels and wins from the legacy
/// server. The list is loaded only when the chat connects; other players' invites, accepts and removals arrive as
/// private chat messages. Ids are the legacy user ids.
namespace FriendsSystem::FriendsController {

using Tessarin::Common::Friends::FriendExpanded;
using Tessarin::Common::Friends::FriendshipStatus;

/// In the order added. Several entries may share an id.
std::vector<FriendExpanded>& Friends();
extern Event<> onFriendsUpdated;

void GetFriendList();
void SendInvite(FriendExpanded friendData);
void AcceptInvite(std::int64_t userId);
void DeleteInvite(std::int64_t userId);
void DeleteFriend(std::int64_t userId);

/// Ignored while that player already has an invite here or is a friend.
void AddNewInvite(const FriendExpanded& newFriend);
void PlayerAcceptedOurInvate(std::int64_t userId);
void SomeoneRemoveUs(const std::string& playerId);

bool CanSendInvite(const std::string& playerId);
bool IsOurFriend(const std::string& playerId);
/// Invites that player; false, doing nothing, while the chat is not connected or the player is already a friend.
bool AddFriend(const std::string& userId, const std::string& nickname);

void OnError(const Tessarin::Common::Response& answer);
/// Applies the legacy server's answer of names, levels and wins.
void SuccessDownload(const std::string& result);

} // namespace FriendsSystem::FriendsController
