/*
 * Stores files by relative path, either under a root folder or, while that is empty, in a map in
 * memory; most functions branch on this first. Paths are checked before the disk is touched, so
 * that they cannot climb out of the root by their text. Setting the folder comes first, since it
 * also empties the map.
 */
#include "platform/storage/profile_files.h"

#include "platform/base/text.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace ProfileFiles {
namespace {

std::filesystem::path root;
std::map<std::string, std::string> memory;

bool StaysInside(std::string_view path)
{
    // The added slashes let one search find ".." at the start, in the middle and at the end, while
    // a name such as a..b passes. The length of 1 is needed for the zero byte, which would
    // otherwise be an empty text.
    return !path.empty() && !path.starts_with('/') && !Contains(path, std::string_view("\0", 1))
        && !Contains("/" + std::string(path) + "/", "/../");
}

} // namespace

std::string DefaultDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (dataHome && *dataHome)
        return std::string(dataHome) + "/gorvash";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/gorvash";
}

void SetFolder(std::string folder)
{
    root = std::move(folder);
    memory.clear();
}

std::optional<std::string> Read(std::string_view path)
{
    if (root.empty()) {
        const auto found = memory.find(std::string(path));
        return found == memory.end() ? std::nullopt : std::optional(found->second);
    }
    std::error_code ignored;
    // With the error code, a path that cannot be examined gives false and does not throw.
    if (!StaysInside(path) || !std::filesystem::is_regular_file(root / path, ignored))
        return std::nullopt;
    std::ifstream file(root / path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool Exists(std::string_view path)
{
    if (root.empty())
        return memory.contains(std::string(path));
    std::error_code ignored;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing.
    return StaysInside(path) && std::filesystem::exists(std::filesystem::symlink_status(root / path, ignored));
}

bool IsFolder(std::string_view path)
{
    std::error_code ignored;
    return !root.empty() && StaysInside(path) && std::filesystem::is_directory(root / path, ignored);
}

std::string KeepCopy(std::string_view path)
{
    if (!Exists(path))
        throw std::runtime_error("nothing to copy at " + std::string(path));
    const std::optional<std::string> bytes = Read(path);
    const bool isFolder = IsFolder(path);
    std::string copy = std::string(path) + ".damaged";
    for (int number = 2; Exists(copy); ++number) {
        // A folder matches any earlier folder copy, without a look at the content; a file matches
        // only the same bytes. If .damaged holds other bytes, .damaged2 is tried next.
        if ((isFolder && IsFolder(copy)) || (bytes && !isFolder && Read(copy) == bytes))
            return copy;
        copy = std::string(path) + ".damaged" + ToText(number);
    }
    if (root.empty()) {
        // There are bytes here: in memory, Exists and Read look in the same map.
        memory[copy] = *bytes;
        return copy;
    }
    try {
        std::filesystem::copy(root / path, root / copy,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    } catch (const std::filesystem::filesystem_error& fault) {
        throw std::runtime_error("cannot copy " + (root / path).string() + ": " + fault.code().message());
    }
    return copy;
}

std::string FullPath(std::string_view path) { return root.empty() ? std::string(path) : (root / path).string(); }

void Write(std::string_view path, std::string_view bytes)
{
    if (!StaysInside(path))
        throw std::runtime_error("not a file of the profile: " + std::string(path));
    if (root.empty()) {
        memory[std::string(path)] = bytes;
        return;
    }

    // The draft lies beside the target, so the rename stays within one file system. A failure
    // before it leaves the old file whole.
    const std::filesystem::path target = root / path, draft = target.string() + ".new";
    std::filesystem::create_directories(target.parent_path());
    std::ofstream file(draft, std::ios::binary);
    file << bytes;
    // Closing writes out what is still buffered, so it must precede the check, or a late fault
    // would go unseen.
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + target.string());
    std::filesystem::rename(draft, target);
}

void RemoveFolder(std::string_view path)
{
    // The slash keeps the removal of "a" from taking "ab/x" as well.
    if (root.empty())
        std::erase_if(memory, [&](const auto& file) { return file.first.starts_with(std::string(path) + "/"); });
    else if (StaysInside(path))
        std::filesystem::remove_all(root / path);
}

} // namespace ProfileFiles
