/*
 * Holds the suits owned and the one worn, and sends them to the server as one record. `SaveData`
 * sends only after a successful load; before that it notes that a save is due and starts the load.
 * `SuccessDownload` then takes the server's list, adds the suits gained meanwhile, and equips the
 * early choice again, which sends the merged record.
 */
#include "game/player_data/items/user_suits.h"

#include "game/core/config/game_data_readers.h"
#include "game/core/time/date_manager.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"
#include "platform/base/text.h"

#include <algorithm>

using DataTransfer::TransferController;

namespace {

constexpr char keyPrefix[] = "Suits";

Json RequestFor(const char* entity)
{
    return Json::Object({{"sender", DataTransfer::User::GetCurrentUserId()}, {"entity", entity}});
}

} // namespace

int UserSuits::IdFromKey(std::string_view key) { return ParseInt(Replace(key, keyPrefix, "")); }
std::string UserSuits::GetSuitPath(int id)
{
    return "Suits/" + PropManager::GDEGetString(keyPrefix + ToText(id), "Name");
}
Ref<SceneObject> UserSuits::GetSuitObject(int id) { return LoadTemplate(GetSuitPath(id)); }

bool UserSuits::IsHasSuit(int id) const { return std::ranges::count(userSuitIDs, id) > 0; }

void UserSuits::EquipSuit(int id)
{
    CurrentSuit = id;
    // Remembered apart from `CurrentSuit`, which the server's answer overwrites.
    if (!isLoaded)
        chosenBeforeLoad = id;
    OnCurrentSuitUpdate.Raise();
    SaveData();
}

void UserSuits::AddSuit(int id, bool isEquip)
{
    if (!IsHasSuit(id))
        userSuitIDs.push_back(id);
    if (isEquip)
        EquipSuit(id);
}

void UserSuits::SaveData()
{
    isSaveWaiting = !isLoaded;
    if (isLoaded) {
        Json request = RequestFor("SetSuites");
        request.Set("Suits", Json::ArrayOf(userSuitIDs)).Set("Current", CurrentSuit);
        TransferController::Instance().EnqueueTask(request.ToCompactString());
    } else if (!reload && Transport::Settings::Go::HasMyUserId()) {
        reload = DateManager::Instance()->Run(LoadData());
    }
}

Routine UserSuits::LoadData()
{
    return TransferController::RequestToServerWait(
        RequestFor("GetSuites").ToCompactString(), {this, &UserSuits::SuccessDownload});
}

void UserSuits::SuccessDownload(const std::string& result)
{
    const Json answer = Json::ParseOrNull(result);
    const bool isNewAccount = result.empty() || result == "[]" || result == "{}";
    // A failed answer changes nothing, so the due save stays noted.
    if (!isNewAccount && (!answer.IsObject() || answer["error"].AsInt() != 0))
        return;

    // Once loaded, the server's list simply replaces the one in memory.
    const std::vector<int> gainedBeforeLoad = isLoaded ? std::vector<int>() : userSuitIDs;
    // Copied now, because the save inside `InitNewData` clears the flag.
    const bool needsSave = isSaveWaiting;
    // Must be set before `InitNewData`: otherwise its `EquipSuit(0)` would overwrite the early
    // choice and its save would not be sent.
    isLoaded = true;
    if (isNewAccount) {
        InitNewData();
    } else {
        userSuitIDs.clear();
        for (const Json& id : answer["Suits"].Elements())
            AddSuit(id.AsInt(), false);
        // An answer without a list still leaves the default suit owned.
        if (!answer["Suits"].IsArray())
            userSuitIDs = {0};
        CurrentSuit = answer["Current"].AsInt();
    }

    for (const int id : gainedBeforeLoad)
        AddSuit(id, false);
    // The early choice wins over the server's; without one the current suit is equipped again just
    // to save.
    if (needsSave)
        EquipSuit(std::exchange(chosenBeforeLoad, {}).value_or(CurrentSuit));
}

void UserSuits::InitNewData()
{
    userSuitIDs = {0};
    EquipSuit(0);
    SaveData();
}
