#include "game/services/adverts/offerwall_widget.h"

#include "game/player_data/user.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/currency.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/base/settings.h"
#include "platform/sdk/offer_wall.h"

namespace {

void ShowWall(bool hasContent)
{
    UI::LoadingMenuController::SetLoadingInOneScene(false);
    if (hasContent)
        OfferWall::Instance().ShowContent();
}

void Pay(const std::string& currency, int amount)
{
    const Prize prize{.type = PrizeType::GEM, .count = amount};
    if (currency == "Gems" && prize.ApplyReward(CurrencyLogCategory::PRIZE_MANAGER))
        PrizeManager::Show(prize);
}

} // namespace

void OfferwallWidget::OnStart()
{
    if (!AppSettings::GetBool("offerWall"))
        return Object().SetActive(false);
    OfferWall& wall = OfferWall::Instance();
    wall.onConnected.Subscribe(this, [&wall] { wall.userId = std::to_string(DataTransfer::User::GetCurrentUserId()); });
    wall.onContent.Subscribe(this, ShowWall);
    wall.onEarned.Subscribe(this, Pay);
    if (!wall.IsConnected())
        wall.Connect(AppSettings::Get("offerWallKey"));
}

void OfferwallWidget::OnClickButton()
{
    UI::LoadingMenuController::SetLoadingInOneScene(true);
    OfferWall::Instance().RequestContent();
}
