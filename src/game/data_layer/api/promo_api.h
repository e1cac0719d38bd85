#pragma once

#include "game/data_layer/response_handler.h"

namespace Tessarin::Common {

struct Prize : Item {
    std::int16_t Type = 0;
    int Amount = 0;
    std::int16_t Score = 0;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Type", Type).Add("Amount", Amount).Add("Score", Score));
    }
    Prize() = default;
    Prize(std::int16_t type, int amount) : Type(type), Amount(amount) {}
};

namespace Promo {

/// What the server made of a code. It is data, not an error.
enum class PromoStatus { Verified = 1, AlreadyUsed = 2, NotFound = 3, Overdue = 4 };

struct PromoRequest : MyRequest {
    std::string promoCode;

    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("promoCode", promoCode)); }
};

struct PromoResponse : BaseOutcomeResponse {
    PromoStatus Status{};
    std::vector<Prize> items;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("Status", Status).Add("items", items));
    }
};

struct ItemData {
    int level = 0;
    std::string type;
    std::string id;
    int amount = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("level", level).Add("type", type).Add("id", id).Add("amount", amount);
    }
};

struct ChinaPromoResponse : Response {
    PromoStatus Status{};
    std::vector<ItemData> items;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("Status", Status).Add("items", items));
    }
};

} // namespace Promo
} // namespace Tessarin::Common

namespace DAL::Common::PromoApi {

IResponseHandler<Tessarin::Common::Promo::PromoResponse> GetPromoFL(const std::string& promoCode);
IResponseHandler<Tessarin::Common::Promo::ChinaPromoResponse> GetPromoChina(const std::string& promoCode);

} // namespace DAL::Common::PromoApi
