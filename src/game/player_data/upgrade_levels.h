#pragma once

#include <string_view>

/// An item's upgrade level has two scales: 0 to 8 in the preferences and on the server, and in memory 0 to the number
/// of lines in its "UpgradeLevels". An item with other than three or four lines is always at 0.
namespace Modification::ModificationMigration {

/// To the stored scale.
int ConvertToBaseLevel(int level, std::string_view objName);
/// From the stored scale, and no higher than the player's level opens.
int ConvertToGDELevel(int level, std::string_view objName);

/// Whether the player's level opens the upgrade from `level` to the next. Not so for a line that is no number.
bool IsStepOpen(int level, std::string_view objName);

} // namespace Modification::ModificationMigration
