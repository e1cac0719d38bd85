/*
 * Turns the key chest state into JSON and back, and keeps it in the preferences. Save writes the
 * preference first, because the transfer to the server is given only the field's name.
 */
#include "game/rewards/chests/chest_data.h"

#include "game/player_data/content.h"
#include "game/player_data/exchange_w_db.h"
#include "platform/storage/preferences.h"

ChestData ChestData::FromPrefs()
{
    ChestData stored;
    stored.SetFromJson(Json::ParseOrNull(Preferences::GetString(content::Chests)));
    return stored;
}

void ChestData::Save() const
{
    Preferences::SetString(content::Chests, GetJson().ToString());
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({content::Chests});
}

Json ChestData::GetJson() const
{
    Json chests = Json::Array();
    for (const auto& chest : history)
        chests.Add(Json::ArrayOf(chest));
    return Json::Object({{"myKeys", myKeys}, {"rolls", rolls}, {"dateLastKey", dateLastKey.ToString()},
        {"lastPrize", lastPrize}, {"history", chests}});
}

void ChestData::SetFromJson(const Json& node)
{
    myKeys = node["myKeys"].AsInt();
    rolls = node["rolls"].AsInt();
    // A missing or unreadable date falls back to the struct's own default.
    dateLastKey = DateTime::TryParse(node["dateLastKey"].AsText()).value_or(ChestData().dateLastKey);
    lastPrize = node["lastPrize"].AsInt();
    // The array's sizes set the bounds, not the JSON's, so surplus stored entries are ignored.
    for (int chest = 0; chest < std::ssize(history); ++chest) {
        for (int kind = 0; kind < std::ssize(history[chest]); ++kind)
            history[chest][kind] = node["history"][chest][kind].AsInt();
    }
}
