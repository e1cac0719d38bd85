#pragma once

#include "game/match/finish/finish_panel_base.h"

namespace BattleChest {
class BattleChestDotLine;
}

class FinishPanelArena final : public FinishPanelBase {
public:
    /// Also keeps the best score.
    void ShowArenaResults(int wave, int kills, int points);

    void Describe(Fields& fields) override;

protected:
    void ProcessMatchResult() override;

private:
    Ref<Label> _wavesComplete, _enemiesKilled, _pointsEarned, _bestPointsEearned;
};

/// For the team modes and the death match: settles the rating, the tournament and the battle chests too.
class FinishPanelTeamBattle : public FinishPanelBase {
public:
    void FinishMenu(MatchResult matchResult, int coins, int exp) override;

    void Describe(Fields& fields) override;

protected:
    void CheckAftermatchAds(int additionalExp, int additionalCoins) override;
    void ProcessMatchResult() override;

private:
    void BookResult() const;

    Ref<BattleChest::BattleChestDotLine> _battleChestInfo;
    Ref<Label> _extrasLabel;
    int _coinsMate = 0, _expMate = 0; ///< From the team-mate of the highest VIP level.
};

/// A match on a player-built map also pays build modules.
class FinishPanelCustomMap final : public FinishPanelTeamBattle {
public:
    static constexpr char CONFIG_REWARD_COEF[] = "BuildModulesRewardCoef_";

    void Describe(Fields& fields) override;

protected:
    void ProcessMatchResult() override;

private:
    Ref<Label> _buildModulesCount;
};
