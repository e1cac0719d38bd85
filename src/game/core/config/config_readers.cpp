/*
 * Reads values from ConfigLoader's table, with the typed readers falling back to 0 or false. They
 * all go through GetConfigurationString, so before a configuration is loaded they find nothing and
 * give those fallbacks.
 */
#include "game/core/config/config_readers.h"

#include "game/core/config/config_loader.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"

namespace PropManager {

std::string GetConfigurationString(
    std::string_view key, const std::function<void()>& onKeyNotFound, std::string_view defaultKey)
{
    const ConfigLoader::Table& table = ConfigLoader::ConfigData;
    auto found = table.find(key);
    if (found == table.end() && !defaultKey.empty())
        found = table.find(defaultKey);
    // A key present with empty text counts as found here and does not call onKeyNotFound, though
    // HasConfigurationString reports it as missing.
    if (found != table.end())
        return found->second;
    if (onKeyNotFound)
        onKeyNotFound();
    return {};
}

std::string GetConfigurationStringByPlatform(std::string_view key, const std::function<void()>& onKeyNotFound)
{
    // "TierList" is looked up as "TierListSorvani", then as "TierListAndroid"; the bare key is not
    // tried.
    return GetConfigurationString(std::string(key) + "Sorvani", onKeyNotFound, std::string(key) + "Android");
}

bool HasConfigurationString(std::string_view key) { return !GetConfigurationString(key).empty(); }
bool HasConfigurationStringByPlatform(std::string_view key) { return !GetConfigurationStringByPlatform(key).empty(); }

bool GetConfigBool(std::string_view key) { return GetConfigurationStringByPlatform(key) == "1"; }
int GetConfigInt(std::string_view key) { return TryParseInt(GetConfigurationStringByPlatform(key)).value_or(0); }
float GetConfigFloat(std::string_view key) { return TryParseFloat(GetConfigurationStringByPlatform(key)).value_or(0); }

double GetConfigDouble(std::string_view key)
{
    return TryParseDouble(GetConfigurationStringByPlatform(key)).value_or(0);
}

int GetTier(int level)
{
    // A negative level stands for the player's saved one.
    if (level < 0)
        level = Preferences::GetInt("Level");

    std::vector<int> bounds;
    for (const std::string& entry : SplitNonEmpty(GetConfigurationStringByPlatform("TierList"), ',')) {
        const std::optional<int> bound = TryParseInt(entry);
        if (!bound) {
            Log::Warning("configuration: TierList holds \"{}\", which is not a number", entry);
            return 1;
        }
        bounds.push_back(*bound);
    }

    int tier = 1;
    // With bounds 1, 5, 10, level 7 fails 1 to 5, fits 5 to 10 and gives tier 2; level 12 runs to
    // the end and gives 3. The size check comes first, so bounds[tier] stays in range and an empty
    // list gives 1.
    while (tier < std::ssize(bounds) && !(bounds[tier - 1] <= level && level < bounds[tier]))
        ++tier;
    return tier;
}

} // namespace PropManager
