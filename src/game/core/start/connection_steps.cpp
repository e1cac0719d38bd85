/*
 * Holds the start steps that reach for the network, the configuration, the clock, the game data
 * and the texts. ProcessStep does the work of a step: a check concludes at once, while a download
 * or connection sets IN_PROGRESS and reports from a callback. Some steps listen to shared events,
 * so the moment they subscribe and unsubscribe matters.
 */
#include "game/core/start/connection_steps.h"

#include "game/core/config/config_loader.h"
#include "game/core/config/config_readers.h"
#include "game/core/config/download_gde.h"
#include "game/core/events.h"
#include "game/core/time/server_date_time.h"
#include "game/player_data/maps.h"
#include "game/player_data/user_data.h"
#include "game/services/social/social_services_connection.h"
#include "platform/base/settings.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/web/name_lookup.h"

namespace GameStartStep {

InternetCheckStep::InternetCheckStep(Ref<SceneObject> loadingLabel, Ref<SceneObject> noInternetPanel)
    : GuardStep(loadingLabel, noInternetPanel)
{
    IsRepeatAfterFail = true;
}

// An empty answer to the name lookup counts as having no connection.
void InternetCheckStep::ProcessStep() { Conclude(!LookUpHost(AppSettings::Get("connectivityHost")).empty()); }

void SocialServiceConnectStep::ProcessStep()
{
    // Success and failure both lead to Finish, so a player without a social service can still
    // start. Subscribing before Connect catches an answer that comes at once.
    SocialServicesConnection::onConnectSuccess.Subscribe(this, &SocialServiceConnectStep::Finish);
    SocialServicesConnection::onConnectFailed.Subscribe(this, &SocialServiceConnectStep::Finish);
    State = IN_PROGRESS;
    SocialServicesConnection::instance().Connect();
}

void SocialServiceConnectStep::Finish()
{
    SocialServicesConnection::onConnectSuccess.Unsubscribe(this);
    SocialServicesConnection::onConnectFailed.Unsubscribe(this);
    Succeed();
}

void DownloadConfigStep::ProcessStep()
{
    State = IN_PROGRESS;
    // A missing "Level" preference marks a player without local progress.
    DataTransfer::UserData::IsClear = !Preferences::HasKey("Level");
    const auto failed = [this](ConfigLoader::Failure why) {
        if (why == ConfigLoader::Failure::Malformed)
            Fail("Start_BadConfig");
        else
            Conclude(false);
    };
    ConfigLoader::Instance()->LoadConfig({this, &DownloadConfigStep::OnLoaded}, {this, failed});
}

void DownloadConfigStep::OnLoaded()
{
    // A configuration that loads but yields no server address gets the same message as a malformed
    // one.
    if (!DataTransfer::ServerConfigHelper::InitServerAdress())
        return Fail("Start_BadConfig");
    Conclude(true);
    Events::ConfigLoaded();
}

void BlockVersionStep::ProcessStep()
{
    const std::string oldest = PropManager::GetConfigurationStringByPlatform("LastAvaliableVersion");
    Conclude(CheckFirstMoreOrEquallySecond(AppSettings::Get("version"), oldest));
}

// Compares part by part as numbers: "1.10" is newer than "1.9", since 10 > 9, though as text it
// would sort lower. Only the parts that both have count, so "1.4" passes against "1.4.2". A part
// that is not a number counts as 0.
bool BlockVersionStep::CheckFirstMoreOrEquallySecond(std::string_view first, std::string_view second)
{
    const std::vector<std::string> ours = Split(first, '.'), theirs = Split(second, '.');
    const std::size_t count = std::min(ours.size(), theirs.size());
    Log::Info("BlockVersion compare {} and {} where maxIndex: {}", second, first, count);
    for (std::size_t i = 0; i < count; ++i) {
        const int our = TryParseInt(ours[i]).value_or(0), their = TryParseInt(theirs[i]).value_or(0);
        if (our != their)
            return our > their;
    }
    return true;
}

// Subscribes at construction, so a time that arrives before this step's turn is not missed.
// ProcessStep then finds SUCCESS and asks for nothing.
GetServerTimeStep::GetServerTimeStep() { Events::waitServerTime.Subscribe(this, &GetServerTimeStep::TimeGetted); }

void GetServerTimeStep::ProcessStep()
{
    const Ref<GetServerDateTime> clock = GetServerDateTime::Instance();
    if (State == SUCCESS || !clock)
        return;
    State = IN_PROGRESS;
    clock->ForceServerTime({this, [this] { Fail("Start_NoTime"); }});
}

void GetServerTimeStep::TimeGetted()
{
    Events::waitServerTime.Unsubscribe(this);
    Succeed();
}

void DownloadGDECheckStep::ProcessStep()
{
    State = IN_PROGRESS;
    const auto loaded = [this] {
        // The maps are requested only once the game data is there.
        Succeed();
        DataTransfer::Maps::GetMaps();
    };
    DownloadGDE::LoadGDE({this, loaded}, {this, [this] { Fail("Start_NoGameData"); }});
}

GDEHashCheckStep::GDEHashCheckStep(std::string digest, Ref<SceneObject> loading, Ref<SceneObject> updatePanel)
    : GuardStep(loading, updatePanel), digest(std::move(digest))
{
}

void GDEHashCheckStep::ProcessStep() { Conclude(HashHelper::VerifyMd5Hash(HashHelper::GetGDEData(), digest)); }

LocalizationDownloadStep::LocalizationDownloadStep()
{
    LocalizationDownloader::Complete.Subscribe(this, &LocalizationDownloadStep::ReadyStep);
}

void LocalizationDownloadStep::ProcessStep()
{
    State = IN_PROGRESS;
    _downloader.Init();
}

void LocalizationDownloadStep::ReadyStep()
{
    // A failed download resets the step and reports no failure. The subscription stays, so a
    // repeated run is heard too, and the texts are reloaded only after a success.
    if (LocalizationDownloader::isFail)
        return ResetState();
    Succeed();
    Texts::Reload();
}

} // namespace GameStartStep
