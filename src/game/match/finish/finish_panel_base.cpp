/*
 * Works out what a finished match pays, grants it and handles the buttons of the result panel.
 * FinishMenu is the way in: it stores the base reward, adds the VIP bonus, shows and saves the
 * reward, then updates quests, the caption and the advert offer. Two later events can pay more: a
 * viewed advert pays a multiple's extra part, and a changed VIP level pays the difference between
 * levels. Both work from the result and sums that FinishMenu stored, so it has to run first.
 */
#include "game/match/finish/finish_panel_base.h"

#include "game/character/view/name_tags.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/finish/finish_rewards.h"
#include "game/match/panels/player_lists.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/vip/vip_controller.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/services/adverts/after_match_ads_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shop/add_to_player.h"
#include "game/shop/bank/bank_panel.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/messages/global_message.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/label.h"

using PropManager::GetConfigurationStringByPlatform;
using VipSystem::VipController;

namespace RewardCalculator {
namespace {

std::string ModeKey(std::string_view base) { return std::string(base) + ToText(ModeController::ModeGame()); }

std::string ByMode(std::string_view base) { return GetConfigurationStringByPlatform(ModeKey(base)); }

// The key is built as base, then mode, then result suffix, so each mode can have its own value for
// each result.
std::string ByResult(std::string_view base, MatchResult result)
{
    return GetConfigurationStringByPlatform(GetRaruduzeKey(result, ModeKey(base)));
}

} // namespace

std::string GetRaruduzeKey(MatchResult result, std::string key)
{
    // A draw uses the suffix "Standoff", not its enum name, so configuration keys must be spelled
    // that way. Leaving adds no suffix and reads the mode's plain key.
    if (result == MatchResult::Win || result == MatchResult::Lose)
        return key + EnumName(result);
    return result == MatchResult::Draw ? key + "Standoff" : key;
}

int GetTotalExp(MatchResult matchResult, int score)
{
    const int max = ParseInt(ByResult("MaxExp", matchResult));
    // The minimum for the result wins over the mode's general one. The fallback is an ordinary
    // argument, evaluated on every call, so the general MinExp key has to exist even when the
    // specific one does.
    const int min = TryParseInt(ByResult("MinExp", matchResult)).value_or(ParseInt(ByMode("MinExp")));
    // The coefficient divides, so a larger value pays less; without a key the score counts one to
    // one.
    const float coef = TryParseFloat(ByResult("RewardCoefExp", matchResult)).value_or(1);
    // A score of 250 with a coefficient of 3 gives 83.3, rounded up to 84. With limits of 20 and
    // 80 the player gets 80.
    return Clamp(CeilToInt(static_cast<float>(score) / coef), min, max);
}

int GetTotalCoins(MatchResult result, int score)
{
    const float coef = ParseFloat(ByResult("RewardCoefCoins", result));
    // Coins are derived from the experience after its limits were applied, so the experience cap
    // also bounds this quotient. With 84 experience and a coefficient of 5, 16.8 rounds up to 17;
    // a MinCoins of 20 would raise that to 20. Unlike for experience, the coefficient has no
    // default.
    return std::max(CeilToInt(static_cast<float>(GetTotalExp(result, score)) / coef), ParseInt(ByMode("MinCoins")));
}

VipBonus GetVipBonus(MatchResult result, int vipLevel)
{
    using enum VipSystem::Bonus::Type;
    // Every result other than a win, a draw included, takes the bonuses for a loss.
    const bool won = result == MatchResult::Win;
    const auto bonus = [vipLevel](auto type) { return VipController::Instance().GetBonusIntValue(type, vipLevel); };
    return {.exp = bonus(won ? ExpWin : ExpLose),
        .coins = bonus(won ? CoinsWin : CoinsLose),
        .gems = won && ModeController::isOnline ? bonus(GemsWin) : 0};
}

} // namespace RewardCalculator

void FinishPanelBase::Describe(Fields& fields)
{
    fields.Add("labelResult", _labelResult);
    fields.Add("winSound", _winSound);
    fields.Add("failSound", _failSound);
    fields.Add("coinsSound", _coinsSound);
    fields.Add("visualRewards", _visualRewards);
    fields.Add("buttonAds", _buttonAds);
    fields.Action("OnRestartClick", &FinishPanelBase::OnRestartClick);
    fields.Action("OnShowAdsClick", &FinishPanelBase::OnShowAdsClick);
    fields.Action("OnExitClick", &FinishPanelBase::OnExitClick);
    fields.Action("OpenVipShop", &FinishPanelBase::OpenVipShop);
}

void FinishPanelBase::OnEnable()
{
    // Subscribed only while the panel is enabled; OnDisable undoes all three steps, so a change
    // made here needs its counterpart there.
    Events::onVipStatusUpdated.Subscribe(this, &FinishPanelBase::OnVipBuySuccess);
    if (ChangeCameraNames::instance)
        ChangeCameraNames::instance->ActiveOnGUINames(false);
    GlobalMessage::KeepOffPanel(true);
}

