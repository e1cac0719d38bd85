/*
 * Gets the game data's text, either from the build or as a download, and puts it into the GameData
 * store. LoadGDE picks the source, and both ways end in Load, whose result decides between the two
 * callbacks. The download address comes from the remote configuration, so that has to be loaded
 * first.
 */
#include "game/core/config/download_gde.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/start/game_start_controller.h"
#include "game/core/time/date_manager.h"
#include "game/player_data/transfer_controller.h"
#include "platform/base/codecs.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "platform/storage/game_data.h"
#include "platform/storage/served_content.h"

namespace DownloadGDE {

std::string currentGDEs;

namespace {

constexpr int _RECCONNECT_REPEATS = 9000;

/// False when the text cannot be had, or is not game data.
bool Load(const std::function<std::string()>& text)
{
    // If the text cannot be had, currentGDEs keeps its old value; if Initialize rejects it,
    // currentGDEs already holds the new text. Other exceptions than std::runtime_error pass
    // through to the caller.
    try {
        currentGDEs = text();
        GameData::Initialize(currentGDEs);
    } catch (const std::runtime_error& fault) {
        Log::Warning("the game data is unusable: {}", fault.what());
        return false;
    }
    Log::Info("the game data store is initialised");
    return true;
}

} // namespace

void LoadGDE(Callback<> onSuccess, Callback<> onFail)
{
    if (GameStartStep::GameStartController::LocalBlocksParams)
        return Load(HashHelper::GetGDEData) ? onSuccess() : onFail();

    // A path ending in "blocks" and version "1.2" give "blocks_1.2.zip".
    const std::string address = fmt::format(
        "{}_{}.zip", PropManager::GetConfigurationStringByPlatform("PathBlocksParams"), AppSettings::Get("version"));
    const auto accept = [=](const std::string& body) {
        // Unpacking runs inside Load's try block, so a std::runtime_error from it also ends in
        // onFail.
        Load([&] { return UnpackText(body); }) ? onSuccess() : onFail();
    };
    const Ref<DateManager> host = DateManager::Instance();
    host->Run(DataTransfer::TransferController::RequestGet(
        address, {host, accept}, {host, [=](const std::string&) { onFail(); }}, _RECCONNECT_REPEATS));
}

void Init() { LoadGDE({Tracked::Process(), Events::OnGDEDownloaded}, {}); }

} // namespace DownloadGDE

namespace HashHelper {

std::string GetMd5Hash(std::string_view input) { return Md5Hex(input); }
bool VerifyMd5Hash(std::string_view input, std::string_view hash) { return EqualsIgnoreCase(GetMd5Hash(input), hash); }
std::string GetGDEData() { return GameDataText(); }
std::string GetGDEHash() { return GetMd5Hash(GetGDEData()); }

} // namespace HashHelper
