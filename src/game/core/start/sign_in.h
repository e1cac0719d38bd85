#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessarin::Common {
enum class Language : std::uint8_t;
enum class Platform : std::uint8_t;
} // namespace Tessarin::Common

namespace AccountController {

/// Which account signs in, on which device.
struct Login {
    std::string OuterID; ///< Empty until the social connection has signed the player in.
    Tessarin::Common::Platform Platform;
    std::string DeviceID;
};

Login GetLogin();

} // namespace AccountController

namespace DataTransfer::LanguageInitializer {

/// Forces the language of the setting "language".
void Initialize();
void SetLanguageForce(std::string_view language);
/// Throws std::invalid_argument when the texts' language is not one that the servers know.
Tessarin::Common::Language GetMyLanguage();

} // namespace DataTransfer::LanguageInitializer
