#pragma once

#include "game/character/armor/armor_data.h"
#include "game/core/singleton.h"
#include "game/player_data/items/user_armors.h"
#include "game/shop/shop_item.h"
#include "platform/storage/game_data.h"

// TODO(character): everything; these are the calls that the player's data makes.

/// A piece of armour. Its `ShopCategory` is the part of the body that it covers.
class ArmorItem final : public ShopItem {};

namespace ArmorSystem {

/// The armour catalogue, the worn set and its bonuses.
class ArmorController final : public DesignPatterns::PersistentSingleton<ArmorController> {
public:
    static std::vector<std::shared_ptr<ArmorItem>> AllArmor()
    {
        std::vector<std::shared_ptr<ArmorItem>> pieces;
        for (const std::string& key : GameData::Keys("Armor")) {
            ArmorItem& piece = *pieces.emplace_back(std::make_shared<ArmorItem>());
            piece.ItemId = key;
            piece.ShopCategory = GameData::Find(key)->GetString("Type");
        }
        return pieces;
    }

    /// 0 for a piece that is not owned.
    static int GetArmorLevel(std::string_view key)
    {
        const std::shared_ptr<UserArmor> piece = UserArmors::Instance().GetArmorByName(key);
        return piece ? piece->level : 0;
    }

    void Init() { ArmorData::Instance().LoadFromPrefs(); }
    std::vector<std::shared_ptr<ArmorItem>> GetEquippedItems() const { return {}; }

    void SaveArmorData()
    {
        UserArmors::Instance().SaveToPrefs();
        ArmorData::Instance().SaveToPrefs();
    }
};

} // namespace ArmorSystem
