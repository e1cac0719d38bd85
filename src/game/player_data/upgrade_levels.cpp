/*
 * Translates upgrade levels between the two scales through lookup tables chosen by the item's
 * number of steps, and checks a step's required player level against the current one.
 */
#include "game/player_data/upgrade_levels.h"

#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "platform/base/numbers.h"

#include <span>

namespace Modification::ModificationMigration {
namespace {

constexpr int threeStepsToGameData[] = {0, 1, 1, 1, 2, 2, 2, 3, 3};
constexpr int fourStepsToGameData[] = {0, 1, 1, 2, 2, 3, 3, 4, 4};
// Each entry is an index at which the opposite table gives the level back: with three steps, level
// 2 is stored as 5, and 5 reads as 2. A stored 4 also reads as 2.
constexpr int threeStepsToStored[] = {0, 2, 5, 8};
constexpr int fourStepsToStored[] = {0, 2, 4, 6, 8};

std::vector<std::string> StepsOf(std::string_view item)
{
    return PropManager::GDEGetStringArray(item, "UpgradeLevels");
}

int Convert(int level, std::string_view item, std::span<const int> ofThreeSteps, std::span<const int> ofFourSteps)
{
    const size_t steps = StepsOf(item).size();
    if (steps != 3 && steps != 4)
        return 0;
    const std::span<const int> table = steps == 3 ? ofThreeSteps : ofFourSteps;
    return table[Clamp(level, 0, static_cast<int>(table.size()) - 1)];
}

} // namespace

int ConvertToBaseLevel(int level, std::string_view objName)
{
    return Convert(level, objName, threeStepsToStored, fourStepsToStored);
}

int ConvertToGDELevel(int level, std::string_view objName)
{
    int converted = Convert(level, objName, threeStepsToGameData, fourStepsToGameData);
    // Only the top step is tested each time: at level 3, a closed step from 2 to 3 lowers the
    // result to 2.
    while (converted > 0 && !IsStepOpen(converted - 1, objName))
        --converted;
    return converted;
}

bool IsStepOpen(int level, std::string_view objName)
{
    const std::vector<std::string> steps = StepsOf(objName);
    // The highest level has no next line, so it counts as not open.
    const std::optional<int> needed =
        level >= 0 && level < std::ssize(steps) ? TryParseInt(steps[level]) : std::nullopt;
    return needed && GlobalVariables::Level() >= *needed;
}

} // namespace Modification::ModificationMigration
