#pragma once

#include "game/shop/shop_item.h"
#include "platform/scene/world.h"

#include <string>
#include <vector>

namespace BattleRoyale {

/// The player's fliers and fall trails: which it owns, and which it uses.
class BattleRoyaleEquipData final : public System {
public:
    static constexpr const char* BR_USER_CUR_FLIER = "br_user_cur_flier";
    static constexpr const char* BR_USER_CUR_TRAIL = "br_user_cur_trail";
    static constexpr const char* FLIERS = "Fliers";
    static constexpr const char* LINES = "Lines";
    static constexpr int DEFAULT_FLIER = 0;
    static constexpr int DEFAULT_TRAIL = 14;

    static BattleRoyaleEquipData& Instance() { return World::Use<BattleRoyaleEquipData>(); }

    BattleRoyaleEquipData() { Init(); }

    /// Reads the catalogue and the player's lists again.
    void Init();
    int CurFlierID() const { return _curFlierId; }
    int CurTrailID() const { return _curTrailId; }
    /// Not saved.
    void SetCurFlierID(int id) { _curFlierId = id; }
    void SetCurTrailID(int id) { _curTrailId = id; }
    const std::vector<ShopItemPtr>& AllEquip() const { return _allEquip; }
    const std::vector<int>& OwnedIds() const { return _owned; }

    bool IsItemEquip(int id) const { return id == _curFlierId || id == _curTrailId; }
    bool IsUserHaveItem(int id) const;
    /// Owns a flier other than the default one.
    bool IsUserHaveFlier() const;
    bool IsUserHaveLine() const;
    /// "Fliers", "Lines", or empty for an unknown id.
    std::string GetSlotById(int id) const;
    /// The game-data key, or empty.
    std::string GetNameById(int id) const;
    /// Grants, equips and saves. A second grant adds the id again.
    void AddItem(int id);
    void Equip(int id);
    void UnEquipFlier() { Equip(DEFAULT_FLIER); }
    void UnEquipTrail() { Equip(DEFAULT_TRAIL); }
    /// Stores the lists, and the battle-royale record that carries them to the server.
    void SaveUserList();

private:
    void LoadCatalogue();
    void LoadUserList();

    std::vector<ShopItemPtr> _allEquip;
    std::vector<int> _owned;
    int _curFlierId = DEFAULT_FLIER, _curTrailId = DEFAULT_TRAIL;
};

} // namespace BattleRoyale
