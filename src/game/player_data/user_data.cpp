/*
 * Works out how the game was started and which server addresses it uses. The start mode depends on
 * the login's result, the training state and the stored level, so `IsNewUser` must be set before
 * `InitStartMode` runs. Likewise `SetWebAdresses` only notes three numbers, which
 * `InitServerAdress` later turns into addresses and passes to the transport settings.
 */
#include "game/player_data/user_data.h"

#include "game/core/config/config_readers.h"
#include "game/data_layer/transport_settings.h"
#include "game/story/training.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"

namespace DataTransfer {

void UserData::InitStartMode()
{
    IsClear = !Preferences::HasKey("Level");
    // The order decides: a new user counts as `First` even with cleared preferences, and a started
    // basics training comes before both `FromClearPrefs` and `Normal`.
    if (IsNewUser)
        CurrentStartMode = StartMode::First;
    else if (Training::BasicsState() == TrainingState::STARTED)
        CurrentStartMode = StartMode::Training;
    else
        CurrentStartMode = IsClear ? StartMode::FromClearPrefs : StartMode::Normal;
}

namespace ServerConfigHelper {
namespace {

int _numberWebASP = 1, _numberWebGo = 1, _numberServerSession = 1;

/// Servers 2 to `lastNumber` have their number after the key; every other number means the first.
std::string AddressOf(int number, const std::string& key, int lastNumber, const char* developSetting)
{
    if (number == static_cast<int>(ServerNumberGO::DEVELOP)) {
        Log::Info("<color=red>Using develop</color>");
        return AppSettings::Get(developSetting);
    }
    // With the key "AdressServerSession" and last number 2, number 2 reads "AdressServerSession2",
    // while 1 and 3 read the bare key.
    return GetServer(number >= 2 && number <= lastNumber ? key + ToText(number) : key);
}

bool Apply(const std::string& address, void (*set)(const std::string&))
{
    if (!IsBlank(address))
        set(address);
    return !IsBlank(address);
}

} // namespace

void SetWebAdresses(int serverNumberAsp, int serverNumberGo, int sessionNumber)
{
    _numberWebASP = serverNumberAsp;
    _numberWebGo = serverNumberGo;
    _numberServerSession = sessionNumber;
}

bool InitServerAdress()
{
    namespace Settings = Transport::Settings;
    const std::string legacy = AddressOf(_numberWebGo, "ipv6AdressServer", 3, "developLegacyServer");
    const bool hasLegacy = Apply(legacy, Settings::Go::SetWebHost);
    // The develop number 200 fails this test, so its address becomes the web host but not the IPv6
    // one.
    if (_numberWebGo >= 1 && _numberWebGo <= 3)
        Apply(legacy, Settings::Go::SetWebHostGoIPv6);
    const bool hasMain =
        Apply(AddressOf(_numberWebASP, "AdressServerDAL", 4, "developMainServer"), Settings::SetWebHost);
    const bool hasSession = Apply(AddressOf(_numberServerSession, "AdressServerSession", 2, "developSessionServer"),
        Settings::SetSessionServerHost);
    // Combined only here, so a missing address does not keep the other two from being set.
    return hasLegacy && hasMain && hasSession;
}

std::string GetServer(std::string_view name) { return PropManager::GetConfigurationStringByPlatform(name); }

} // namespace ServerConfigHelper
} // namespace DataTransfer

Gamer& Gamer::Instance()
{
    // Built on the first call and shared from then on.
    static Gamer gamer;
    return gamer;
}
