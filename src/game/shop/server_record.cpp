/*
 * Gathers counts and lists locally and trades them with the server as one JSON record. Save sends
 * the whole record once it is loaded; until then it marks the save as waiting and runs Load.
 * Receive then merges, marks the record as loaded and sends it.
 */
#include "game/shop/server_record.h"

#include "game/core/time/date_manager.h"
#include "game/player_data/transfer_controller.h"
#include "game/player_data/user.h"

using DataTransfer::TransferController;

namespace {

std::string Request(Json members, const std::string& entity)
{
    return members.Set("entity", entity).Set("sender", DataTransfer::User::GetCurrentUserId()).ToCompactString();
}

void AddUp(Json& total, const Json& gathered)
{
    for (const auto& [name, value] : gathered.Members()) {
        Json sum = total[name];
        // Numbers add up, so 5 there and 2 here give 7, while list elements are appended.
        if (value.IsNumber())
            sum = TruncateToInt(sum.AsDouble() + value.AsDouble());
        for (const Json& element : value.Elements())
            sum.Add(element);
        total.Set(name, sum);
    }
}

} // namespace

Routine ServerRecord::Load()
{
    return TransferController::RequestToServerWait(Request(Json::Object(), getter), {this, &ServerRecord::Receive});
}

void ServerRecord::Receive(const std::string& text)
{
    Json answer = Json::ParseOrNull(text);
    if (!answer.IsObject() || answer["error"].AsInt() != 0)
        return;
    // Request adds its own envelope on sending, so these must not stay in the record.
    for (const char* envelope : {"error", "entity", "sender"})
        answer.Remove(envelope);
    if (isSaveWaiting)
        AddUp(answer, data);
    data = std::move(answer);
    // Set before Save, which would otherwise only mark itself as waiting again.
    isLoaded = true;
    if (isSaveWaiting)
        Save();
    if (onLoaded)
        onLoaded(data);
}

void ServerRecord::Save()
{
    isSaveWaiting = !isLoaded;
    if (isLoaded)
        TransferController::Instance().EnqueueTask(Request(data, setter));
    else if (!reload && Transport::Settings::Go::HasMyUserId())
        reload = DateManager::Instance()->Run(Load());
}

void ServerRecord::SaveCount(std::string_view member, int count)
{
    data.Set(member, count);
    Save();
}
