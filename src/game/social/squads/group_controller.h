#pragma once

#include "platform/base/record.h"
#include "platform/scene/event.h"

#include <string>
#include <utility>
#include <vector>

namespace GroupSystem {

enum class GroupState { SOLO = 0, GROUP_LEADER = 1, GROUP_MEMBER = 2 };

/// What the squad's other players see of one member. A squad travels as an object of these by user id.
struct GroupMember {
    /// The names of the worn sets; only they are read back.
    struct Armor {
        std::string setHead = "None", setBody = "None", setArms = "None", setLegs = "None";

        void Describe(RecordFields& fields);
    };

    std::string userId;
    std::string nickName;
    std::string skin; ///< A built-in skin's name, or Base64 of a painted skin's PNG.
    Armor armorSet;
    GroupState state = GroupState::GROUP_MEMBER;
    int rating = 0;
    int level = 0;
    int suitId = 0; ///< Only 0 shows skins and armour.

    void Describe(RecordFields& fields)
    {
        fields.Add("userId", userId).Add("nickName", nickName).Add("skin", skin).Add("armorSet", armorSet);
        fields.Add("state", state).Add("rating", rating).Add("level", level).Add("suitId", suitId);
    }
};

/// The local player's squad of up to three, kept in step over private chat messages; the leader's table is the one
/// that counts. Without a chat connection the player stays alone.
class GroupController {
public:
    static constexpr int MAX_GROUP_COUNT = 3;
    static constexpr double DONT_GROUP_HOURS = 12;
    static constexpr float WAIT_GROUP_INVITE = 10; ///< Seconds of the server's clock.
    static constexpr char PREFS_DONT_GROUP[] = "DontGroup_";
    static constexpr int MIN_LEVEL_FOR_GROUP = 1;

    using Table = std::vector<std::pair<std::string, GroupMember>>;

    static GroupController& Instance();

    // Questions.
    GroupState GetState(const std::string& playerId) const;
    GroupState GetMyState() const { return GetState(MyUserId()); }
    bool IsMember(const std::string& playerId) const { return Find(playerId) != nullptr; }
    bool CanJoinUs(const std::string& playerId) const { return std::ssize(_currentMembers) < MAX_GROUP_COUNT; }
    bool CanSendInvite(const std::string& playerId) const;
    std::vector<GroupMember> GetMembersList() const;
    std::string GetSerializedGroup() const { return Serialize(_currentMembers); }
    /// Empty for a text that is no group document.
    static Table GetDeserializedGroup(std::string_view json);
    int GetStrongestPlayerRating() const;
    int GetHighestPlayerLevel() const;
    GroupMember GetMeAsGroupMember() const;
    static std::string GetCurrentSkin();
    std::vector<std::string> GetIdsForPhoton() const;
    std::string GetLeaderID() const;
    bool HavePlayersNotFromOurGroup() const;
    /// Empty before the login.
    const std::string& MyUserId() const;

    // Actions.
    void SendInviteToGroup(const std::string& playerId);
    void CreateNewGroup();
    /// Joins the squad of the invite that the question was about.
    void AcceptInvite(const std::string& inviterId, const std::string& groupJson);
    void DeclineInvite(const std::string& inviterId);
    /// Also ignores that player's invites for 12 hours.
    void DeclineInviteOnDay(const std::string& inviterId);
    void ProceedInvite(const std::string& leaderId, const std::string& groupJson);
    void UpdateMeInGroup(bool skipIfSolo);
    void AddOrReplace(const std::string& playerId, const GroupMember& newMember);
    /// A member's own record: only from the squad, or from an invited player, about itself.
    void ProceedAcceptGroup(const std::string& senderId, const std::string& memberJson);
    void UpdateGroup(const std::string& fromUserId, const std::string& groupJson);
    void CheckGroupState();
    /// Obeyed from the leader, or from a member who names itself.
    void ProceedDeleteMember(const std::string& senderId, const std::string& playerId);
    void RemoveMemberLocally(const std::string& playerId);
    void RemoveGroupMemberForAllClients(const std::string& playerIdForRemove);
    void RemoveMyselfForAllClients();
    void LeaderGoesGarage();
    void StartGame();
    void DropGroup();
    void OnFriendStatusChanged(const std::string& friendId, int newStatus);
    void RemovePendingInvite(const std::string& playerId);

    std::vector<std::string> sendedInvites;
    Event<> onGroupUpdated;
    int LeaderGameMode = 0;

    /// For tests: a fresh service for that user id.
    static void ResetForTest(const std::string& myUserId);

private:
    GroupController();
    const GroupMember* Find(const std::string& playerId) const;
    void Put(const std::string& playerId, const GroupMember& member);
    static std::string Serialize(const Table& table);
    void SendToAll(int type, const std::string& message, bool includeMyself) const;

    Table _currentMembers;
    mutable std::string _myUserId;
};

} // namespace GroupSystem
