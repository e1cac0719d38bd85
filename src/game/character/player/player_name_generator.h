#pragma once

#include <string>

/// Random nicknames, for bots and for a player who has none. Two may be the same.
namespace PlayerNameGenerator {

std::string GetName();
std::string RandomName();
std::string RandomChineseName();

} // namespace PlayerNameGenerator
