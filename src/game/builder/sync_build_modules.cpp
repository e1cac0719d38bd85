/*
 * Keeps the build module balance in a system that belongs to the world, so a new world starts at 0
 * and unloaded. The server record fills the balance on loading and takes it back through SaveData.
 */
#include "game/builder/sync_build_modules.h"

#include "game/core/time/date_manager.h"
#include "game/shop/server_record.h"
#include "platform/scene/world.h"

namespace MapCraft {
namespace {

/// Goes with the world: a new run loads the balance again.
struct Balance final : System {
    int modules = 0;
    ServerRecord record{"NeoCraftInfoGet", "NeoCraftInfoSet",
        [](const Json& loaded) { SyncBuildModules::Modules() = loaded["Modules"].AsInt(); }};
};

ServerRecord& Record() { return World::Use<Balance>().record; }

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
    // The caller waits for one attempt only. Further tries run on DateManager, with 10 real
    // seconds before each.
    if (!Record().IsLoaded())
        DateManager::Instance()->Run(KeepLoading());
}

int& SyncBuildModules::Modules() { return World::Use<Balance>().modules; }
bool SyncBuildModules::IsLoaded() { return Record().IsLoaded(); }
void SyncBuildModules::SaveData() { Record().SaveCount("Modules", Modules()); }

} // namespace MapCraft
