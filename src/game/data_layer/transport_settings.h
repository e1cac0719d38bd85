#pragma once

#include "game/data_layer/enumerations.h"
#include "platform/base/guid.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace DAL::Common::Base {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Error(const std::string& message) = 0;
    virtual void Info(const std::string& message) = 0;
};

/// Writes to standard output, and only while `Transport::Settings::IsDebug` is on.
class ConsoleLogger final : public ILogger {
public:
    void Error(const std::string& message) override;
    void Info(const std::string& message) override;
};

} // namespace DAL::Common::Base

namespace Transport {

/// A setting was read before it was set, or given a blank value.
class MissingSetting : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Who we are and where the servers are. The start-up sets these on the main thread, before anything that reads them
/// from another is queued. There are no defaults: the functions throw `MissingSetting`.
namespace Settings {

/// The main server; it ends with "/", because paths are appended unchanged.
const std::string& WebHost();
void SetWebHost(const std::string& address);
const std::string& SessionServerHost();
void SetSessionServerHost(const std::string& address);

/// The id at the main server.
std::int64_t MyUserId();
void SetMyUserId(std::int64_t id);
Tessarin::Common::Store MyStore();
void SetMyStore(Tessarin::Common::Store store);
Tessarin::Common::Platform MyPlatform();
void SetMyPlatform(Tessarin::Common::Platform platform);
Tessarin::Common::Language MyLanguage();
void SetMyLanguage(Tessarin::Common::Language language);
const std::string& DeviceId();
void SetDeviceId(const std::string& id);
const std::string& AccountId();
void SetAccountId(const std::string& id);
/// "N/A" while blank.
std::string Version();
void SetVersion(const std::string& version);

/// Whether the main server's address or the main user id is set.
bool IsInited();
/// Forgets every setting and flag below, and the logger, as at the program's start.
void Reset();

DAL::Common::Base::ILogger& Logger();
void SetCustomLogger(std::shared_ptr<DAL::Common::Base::ILogger> logger);

inline std::optional<std::string> InnerSign;
inline bool IsBan = false;
inline std::string MyToken; ///< The main server's session token. Never log it.
inline Guid SessionID; ///< The play session, given by the session socket.
inline std::int16_t VersionId = 1;
inline bool IsDebug = false;
inline bool CheckSequence = false;
inline bool UseCustomTransport = false; ///< Post through `WebController::ExternalRequestToServer`.
inline bool UseRequestToEnqueue = false;

/// The legacy entity server.
namespace Go {

const std::string& WebHost();
void SetWebHost(const std::string& address);
const std::string& WebHostGoIPv6();
void SetWebHostGoIPv6(const std::string& address);
int MyUserId();
void SetMyUserId(int id);
bool HasMyUserId();

inline std::optional<std::string> WebToken;

} // namespace Go
} // namespace Settings
} // namespace Transport
