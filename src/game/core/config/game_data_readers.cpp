/*
 * Reads typed fields from the items in the GameData store and works out which upgrade level's
 * value applies. The typed readers look an item up through FindItem and fall back to a default
 * when it is absent. GDEGetProperty treats a text field as one number per line, and
 * GetBlockModification supplies the line's index.
 */
#include "game/core/config/game_data_readers.h"

#include "game/battle_royale/blueprints/blueprint_controller.h"
#include "game/core/debug_gv.h"
#include "game/core/mode_controller.h"
#include "game/player_data/upgrade_levels.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/game_data.h"
#include "platform/storage/preferences.h"

namespace PropManager {
namespace {

constexpr std::string_view none = "none";

const GameRecord* FindItem(
    std::string_view itemKey, std::string_view propertyKey, std::string_view kind, std::string_view reader)
{
    const GameRecord* item = GameData::Find(itemKey);
    // Asking first avoids formatting two messages on every read while the category is off.
    if (constexpr auto category = DebugGV::Type::GAME_DATA; DebugGV::IsWritten(category)) {
        DebugGV::Log(
            category, fmt::format("!!! Get Property {} for item: <{}>, key: <{}>", kind, itemKey, propertyKey));
        // The success flag tells whether the item was found; the property has not been looked up
        // yet.
        DebugGV::Log(category,
            fmt::format("Get Property {} for item success and {}  isGettingSuccess:{}", kind, reader, ToText(!!item)));
    }
    return item;
}

int StoredUpgradeLevel(std::string_view name)
{
    const std::string key = std::string(name) + "Up";
    if (!Preferences::HasKey(key))
        return 0;
    // The level is the part before the first underscore: "3_170" gives 3.
    const std::optional<int> level = TryParseInt(Split(Preferences::GetString(key), '_').front());
    if (!level)
        Log::Warning("the preference {} does not start with a number", key);
    return level.value_or(0);
}

} // namespace

int GDEGetInt(std::string_view itemKey, std::string_view propertyKey)
{
    const GameRecord* item = FindItem(itemKey, propertyKey, "-int-", "TryGetInt");
    return item ? item->GetInt(propertyKey) : 0;
}

float GDEGetFloat(std::string_view itemKey, std::string_view propertyKey)
{
    const GameRecord* item = FindItem(itemKey, propertyKey, "-float-", "TryGetFloat");
    return item ? item->GetFloat(propertyKey) : 0;
}

std::string GDEGetString(std::string_view itemKey, std::string_view propertyKey)
{
    const GameRecord* item = FindItem(itemKey, propertyKey, "-string-", "TryGetString");
    const std::string_view text = item ? std::string_view(item->GetString(propertyKey)) : none;
    return std::string(text.empty() ? none : text);
}

bool GDEHasKey(std::string_view itemKey) { return GameData::Find(itemKey); }

std::vector<std::string> GDEGetStringArray(std::string_view name, std::string_view key)
{
    return Split(GDEGetString(name, key), '\n');
}

float GDEGetProperty(std::string_view name, std::string_view key, int upgrade)
{
    const std::vector<std::string> lines = GDEGetStringArray(name, key);
    const std::string& line = lines[Clamp(upgrade, 0, static_cast<int>(lines.size()) - 1)];
    const std::optional<float> value = TryParseFloat(line);
    // An empty line and "none" stand for a missing value, so they become 0 without a warning.
    if (!value && !line.empty() && line != none)
        Log::Warning("game data: {}.{} holds \"{}\", which is not a number", name, key, line);
    return value.value_or(0);
}

int GetBlockModification(std::string_view name)
{
    if (ModeController::isBattleRoyale) {
        // Blueprint levels count from 1 and the result from 0, so level 3 gives 2. Without a
        // blueprint level, the stored upgrade decides.
        if (const int level = BattleRoyale::BlueprintController::Instance().GetUpgradeLevel(name); level > 0)
            return level - 1;
    }
    return Modification::ModificationMigration::ConvertToGDELevel(StoredUpgradeLevel(name), name);
}

} // namespace PropManager
