#pragma once

#include "game/rewards/prize.h"
#include "game/shop/currency.h"

#include <memory>

class Texture;

/// Grants, names and pictures every kind of prize.
namespace PrizeManager {

/// False, with nothing changed, without a network or for a prize that does not exist. Currencies go into the currency
/// log unless the category is PRIZE_MANAGER. What changed is always sent to the server.
bool GetReward(PrizeType type, const std::string& itemId, int amount, CurrencyLogCategory category, bool sync = true);
/// False for currencies and whatever else one can have many of.
bool CheckWeHaveThis(PrizeType type, const std::string& itemId);
/// By the game-data schema that lists the item.
PrizeType GetItemType(std::string_view itemName);

/// "250 Coins". A count below 1 is left out, and so is that of a thing one has only once.
std::string GetLocalizedTitle(PrizeType type, int count, const std::string& itemId = {});
/// Null when there is no picture.
std::shared_ptr<Texture> GetTexture(
    PrizeType type, const std::string& itemId = {}, const std::string& forceAnotherTexture = {});

/// Opens the prize window on a prize that has been granted.
void Show(const Prize& prize, const std::string& title = {});

} // namespace PrizeManager
