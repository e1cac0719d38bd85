#pragma once

#include "game/data_layer/response_handler.h"

namespace Tessarin::Common::Inventory {

struct FriendWeapon : SomeItem<std::int16_t> {
    std::uint8_t Level = 0;

    void Describe(RecordFields& fields) override { SomeItem::Describe(fields.Add("Level", Level)); }
};

} // namespace Tessarin::Common::Inventory

namespace Tessarin::Common::Friends {

enum class FriendshipStatus : std::uint8_t {
    InviteSent = 1,
    InviteReceived = 2,
    Friendship = 3,
    InMyBalckList = 4,
    InHisBlackList = 5,
    NoLink = 6,
    IsMutualBlackList = 7,
};

enum class FriendshipAct : std::uint8_t {
    SendInvite = 1,
    AcceptInvite = 2,
    CancelInvite = 3,
    ToBlackList = 4,
    DeleteLink = 5,
};

struct Friend {
    std::int64_t Id = 0;
    FriendshipStatus State{};

    virtual void Describe(RecordFields& fields) { fields.Add("Id", Id).Add("State", State); }
    Friend() = default;
    Friend(std::int64_t id, FriendshipStatus state) : Id(id), State(state) {}
    virtual ~Friend() = default;
};

struct FriendExpanded : Friend {
    std::vector<Inventory::FriendWeapon> Weapons;
    std::string Name;
    std::uint8_t Level = 0;
    int Score = 0;
    int Wins = 0;
    std::int16_t WeaponId = 0;
    std::int16_t ArmorArms = 0;
    std::int16_t ArmorBody = 0;
    std::int16_t ArmorHead = 0;
    std::int16_t ArmorLegs = 0;
    std::uint8_t SkinId = 0;
    bool IsCustom = false;
    std::string SkinCustom;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Weapons", Weapons).Add("Name", Name).Add("Level", Level).Add("Score", Score).Add("Wins", Wins);
        fields.Add("WeaponId", WeaponId).Add("ArmorArms", ArmorArms).Add("ArmorBody", ArmorBody);
        fields.Add("ArmorHead", ArmorHead).Add("ArmorLegs", ArmorLegs).Add("SkinId", SkinId);
        fields.Add("IsCustom", IsCustom).Add("SkinCustom", SkinCustom);
        Friend::Describe(fields);
    }
};

struct FriendshipRequest : MyRequest {
    FriendshipAct act{};
    std::int64_t friend_id = 0;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("act", act).Add("friend_id", friend_id));
    }
};

struct UserFriendStatResponse : Response {
    std::int16_t MaxFriends = 0;
    bool MaxFriendPurchase = false;
    std::int16_t CountFriends = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("MaxFriends", MaxFriends).Add("MaxFriendPurchase", MaxFriendPurchase);
        fields.Add("CountFriends", CountFriends);
        Response::Describe(fields);
    }
};

} // namespace Tessarin::Common::Friends

namespace DAL::Common::FriendsAPI {

using namespace Tessarin::Common;

IResponseHandler<Response> ShareConfirm();
IResponseHandler<ListItemResponse<Friends::Friend>> GetFriendList();
IResponseHandler<AloneFieldResponse<int>> GetInviteCount();
IResponseHandler<Response> ClearAll();
IResponseHandler<Response> FrendshipAct(std::int64_t friendId, Friends::FriendshipAct act);
IResponseHandler<Friends::UserFriendStatResponse> GetFriendSpecInfo();
/// Buys room for more friends.
IResponseHandler<BuyItemResponse<Friends::UserFriendStatResponse>> FriendSlot();

} // namespace DAL::Common::FriendsAPI
