#pragma once

#include <cstdint>
#include <string>

enum class CurrencyLogCategory;
class Fields;
class RecordFields;

enum class PrizeType : std::uint8_t {
    GUN = 0,
    OFFER_GUN = 1,
    ARMOR = 2,
    GOLD = 3,
    GEM = 4,
    KEY = 5,
    SKIN = 6,
    EMOTION = 7,
    BUILD_ELEMENT = 8,
    SHARD = 9,
    GRENADE = 10,
    HEALTH = 11,
    VIP_POINT = 12,
    CONSUMABLE = 13,
    UPGRADE = 14,
    BR_PRINT_PACK = 15,
    SUIT = 16,
    NONE = 17,
    OFFER_ARMOR = 18,
    BUILD_MODULE = 19,
    FLY_PARASHUTE = 20,
    FLY_TRAIL = 21,
    BR_GUN_SET = 22,
    ROYALE_TAG = 23,
    BR_PRINT = 24,
};

/// Something that a chest, a quest or an advert gives.
struct Prize {
    PrizeType type = PrizeType::GUN;
    std::string prizeId; ///< The item's key; empty for a currency.
    std::string forcedTexture; ///< Shown in place of the kind's own picture.
    int count = 0;

    /// Through PrizeManager::GetReward. False when nothing was granted.
    bool ApplyReward(CurrencyLogCategory category) const;

    void Describe(RecordFields& fields);
    void Describe(Fields& fields);
};
