/*
 * Loads one suite's files into memory, keyed by file name, telling an absent folder, which gives
 * no map, from a folder without a match, which gives an empty one.
 */
#include "support/outside_suites.h"

#include "platform/base/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::optional<std::map<std::string, std::string>> ReadOutsideSuite(std::string_view name, std::string_view extension)
{
    const std::filesystem::path folder =
        std::filesystem::path(Resources::RootFolder()) / ".." / "shared" / "testdata" / name;
    if (!std::filesystem::is_directory(folder))
        return std::nullopt;
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // Subfolders are not entered. With ".json", "a.json" is read and "a.json.txt" is not.
        if (!entry.is_regular_file() || !file.ends_with(extension))
            continue;
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << stream.rdbuf();
        files[file] = bytes.str();
    }
    return files;
}