void FinishPanelBase::OnDisable()
{
    Events::onVipStatusUpdated.Unsubscribe(this);
    if (ChangeCameraNames::instance)
        ChangeCameraNames::instance->ActiveOnGUINames(true);
    GlobalMessage::KeepOffPanel(false);
}

void FinishPanelBase::FinishMenu(MatchResult matchResult, int score)
{
    // Coins go before experience in the other overload. Both are ints, so swapped arguments would
    // still compile.
    FinishMenu(matchResult, RewardCalculator::GetTotalCoins(matchResult, score),
        RewardCalculator::GetTotalExp(matchResult, score));
}

void FinishPanelBase::FinishMenu(MatchResult matchResult, int coins, int exp)
{
    _coinsRaw = coins;
    _expRaw = exp;
    _matchResult = matchResult;
    // This must come before the next two calls: it sets the VIP points that ShowRewards displays
    // and the bonus sums that SaveReward pays.
    AddVipBonuses();
    ShowRewards();
    SaveReward(_expRaw + _expVip, _coinsRaw + _coinsVip);
    AnalyticsManager::EventFirstMatches("BattleFinishPanel", {{"EndType", EnumName(matchResult)}});
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({"Consumables", "ConsumableData"});
    FinishPanelPlayerList::Instantiate(matchResult);
    CheckSoftTasks();
    ProcessMatchResult();
    // Zeros, because the stored sums already hold everything paid so far.
    CheckAftermatchAds(0, 0);
}

void FinishPanelBase::AddVipBonuses()
{
    VipController& vip = VipController::Instance();
    // Remembered as the level already paid for; OnVipBuySuccess measures a later change against
    // it.
    _currentVip = vip.myData.level;
    _vipPointsRaw = vip.GetVipPointsReward(_matchResult);
    vip.AddPoints(_vipPointsRaw, true, CurrencyLogCategory::BATTLE_REWARD);
    // Without base experience the match brings VIP points but no bonus experience, coins or gems,
    // and those sums keep their initial zeros.
    if (_expRaw <= 0)
        return;
    const RewardCalculator::VipBonus bonus = RewardCalculator::GetVipBonus(_matchResult, _currentVip);
    _expVip = bonus.exp;
    _coinsVip = bonus.coins;
    _gemVip = bonus.gems;
    if (_gemVip != 0)
        AddToPlayer::AddEnergy(_gemVip, false);
}

void FinishPanelBase::ShowRewards() const
{
    // The panel gets the base sums and the VIP points, not the bonus sums.
    if (_visualRewards)
        _visualRewards->SetValues(_expRaw, _coinsRaw, _vipPointsRaw, _matchResult);
}

void FinishPanelBase::SaveReward(int expirience, int coins)
{
    AddToPlayer::AddScore(expirience);
    // Coins are logged only when AddCoins reports success, so the currency log holds no refused
    // payment.
    if (AddToPlayer::AddCoins(coins, true))
        LogCurrency::Write(coins, CurrencyLogCategory::BATTLE_REWARD, Currency::Coins);
}

const char* FinishPanelBase::CaptionKey(MatchResult result)
{
    // Leaving would get the same key as a draw, but ProcessMatchResult returns before asking for
    // it.
    return result == MatchResult::Win ? "0566" : result == MatchResult::Lose ? "0565" : "0129";
}

void FinishPanelBase::ProcessMatchResult()
{
    // Someone who left gets no caption, sound or event, and none of the session counters moves.
    if (_matchResult == MatchResult::Leave)
        return;
    _labelResult->SetKey(CaptionKey(_matchResult));
    if (_matchResult == MatchResult::Win) {
        InterfaceSoundController::PlaySound(_winSound);
        // The counter rises after the event, so a handler that runs during it reads the number of
        // wins without this one. Losses and draws follow the same order.
        onWin.Raise();
        ++GameSessionWins;
    } else if (_matchResult == MatchResult::Lose) {
        InterfaceSoundController::PlaySound(_failSound);
        onLoose.Raise();
        ++GameSessionLooses;
    } else {
        onDraw.Raise();
        ++GameSessionDraws;
    }
}

void FinishPanelBase::CheckSoftTasks()
{
    using Task = SoftTasks::SoftTask::Type;
    // The flag is cleared on first use, so a second FinishMenu on the same panel cannot advance
    // the quests twice.
    if (!std::exchange(_checkTasks, false))
        return;
    auto& quests = SoftTasks::SoftTaskController::Instance();
    quests.ProgressTask(Task::CompleteEveryMode, ModeController::ModeGame());
    if (ModeController::isOnline) {
        quests.ProgressTask(Task::GetScoreForBattle, _expRaw + _expVip);
        quests.ProgressTask(Task::PlaySomeBattles, 1);
    }
    // A loss breaks the winning streak even offline, while a draw leaves it as it is. Only online
    // wins lengthen it, further down.
    if (_matchResult == MatchResult::Lose)
        quests.ResetProgress(Task::WinInARow);
    if (_matchResult != MatchResult::Win)
        return;
    quests.ProgressTask(Task::Win, 1);
    quests.ProgressTask(Task::WinInMode, ModeController::ModeGame());
    if (ModeController::isOnline) {
        quests.ProgressTask(Task::WinInARow, 1);
        quests.ProgressTask(
            Task::WinOnMap, 1, {Scenes::ActiveName(), PropManager::GetRoomString(PhotonKeys::ROOM_MAP)});
    }
}

