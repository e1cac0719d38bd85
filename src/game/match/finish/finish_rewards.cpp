/*
 * Shows what a match pays at several VIP levels side by side, and animates the single reward
 * items. FinishPanelRewards first picks the block that fits the player's level and then hands the
 * same base amounts to each block, which adds the bonus of its own level. That order matters,
 * because selecting a block changes the level its bonus is worked out from. The reward items run
 * in stages: Show starts the entrance, ShowValue reveals the amount, and the crystal item then
 * goes on to its closed chest.
 */
#include "game/match/finish/finish_rewards.h"

#include "game/match/finish/finish_panel_base.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/ui/hud/bars.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"

namespace {

// Only the height is changed; x and z stay as the label had them.
void ShowAt(Ref<Label> label, int value, float y)
{
    label->SetText(ToText(value));
    const Vec3 place = label->Object().LocalPosition();
    label->Object().SetLocalPosition({place.x, y, place.z});
}

} // namespace

void FinishPanelRewardBlock::Describe(Fields& fields)
{
    fields.Add("level", level);
    fields.Add("objGradient", objGradient);
    fields.Add("objButtonGet", objButtonGet);
    fields.Add("mainWidget", mainWidget);
    fields.Add("labelCoins", labelCoins);
    fields.Add("labelExp", labelExp);
    fields.Add("labelVipPoints", labelVipPoints);
    fields.Add("labelVipLevel", labelVipLevel);
    fields.Add("labelGems", labelGems);
    fields.Add("countAnimatorExp", countAnimatorExp);
    fields.Add("countAnimatorCoins", countAnimatorCoins);
}

void FinishPanelRewardBlock::SetSelected(bool selected, int playerLevel)
{
    // Has to come before the button and the caption, which both read level. With blocks for 0, 3
    // and 5 and a player at 4, the block for 3 becomes 4 and hides its button, while the block for
    // 5 keeps its button.
    if (selected)
        level = playerLevel;
    objGradient->SetActive(!selected);
    mainWidget->SetAlpha(selected ? 1 : 0.75f);
    objButtonGet->SetActive(playerLevel < level);
    labelVipLevel->SetText(level != 0 ? Texts::Get("0377") + " " + ToText(level) : Texts::Get("0570"));
}

void FinishPanelRewardBlock::SetValues(int exp, int coins, int vipPoints, MatchResult matchResult)
{
    const RewardCalculator::VipBonus bonus = RewardCalculator::GetVipBonus(matchResult, level);
    // A block that pays gems moves its three other labels up by 13, from 37, 5 and -27 to 50, 18
    // and -14; without gems the gem label is hidden.
    const float lift = bonus.gems > 0 ? 13 : 0;
    ShowAt(labelExp, exp + bonus.exp, 37 + lift);
    ShowAt(labelCoins, coins + bonus.coins, 5 + lift);
    ShowAt(labelVipPoints, vipPoints, -27 + lift);
    labelGems->SetText(ToText(bonus.gems));
    labelGems->Object().SetActive(bonus.gems > 0);
}

void FinishPanelRewardBlock::SetZeroValues()
{
    for (const Ref<Label>& label : {labelExp, labelCoins, labelVipPoints})
        label->SetText("0");
}

void FinishPanelRewardBlock::CountUp(int exp, int coins)
{
    // The amounts are passed on as given: unlike in SetValues, no VIP bonus is added here.
    countAnimatorCoins->StartAnimation(coins);
    countAnimatorExp->StartAnimation(exp);
}

void FinishPanelRewards::Describe(Fields& fields)
{
    fields.Add("blocks", _blocks);
    fields.Action("SetZeroValues", &FinishPanelRewards::SetZeroValues);
}

void FinishPanelRewards::SelectPlayersBlock()
{
    const int playerLevel = VipSystem::VipController::Instance().myData.level;
    _currentBlock = nullptr;
    for (const Ref<FinishPanelRewardBlock>& block : _blocks) {
        // The last block that fits wins, which is the highest one only because the blocks are
        // sorted by level. If none fits, _currentBlock stays null and no block is counted up
        // later. The search ends before the loop below starts to overwrite levels.
        if (block->level <= playerLevel)
            _currentBlock = block;
    }
    for (const Ref<FinishPanelRewardBlock>& block : _blocks)
        block->SetSelected(block == _currentBlock, playerLevel);
}

void FinishPanelRewards::SetValues(int exp, int coins, int vipPoints, MatchResult matchResult)
{
    SelectPlayersBlock();
    for (const Ref<FinishPanelRewardBlock>& block : _blocks)
        block->SetValues(exp, coins, vipPoints, matchResult);
}

void FinishPanelRewards::SetZeroValues()
{
    SelectPlayersBlock();
    for (const Ref<FinishPanelRewardBlock>& block : _blocks)
        block->SetZeroValues();
}

void FinishPanelRewards::AnimateCurrentBlock(int expTo, int coinsTo)
{
    if (_currentBlock)
        _currentBlock->CountUp(expTo, coinsTo);
}

void RewardBonusItem::Describe(Fields& fields)
{
    fields.Add("valueLabel", _valueLabel);
    fields.Add("mainTween", _mainTween);
    fields.Add("valueTween", _valueTween);
    // Pointers to virtual methods call the override, so these two actions also reach the versions
    // in RewarGrumpyItem.
    fields.Action("Show", &RewardBonusItem::Show);
    fields.Action("ShowValue", &RewardBonusItem::ShowValue);
}

void RewardBonusItem::Show(int value)
{
    _valueLabel->SetText("+" + ToText(value));
    _valueTween->Object().SetActive(false);
    _mainTween->Restart();
}

void RewardBonusItem::ShowValue()
{
    _valueTween->Object().SetActive(true);
    _valueTween->Restart();
}

void RewarGrumpyItem::Describe(Fields& fields)
{
    RewardBonusItem::Describe(fields);
    fields.Add("energyTween", _energyTween);
    fields.Add("catCloseChest", _catCloseChest);
    fields.Action("ShowLose", &RewarGrumpyItem::ShowLose);
}

void RewarGrumpyItem::OnCreate() { _valueLabel->Object().SetActive(false); }

void RewarGrumpyItem::Show(int value)
{
    RewardBonusItem::Show(value);
    _energyTween->Restart();
}

void RewarGrumpyItem::ShowValue()
{
    RewardBonusItem::ShowValue();
    // The delay leaves the "+" amount readable before ShowClosedChest replaces it with the crystal
    // count.
    CallAfter(1.5f, [this] { ShowClosedChest(); });
}

void RewarGrumpyItem::ShowLose()
{
    // A loss skips Show and ShowValue, so the objects are switched on here before the chest
    // appears.
    Object().SetActive(true);
    _mainTween->Object().SetActive(true);
    ShowClosedChest();
}

void RewarGrumpyItem::ShowClosedChest()
{
    _valueLabel->SetText(ToText(StorageController::GetCountKristal()));
    _catCloseChest->SetActive(true);
    // Only the picture is disabled; the object that carries it stays active.
    if (const Ref<TextureWidget> picture = _mainTween->Get<TextureWidget>())
        picture->SetEnabled(false);
    _energyTween->Object().SetActive(false);
    if (StorageController::IsCatTournamentAvailable())
        return;
    // Without an available tournament the count gives way to a text, which gets its own place, and
    // the label's first child, if there is one, is hidden.
    _valueLabel->SetKey("1152");
    _valueLabel->Object().SetLocalPosition({0.f, -80.f, 0.f});
    if (const Ref<SceneObject> crystal = _valueLabel->Object().Child(0))
        crystal->SetActive(false);
}
