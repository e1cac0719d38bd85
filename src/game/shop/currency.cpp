/*
 * Gives each currency one long-lived object and a common way to read and change its balance. The
 * objects differ in where the number lives: a preference sent on to the server, the chest data,
 * the module store, or the shard and tag data. Callers reach them through the static references or
 * the two Get lookups. Credit goes through Adjust and SaturatingAdd to the virtual Store, while
 * SetUserBalance checks its conditions first and then calls the same Store. Prices at the end pair
 * an amount with one of these objects.
 */
#include "game/shop/currency.h"

#include "game/builder/sync_build_modules.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/events.h"
#include "game/core/util/quellbrook_extensions.h"
#include "game/player_data/exchange_w_db.h"
#include "game/rewards/chests/chest_data.h"
#include "game/rewards/prize.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/shop/balances_data.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"

#include <map>

namespace {

/// A currency whose balance lives somewhere else than in a preference of its own.
class KeptElsewhere final : public Currency {
public:
    KeptElsewhere(CurrencyType type, std::string keyCode, std::function<int()> read, std::function<void(int)> write)
        : Currency(type, std::move(keyCode)), read(std::move(read)), write(std::move(write))
    {
    }

    int GetUserBalance() const override { return read(); }

private:
    void Store(int balance) override { write(balance); }

    std::function<int()> read;
    std::function<void(int)> write;
};

class VipPointsCurrency final : public Currency {
public:
    using Currency::Currency;

private:
    void Store(int balance) override
    {
        // The preference is written and sent first, then the running VIP controller gets the same
        // number, so that its points do not lag behind the stored balance.
        Currency::Store(balance);
        VipSystem::VipController::Instance().myData.points = balance;
    }
};

int ReadKeys() { return ChestData::FromPrefs().myKeys; }

void WriteKeys(int count)
{
    // Loads the whole record, changes one number and saves it, so the other chest fields keep
    // their stored values.
    ChestData chests = ChestData::FromPrefs();
    chests.myKeys = count;
    chests.Save();
}

int ReadModules() { return MapCraft::SyncBuildModules::Modules(); }

void WriteModules(int count)
{
    // Modules() hands out a reference to the live count. The assignment changes it in memory, and
    // SaveData has to follow for the change to be saved.
    MapCraft::SyncBuildModules::Modules() = count;
    MapCraft::SyncBuildModules::SaveData();
}

Currency coins(CurrencyType::COINS, "Coins");
Currency energy(CurrencyType::ENERGY, "Energy");
Currency experience(CurrencyType::EXPERIENCE, "Score");
VipPointsCurrency vipPoints(CurrencyType::VIP_POINTS, "VipPoints");
// Free and Real have no balance to keep: reading gives 0 and writing is dropped.
KeptElsewhere freeOfCharge(CurrencyType::FREE, "Free", [] { return 0; }, [](int) {});
KeptElsewhere real(CurrencyType::REAL, "Real", [] { return 0; }, [](int) {});
KeptElsewhere key(CurrencyType::KEY, "Chests", ReadKeys, WriteKeys);
KeptElsewhere modules(CurrencyType::BUILD_MODULES, "BuildModules", ReadModules, WriteModules);
KeptElsewhere royaleTags(CurrencyType::ROYALE_TAGS, "RoyaleTags", RoyaleTagsData::Amount, RoyaleTagsData::SetAmount);

// Makes the currency of an item's shards at the first request and gives the same object
// afterwards. Callers keep references to it, which holds because a map never moves its nodes.
Currency& ShardsOf(std::string_view itemId)
{
    static std::map<std::string, KeptElsewhere> shards;
    // The functions below outlive the view they were asked with, so they capture a string of their
    // own.
    const std::string item(itemId);
    const auto read = [item] { return Shards::Data::Amount(item); };
    const auto write = [item](int count) { Shards::Data::SetAmount(item, count); };
    // try_emplace builds the currency in place, as it cannot be copied, and leaves an existing one
    // alone.
    return shards.try_emplace(item, CurrencyType::SHARDS, "Shards_" + item, read, write).first->second;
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
    // Free and the shards are absent here because the last line deals with them. A new fixed
    // currency must join this list, or its type will resolve to Free.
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

// A balance below nought, as a damaged copy may hold, is none at all.
int Currency::GetUserBalance() const { return std::max(Preferences::GetInt(KeyCode), 0); }

bool Currency::SetUserBalance(int balance)
{
    // A refusal happens before Store, so the old balance stays. Experience is held to the network
    // check too; keys, VIP points, tags and shards are not.
    if ((this == &Coins || this == &Energy || this == &Experience || this == &Modules) && !Device::IsNetworkReachable())
        return false;
    // Only the server knows the modules until their balance has loaded.
    if (this == &Modules && !MapCraft::SyncBuildModules::IsLoaded())
        return false;
    Store(std::max(balance, 0));
    return true;
}

// Announces the change that was really made, not the one asked for: with 30 in hand, Credit(-50)
// reports -30.
void Currency::Credit(int amount) { Events::ChangeCurrencyEvent(Price::GetPrice(Adjust(amount), *this)); }

int Currency::Adjust(int amount)
{
    // An overridden GetUserBalance may give a negative number, so it is raised to 0 here too. From
    // -5, adding 3 stores 3 and returns 3.
    const int before = std::max(GetUserBalance(), 0);
    const int after = SaturatingAdd(before, amount);
    Store(after);
    return after - before;
}

int Currency::SaturatingAdd(int balance, int amount)
{
    // A double holds the sum of two ints exactly, where adding them as ints could overflow.
    return std::max(TruncateToInt(static_cast<double>(balance) + amount), 0);
}

void Currency::Store(int balance)
{
    // The sender gets just the key and not the number, so the preference must hold the new balance
    // before the call.
    Preferences::SetInt(KeyCode, balance);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({KeyCode});
}

std::string_view Currency::Icon() const
{
    switch (Type) {
    case CurrencyType::COINS: return "coin";
    case CurrencyType::ENERGY: return "gem";
    case CurrencyType::KEY: return "key";
    case CurrencyType::EXPERIENCE: return "experience";
    case CurrencyType::VIP_POINTS: return "crown";
    case CurrencyType::BUILD_MODULES: return "module";
    case CurrencyType::SHARDS: return "shard";
    case CurrencyType::ROYALE_TAGS: return "tag";
    default: return "gift";
    }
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
    // The item's key doubles as the shard id, so a price in shards is paid in that item's own
    // shards.
    return GetPrice(PropManager::GDEGetInt(itemKey, "Price"), ::Currency::Get(type, itemKey));
}
