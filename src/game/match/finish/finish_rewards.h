#pragma once

#include "game/match/virtual_player.h"
#include "platform/scene/component.h"

class Label;
class LabelCountAnimator;
class Tween;
class Widget;

/// What the match pays at one VIP level.
class FinishPanelRewardBlock final : public Component {
public:
    /// A selected block stands for the player's own level from then on.
    void SetSelected(bool selected, int playerLevel);
    void SetValues(int exp, int coins, int vipPoints, MatchResult matchResult);
    void SetZeroValues();
    void CountUp(int exp, int coins);

    void Describe(Fields& fields) override;

    int level = 0;

private:
    Ref<SceneObject> objGradient, objButtonGet;
    Ref<Widget> mainWidget;
    Ref<Label> labelCoins, labelExp, labelVipPoints, labelVipLevel, labelGems;
    Ref<LabelCountAnimator> countAnimatorExp, countAnimatorCoins;
};

/// The strip that compares the player's reward with that of other VIP levels.
class FinishPanelRewards final : public Component {
public:
    void SetValues(int exp, int coins, int vipPoints, MatchResult matchResult);
    void SetZeroValues();
    /// Counts the player's own block up by these amounts.
    void AnimateCurrentBlock(int expTo, int coinsTo);

    void Describe(Fields& fields) override;

private:
    void SelectPlayersBlock();

    std::vector<Ref<FinishPanelRewardBlock>> _blocks; ///< By rising level.
    Ref<FinishPanelRewardBlock> _currentBlock;
};

/// A reward that springs up, and then shows its amount.
class RewardBonusItem : public Component {
public:
    virtual void Show(int value);
    virtual void ShowValue();

    void Describe(Fields& fields) override;

protected:
    Ref<Label> _valueLabel;
    Ref<Tween> _mainTween, _valueTween;
};

/// The tournament's crystals, which end up in a closed chest.
class RewarGrumpyItem final : public RewardBonusItem {
public:
    void Show(int value) override;
    void ShowValue() override;
    void ShowLose();

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void ShowClosedChest();

    Ref<Tween> _energyTween;
    Ref<SceneObject> _catCloseChest;
};
