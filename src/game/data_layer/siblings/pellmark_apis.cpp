/*
 * Ties each Pellmark action to its path and answer type, and loads the game's catalogue. Functions
 * that take a number hand it to `ItemOperation`; the others call `CallServerAsync` directly. Both
 * give back a handler, so a caller has to wait for it or subscribe to it before reading the
 * answer. The catalogue makes no server call: its text is passed in, parsed, and kept in the one
 * shared `Storage`.
 */
#include "game/data_layer/siblings/pellmark_apis.h"

#include "game/data_layer/base_server_api.h"

namespace DAL::Pellmark {

using namespace DAL::Common::Base::BaseServerAPI;

IResponseHandler<AloneFieldResponse<DateTime>> AnnouncementAPI::GetServerMaintenanceTime()
{
    return CallServerAsync<AloneFieldResponse<DateTime>>("api/Time/Alt");
}

IResponseHandler<BuyItemResponse<Boosters::BoosterReward>> BoostersAPI::BuyWeaponBooster(std::int16_t weaponId)
{
    return ItemOperation<BuyItemResponse<Boosters::BoosterReward>>(weaponId, "api/BuyWeaponBooster");
}

// `charId` is one byte, so it carries only 0 to 255, while the ids in `CharactersAPI` have 16
// bits.
IResponseHandler<BuyItemResponse<Boosters::BoosterReward>> BoostersAPI::BuyCharacterBooster(std::uint8_t charId)
{
    return ItemOperation<BuyItemResponse<Boosters::BoosterReward>>(charId, "api/BuyCharacterBooster");
}

IResponseHandler<ListItemResponse<Tickets::UserCharacter>> CharactersAPI::GetList()
{
    return CallServerAsync<ListItemResponse<Tickets::UserCharacter>>("api/QX/Chars/Get/List");
}

IResponseHandler<ItemResponse<Tickets::UserCharacter>> CharactersAPI::GetAlone(std::int16_t itemId)
{
    return ItemOperation<ItemResponse<Tickets::UserCharacter>>(itemId, "api/QX/Chars/Get/Alone");
}

IResponseHandler<ItemResponse<Tickets::UserCharacter>> CharactersAPI::Upgrade(std::int16_t itemId)
{
    return ItemOperation<ItemResponse<Tickets::UserCharacter>>(itemId, "api/QX/Chars/Upgrade");
}

// The slot number goes where the other calls pass an item's id.
IResponseHandler<BuyItemResponse<UserChest>> ChestAPI::Buy(std::int16_t slot)
{
    return ItemOperation<BuyItemResponse<UserChest>>(slot, "api/QX/Chests/Buy");
}

IResponseHandler<ListItemResponse<UserChest>> ChestAPI::GetList()
{
    return CallServerAsync<ListItemResponse<UserChest>>("api/QX/Chests/Get");
}

IResponseHandler<Response> NicksAPI::GetNickInfo(const std::string& nick)
{
    return CallServerAsync<Response>("api/QX/UserData/Profile/Nick/Get");
}

// The answer holds only the error and its description, so the new nick cannot be read back from
// it.
IResponseHandler<Response> NicksAPI::ChangeNick(const std::string& nick)
{
    return CallServerAsync<Response>("api/QX/UserData/ChangeNick", WebForm{{"newNick", nick}});
}

IResponseHandler<AloneFieldResponse<Tessarin::Pellmark::Profile>> ProfileAPI::GetProfile()
{
    return CallServerAsync<AloneFieldResponse<Tessarin::Pellmark::Profile>>("api/QX/UserData/Profile/Get");
}

IResponseHandler<ItemResponse<Tessarin::Pellmark::UserWeapon>> WeaponsAPI::Upgrade(std::int16_t itemId)
{
    return ItemOperation<ItemResponse<Tessarin::Pellmark::UserWeapon>>(itemId, "api/QX/Weapons/Upgrade");
}

IResponseHandler<ListItemResponse<Tessarin::Pellmark::UserWeapon>> WeaponsAPI::GetList()
{
    return CallServerAsync<ListItemResponse<Tessarin::Pellmark::UserWeapon>>("api/QX/Weapons/Get/List");
}

IResponseHandler<ItemResponse<Tessarin::Pellmark::UserWeapon>> WeaponsAPI::GetAlone(std::int16_t itemId)
{
    return ItemOperation<ItemResponse<Tessarin::Pellmark::UserWeapon>>(itemId, "api/QX/Weapons/Get/Alone");
}

// Starts with empty lists. Pointers and references to its rows do not outlive the next successful
// `InitCatalogs`.
Tessarin::Pellmark::Catalogs::CatalogsLists CatalogAPI::Storage;

void CatalogAPI::InitCatalogs(std::string_view json)
{
    const Json document = Json::Parse(json);
    if (!document["dictionary"].IsObject())
        throw FormatError("the catalogue document has no dictionary");
    // Reading goes into a local first, because a throw halfway would otherwise leave a mix of old
    // and new rows.
    Tessarin::Pellmark::Catalogs::CatalogsLists lists;
    ReadJson(document["dictionary"], lists);
    // Replaces the whole object, so lists that the document does not name become empty again and
    // the links have to be made anew.
    Storage = std::move(lists);
}

} // namespace DAL::Pellmark
