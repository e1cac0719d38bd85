/*
 * Pays a level's reward and shows it as a popup. The handler's Show passes the recorded level to
 * ShowLevelInfo, which pays before it fills the window. On closing, CloseButtonCallback raises
 * OnClosed, the handler's CloseWindow answers it, and ShowClosingAnimation reports the amounts
 * kept from the payment before the base class closes the popup. Each ShowLevelInfo call pays anew,
 * so it must run once per level.
 */
#include "game/progression/levels/level_up_window.h"

#include "game/core/time/date_manager.h"
#include "game/core/util/messages.h"
#include "game/data_layer/api/match_api.h"
#include "game/player_data/exchange_w_db.h"
#include "game/progression/achievements/achievement_controller.h"
#include "game/progression/levels/level_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/shop/offers/offer.h"
#include "game/shop/offers/offer_banner_activator.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_events.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"

namespace Assets::Scripts::UI {
namespace {

/// Gives what was paid: nothing when the balance cannot be written, and less than `amount` on a balance near the top.
int Pay(Currency& currency, int amount)
{
    const int before = currency.GetUserBalance();
    const int after = Currency::SaturatingAdd(before, amount);
    // The balance is written before anything is logged, and the log gets the real difference:
    // where only 5 more fit, an amount of 10 logs and returns 5.
    if (!currency.SetUserBalance(after))
        return 0;
    LogCurrency::Write(after - before, CurrencyLogCategory::LEVEL_REACH, currency);
    return after - before;
}

Routine LogLevelUp(int level)
{
    // The level is sent as one byte, so it has to stay within 0 to 255.
    const auto call = DAL::Gorvash::LoggerAPI::SendLevelUp(static_cast<std::uint8_t>(level));
    co_await call;
    if (call.Data() && !call.Succeeded())
        Log::Error("LoggerAPI is {}", EnumName(call.Data()->error));
}

} // namespace

// Level is fixed here, so a level gained while the popup waits does not change which reward it
// pays.
LevelUpPopupData::LevelUpPopupData()
    : PopupData(::Scripts::UI::PopupWindow::NewLevel), Level(Preferences::GetInt("Level"))
{
}

void LevelUpWindowController::Describe(Fields& fields)
{
    fields.Add("_levelText", _levelText);
    fields.Add("_coinsPlusText", _coinsPlusText);
    fields.Add("_energyPlusText", _energyPlusText);
    fields.Add("_coinsBlock", _coinsBlock);
    fields.Add("_energyBlock", _energyBlock);
    fields.Add("_showSound", _showSound);
    fields.Add("_hideSound", _hideSound);
    fields.Action("ShowWindow", &LevelUpWindowController::ShowWindow);
    fields.Action("CloseButtonCallback", &LevelUpWindowController::CloseButtonCallback);
}

void LevelUpWindowController::ShowLevelInfo(int level)
{
    SetLevelBonusToPlayer(level);
    const int gems = LevelController::GetRewardGemsByLevel(level);
    // Without gems the coins stand alone in the middle; the next level with gems puts both back.
    if (!coinsPlace)
        coinsPlace = _coinsBlock->LocalPosition();
    _energyBlock->SetActive(gems != 0);
    // coinsPlace was taken on the first call, before any move, so it still holds the original
    // place after the block has been shifted to x 40.
    _coinsBlock->SetLocalPosition(gems != 0 ? *coinsPlace : Vec3(40, coinsPlace->y, 0));
    _levelText->SetText(ToText(level));
    _coinsPlusText->SetText("+" + ToText(LevelController::GetRewardCoinsByLevel(level)));
    _energyPlusText->SetText("+" + ToText(gems));
    InterfaceSoundController::PlaySound(_showSound);
    SoftTasks::Report(SoftTasks::SoftTask::Type::ReachLevel, level);
    OfferBannerActivator::CheckOffers();
    // Comes last because closing uses the paid amounts. During basic training the reward is paid
    // without the player having to close the window.
    if (Training::BasicTrainingInProgress())
        CloseButtonCallback();
}

void LevelUpWindowController::SetLevelBonusToPlayer(int level)
{
    _appendCoinsCount = Pay(Currency::Coins, LevelController::GetRewardCoinsByLevel(level));
    _appendEnergyCount = Pay(Currency::Energy, LevelController::GetRewardGemsByLevel(level));
    // Runs before the fields are sent, so that an achievement unlocked by this level is already in
    // the stored progress.
    AchievementController::UnlockAchievement(AchievementType::Level);
    DateManager::Instance()->Run(LogLevelUp(level));
    std::vector<std::string> fields{"Level"};
    if (std::string progress = AchievementController::GetProgressPrefKey(); !progress.empty())
        fields.push_back(std::move(progress));
    DataTransfer::ExchangeWDb::SendPrefsUserToDB(fields);
}

void LevelUpWindowController::CloseButtonCallback()
{
    if (Offer::HaveActiveOffers())
        MenuEvents::OpenMenuEvent(MenuType::OffersPanel);
    // The controller does not close the popup itself; LevelUpPopupHandler subscribes to this event
    // and does so.
    OnClosed.Raise();
}

void LevelUpWindowController::ShowClosingAnimation() const
{
    // The window closes even when the displays or the sound fail.
    try {
        PropManager::SendChangeCurrency(Currency::Coins, _appendCoinsCount);
        PropManager::SendChangeCurrency(Currency::Energy, _appendEnergyCount);
        InterfaceSoundController::PlaySound(_hideSound);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
}

void LevelUpPopupHandler::Describe(Fields& fields)
{
    PopupNGuiHandler::Describe(fields);
    fields.Add("_levelUpController", _levelUpController);
}

void LevelUpPopupHandler::OnCreate()
{
    PopupNGuiHandler::OnCreate();
    _levelUpController->OnClosed.Subscribe(this, &LevelUpPopupHandler::OnWindowClosed);
}

void LevelUpPopupHandler::Show(std::shared_ptr<::Scripts::UI::Popup::PopupData> windowData)
{
    PopupNGuiHandler::Show(windowData);
    // Data of another kind makes the cast null, and then nothing is paid.
    if (const auto data = std::dynamic_pointer_cast<LevelUpPopupData>(windowData))
        _levelUpController->ShowLevelInfo(data->Level);
}

void LevelUpPopupHandler::CloseWindow()
{
    // Called here rather than from the button, so that the currency displays are told however
    // CloseWindow is reached.
    _levelUpController->ShowClosingAnimation();
    PopupNGuiHandler::CloseWindow();
}

} // namespace Assets::Scripts::UI
