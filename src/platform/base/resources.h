#pragma once

#include "platform/base/xml.h"

#include <optional>

/// The content that ships with the game. Usable from every thread.
///
/// A kind is a folder of content/ ("templates", "models", "sounds"). A resource's name is its file's path in that
/// folder without ".xml". A file whose root is `<Group>` holds many: each child is named by the file's folder and its
/// own `name`, so `<Model name="gate">` in models/props/castle.xml is "props/gate". Names are looked up in an index,
/// never opened as paths, so one from a peer cannot reach outside.
namespace Resources {

/// The folder that holds content/ and config/: the nearest one above the running program.
const std::string& RootFolder();

/// Null when there is none. The element lives as long as the process.
const XmlElement* Find(std::string_view kind, std::string_view name);
/// Throws std::invalid_argument when there is none.
const XmlElement& Get(std::string_view kind, std::string_view name);
/// Sorted; with a prefix such as "Weapons/", only the names that start with it.
std::vector<std::string> Names(std::string_view kind, std::string_view prefix = {});

/// The root of every XML file of a kind, by path: for kinds that are merged rather than looked up by name.
std::vector<XmlElement> Documents(std::string_view kind);
/// A file of content/ as it is. Nothing when it is missing, or the path is absolute or holds "..".
std::optional<std::string> ReadFile(std::string_view path);

/// Adds or replaces a resource, or those of a `<Group>`, as if the document were the file NAME.xml. For tests.
void Define(std::string_view kind, std::string_view name, std::string_view document);

} // namespace Resources