void FinishPanelBase::CheckAftermatchAds(int additionalExp, int additionalCoins)
{
    AfterMatchAdsController& ads = AfterMatchAdsController::Singleton();
    ads.IsRewardMiltiplyViуwed = multiplied;
    // The arguments are sums paid on top of the stored ones, such as a VIP difference, so the
    // advert check sees the whole reward.
    ads.CheckForGoodExpAndGold(additionalExp + _expRaw + _expVip, additionalCoins + _coinsRaw + _coinsVip);
    // The offer needs a good enough reward and disappears for good once the advert has been paid
    // out.
    if (_buttonAds)
        _buttonAds->SetActive(ads.IsGoodExp && !multiplied);
}

void FinishPanelBase::OnShowAdsClick()
{
    using namespace Scripts::Advertising;
    AdvertisingViewer::Singleton()->PrepareToShow(
        AdViewCategory::MULTIPLE_BATTLE_REWARD, {this, &FinishPanelBase::AdsViewSuccess});
}

void FinishPanelBase::AdsViewSuccess()
{
    // Set before anything is paid, so a repeated callback from the advert pays nothing.
    if (std::exchange(multiplied, true))
        return;
    AfterMatchAdsController::Singleton().IsRewardMiltiplyViуwed = true;
    if (_buttonAds)
        _buttonAds->SetActive(false);
    AfterMatchAdsController::Singleton().RegisterRewardedAd();

    const float coef = ParseFloat(GetConfigurationStringByPlatform(jAdsCoef));
    // Only the part above what was already paid is granted. With a coefficient of 1.5 and 85 paid,
    // 127.5 rounds up to 128 and the extra is 43.
    const auto extra = [coef](int paid) { return CeilToInt(coef * static_cast<float>(paid)) - paid; };
    const int exp = extra(_expRaw + _expVip), coins = extra(_coinsRaw + _coinsVip);
    if (_visualRewards)
        _visualRewards->AnimateCurrentBlock(exp, coins);
    SaveReward(exp, coins);
    InterfaceSoundController::PlaySound(_coinsSound);
}

void FinishPanelBase::OnVipBuySuccess()
{
    const int level = VipController::Instance().myData.level;
    // The event can also arrive without a change of level; then nothing is owed.
    if (level == _currentVip)
        return;
    // The exchange stores the new level while the old one is used to compute what was already
    // granted. If the old level gave 10 experience and the new one gives 25, 15 are paid now, and
    // a second event for the same level stops at the check above.
    const RewardCalculator::VipBonus paid =
        RewardCalculator::GetVipBonus(_matchResult, std::exchange(_currentVip, level));
    const RewardCalculator::VipBonus due = RewardCalculator::GetVipBonus(_matchResult, level);
    SaveReward(due.exp - paid.exp, due.coins - paid.coins);
    if (due.gems > paid.gems)
        AddToPlayer::AddEnergy(due.gems - paid.gems, false);
    ShowRewards();
    CheckAftermatchAds(due.exp - paid.exp, due.coins - paid.coins);
    InterfaceSoundController::PlaySound(_coinsSound);
}

void FinishPanelBase::OpenVipShop()
{
    MenuEvents::OpenMenuEvent(MenuType::Bank, MenuParams::Of(BankPanel::Goods::Vip));
}
void FinishPanelBase::OnExitClick() { MenuEvents::OpenMenuEvent(MenuType::ExitBattle); }

void FinishPanelBase::OnRestartClick()
{
    // An offline match restarts in the same mode at once, with no advert step. Online, the
    // reminder may open first; it is given the RESTART action in place of the direct call.
    if (!ModeController::isOnline) {
        if (Training::BasicTrainingInProgress())
            AnalyticsManager::Event("GROUP_TRAINING_BATTLE", "RESTART_CLICKED");
        Logic::PhotonController::Instance()->PrepareOfflineGame(ModeController::ModeGame());
    } else if (AfterMatchAdsController::Singleton().ShowADSReminder()) {
        MenuEvents::OpenMenuEvent(MenuType::AdsReminder, MenuParams::Of(AdsReminderAction::RESTART));
    } else {
        CallRestart();
    }
}

void FinishPanelBase::CallRestart()
{
    // The lambda captures nothing, so it does not depend on a panel still existing. Mode and map
    // are read when it runs, not when the button is clicked.
    const auto doRestart = [] {
        Log::Info("FinishPanelBase DoRestart");
        Logic::PhotonController::Instance()->JoinMap(
            ModeController::ModeGame(), ModeController::CurrentMapData.CustomMap);
    };
    AfterMatchAdsController::Singleton().Show({Tracked::Process(), doRestart});
}
