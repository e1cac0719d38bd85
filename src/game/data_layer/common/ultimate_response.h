#pragma once

#include "game/data_layer/api/friends_api.h"
#include "game/data_layer/common/reward_records.h"
#include "game/data_layer/common/user_records.h"

// Many answers in one. Each has its own error code, and none is initialised.

namespace Tessarin::Common::MainData {

struct UltimateResponse : Response {
    std::optional<RowResponse> Info;
    std::optional<ListItemResponse<Inventory::UserArmor>> ArmorList;
    std::optional<ListItemResponse<Inventory::UserWeapon>> WeaponList;
    std::optional<ListItemResponse<Item>> ArmorInSlot;
    std::optional<ListItemResponse<Inventory::UserSkin>> SkinList;
    std::optional<ListItemResponse<Inventory::UserEmotion>> EmotionList;
    std::optional<ListItemResponse<Inventory::UserSkinCustom>> SkinCustList;
    std::optional<UserWeaponLastResponse> WeaponInSlot;
    std::optional<SkinActiveGetResponse> SkinActive;
    std::optional<UserDataVipResponse> Vip;
    std::optional<Offer::OfferListResponse> Offers;
    std::optional<TrainingStateResponse> TrainingState;
    std::optional<Friends::UserFriendStatResponse> FriendSpecInfo;
    std::optional<ListItemResponse<Achive>> Achives;
    std::optional<BattleChest::BattleChestInfoResponse> BattleChestInfoResponse;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Info", Info).Add("ArmorList", ArmorList).Add("WeaponList", WeaponList);
        fields.Add("ArmorInSlot", ArmorInSlot).Add("SkinList", SkinList).Add("EmotionList", EmotionList);
        fields.Add("SkinCustList", SkinCustList).Add("WeaponInSlot", WeaponInSlot).Add("SkinActive", SkinActive);
        fields.Add("Vip", Vip).Add("Offers", Offers).Add("TrainingState", TrainingState);
        fields.Add("FriendSpecInfo", FriendSpecInfo)
            .Add("Achives", Achives)
            .Add("BattleChestInfoResponse", BattleChestInfoResponse);
        Response::Describe(fields);
    }
};

} // namespace Tessarin::Common::MainData
