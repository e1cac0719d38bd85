/*
 * Holds two prompts, a request to rate the game and a consent screen. The rating request checks
 * its conditions at the start and opens its popup after a short wait; accepting ends the requests
 * for good, while closing only stores the time from which the next wait is counted. The consent
 * screen ties its agree button to a toggle, and agreeing loads the first scene.
 */
#include "game/services/prompts/prompts.h"

#include "game/core/config/config_readers.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/time/server_date_time.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/training.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/settings.h"
#include "platform/scene/scenes.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace Assets::Scripts::UI::Rate {
namespace {

// The first key is a lasting "do not ask again". The second holds the server time at which the
// player last closed the request.
constexpr char _prefsName[] = "isRateMessageViewed", _rateStartTimeName[] = "rateStartTime";
constexpr double _waitingHours = 12;

} // namespace

std::string RateMeController::GetMarketLink() { return PropManager::GetConfigurationStringByPlatform("ShopLink"); }

// Records the visit without opening the link, which OkButtonClick does afterwards.
void RateMeController::SetRate()
{
    SoftTasks::Report(SoftTasks::SoftTask::Type::GoToWeb, 1, {GetMarketLink()});
    Preferences::SetBool(_prefsName, true);
}

void RateMeController::Describe(Fields& fields)
{
    fields.Action("OkButtonClick", &RateMeController::OkButtonClick);
    fields.Action("CloseButtonClick", &RateMeController::CloseButtonClick);
}

void RateMeController::OnStart()
{
    if (!AppSettings::GetBool("rateMe") || Preferences::GetBool(_prefsName) || Training::BasicTrainingInProgress())
        return;
    const std::optional<DateTime> declined = DateTime::TryParse(Preferences::GetString(_rateStartTimeName));
    // A missing or unreadable time counts as never declined. After a refusal at 08:00 the request
    // stays away at 19:59 and may return from 20:00 on.
    if (!declined || declined->AddHours(_waitingHours) <= GetServerDateTime::dtm)
        Run(CallRate());
}

Routine RateMeController::CallRate()
{
    co_await Seconds(3);
    ::Scripts::UI::PopupWindowsController::Instance->ShowWindow(::Scripts::UI::PopupWindow::RateMe);
}

void RateMeController::OkButtonClick()
{
    SetRate();
    Device::OpenLink(GetMarketLink());
}

void RateMeController::CloseButtonClick()
{
    // OnStart reads this text back with TryParse, so the format must stay one that it understands;
    // otherwise the wait would be lost.
    Preferences::SetString(_rateStartTimeName, GetServerDateTime::DateForSQL());
}

} // namespace Assets::Scripts::UI::Rate

void PrivacyPolicy::Describe(Fields& fields)
{
    fields.Add("toggle", toggle);
    fields.Add("buttonAgree", buttonAgree);
    fields.Action("ButtonOnOff", &PrivacyPolicy::ButtonOnOff);
    fields.Action("LoadFirstStartScene", &PrivacyPolicy::LoadFirstStartScene);
}

void PrivacyPolicy::OnStart()
{
    AnalyticsManager::Event("PrivacyOpen");
    labelText = buttonAgree->Object().GetInChildren<Label>();
    // Called once by hand, so the button matches the toggle's first value before the player
    // touches it. The caption must have been found by then, or it would keep its old colour.
    ButtonOnOff();
}

void PrivacyPolicy::ButtonOnOff()
{
    const bool agreed = toggle->Value();
    const Color look = agreed ? Colors::white : Colors::gray;
    buttonAgree->SetInteractable(agreed);
    if (const Ref<Sprite> sprite = buttonAgree->Object().Get<Sprite>())
        sprite->SetColor(look);
    if (labelText)
        labelText->SetColor(look);
}

void PrivacyPolicy::LoadFirstStartScene()
{
    AnalyticsManager::Event("PrivacyAccept");
    Source::Scripts::Loading::StartingProgressController::NextStepAsync(Scenes::LoadAsync("FirstStart"));
}
