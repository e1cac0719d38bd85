#pragma once

#include "game/data_layer/records.h"
#include "platform/base/date_time.h"

// Prizes, and the chests, quests, offers, adverts and purchases that pay them. Time-outs are in the server's units.

namespace Tessarin::Common::Enums {

enum class PrizeType : std::uint8_t {
    COIN = 1,
    ENERGY = 2,
    BLOCK = 3,
    WEAPON = 4,
    GUN_FOR_CAR = 5,
    ARMOR = 6,
    SKIN = 7,
    EMOTION = 8,
    CAR = 9,
    KEYS = 10,
    BLOCK_SLOT = 11,
    VIP = 12,
    SCORE = 13,
    LEGEND_GUN = 14,
    LEGEND_ARMOR = 15,
    FRIEND_SLOT = 16,
    SUPPLY = 17,
    OFFER = 18,
    VIP_POINT = 19,
    FIRST_AID_KIT = 20,
    TOURNAMENT = 21,
    BLOCK_UPGRADE = 22,
    BR_WEAPON = 23,
    BR_ARMOR = 24
};

} // namespace Tessarin::Common::Enums

namespace Tessarin::Common {

struct Prize : Item {
    std::int16_t Type = 0;
    int Amount = 0;
    std::int16_t Score = 0;

    Prize() = default;
    Prize(std::int16_t type, int amount) : Type(type), Amount(amount) {}

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Type", Type).Add("Amount", Amount).Add("Score", Score));
    }
};

struct PrizeResponse : BaseOutcomeResponse {
    std::optional<Common::Prize> Prize;

    void Describe(RecordFields& fields) override { BaseOutcomeResponse::Describe(fields.Add("Prize", Prize)); }
};

} // namespace Tessarin::Common

namespace Tessarin::Common::Chest {

struct GetKeyResponse : BaseOutcomeResponse {
    int TimeOut = 0;
    int Keys = 0;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("TimeOut", TimeOut).Add("Keys", Keys));
    }
};

struct GetKeyStateResponse : Response {
    int TimeOut = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("TimeOut", TimeOut)); }
};

struct KeysResponse : BaseOutcomeResponse {
    int Keys = 0;
    std::int64_t TimeOut = 0;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("Keys", Keys).Add("TimeOut", TimeOut));
    }
};

} // namespace Tessarin::Common::Chest

namespace Tessarin::Common::BattleChest {

struct BattleChestAmountResponse : Response {
    std::uint8_t Amount = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Amount", Amount)); }
};

struct BattleChestInfoResponse : BattleChestAmountResponse {
    DateTime NextOpen;
    int NextOpenTimeout = 0;
    std::uint8_t WinSeries = 0;
    std::uint8_t AccelerationAmount = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("NextOpen", NextOpen).Add("NextOpenTimeout", NextOpenTimeout).Add("WinSeries", WinSeries);
        fields.Add("AccelerationAmount", AccelerationAmount);
        BattleChestAmountResponse::Describe(fields);
    }
};

struct BattleChestAccelerationResponse : BattleChestInfoResponse, IOutcomeReturn {

    void Describe(RecordFields& fields) override
    {
        BattleChestInfoResponse::Describe(fields.Add("Outcomes", Outcomes));
    }
};

struct BattleChestOpenResponse : ListItemResponse<Prize>, IOutcomeReturn {
    std::optional<BattleChestInfoResponse> BattleChestInfo;

    void Describe(RecordFields& fields) override
    {
        ListItemResponse::Describe(fields.Add("Outcomes", Outcomes).Add("BattleChestInfo", BattleChestInfo));
    }
};

} // namespace Tessarin::Common::BattleChest

namespace Tessarin::Common::SoftTastk {

struct DailyItem : Item {
    int TypeId = 0;
    std::int64_t UniqueId = 0;
    std::int16_t ActionId = 0;
    int ActionItemId = 0;
    int ActionValue = 0;
    bool IsComplete = false;
    int Progress = 0;
    bool Replaced = false;
    std::uint8_t Day = 0;
    bool BonusGetted = false;
    bool BonusBlockGetted = false;

    void Describe(RecordFields& fields) override
    {
        fields.Add("TypeId", TypeId).Add("UniqueId", UniqueId).Add("ActionId", ActionId);
        fields.Add("ActionItemId", ActionItemId).Add("ActionValue", ActionValue).Add("IsComplete", IsComplete);
        fields.Add("Progress", Progress).Add("Replaced", Replaced).Add("Day", Day);
        fields.Add("BonusGetted", BonusGetted).Add("BonusBlockGetted", BonusBlockGetted);
        Item::Describe(fields);
    }
};

struct DailyInfoResponse : Response {
    int DailyBlockId = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("DailyBlockId", DailyBlockId)); }
};

struct DailyReplaceResponse : BaseOutcomeResponse {
    std::int16_t DailyIdNew = 0;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("DailyIdNew", DailyIdNew));
    }
};

struct MarathonStateResponse : Response {
    int State = 0;
    std::int16_t Day = 0;
    std::uint8_t ItemTypeId = 0;
    int ItemId = 0;
    int Value = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("State", State).Add("Day", Day).Add("ItemTypeId", ItemTypeId);
        fields.Add("ItemId", ItemId).Add("Value", Value);
        Response::Describe(fields);
    }
};

struct MarathonGiftResponse : BaseOutcomeResponse {
    std::optional<Prize> Gift;
    std::optional<MarathonStateResponse> StateInfo;
    std::optional<MainData::UserDataRichesResponse> Riches;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("Gift", Gift).Add("StateInfo", StateInfo).Add("Riches", Riches));
    }
};

} // namespace Tessarin::Common::SoftTastk

