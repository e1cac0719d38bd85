#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

/// What the game asks of the machine that it runs on.
namespace Device {

enum class Platform { Desktop, Android, Ios, Web };

/// The setting "platform": the kind of device that the game behaves as.
Platform CurrentPlatform();
/// The device's id is in the profile, but cannot be used. It is left where it is, so that a person can mend it, with a
/// copy beside it, so that it outlives removing it.
class UnreadableIdError : public std::runtime_error {
public:
    enum class Problem { Empty, NoId, Folder };

    UnreadableIdError(Problem problem, std::string path);

    Problem problem;
    std::string path; ///< Its full path.
};

/// Up to 128 letters, digits, '-', '_', '.' and ':', as the game makes them and as a device may give them.
bool IsUniqueId(std::string_view id);
/// Random at first, and then kept in the profile, apart from the preferences. A new one is made only where the profile
/// has none: one that is there and cannot be read throws UnreadableIdError, for the account that it names may not be
/// lost for a new one.
std::string UniqueId();
int MemoryMegabytes();

/// True until the game's connectivity probe says otherwise.
bool IsNetworkReachable();
void SetNetworkReachable(bool reachable);

/// Begins with http:// or https://, and holds no blank or control character.
bool IsWebAddress(std::string_view address);
/// Shows a web address in the browser. Anything else is refused, with a warning and false.
bool OpenLink(const std::string& address);
/// The window's host installs the real browser; without one, links are only logged.
void SetBrowser(std::function<void(const std::string& address)> open);

/// One medium tap of the vibration motor, felt with a hit.
void HapticPulse();
/// A phone's host installs its motor; a desktop has none, and the pulse is dropped.
void SetHaptics(std::function<void()> pulse);

} // namespace Device
