#pragma once

#include <functional>
#include <string>
#include <string_view>

/// What the game asks of the machine that it runs on.
namespace Device {

enum class Platform { Desktop, Android, Ios, Web };

/// The setting "platform": the kind of device that the game behaves as.
Platform CurrentPlatform();
/// Random at first, and then kept in the profile, apart from the preferences.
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
