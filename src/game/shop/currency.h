#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class PrizeType : std::uint8_t;

enum class CurrencyType { COINS, ENERGY, FREE, KEY, EXPERIENCE, VIP_POINTS, REAL, BUILD_MODULES, SHARDS, ROYALE_TAGS };
enum class CurrencyAnalyticsType { None, HardCurrency, SpecialCurrency, SoftCurrency, Real };

/// Why a balance changed. The server's currency log stores the numbers.
enum class CurrencyLogCategory {
    BANK = 1,
    AD_GARAGE = 2,
    BATTLE_REWARD = 5,
    BUY_GOODS = 6,
    UPGRADE = 7,
    CHEST = 8,
    BATTLE_CHEST = 9,
    EVERYPLAY = 11,
    LEVEL_REACH = 15,
    BR_PRINT_PACK = 23,
    VIP_POINT = 26,
    CHANGE_NAME = 27,
    CHAT_VISUAL_PACK = 29,
    PRIZE_MANAGER = 33,
};

/// Something that the player has a balance of. Each currency is one object for the whole process.
class Currency {
public:
    static Currency& Coins;
    static Currency& Energy; ///< The gems.
    static Currency& Free;
    static Currency& Key;
    static Currency& Experience;
    static Currency& VipPoints;
    static Currency& Real;
    static Currency& Modules;
    static Currency& RoyaleTags;

    /// `itemId` matters for shards only: every item has its own.
    static Currency& Get(CurrencyType type, std::string_view itemId = {});
    /// Free for a prize that is not a currency.
    static Currency& Get(PrizeType type, std::string_view itemId = {});

    Currency(CurrencyType type, std::string keyCode) : Type(type), KeyCode(std::move(keyCode)) {}
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;
    virtual ~Currency() = default;

    virtual int GetUserBalance() const;
    /// Stores the balance, never below 0, and sends it to the server. Coins, gems and modules refuse without a network.
    bool SetUserBalance(int balance);
    /// Changes the balance with or without a network, stopping at 0 and at the largest integer, and tells the displays.
    void Credit(int amount);
    /// As `Credit`, but telling the displays is left to the caller. Gives the change that was made.
    int Adjust(int amount);
    /// `balance` + `amount`, stopping at 0 and at the largest integer. Every change of a balance adds through this.
    static int SaturatingAdd(int balance, int amount);
    CurrencyAnalyticsType GetAnalyticsType() const;
    /// The name of its icon among the interface's sprites.
    std::string_view Icon() const;

    bool operator==(const Currency& other) const { return this == &other; }

    const CurrencyType Type;
    const std::string KeyCode; ///< The name of its preference and user field.

protected:
    virtual void Store(int balance);
};

struct Price {
    /// The value is `count` x `saleCoeff`, rounded down.
    static Price GetPrice(int count, ::Currency& currency, float saleCoeff = 1);
    /// From the item's game-data fields "Price" and "Currency".
    static Price GetPrice(std::string_view itemKey);

    int Value = 0;
    int ValueWithoutSale = 0;
    ::Currency* Currency = &::Currency::Free; ///< Never null.
};
