/*
 * Fills the end-of-match panels and books what the match earned. The panels differ in
 * ProcessMatchResult: the arena replaces the base version, the team battle runs it and then books
 * the result and the extra rewards, and the custom map runs the team battle's and adds build
 * modules. The mate bonuses found there stay in _coinsMate and _expMate for CheckAftermatchAds,
 * which sees zeros if it runs before the result has been processed.
 */
#include "game/match/finish/finish_panels.h"

#include "game/core/config/config_readers.h"
#include "game/core/mode_controller.h"
#include "game/match/battle_controller.h"
#include "game/match/rating_controller.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/achievements/win_counter.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/rewards/chests/battle_chest.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/adverts/advertisement_buff.h"
#include "game/shop/add_to_player.h"
#include "game/shop/offers/booster.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

#include <algorithm>

using BoosterOfQuazzle::QuazzleBaffFinishPanel;

void FinishPanelArena::Describe(Fields& fields)
{
    FinishPanelBase::Describe(fields);
    fields.Add("wavesComplete", _wavesComplete);
    fields.Add("enemiesKilled", _enemiesKilled);
    fields.Add("pointsEarned", _pointsEarned);
    fields.Add("bestPointsEarned", _bestPointsEearned);
}

// The base version isn't called, so the result label gets the same text whatever _matchResult
// holds.
void FinishPanelArena::ProcessMatchResult() { _labelResult->SetKey("1279"); }

void FinishPanelArena::ShowArenaResults(int wave, int kills, int points)
{
    constexpr char bestScore[] = "MaxScoreArena";
    // The best score is the account's, which the next start downloads over the preference.
    if (Preferences::GetInt(bestScore) < points) {
        // Stored before the labels are written, because the last of them reads the preference
        // back: with 500 stored, 620 points show 620 as the best too, while 400 points leave 500
        // standing and send nothing.
        Preferences::SetInt(bestScore, points);
        DataTransfer::ExchangeWDb::SendPrefsUserToDB({bestScore});
    }
    const auto show = [&](Ref<Label> label, std::string_view key, int value) {
        label->SetText(colorTextDark + Texts::Get(key) + " " + colorTextWhite + ToText(value));
    };
    show(_wavesComplete, "0604", wave);
    show(_enemiesKilled, "0478", kills);
    show(_pointsEarned, "0285", points);
    show(_bestPointsEearned, "0603", Preferences::GetInt(bestScore));
}

void FinishPanelTeamBattle::Describe(Fields& fields)
{
    FinishPanelBase::Describe(fields);
    fields.Add("battleChestInfo", _battleChestInfo);
    fields.Add("extrasLabel", _extrasLabel);
}

void FinishPanelTeamBattle::FinishMenu(MatchResult matchResult, int coins, int exp)
{
    FinishPanelBase::FinishMenu(matchResult, coins, exp);
    if (AdvertisementBuff::BonusActive()) {
        AdsViewSuccess();
        AdvertisementBuff::RewardReceived();
    }
}

void FinishPanelTeamBattle::CheckAftermatchAds(int additionalExp, int additionalCoins)
{
    FinishPanelBase::CheckAftermatchAds(additionalExp + QuazzleBaffFinishPanel::GetBoosterExp() + _expMate,
        additionalCoins + QuazzleBaffFinishPanel::GetBoosterGold() + _coinsMate);
}

void FinishPanelTeamBattle::ProcessMatchResult()
{
    using Bonus = VipSystem::Bonus::Type;
    FinishPanelBase::ProcessMatchResult();
    BookResult();

    const Participants players = BattleController::GetPlayerList(true);
    // If the player's own id isn't in the list, both mate bonuses keep their initial zero and only
    // the booster's share is left as an extra.
    if (const auto me = std::ranges::find(players, ToText(BattleController::MyId), &VirtualPlayer::Id);
        me != players.end()) {
        _coinsMate = VipSystem::VipController::Instance().GetMatesBonus(players, *me, Bonus::MatesCoins);
        _expMate = VipSystem::VipController::Instance().GetMatesBonus(players, *me, Bonus::MatesExp);
    }
    const int extraExp = _expMate + QuazzleBaffFinishPanel::GetBoosterExp();
    const int extraCoins = _coinsMate + QuazzleBaffFinishPanel::GetBoosterGold();
    SaveReward(extraExp, extraCoins);

    // One non-zero amount is enough to show the line: 30 experience and 0 coins make a sum of 30.
    _extrasLabel->SetText(extraExp + extraCoins > 0 ? Texts::Format("match.extras", extraExp, extraCoins) : "");
    _battleChestInfo->Object().SetActive(ModeController::isOnline);
    _battleChestInfo->Init();
}

void FinishPanelTeamBattle::BookResult() const
{
    // Returning here skips the rating at the end as well as the tournament, so a player who left
    // has nothing booked.
    if (_matchResult == MatchResult::Leave)
        return;
    if (_matchResult == MatchResult::Draw) {
        StorageController::DrawNow();
    } else if (_matchResult == MatchResult::Lose) {
        StorageController::LoseNow();
    } else {
        // Whatever isn't Leave, Draw or Lose lands here and counts as a win.
        StorageController::WinNow();
        BattleChest::BattleChestController::Instance().WinNow();
        // The offline death match counts its own win when it ends.
        if (_expRaw > 0 && ModeController::isOnline)
            WinCounter::IncWinsCounter();
    }
    RatingController::Instance().FinishRatingBattle(_matchResult);
}

void FinishPanelCustomMap::Describe(Fields& fields)
{
    FinishPanelTeamBattle::Describe(fields);
    fields.Add("buildModulesCount", _buildModulesCount);
}

void FinishPanelCustomMap::ProcessMatchResult()
{
    FinishPanelTeamBattle::ProcessMatchResult();
    // The configured coefficient turns _expRaw into whole modules: at 0.1, an _expRaw of 42 gives
    // 4.2, which is rounded to 4 and shown as "+4".
    const int modules = RoundToInt(PropManager::GetConfigFloat(CONFIG_REWARD_COEF) * static_cast<float>(_expRaw));
    AddToPlayer::AddBuildModules(modules);
    _buildModulesCount->SetText("+" + ToText(modules));
}
