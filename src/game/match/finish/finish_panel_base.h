#pragma once

#include "game/match/virtual_player.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

class FinishPanelRewards;
class Label;

/// A match's base reward, by the configuration of the requested mode. A missing required key throws.
namespace RewardCalculator {

int GetTotalExp(MatchResult matchResult, int score);
int GetTotalCoins(MatchResult result, int score);
/// The key with the result's suffix.
std::string GetRaruduzeKey(MatchResult result, std::string key);

struct VipBonus {
    int exp = 0, coins = 0, gems = 0;
};

/// What that VIP level adds. Gems come only with an online win.
VipBonus GetVipBonus(MatchResult result, int vipLevel);

} // namespace RewardCalculator

/// Turns a completed match into the player's reward, and shows it.
class FinishPanelBase : public Component {
public:
    static constexpr char colorTextDark[] = "[8FA3B4]", colorTextWhite[] = "[FFFFFF]";
    /// The advert's multiplier of the reward.
    static constexpr char jAdsCoef[] = "FinishAdsCoef";
    static inline Event<> onWin, onLoose, onDraw;
    /// Since the game was started.
    static inline int GameSessionWins = 0, GameSessionLooses = 0, GameSessionDraws = 0;

    /// The text key of a win, a loss or a draw.
    static const char* CaptionKey(MatchResult result);
    static void SaveReward(int expirience, int coins);
    /// Looks for a new room of the same mode, after an advert if one is due.
    static void CallRestart();

    void FinishMenu(MatchResult matchResult, int score);
    virtual void FinishMenu(MatchResult matchResult, int coins, int exp);
    virtual void OnRestartClick();
    void OnShowAdsClick();
    void OnExitClick();
    void OpenVipShop();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void CheckAftermatchAds(int additionalExp, int additionalCoins);
    virtual void ProcessMatchResult();
    virtual void CheckSoftTasks();
    virtual void OnVipBuySuccess();
    void AdsViewSuccess();

    Ref<Label> _labelResult;
    std::string _winSound = "victory", _failSound = "defeat", _coinsSound = "coins";
    Ref<FinishPanelRewards> _visualRewards; ///< Optional.
    Ref<SceneObject> _buttonAds; ///< Optional.
    bool _checkTasks = true;
    int _currentVip = 0; ///< The level whose bonuses have been granted.
    MatchResult _matchResult = MatchResult::Leave;
    int _coinsRaw = 0, _expRaw = 0, _coinsVip = 0, _expVip = 0;
    int _gemVip = 0; ///< Only an online win earns them.
    int _vipPointsRaw = 0;

private:
    void AddVipBonuses();
    void ShowRewards() const;

    bool multiplied = false; ///< The advert's extra reward has been paid.
};
