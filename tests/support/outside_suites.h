#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Test material that this project did not write, such as a JSON parsing suite, read in place from testdata/ in the
/// folder beside the project's root. A clone on its own has none: a test then reports itself skipped.
///
/// Every file of the suite's folder `name` whose name ends in `extension`, by file name: its bytes as they are.
/// Nothing when the folder is absent.
std::optional<std::map<std::string, std::string>> ReadOutsideSuite(std::string_view name, std::string_view extension);
