#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Files that the game keeps between runs, by a path relative to the profile's folder. Until a folder is set they live
/// in memory only. A path that is absolute or holds a ".." segment names nothing. Main thread only.
namespace ProfileFiles {

/// The folder of all profiles and of the local server, in the user's XDG data folder.
std::string DefaultDataFolder();

/// The empty text goes back to an empty store in memory.
void SetFolder(std::string folder);

/// Empty for a path that names no regular file, or one that cannot be read.
std::optional<std::string> Read(std::string_view path);
/// Anything is there: a file, a folder, a link that leads nowhere.
bool Exists(std::string_view path);
bool IsFolder(std::string_view path);
/// Copies whatever is at `path`, a folder with its content, to "PATH.damaged", "PATH.damaged2"... and answers the
/// copy's path. A file whose bytes an earlier copy already holds, or a folder already copied, is not copied again.
/// Throws std::runtime_error when it cannot.
std::string KeepCopy(std::string_view path);
/// The full path of a file of the profile, for a person to find it.
std::string FullPath(std::string_view path);
/// Replaces the file in one step, and creates its folders. Throws std::runtime_error when it cannot.
void Write(std::string_view path, std::string_view bytes);
/// With everything in it.
void RemoveFolder(std::string_view path);

} // namespace ProfileFiles
