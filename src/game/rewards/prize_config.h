#pragma once

#include <vector>

enum class ChestPrizeType {
    LEGEND_GUN = 1,
    LEGEND_ARMOR,
    GUN,
    ARMOR,
    GRENADE,
    OFFER_GUN,
    GOLD_1,
    GEM_1,
    KEY,
    UPGRADE,
    SKIN,
    EMOTION,
    GOLD_2,
    GOLD_3,
    GEM_2,
    GEM_3,
    HEALTH_1,
    HEALTH_2,
    HEALTH_3,
    VIP_POINT,
    SHARDS_GUN,
    SHARDS_SKINS,
};

/// One line of a key chest's table.
struct ChestPrize {
    ChestPrizeType t{};
    int c = 0; ///< How many.
    int m = 0; ///< The player level from which it can be drawn.
    int p = 0; ///< Its weight in the draw.

    void Describe(auto& fields) { fields.Add("t", t).Add("c", c).Add("m", m).Add("p", p); }
};

/// The tables of the three key chests.
struct PrizeConfig {
    std::vector<std::vector<ChestPrize>> chest{3};

    void Describe(auto& fields) { fields.Add("chest", chest); }
};
