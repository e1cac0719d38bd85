/*
 * Runs the game's adverts through a list of services, taking the first in list order that reports
 * itself ready. A rewarded request polls the list for a while behind a loading overlay; a
 * skippable one looks once and otherwise lets the game go on. Faults thrown while a service is
 * chosen or started are mostly turned into log lines and the error path, so that the caller's flow
 * continues. Initialisation runs separately, and requests rely on each service's own answer about
 * readiness.
 */
#include "game/services/adverts/advertising_viewer.h"

#include "game/core/util/messages.h"
#include "game/core/util/waiting.h"
#include "game/data_layer/transport_settings.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/publisher/sorvani.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/base/log.h"
#include "platform/storage/texts.h"

#include <stdexcept>

namespace Scripts::Advertising {
namespace {

// The first try comes at once and a pause follows each failed one: tries at 0, 0.5 and so on up to
// 7 seconds, then the error at 7.5.
constexpr int attempts = 15;
constexpr double attemptSeconds = 0.5;

// Wraps `first` so that the line is logged after it has returned; if it throws, nothing is logged.
// The default is an empty callback, which is called all the same.
Callback<> Logging(std::string line, Callback<> first = {})
{
    return {Tracked::Process(), [line, first] {
                first();
                Log::Info(line);
            }};
}

void LogFault(const std::exception& fault) { Log::Info("РЕКЛАМА: Произошла ошибка: {}", fault.what()); }

/// A category that analytics has no name for is still shown.
void ReportView(AdViewCategory category)
{
    try {
        AnalyticsManager::EventViewADS(category);
    } catch (const std::out_of_range& fault) {
        LogFault(fault);
    }
}

} // namespace

// The advert type is ignored: one switch answers for all of them.
bool SorvaniAdsManager::IsSupportAndReady(AdTypes) const { return China::Sorvani::Instance().IsAdsEnabled(); }

void SorvaniAdsManager::Init(Callback<> callback) { China::Sorvani::Instance().Initialize(callback); }

void SorvaniAdsManager::Show(Callback<> successCallback, Callback<> failCallback)
{
    China::Sorvani::Instance().Show({}, successCallback, failCallback);
}

void SorvaniAdsManager::ShowSkipped(Callback<> callback)
{
    // The publisher's call takes no callback, so the game is told to go on as soon as it returns.
    China::Sorvani::Instance().ShowSkipped();
    callback();
}

void AdvertisingViewer::Describe(Fields& fields)
{
    PersistentSingleton::Describe(fields);
    fields.Add("_adsServices", _adsServices);
}

void AdvertisingViewer::ShowExceptionsMsg() { PropManager::SendGlobalMessage(Texts::Get("0094"), 2); }

Routine AdvertisingViewer::InitServices()
{
    // The web portal's adverts belong to its own edition.
    if (Transport::Settings::MyStore() != Tessarin::Common::Store::Zelm)
        std::erase_if(_adsServices, [](const Ref<AdsManager>& service) { return service->ServiceName() == "Zelm"; });
    // The list has been trimmed before this wait, so a request made in the meantime cannot pick a
    // service that does not belong to this store.
    co_await PropManager::WaitInternetConnection();
    co_await NextFrame();
    // The try block is inside the loop, so one service that throws does not keep the later ones
    // from being initialised.
    for (const Ref<AdsManager>& service : _adsServices) {
        try {
            service->Init(Logging("РЕКЛАМА: Сервис инициализирован" + service->Object().Name()));
        } catch (const std::exception& fault) {
            Log::Error("РЕКЛАМА: Ошибка при попытке инициализировать сервис : {}", fault.what());
        }
    }
}

void AdvertisingViewer::PrepareToShow(AdViewCategory category, Callback<> success, Callback<> failure, Callback<> error)
{
    Run(WaitReady(category, success, failure, error));
}

Routine AdvertisingViewer::WaitReady(AdViewCategory category, Callback<> success, Callback<> failure, Callback<> error)
{
    using ::UI::LoadingMenuController;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (Show(category, success, failure)) {
            Log::Info("AdvertisingViever  WaitReady  succes");
            LoadingMenuController::SetLoadingInOneScene(false);
            co_return;
        }
        // Raised only after a failed try, so an advert that is ready at once shows no overlay.
        // Both ways out of this routine lower it again.
        LoadingMenuController::SetLoadingInOneScene(true);
        // Real time, since the panels that offer adverts pause an offline battle.
        co_await RealSeconds(attemptSeconds);
    }
    Log::Info("РЕКЛАМА: Готовых сервисов нет. Показываем сообщение об ошибке");
    // Reached only when no try succeeded, so `error` never follows a started advert. It runs
    // before the message is sent and the overlay lowered.
    error();
    ShowExceptionsMsg();
    LoadingMenuController::SetLoadingInOneScene(false);
}

// List order is the priority: when the second and third services are ready, the second is taken.
// The result is null when none is.
Ref<AdsManager> AdvertisingViewer::ReadyService(AdsManager::AdTypes adType) const
{
    for (const Ref<AdsManager>& service : _adsServices) {
        if (service->IsSupportAndReady(adType))
            return service;
    }
    return {};
}

// True means that a service has accepted the request, not that the advert was watched; that is
// told later by the callbacks. A thrown fault gives false, so WaitReady treats it like having no
// service and tries again.
bool AdvertisingViewer::Show(AdViewCategory category, const Callback<>& success, const Callback<>& failure)
{
    try {
        if (const Ref<AdsManager> service = ReadyService(AdsManager::AdTypes::Rewarded)) {
            Log::Info("РЕКЛАМА: Выбрана служба {}", service->ServiceName());
            ReportView(category);
            service->Show(success, failure);
            return true;
        }
        Log::Info("РЕКЛАМА: Готовых сервисов нет");
    } catch (const std::exception& fault) {
        LogFault(fault);
    }
    return false;
}

void AdvertisingViewer::ShowSkipping(AdViewCategory category, Callback<> success, Callback<> error)
{
    Log::Info("AdvertisingViewer  ShowSkipping");
    // Shared, because the service may keep the callback and run it after this method has returned.
    const auto hasSucceeded = std::make_shared<bool>(false);
    // The flag is set before `success` runs, so a fault thrown by `success` itself also counts as
    // having succeeded.
    const Callback<> goOn = Logging("AdvertisingViewer ShowSkipping successcallback", {this, [success, hasSucceeded] {
                                                                                           *hasSucceeded = true;
                                                                                           success();
                                                                                       }});
    try {
        const Ref<AdsManager> service = ReadyService(AdsManager::AdTypes::Skippable);
        // Having no skippable advert is not an error: the game simply goes on through `success`.
        if (!service)
            return goOn();
        ReportView(category);
        service->ShowSkipped(goOn);
    } catch (const std::exception& fault) {
        // Once `success` has begun, running `error` too would continue the game twice.
        // AfterMatchAdsController::Show passes the same callback as both, so its scene would be
        // loaded a second time; the fault is passed on instead.
        if (*hasSucceeded)
            throw;
        LogFault(fault);
        Logging("AdvertisingViewer ShowSkipping exceptionCallback", error)();
    }
}

void ShowAdsHandler::ShowAds()
{
    AdvertisingViewer::Singleton()->PrepareToShow(
        AdViewCategory::UNKNOWN, Logging("Реклама показана"), {}, Logging("Ошибка"));
}

} // namespace Scripts::Advertising
