#include "game/builder/sync_build_modules.h"

#include "game/shop/server_record.h"

namespace MapCraft {
namespace {

ServerRecord& Record()
{
    static ServerRecord record("NeoCraftInfoGet", "NeoCraftInfoSet",
        [](const Json& loaded) { SyncBuildModules::Modules = loaded["Modules"].AsInt(); });
    return record;
}

} // namespace

Routine SyncBuildModules::LoadData() { return Record().Load(); }
void SyncBuildModules::SaveData() { Record().SaveCount("Modules", Modules); }

} // namespace MapCraft
