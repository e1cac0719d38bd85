#pragma once

#include "game/match/virtual_player.h"
#include "game/shop/currency.h"
#include "platform/base/date_time.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

#include <vector>

namespace VipSystem {

struct Bonus {
    enum class Type {
        CoinsWin = 0,
        ExpWin = 1,
        CoinsLose = 2,
        ExpLose = 3,
        MatesCoins = 4,
        MatesExp = 5,
        RoomCreator = 6,
        FastRespawn = 7,
        GemsWin = 13,
    };

    Type type{};
    int value = 0; ///< An amount for each match; 1 for a right.
};

struct Level {
    /// 0 when the level lacks it.
    int ValueOf(Bonus::Type type) const;

    int id = 0;
    int duration = 0; ///< Hours.
    int price = 0; ///< VIP points.
    std::vector<Bonus> bonuses;
};

struct VipData {
    int level = 0;
    int points = 0;
    DateTime dateEnd;
};

/// The player's VIP level, points and end time. Goes with the world.
class VipController final : public System {
public:
    static VipController& Instance() { return World::Use<VipController>(); }

    VipController() { ReadStored(); }

    bool IsVip() const { return myData.level > 0; }
    bool IsRealVip() const { return myData.level > 3; }
    bool HaveBonus(Bonus::Type ofType) const { return GetBonusIntValue(ofType) > 0; }
    /// Below 0, the level is the player's own.
    int GetBonusIntValue(Bonus::Type ofType, int onVipLevel = -1) const;
    /// What the team-mate with the highest VIP level gives `player`; `mate` receives that team-mate, or null.
    int GetMatesBonus(const std::vector<VirtualPlayerPtr>& players, const VirtualPlayerPtr& player,
        Bonus::Type bonusType, VirtualPlayerPtr* mate = nullptr) const;
    int GetVipPointsReward(MatchResult matchResult) const;

    void AddPoints(int count, bool saveData, CurrencyLogCategory logCategory);
    /// Takes a level for its price in VIP points. The running one is extended, and a lower one is refused.
    bool BuyLevel(int id);
    /// Starts that level now, for its duration. An id that the table lacks is ignored.
    void SetLevel(int id);
    void ResetVip();

    Routine LoadMyData();
    /// Reads the table and the preferences, and watches for the end.
    void ApplyStoredData();
    void SaveMyData();
    void CheckTimeCounters();

    std::vector<Level> levels; ///< By id, from 0: the game data's "VipLevels".
    Level myLevel;
    VipData myData;

private:
    void ReadStored();
    const Level* FindLevel(int id) const;
    void Begin(const Level& level, DateTime from);
    void Remind();
};

} // namespace VipSystem
