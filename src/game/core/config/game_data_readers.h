#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fields of the game data's items. A missing item or field reads as 0, or as the text "none".

namespace PropManager {

int GDEGetInt(std::string_view itemKey, std::string_view propertyKey);
float GDEGetFloat(std::string_view itemKey, std::string_view propertyKey);
/// Also "none" for an empty text.
std::string GDEGetString(std::string_view itemKey, std::string_view propertyKey);
bool GDEHasKey(std::string_view itemKey);

/// The lines of a text field; never empty.
std::vector<std::string> GDEGetStringArray(std::string_view name, std::string_view key);
/// The number on the line for that upgrade level, or on the last line.
float GDEGetProperty(std::string_view name, std::string_view key, int upgrade);

/// The upgrade level that the player has on an item, as an index for GDEGetProperty.
int GetBlockModification(std::string_view name);

} // namespace PropManager
