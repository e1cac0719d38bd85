#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

/// The local player's crafting resources in the current battle-royale match. Nothing here is networked: others learn
/// of resources only through dropped pickups. Counts are never clamped, so a caller checks before spending.
class BattleRoyaleResources {
public:
    /// The numbers are array indices everywhere in the mode; the icon of kind k is number k + 1.
    enum class ResType : int {
        STEEL = 0,
        GLASS = 1,
        RUBBER = 2,
        ELECTRIC = 3,
        METEOR = 4,
        WOOD = 5, ///< The building resource.
        STEAM = 6,
        SPRING = 7,
        PLASTIC = 8,
    };
    static constexpr int NUM_RESOURCES = 9;
    static constexpr char ICON_PATH[] = "BuildElements/BattleRoyale/res_";

    /// Kind number to amount. A build element costs `WOOD` only.
    using CostTable = std::map<int, int>;
    using Counts = std::array<int, NUM_RESOURCES>;

    /// "STEEL" for `STEEL`, as the game data names a container's fields.
    static std::string_view KindName(int kind);
    /// The picture of kind k: `ICON_PATH` followed by k + 1.
    static std::string IconName(int kind);

    void InitResources();
    /// `numRes` may be negative.
    void AddResByResType(ResType res, int numRes);
    int GetResByResType(ResType res) const;
    /// A resource pickup: shows what it gave.
    void AddResPickup(const Counts& pickupResources);
    /// The contents of a broken container, by its game-data record.
    void AddResByBox(std::string_view nameOfBox);
    /// Subtracts a blueprint item's creation cost (`BattleRoyale::Item::CreationCost`).
    void ConsumeResByItem(std::string_view itemName);
    /// Some count is above 0.
    bool HaveResources() const;
    /// True for an empty table.
    bool EnoughRes(const CostTable& cost) const;
    void SpendingRes(const CostTable& cost);
    Counts GetInfoResources() const { return PlayerResources; }

    Counts PlayerResources{};
};
