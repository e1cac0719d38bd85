#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SynchronizationDb {

/// An item as the server knows it (`id`) and as the game data does (`name`). The catalogues "Weapons", "Consumables",
/// "Skins" and "Armors" are fixed and live as long as the process; asking for another throws std::out_of_range.
struct DbCatalog {
    int id = 0;
    std::string name;

    /// Builds the catalogues now rather than at their first use.
    static void InitCatalogs();
    static const std::vector<DbCatalog>& GetCatalog(std::string_view catalogName);

    /// These give null for an item that the catalogue lacks.
    static const DbCatalog* GetById(std::string_view catalogName, int id);
    static const DbCatalog* GetById(std::string_view catalogName, std::string_view id);
    static const DbCatalog* GetByName(std::string_view catalogName, std::string_view name);
};

using Weapon = DbCatalog;
using Consumable = DbCatalog;
using Skin = DbCatalog;
using Armor = DbCatalog;

} // namespace SynchronizationDb
