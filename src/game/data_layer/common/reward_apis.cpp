#include "game/data_layer/common/reward_apis.h"

namespace DAL::Common {

using namespace Base::BaseServerAPI;

IResponseHandler<Response> BattleChestAPI::SetTimezone(std::uint8_t value)
{
    return ItemOperation<Response>(value, "api/BattleChest/TimeZone/Set");
}

IResponseHandler<TimeOffsetResponse> BattleChestAPI::GetTimezone()
{
    return CallServerAsync<TimeOffsetResponse>("api/BattleChest/TimeZone/Get");
}

IResponseHandler<BattleChest::BattleChestOpenResponse> BattleChestAPI::Open()
{
    return CallServerAsync<BattleChest::BattleChestOpenResponse>("api/BattleChest/Open");
}

IResponseHandler<BattleChest::BattleChestAmountResponse> BattleChestAPI::GetAmount()
{
    return CallServerAsync<BattleChest::BattleChestAmountResponse>("api/BattleChest/Amount/Get");
}

IResponseHandler<BattleChest::BattleChestInfoResponse> BattleChestAPI::GetInfo()
{
    return CallServerAsync<BattleChest::BattleChestInfoResponse>("api/BattleChest/Info/Get");
}

IResponseHandler<BattleChest::BattleChestInfoResponse> BattleChestAPI::AddChest()
{
    return CallServerAsync<BattleChest::BattleChestInfoResponse>("api/BattleChest/Add");
}

IResponseHandler<BattleChest::BattleChestInfoResponse> BattleChestAPI::Acceleration()
{
    return CallServerAsync<BattleChest::BattleChestInfoResponse>("api/BattleChest/Acceleration");
}

IResponseHandler<PrizeResponse> ChestAPI::ShowFuturePrize(std::uint8_t chestId)
{
    return ItemOperation<PrizeResponse>(chestId, "api/Chest/Get");
}

IResponseHandler<PrizeResponse> ChestAPI::TwistRoulette(std::uint8_t chestId)
{
    return ItemOperation<PrizeResponse>(chestId, "api/Chest/Add");
}

IResponseHandler<Chest::GetKeyStateResponse> ChestAPI::GetKeyTimeout()
{
    return CallServerAsync<Chest::GetKeyStateResponse>("api/Chest/Key/Timeout");
}

IResponseHandler<Chest::GetKeyResponse> ChestAPI::GetKey()
{
    return CallServerAsync<Chest::GetKeyResponse>("api/Chest/Key/Get");
}

IResponseHandler<ListItemResponse<SoftTastk::DailyItem>> SoftTaskAPI::GetTaskList()
{
    return CallServerAsync<ListItemResponse<SoftTastk::DailyItem>>("api/SoftTask/Daily");
}

IResponseHandler<PrizeResponse> SoftTaskAPI::ApplyTaskPrize(std::int64_t taskId)
{
    return ItemOperation<PrizeResponse>(taskId, "api/SoftTask/Daily/Apply");
}

IResponseHandler<BaseOutcomeResponse> SoftTaskAPI::Act(std::int16_t taskActionId)
{
    return ItemOperation<BaseOutcomeResponse>(taskActionId, "api/SoftTask/Act");
}

IResponseHandler<PrizeResponse> SoftTaskAPI::ApplyBlockPrize()
{
    return CallServerAsync<PrizeResponse>("api/SoftTask/Daily/Block/Apply");
}

IResponseHandler<BaseOutcomeResponse> SoftTaskAPI::GetDailyBonusAdv(std::int64_t dailyId)
{
    return ItemOperation<BaseOutcomeResponse>(dailyId, "api/SoftTask/Daily/Bonus/Adv");
}

IResponseHandler<SoftTastk::DailyReplaceResponse> SoftTaskAPI::ReplaceDailyForAdv(std::int64_t dailyId)
{
    return ItemOperation<SoftTastk::DailyReplaceResponse>(dailyId, "api/SoftTask/ReplaceDailyForAdv");
}

IResponseHandler<SoftTastk::DailyInfoResponse> SoftTaskAPI::GetDailyBlockInfo()
{
    return CallServerAsync<SoftTastk::DailyInfoResponse>("api/SoftTask/DailyBlockInfo");
}

IResponseHandler<BaseOutcomeResponse> SoftTaskAPI::CreatedFeedback()
{
    return CallServerAsync<BaseOutcomeResponse>("api/SoftTask/CreatedFeedback");
}

IResponseHandler<BaseOutcomeResponse> SoftTaskAPI::JoinToSocialNetwork()
{
    return CallServerAsync<BaseOutcomeResponse>("api/SoftTask/JoinToSocialNetwork");
}

IResponseHandler<SoftTastk::MarathonGiftResponse> MarathonAPI::GetGift()
{
    return CallServerAsync<SoftTastk::MarathonGiftResponse>("api/SoftTask/Marathon/Gift");
}

IResponseHandler<SoftTastk::MarathonStateResponse> MarathonAPI::GetState()
{
    return CallServerAsync<SoftTastk::MarathonStateResponse>("api/SoftTask/Marathon/State");
}

IResponseHandler<Response> AdvertisingAPI::AdvAdd() { return CallServerAsync<Response>("api/Adv/Add"); }

IResponseHandler<Adv::AdvViewStateResponse> AdvertisingAPI::AdvState()
{
    return CallServerAsync<Adv::AdvViewStateResponse>("api/Adv/State");
}

IResponseHandler<Adv::AdvViewStateResponse> AdvertisingAPI::AdvStart()
{
    return CallServerAsync<Adv::AdvViewStateResponse>("api/Adv/Start");
}

IResponseHandler<Adv::AdvViewStateResponse> AdvertisingAPI::AdvFinish()
{
    return CallServerAsync<Adv::AdvViewStateResponse>("api/Adv/Finish");
}

IResponseHandler<ListItemResponse<SorVANI::SorvaniPurchase>> SorvaniAPI::NonCheckPurchaseList()
{
    return CallServerAsync<ListItemResponse<SorVANI::SorvaniPurchase>>("api/SORVANI/Get/UnCheck");
}

IResponseHandler<AloneFieldResponse<Purchase::SorvanipurState>> SorvaniAPI::Check(const std::string& orderId)
{
    return CallServerAsync<AloneFieldResponse<Purchase::SorvanipurState>>(
        AloneFieldRequest<std::string>("api/SORVANI/Check", orderId));
}

IResponseHandler<Response> SorvaniAPI::Accept(const std::string& orderId)
{
    return CallServerAsync<Response>(AloneFieldRequest<std::string>("api/SORVANI/Accept", orderId));
}

IResponseHandler<Offer::OfferAloneResponse> OfferAPI::InfoAlone(std::int64_t offerId)
{
    return ItemOperation<Offer::OfferAloneResponse>(offerId, "api/Offer/Info");
}

IResponseHandler<Offer::OfferListResponse> OfferAPI::InfoAll()
{
    return CallServerAsync<Offer::OfferListResponse>("api/Offer/Info/All");
}

IResponseHandler<BaseOutcomeResponse> PurchaseAPI::Buy(const std::string& purchaseToken, const std::string& orderId,
    const std::string& purchaseName, Store store, Purchase::PurchaseType purType, std::int64_t ItemValue,
    std::int64_t friend_id)
{
    Purchase::PurchaseRequest request;
    request.Token = purchaseToken;
    request.OrderId = orderId;
    request.PurName = purchaseName;
    request.Store = store;
    request.Type = purType;
    request.Value = ItemValue;
    request.FriendId = friend_id;
    return CallServerAsync<BaseOutcomeResponse>("api/Purchase/Buy", std::move(request));
}

IResponseHandler<BaseOutcomeResponse> PurchaseAPI::InnerBuy(
    std::int16_t itemId, Purchase::PurchaseType type, int value, std::int64_t friend_id)
{
    Purchase::PurchaseInnerRequest request;
    request.PurchaseId = itemId;
    request.Type = type;
    request.Value = value;
    request.FriendId = friend_id;
    return CallServerAsync<BaseOutcomeResponse>("api/Purchase/Buy/Custom", std::move(request));
}

IResponseHandler<BaseOutcomeResponse> PurchaseAPI::InnerBuy(
    int itemId, Purchase::PurchaseType type, int value, std::int64_t friend_id)
{
    return InnerBuy(static_cast<std::int16_t>(itemId), type, value, friend_id);
}

IResponseHandler<Tournament::TournamentInfoResponse> TournamentAPI::Info()
{
    return CallServerAsync<Tournament::TournamentInfoResponse>("api/Tournament/Info");
}

IResponseHandler<Tournament::TournamentGetResponse> TournamentAPI::GetBonus()
{
    return CallServerAsync<Tournament::TournamentGetResponse>("api/Tournament/Bonus/Get");
}

} // namespace DAL::Common
