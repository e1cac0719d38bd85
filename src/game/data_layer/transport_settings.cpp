/*
 * Keeps the transport's process-wide settings in file-local variables and guards the access to
 * them. Addresses, the device id and the account id are checked for blanks both when set and when
 * read, while numeric ids and enums are optionals checked only when read. Nothing here takes a
 * lock, and the text getters except Version return references into these variables, so a later Set
 * or Reset changes what a caller still holds.
 */
#include "game/data_layer/transport_settings.h"

#include "platform/base/text.h"

#include <cstdio>

using DAL::Common::Base::ConsoleLogger;
using DAL::Common::Base::ILogger;
using namespace Tessarin::Common;

void ConsoleLogger::Error(const std::string& message)
{
    if (Transport::Settings::IsDebug)
        std::puts(("[DAL] " + message).c_str());
}

void ConsoleLogger::Info(const std::string& message)
{
    if (Transport::Settings::IsDebug)
        std::puts(("[DAL]" + message).c_str());
}

namespace Transport::Settings {
namespace {

using LogLevel = void (ILogger::*)(const std::string&);

// Returns the very reference it was given, so the text has to outlive the result: getters pass a
// variable, and setters copy at once. The level points to a virtual member, so a custom logger
// receives the complaint before it is thrown.
const std::string& NotBlank(const std::string& text, LogLevel level, const std::string& complaint)
{
    if (!IsBlank(text))
        return text;
    (Logger().*level)(complaint);
    throw MissingSetting(complaint);
}

// Throws without logging, unlike NotBlank, and returns a copy that a later Reset does not touch.
template <class T>
T Required(const std::optional<T>& value, const char* complaint)
{
    if (!value)
        throw MissingSetting(complaint);
    return *value;
}

struct Address {
    std::string readName, writeName; ///< What the messages call it.
    LogLevel level;
    std::string value;

    const std::string& Get() const { return NotBlank(value, level, readName + " in DAL is NULL or Empty"); }

    void Set(const std::string& address)
    {
        // NotBlank throws before the assignment happens, so a rejected address leaves the old one
        // in place.
        value = NotBlank(address, level, "Value (from set) " + writeName + " DAL is NULL or Empty");
        Logger().Info(writeName + " in DAL changed on " + value);
    }
};

// The value is left out and starts empty, so Get throws until Set has run.
Address mainHost{"WebHost", "WebHost", &ILogger::Info};
Address sessionHost{"sessionServerHost", "_sessionServerHost", &ILogger::Info};
Address legacyHost{"WebHostGo", "WebHostGo", &ILogger::Error};
Address legacyHostIPv6{"WebHostGoIPv6", "WebHostGoIPv6", &ILogger::Error};

std::optional<std::int64_t> mainUserId;
std::optional<int> legacyUserId;
std::optional<Store> myStore;
std::optional<Platform> myPlatform;
std::optional<Language> myLanguage;
std::string deviceId, accountId, myVersion;
std::shared_ptr<ILogger> myLogger = std::make_shared<ConsoleLogger>();

} // namespace

const std::string& WebHost() { return mainHost.Get(); }
void SetWebHost(const std::string& address) { mainHost.Set(address); }
const std::string& SessionServerHost() { return sessionHost.Get(); }
void SetSessionServerHost(const std::string& address) { sessionHost.Set(address); }

std::int64_t MyUserId() { return Required(mainUserId, "No user in DAL (Possible not yet authorized)"); }
void SetMyUserId(std::int64_t id) { mainUserId = id; }
Store MyStore() { return Required(myStore, "No store in DAL (Possible not yet authorized)"); }
void SetMyStore(Store store) { myStore = store; }
Platform MyPlatform() { return Required(myPlatform, "No platform in DAL"); }
void SetMyPlatform(Platform platform) { myPlatform = platform; }
Language MyLanguage() { return Required(myLanguage, "No language in DAL (Possible not yet authorized)"); }
void SetMyLanguage(Language language) { myLanguage = language; }

const std::string& DeviceId() { return NotBlank(deviceId, &ILogger::Error, "No DeviceId in DAL"); }
void SetDeviceId(const std::string& id) { deviceId = NotBlank(id, &ILogger::Error, "Not correct value for DeviceId"); }
const std::string& AccountId() { return NotBlank(accountId, &ILogger::Error, "No AccountId in DAL"); }

void SetAccountId(const std::string& id)
{
    accountId = NotBlank(id, &ILogger::Error, "Not correct value for AccountId");
}

// Returned by value, because the fallback text is a temporary and a reference to it would dangle.
std::string Version() { return IsBlank(myVersion) ? "N/A" : myVersion; }
void SetVersion(const std::string& version) { myVersion = version; }

// Reads the raw value, since Get would throw on a blank address. The id is tested for presence,
// not for its number, so an id of 0 counts as set.
bool IsInited() { return !IsBlank(mainHost.value) || mainUserId; }

void Reset()
{
    // Clears the values directly, because Set refuses a blank address. The names and log levels
    // stay.
    for (Address* address : {&mainHost, &sessionHost, &legacyHost, &legacyHostIPv6})
        address->value.clear();
    mainUserId.reset();
    legacyUserId.reset();
    myStore.reset();
    myPlatform.reset();
    myLanguage.reset();
    deviceId.clear();
    accountId.clear();
    myVersion.clear();
    myLogger = std::make_shared<ConsoleLogger>();
    InnerSign.reset();
    IsBan = false;
    MyToken.clear();
    SessionID = {};
    VersionId = 1;
    IsDebug = CheckSequence = UseCustomTransport = UseRequestToEnqueue = false;
    Go::WebToken.reset();
}

ILogger& Logger() { return *myLogger; }
// The pointer must not be null, since Logger() dereferences it without a check.
void SetCustomLogger(std::shared_ptr<ILogger> logger) { myLogger = std::move(logger); }

const std::string& Go::WebHost() { return legacyHost.Get(); }
void Go::SetWebHost(const std::string& address) { legacyHost.Set(address); }
const std::string& Go::WebHostGoIPv6() { return legacyHostIPv6.Get(); }
void Go::SetWebHostGoIPv6(const std::string& address) { legacyHostIPv6.Set(address); }
int Go::MyUserId() { return Required(legacyUserId, "No user in go DAL (Possible not yet authorized)"); }
void Go::SetMyUserId(int id) { legacyUserId = id; }
bool Go::HasMyUserId() { return legacyUserId.has_value(); }

} // namespace Transport::Settings
