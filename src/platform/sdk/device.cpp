/*
 * Answers questions about the machine and passes links and vibration to functions that a host
 * installs. The two functions and the reachability flag are variables of the process, so they
 * outlive a World. The device's id is instead read from the profile at each call, and written only
 * where no file exists.
 */
#include "platform/sdk/device.h"

#include "platform/base/codecs.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/storage/profile_files.h"

#include <algorithm>
#include <cctype>
#include <unistd.h>

namespace Device {
namespace {

std::function<void(const std::string&)> browser;
std::function<void()> haptics;

} // namespace

Platform CurrentPlatform()
{
    const std::string name = AppSettings::Get("platform");
    if (const std::optional<Platform> platform = EnumFromName<Platform>(name, true))
        return *platform;
    throw SettingError("the platform must be desktop, android, ios or web, not \"" + name + "\"");
}

// The base class is built before the members, so the message is formatted from `path` before the
// last initializer moves it away.
UnreadableIdError::UnreadableIdError(Problem problem, std::string path)
    : std::runtime_error(FormatText("the device id {0} {1}", path,
          problem == Problem::Empty        ? "is empty"
              : problem == Problem::Folder ? "is a folder"
                                           : "holds no id")),
      problem(problem),
      path(std::move(path))
{
}

bool IsUniqueId(std::string_view id)
{
    constexpr std::size_t longest = 128;
    return !id.empty() && id.size() <= longest && std::ranges::all_of(id, [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ':';
    });
}

std::string UniqueId()
{
    constexpr std::string_view file = "device-id";
    if (!ProfileFiles::Exists(file)) {
        // Sixteen bytes become 32 hex digits, well within the limit of IsUniqueId. The id is
        // returned only after it is written, so a write that throws hands out no id that the next
        // run would not know.
        std::string id = ToHex(RandomBytes(16));
        ProfileFiles::Write(file, id);
        return id;
    }
    std::string id = Trim(ProfileFiles::Read(file).value_or(""));
    if (IsUniqueId(id))
        return id;

    // A file of blanks alone counts as empty, because the id was trimmed, while one that yields no
    // text at all falls through to NoId.
    const auto problem = ProfileFiles::IsFolder(file) ? UnreadableIdError::Problem::Folder
        : id.empty() && ProfileFiles::Read(file)      ? UnreadableIdError::Problem::Empty
                                                      : UnreadableIdError::Problem::NoId;
    UnreadableIdError fault(problem, ProfileFiles::FullPath(file));
    // A failed copy only changes the warning; the caller still gets the fault about the id.
    try {
        Log::Warning("{}; it is left as it is, and a copy kept as {}", fault.what(),
            ProfileFiles::FullPath(ProfileFiles::KeepCopy(file)));
    } catch (const std::runtime_error& notCopied) {
        Log::Warning("{}; it is left as it is, and no copy could be made: {}", fault.what(), notCopied.what());
    }
    throw fault;
}

static bool networkReachable = true;

bool IsNetworkReachable() { return networkReachable; }
void SetNetworkReachable(bool reachable) { networkReachable = reachable; }

// The product is taken before the shift: 1,048,576 pages of 4,096 bytes give 4,096.
int MemoryMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

bool IsWebAddress(std::string_view address)
{
    // Eight characters hold the longer prefix, and lowering them lets capitals pass.
    const std::string start = ToLower(address.substr(0, 8));
    return (start.starts_with("http://") || start.starts_with("https://"))
        && std::none_of(address.begin(), address.end(), [](unsigned char byte) { return byte <= ' ' || byte == 127; });
}

bool OpenLink(const std::string& address)
{
    if (!IsWebAddress(address)) {
        Log::Warning("a link that is not a web address was not opened");
        return false;
    }
    Log::Info("opening {}", address);
    if (browser)
        browser(address);
    return true;
}

void SetBrowser(std::function<void(const std::string&)> open) { browser = std::move(open); }

void HapticPulse()
{
    if (haptics)
        haptics();
}

void SetHaptics(std::function<void()> pulse) { haptics = std::move(pulse); }

} // namespace Device
