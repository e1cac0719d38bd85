#pragma once

#include <functional>
#include <string>
#include <string_view>

// The remote configuration. Until it has loaded, every key is missing.
//
// "By platform" reads a base key with the edition's suffix, then with "Android". An empty edition value hides the
// other.

namespace PropManager {

/// The value of `key`, else of `defaultKey`, else the empty text after a call of `onKeyNotFound`.
std::string GetConfigurationString(
    std::string_view key, const std::function<void()>& onKeyNotFound = {}, std::string_view defaultKey = {});
std::string GetConfigurationStringByPlatform(std::string_view key, const std::function<void()>& onKeyNotFound = {});
/// An empty value counts as missing.
bool HasConfigurationString(std::string_view key);
bool HasConfigurationStringByPlatform(std::string_view key);

// These read by platform. Only "1" is true, and what is not a number is 0.
bool GetConfigBool(std::string_view key);
int GetConfigInt(std::string_view key);
float GetConfigFloat(std::string_view key);
double GetConfigDouble(std::string_view key);

/// The tier, from 1, that "TierList" puts a level in; below 0, the player's level. A level under the first bound is in
/// the top tier.
int GetTier(int level = -1);

} // namespace PropManager
