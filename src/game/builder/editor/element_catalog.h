#pragma once

#include <optional>
#include <string_view>

/// What the editor asks of the catalogue of build modules (game data "BuildElements").
// TODO(builder): read these through MapCraft::BlocksParamsData::GetItem once the craft screen's catalogue is in.
namespace ElementCatalog {

/// The catalogue's category of that element name ("BuildElement_" and an id); none when it has no entry.
std::optional<int> Category(std::string_view name);
/// In the catalogue with category 0: once owned, without a count.
bool IsUnlimited(std::string_view name);

} // namespace ElementCatalog
