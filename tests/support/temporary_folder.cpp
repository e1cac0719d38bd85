/*
 * Ties a uniquely named folder to an object's lifetime.
 */
#include "support/temporary_folder.h"

#include <filesystem>

TemporaryFolder::TemporaryFolder() : path(std::filesystem::temp_directory_path() / "gorvash-XXXXXX")
{
    if (!mkdtemp(path.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder()
{
    // Given an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
