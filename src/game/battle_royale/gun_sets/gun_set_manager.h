#pragma once

#include "game/shop/shop_item.h"
#include "platform/scene/world.h"

#include <string_view>
#include <vector>

class SceneObject;

namespace BattleRoyale {

/// Gun sets: looks that sit on the battle-royale guns of one slot. The player buys them, equips one per gun slot, and
/// in a match the gun in hand wears the equipped set, which the other players learn from "LastGunSet".
class GunSetManager final : public System {
public:
    static constexpr const char* BP_TABLE_NAME = "BR_GunSets";
    static constexpr const char* PREFS_EQUIPPED = "BR_EquippedGunSets";
    static constexpr const char* PLAYER_PROP = "LastGunSet";
    static constexpr int slotCount = 5;

    struct GunSet {
        std::string key;
        int id = 0;
        std::string setName; ///< The folder of its models.
        int slot = 0; ///< The gun slot, 0 to 4.
        Price price;
    };

    /// Created with the catalogue and the player's lists, and listening to the local player's weapon changes.
    static GunSetManager& Instance() { return World::Use<GunSetManager>(); }

    GunSetManager();

    void Init() {}
    /// Reads the bought and equipped lists again, after a download of the battle-royale record.
    void LoadPrefs();
    const std::vector<GunSet>& Sets() const { return _sets; }
    /// Null for an unknown id.
    const GunSet* GetGunSet(int gunSetId) const;
    bool IsPurchased(int gunSetId) const;
    bool IsEquipped(int gunSetId) const;
    /// The set equipped in that gun slot; -1 for none, or for an id that is not in the catalogue.
    int EquippedIn(int slot) const;
    /// A second purchase adds the id again.
    void AddGunSet(int gunSetId);
    /// Replaces the set of its slot. An unknown id changes nothing.
    void EquipGunSet(int gunSetId);
    /// Takes the set off its slot.
    void UnequipGunSet(int gunSetId);
    void SpawnGunSetOnMyPlayer(const std::string& gunName);
    /// Puts the set's model on the gun's "Body" node, unless a set sits there already. Nothing for a gun that is no
    /// blueprint item or has no such node.
    void SpawnGunSet(const std::string& gunName, Ref<SceneObject> onTransform, int setId);
    std::vector<ShopItemPtr> GetShopItemList() const;

private:
    void SavePrefs() const;

    std::vector<GunSet> _sets;
    std::vector<int> _purchasedSets;
    std::vector<int> _equippedSets = std::vector<int>(slotCount, -1);
};

} // namespace BattleRoyale
