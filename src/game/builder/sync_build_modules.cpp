#include "game/builder/sync_build_modules.h"

#include "game/core/time/date_manager.h"
#include "game/shop/server_record.h"

namespace MapCraft {
namespace {

ServerRecord& Record()
{
    static ServerRecord record("NeoCraftInfoGet", "NeoCraftInfoSet",
        [](const Json& loaded) { SyncBuildModules::Modules = loaded["Modules"].AsInt(); });
    return record;
}

constexpr double retrySeconds = 10;

Routine KeepLoading()
{
    while (!Record().IsLoaded()) {
        co_await RealSeconds(retrySeconds);
        co_await Record().Load();
    }
}

} // namespace

Routine SyncBuildModules::LoadData()
{
    co_await Record().Load();
    if (!Record().IsLoaded())
        DateManager::Instance()->Run(KeepLoading());
}

bool SyncBuildModules::IsLoaded() { return Record().IsLoaded(); }
void SyncBuildModules::SaveData() { Record().SaveCount("Modules", Modules); }

} // namespace MapCraft
