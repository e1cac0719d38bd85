#pragma once

#include "game/shop/shop_item.h"
#include "platform/scene/event.h"

#include <optional>

/// Owning, buying, wearing and upgrading, for every kind of item alike.
namespace ShopGoods {

/// A consumable is owned while at least one is left.
bool IsOwned(const ShopItem& item);
bool IsEquipped(const ShopItem& item);
bool IsLocked(const ShopItem& item); ///< The player's level is too low to buy it.
/// It has a price, and the player can have (more of) it.
bool IsForSale(const ShopItem& item);
/// How many one purchase gives.
int PackSize(const ShopItem& item);

/// Pays, grants and equips. False, with nothing taken, when it is locked, not for sale or cannot be paid.
bool Buy(const ShopItem& item);
/// Gives it for nothing. Guns and armour are also equipped. False when that is refused.
bool Grant(const ShopItem& item, int count = 1, bool fromChest = false);
void Equip(const ShopItem& item);
/// For armour and gun sets; everything else is only ever replaced.
void TakeOff(const ShopItem& item);

/// One step up for an owned item.
struct Upgrade {
    int level = 0; ///< The level that it leads to, from 1.
    int openLevel = 0; ///< The player level that it takes.
    Price price;
};

int UpgradeCount(const ShopItem& item);
int UpgradeLevel(const ShopItem& item);
/// Nothing for an item that is not owned or is at its top.
std::optional<Upgrade> NextUpgrade(const ShopItem& item);
/// False, with nothing taken, when there is no open upgrade or it cannot be paid.
bool BuyUpgrade(const ShopItem& item);
/// The next open upgrade, for nothing.
bool GrantUpgrade(const ShopItem& item);

} // namespace ShopGoods

namespace SlotArmor {
/// The player put on or took off a piece of armour.
inline Event<> onArmorChanged;
} // namespace SlotArmor
