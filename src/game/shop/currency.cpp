#include "game/shop/currency.h"

#include "game/core/config/game_data_readers.h"
#include "game/core/util/quellbrook_extensions.h"
#include "game/player_data/exchange_w_db.h"
#include "game/rewards/prize.h"
#include "platform/storage/preferences.h"

#include <map>

namespace {

// TODO(shop): keys live in the chest record, modules in SyncBuildModules, and royale tags and shards in entities of
// their own; coins, gems and modules refuse a change while the network is unreachable.
Currency coins(CurrencyType::COINS, "Coins");
Currency energy(CurrencyType::ENERGY, "Energy");
Currency freeOfCharge(CurrencyType::FREE, "Free");
Currency key(CurrencyType::KEY, "Keys");
Currency experience(CurrencyType::EXPERIENCE, "Score");
Currency vipPoints(CurrencyType::VIP_POINTS, "VipPoints");
Currency real(CurrencyType::REAL, "Real");
Currency modules(CurrencyType::BUILD_MODULES, "BuildModules");
Currency royaleTags(CurrencyType::ROYALE_TAGS, "RoyaleTags");

Currency& ShardsOf(std::string_view itemId)
{
    static std::map<std::string, Currency> shards;
    const std::string keyCode = "Shards_" + std::string(itemId);
    return shards.try_emplace(keyCode, CurrencyType::SHARDS, keyCode).first->second;
}

} // namespace

Currency& Currency::Coins = coins;
Currency& Currency::Energy = energy;
Currency& Currency::Free = freeOfCharge;
Currency& Currency::Key = key;
Currency& Currency::Experience = experience;
Currency& Currency::VipPoints = vipPoints;
Currency& Currency::Real = real;
Currency& Currency::Modules = modules;
Currency& Currency::RoyaleTags = royaleTags;

Currency& Currency::Get(CurrencyType type, std::string_view itemId)
{
    for (Currency* fixed : {&Coins, &Energy, &Key, &Experience, &VipPoints, &Real, &Modules, &RoyaleTags}) {
        if (fixed->Type == type)
            return *fixed;
    }
    return type == CurrencyType::SHARDS ? ShardsOf(itemId) : Free;
}

Currency& Currency::Get(PrizeType type, std::string_view itemId)
{
    switch (type) {
    case PrizeType::GOLD: return Coins;
    case PrizeType::GEM: return Energy;
    case PrizeType::KEY: return Key;
    case PrizeType::VIP_POINT: return VipPoints;
    case PrizeType::BUILD_MODULE: return Modules;
    case PrizeType::SHARD: return ShardsOf(itemId);
    default: return Free;
    }
}

int Currency::GetUserBalance() const { return Preferences::GetInt(KeyCode); }

bool Currency::SetUserBalance(int balance)
{
    Preferences::SetInt(KeyCode, balance);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({KeyCode});
    return true;
}

CurrencyAnalyticsType Currency::GetAnalyticsType() const
{
    switch (Type) {
    case CurrencyType::COINS: return CurrencyAnalyticsType::SoftCurrency;
    case CurrencyType::ENERGY: return CurrencyAnalyticsType::HardCurrency;
    case CurrencyType::REAL: return CurrencyAnalyticsType::Real;
    case CurrencyType::KEY:
    case CurrencyType::VIP_POINTS:
    case CurrencyType::BUILD_MODULES:
    case CurrencyType::ROYALE_TAGS: return CurrencyAnalyticsType::SpecialCurrency;
    default: return CurrencyAnalyticsType::None;
    }
}

Price Price::GetPrice(int count, ::Currency& currency, float saleCoeff)
{
    // A float cannot hold every count, so the full price does not go through one.
    return {saleCoeff == 1 ? count : FloorToInt(static_cast<float>(count) * saleCoeff), count, &currency};
}

Price Price::GetPrice(std::string_view itemKey)
{
    const auto type = QuellbrookExtensions::ToEnum<CurrencyType>(PropManager::GDEGetString(itemKey, "Currency"));
    return GetPrice(PropManager::GDEGetInt(itemKey, "Price"), ::Currency::Get(type, itemKey));
}
