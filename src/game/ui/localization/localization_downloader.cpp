/*
 * Fetches a table of texts named by the configuration, caches it in the profile and makes it the
 * source for Texts. Init chooses between no table, the cached file and a download; the latter two
 * end in InstallLoader, unless the download fails and the loader is cleared.
 */
#include "game/ui/localization/localization_downloader.h"

#include "game/core/config/config_readers.h"
#include "game/core/time/date_manager.h"
#include "platform/storage/profile_files.h"
#include "platform/storage/texts.h"
#include "platform/web/http.h"

Event<> LocalizationDownloader::Complete;

namespace {

constexpr std::string_view locFolderPath = "Localization";

/// A frame late, so that whoever waits for `Complete` has reloaded before the table is read from the file.
Routine InstallLoader(std::string locFilePath)
{
    co_await NextFrame();
    // The requested path is only logged: every request gets the same file, or an empty text if it
    // cannot be read.
    Texts::SetLoader([locFilePath](const std::string& path) {
        Log::Info("lLoadFunction =  {}", path);
        return ProfileFiles::Read(locFilePath).value_or("");
    });
    Texts::Reload();
}

bool Store(const std::string& locFilePath, const std::string& bytes)
{
    try {
        // Must precede the write, which would otherwise be wiped too. It leaves a single table in
        // the cache.
        ProfileFiles::RemoveFolder(locFolderPath);
        ProfileFiles::Write(locFilePath, bytes);
        return true;
    } catch (const std::runtime_error& fault) {
        Log::Warning(fault.what());
        return false;
    }
}

} // namespace

void LocalizationDownloader::Init()
{
    isFail = false;
    const std::string location = PropManager::GetConfigurationString("LocalizationPath");
    Log::Info("LocalizationDownloader Init path:{}", location);
    if (location.empty())
        return Complete.Raise();

    // "a/b/texts.csv" gives "Localization/texts.csv". Without a slash, rfind returns npos, npos +
    // 1 wraps to 0, and the whole name is kept.
    const std::string locFilePath = fmt::format("{}/{}", locFolderPath, location.substr(location.rfind('/') + 1));
    if (ProfileFiles::Read(locFilePath)) {
        DateManager::Instance()->Run(InstallLoader(locFilePath));
        Complete.Raise();
    } else {
        DateManager::Instance()->Run(Download(location, locFilePath));
    }
}

Routine LocalizationDownloader::Download(std::string location, std::string locFilePath)
{
    const WebRequest request = WebRequest::Get(location);
    co_await &request;

    const std::string& bytes = request.Response().body;
    // An empty body never reaches Store, so the cache folder is not cleared for it.
    isFail = bytes.empty() || !Store(locFilePath, bytes);
    if (isFail) {
        Log::Error("LocalizationDownloader : localization download FAILED from url:{}", location);
        Texts::SetLoader({});
    } else {
        DateManager::Instance()->Run(InstallLoader(locFilePath));
    }
    Complete.Raise();
}
