#pragma once

#include "game/data_layer/base_server_api.h"
#include "game/data_layer/common/reward_records.h"
#include "game/data_layer/common/user_records.h"

// The main server's actions that pay prizes. This game calls none of them.
namespace DAL::Common {

using namespace Tessarin::Common;

namespace BattleChestAPI {
IResponseHandler<Response> SetTimezone(std::uint8_t value);
IResponseHandler<TimeOffsetResponse> GetTimezone();
IResponseHandler<BattleChest::BattleChestOpenResponse> Open();
IResponseHandler<BattleChest::BattleChestAmountResponse> GetAmount();
IResponseHandler<BattleChest::BattleChestInfoResponse> GetInfo();
IResponseHandler<BattleChest::BattleChestInfoResponse> AddChest();
IResponseHandler<BattleChest::BattleChestInfoResponse> Acceleration();
} // namespace BattleChestAPI

namespace ChestAPI {
IResponseHandler<PrizeResponse> ShowFuturePrize(std::uint8_t chestId);
IResponseHandler<PrizeResponse> TwistRoulette(std::uint8_t chestId);
IResponseHandler<Chest::GetKeyStateResponse> GetKeyTimeout();
IResponseHandler<Chest::GetKeyResponse> GetKey();
} // namespace ChestAPI

namespace SoftTaskAPI {
IResponseHandler<ListItemResponse<SoftTastk::DailyItem>> GetTaskList();
IResponseHandler<PrizeResponse> ApplyTaskPrize(std::int64_t taskId);
IResponseHandler<BaseOutcomeResponse> Act(std::int16_t taskActionId);
IResponseHandler<PrizeResponse> ApplyBlockPrize();
IResponseHandler<BaseOutcomeResponse> GetDailyBonusAdv(std::int64_t dailyId);
IResponseHandler<SoftTastk::DailyReplaceResponse> ReplaceDailyForAdv(std::int64_t dailyId);
IResponseHandler<SoftTastk::DailyInfoResponse> GetDailyBlockInfo();
IResponseHandler<BaseOutcomeResponse> CreatedFeedback();
IResponseHandler<BaseOutcomeResponse> JoinToSocialNetwork();
} // namespace SoftTaskAPI

namespace MarathonAPI {
IResponseHandler<SoftTastk::MarathonGiftResponse> GetGift();
IResponseHandler<SoftTastk::MarathonStateResponse> GetState();
} // namespace MarathonAPI

namespace AdvertisingAPI {
IResponseHandler<Response> AdvAdd();
IResponseHandler<Adv::AdvViewStateResponse> AdvState();
IResponseHandler<Adv::AdvViewStateResponse> AdvStart();
IResponseHandler<Adv::AdvViewStateResponse> AdvFinish();
} // namespace AdvertisingAPI

namespace SorvaniAPI {
IResponseHandler<ListItemResponse<SorVANI::SorvaniPurchase>> NonCheckPurchaseList();
IResponseHandler<AloneFieldResponse<Purchase::SorvanipurState>> Check(const std::string& orderId);
IResponseHandler<Response> Accept(const std::string& orderId);
} // namespace SorvaniAPI

namespace OfferAPI {
IResponseHandler<Offer::OfferAloneResponse> InfoAlone(std::int64_t offerId);
IResponseHandler<Offer::OfferListResponse> InfoAll();
} // namespace OfferAPI

namespace PurchaseAPI {
IResponseHandler<BaseOutcomeResponse> Buy(const std::string& purchaseToken, const std::string& orderId,
    const std::string& purchaseName, Store store, Purchase::PurchaseType purType, std::int64_t ItemValue,
    std::int64_t friend_id);
IResponseHandler<BaseOutcomeResponse> InnerBuy(
    std::int16_t itemId, Purchase::PurchaseType type, int value, std::int64_t friend_id);
/// Keeps the low 16 bits of the id.
IResponseHandler<BaseOutcomeResponse> InnerBuy(
    int itemId, Purchase::PurchaseType type, int value, std::int64_t friend_id);
} // namespace PurchaseAPI

namespace TournamentAPI {
IResponseHandler<Tournament::TournamentInfoResponse> Info();
IResponseHandler<Tournament::TournamentGetResponse> GetBonus();
} // namespace TournamentAPI

} // namespace DAL::Common
