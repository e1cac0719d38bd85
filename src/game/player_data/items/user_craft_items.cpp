/*
 * Counts build elements in one map that changes its meaning: before the first successful load it
 * holds differences, afterwards the totals. `GetUserBlocks` swaps the differences out, fills in
 * the server's amounts and the free elements, then adds the differences on top. Saves asked for
 * earlier leave their ids in a queue, which is sent once the totals are right.
 */
#include "game/player_data/items/user_craft_items.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/time/date_manager.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/player_data/transfer_controller.h"
#include "platform/storage/preferences.h"

namespace DataTransfer::AuthoriData::UserCraftItems {
namespace {

/// Until the load these are the changes to apply to it.
std::map<int, int> amounts;
bool isLoaded = false;
std::vector<int> waitingIds;
RoutineHandle reload;

// Reads the counts at the moment of sending, and limits them to 16 bits: 40000 goes out as 32767.
void Send(const std::vector<int>& elementIds)
{
    Json items = Json::Array();
    for (const int id : elementIds)
        items.Add(Json::Object({{"Id", id}, {"Amount", Clamp(GetCount(id), INT16_MIN, INT16_MAX)}}));
    const Json sender = ToJsonTree(static_cast<double>(Transport::Settings::Go::MyUserId()));
    const Json request = Json::Object({{"items", items}, {"sender", sender}, {"entity", "NeoCraftSet"}});
    TransferController::Instance().EnqueueTask(request.ToCompactString());
}

} // namespace

const std::map<int, int>& UserBlocks() { return amounts; }

int GetCount(int id) { return amounts.contains(id) ? amounts.at(id) : 0; }

void ChangeAmount(int id, int value)
{
    // Added in double, as the int sum could overflow.
    amounts[id] = TruncateToInt(static_cast<double>(GetCount(id)) + value);
    Events::UpdateCraftInfo();
}

Routine GetUserBlocks()
{
    const auto call = DAL::Gorvash::Legacy::MapCraftAPI::GetBlocks();
    co_await call;
    if (!call.Succeeded())
        co_return;

    std::map<int, int> changes = std::exchange(amounts, {});
    // On a later load the old map held totals, and adding those to the server's amounts would
    // count them twice. On the first load a difference of +2 and a server amount of 5 give 7.
    if (std::exchange(isLoaded, true))
        changes.clear();
    for (const auto& block : call.Data()->Items)
        amounts.try_emplace(block.Id, block.Amount);
    // Must precede the changes, because it assigns 1 and would wipe out a change already applied.
    AddStartElements();

    for (const auto& [id, change] : changes)
        ChangeAmount(id, change);
    if (!waitingIds.empty())
        Send(std::exchange(waitingIds, {}));
}

bool IsLoaded() { return isLoaded; }

void SaveItemsToDB(const std::vector<int>& elementIds)
{
    if (isLoaded)
        return Send(elementIds);
    waitingIds.insert(waitingIds.end(), elementIds.begin(), elementIds.end());
    // While the handle is set no further load is started; the ids wait in the queue.
    if (!reload && Transport::Settings::Go::HasMyUserId())
        reload = DateManager::Instance()->Run(GetUserBlocks());
}

void AddStartElements()
{
    const Json ids = Json::ParseOrNull(PropManager::GetConfigurationStringByPlatform("StartBuildElements_"));
    // Read before the loop, which itself writes "SelectedElement_0"; tested inside it, only the
    // first slot would be filled.
    const bool isBarEmpty = !Preferences::HasKey("SelectedElement_0");
    for (int position = 0; position < ids.Count(); ++position) {
        amounts[ids[position].AsInt()] = 1;
        if (isBarEmpty)
            Preferences::SetInt("SelectedElement_" + ToText(position), ids[position].AsInt());
    }
}

void Forget()
{
    amounts.clear();
    isLoaded = false;
    waitingIds.clear();
    reload = {};
}

} // namespace DataTransfer::AuthoriData::UserCraftItems
