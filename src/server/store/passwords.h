#pragma once

#include <string>
#include <string_view>

namespace server {

/// Salted, and slow on purpose.
std::string HashPassword(std::string_view password);
bool PasswordMatches(const std::string& hash, std::string_view password);

} // namespace server