namespace Tessarin::Common::Offer {

enum class OfferState : std::uint8_t { Waiting = 0, Active = 1, Complete = 2, Failed = 3, Canceled = 4 };

struct OfferPrize : Prize {
    std::int64_t UserOfferId = 0;
    std::uint8_t Day = 0;
    bool IsBonusReceived = false;

    void Describe(RecordFields& fields) override
    {
        Prize::Describe(fields.Add("UserOfferId", UserOfferId).Add("Day", Day).Add("IsBonusReceived", IsBonusReceived));
    }
};

struct UserOffer {
    std::int64_t UserOfferId = 0;
    std::int16_t OfferId = 0;
    OfferState State{};
    DateTime Start;
    DateTime End;
    DateTime BuyDate;
    std::int16_t DaysLeft = 0;
    bool IsDayBonusReceived = false;
    std::vector<OfferPrize> Prizes;

    void Describe(RecordFields& fields)
    {
        fields.Add("UserOfferId", UserOfferId).Add("OfferId", OfferId).Add("State", State);
        fields.Add("Start", Start).Add("End", End).Add("BuyDate", BuyDate);
        fields.Add("DaysLeft", DaysLeft).Add("IsDayBonusReceived", IsDayBonusReceived).Add("Prizes", Prizes);
    }
};

struct OfferData : Item {
    std::string Name;
    std::uint8_t LevelStart = 0;
    std::uint8_t LevelEnd = 0;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Name", Name).Add("LevelStart", LevelStart).Add("LevelEnd", LevelEnd));
    }
};

/// `Init` deals the prizes out to their offers.
struct OfferListResponse : Response, IInitor {
    std::vector<UserOffer> Offers;
    std::vector<OfferPrize> Prizes;

    void Init() override
    {
        for (UserOffer& offer : Offers) {
            offer.Prizes = Prizes;
            std::erase_if(
                offer.Prizes, [&](const OfferPrize& prize) { return prize.UserOfferId != offer.UserOfferId; });
        }
    }

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("Offers", Offers).Add("Prizes", Prizes));
    }
};

struct OfferAloneResponse : Response {
    std::optional<UserOffer> Offer;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Offer", Offer)); }
};

} // namespace Tessarin::Common::Offer

namespace Tessarin::Common::Tournament {

struct TournamentInfoResponse : BaseOutcomeResponse {
    std::int16_t NeedWin = 0;
    std::int16_t NeedLose = 0;
    std::int16_t Gems = 0;
    std::int16_t PurchaseId = 0;
    std::int16_t Win = 0;
    std::int16_t Lose = 0;
    bool IsComplete = false;
    bool IsActive = false;
    DateTime End;

    void Describe(RecordFields& fields) override
    {
        fields.Add("NeedWin", NeedWin).Add("NeedLose", NeedLose).Add("Gems", Gems);
        fields.Add("PurchaseId", PurchaseId).Add("Win", Win).Add("Lose", Lose);
        fields.Add("IsComplete", IsComplete).Add("IsActive", IsActive).Add("End", End);
        BaseOutcomeResponse::Describe(fields);
    }
};

struct TournamentGetResponse : BaseOutcomeResponse {
    std::vector<Prize> Prizes;
    std::optional<TournamentInfoResponse> Info;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("Prizes", Prizes).Add("Info", Info));
    }
};

} // namespace Tessarin::Common::Tournament

namespace Tessarin::Common::Adv {

struct AdvViewStateResponse : BaseOutcomeResponse {
    int Timeout = 0;
    std::int16_t NextAdv = 0;
    std::uint8_t Remains = 0;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("Timeout", Timeout).Add("NextAdv", NextAdv).Add("Remains", Remains));
    }
};

} // namespace Tessarin::Common::Adv

namespace Tessarin::Common::Purchase {

enum class PurchaseType : std::uint8_t { Simple = 0, Valuable = 1 };

enum class SorvanipurState : std::uint8_t { NotFound = 1, AlreadyChecked = 2, Checked = 3, NotValid = 4 };

struct PurchaseRequest : MyRequest {
    std::string Token;
    std::string PurName;
    Common::Store Store{};
    std::string OrderId;
    PurchaseType Type{};
    std::int64_t Value = 0;
    bool IsSubscription = false;
    std::optional<std::string> ClientId;
    std::int64_t FriendId = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Token", Token).Add("PurName", PurName).Add("Store", Store);
        fields.Add("OrderId", OrderId).Add("Type", Type).Add("Value", Value);
        fields.Add("IsSubscription", IsSubscription).Add("ClientId", ClientId).Add("FriendId", FriendId);
        MyRequest::Describe(fields);
    }
};

struct PurchaseInnerRequest : MyRequest {
    std::int16_t PurchaseId = 0;
    PurchaseType Type{};
    std::int64_t Value = 0;
    std::int64_t FriendId = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("PurchaseId", PurchaseId).Add("Type", Type).Add("Value", Value);
        fields.Add("FriendId", FriendId);
        MyRequest::Describe(fields);
    }
};

} // namespace Tessarin::Common::Purchase

namespace Tessarin::Common::SorVANI {

struct SorvaniPurchase {
    std::string OrderID;
    bool Checked = false;
    bool Accept = false;

    void Describe(RecordFields& fields)
    {
        fields.Add("OrderID", OrderID).Add("Checked", Checked).Add("Accept", Accept);
    }
};

} // namespace Tessarin::Common::SorVANI
