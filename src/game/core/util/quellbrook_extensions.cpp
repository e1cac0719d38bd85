/*
 * Translates room properties, currencies and loosely written texts into the game's enum values.
 */
#include "game/core/util/quellbrook_extensions.h"

#include "game/core/util/net_properties.h"
#include "game/match/photon_keys.h"
#include "game/rewards/prize.h"
#include "game/shop/currency.h"
#include "platform/base/text.h"

namespace QuellbrookExtensions {

int GetGameMode(const RoomInfo& room) { return PropManager::GetRoomInt(PhotonKeys::ROOM_MODE, &room); }

PrizeType GetPrizeType(CurrencyType currency)
{
    switch (currency) {
    case CurrencyType::ENERGY: return PrizeType::GEM;
    case CurrencyType::KEY: return PrizeType::KEY;
    case CurrencyType::VIP_POINTS: return PrizeType::VIP_POINT;
    case CurrencyType::BUILD_MODULES: return PrizeType::BUILD_MODULE;
    case CurrencyType::SHARDS: return PrizeType::SHARD;
    case CurrencyType::ROYALE_TAGS: return PrizeType::ROYALE_TAG;
    default: return PrizeType::GOLD;
    }
}

std::string RemoveQuotes(std::string_view text) { return Replace(text, "\"", ""); }

int ToEnumValue(const EnumTable& table, std::string_view text)
{
    // The quotes go before the trim, so spaces inside them disappear as well: a quoted " 3 "
    // becomes 3.
    const std::string name = Trim(RemoveQuotes(text));
    // The name table is tried first and the number is used when no name matches; text that is
    // neither ends as 0.
    return table.Find(name, true).value_or(TryParseInt(name).value_or(0));
}

} // namespace QuellbrookExtensions
