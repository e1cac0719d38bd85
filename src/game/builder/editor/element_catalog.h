#pragma once

#include <optional>
#include <string_view>

/// The catalogue of build modules, asked by element name ("BuildElement_" and an id) as the editor names them.
namespace ElementCatalog {

/// None for a name without a catalogue entry, such as a special point.
std::optional<int> Category(std::string_view name);
/// In the catalogue with the category of in-match elements: once owned, without a count.
bool IsUnlimited(std::string_view name);

} // namespace ElementCatalog
