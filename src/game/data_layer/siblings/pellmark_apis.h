#pragma once

#include "game/data_layer/response_handler.h"
#include "game/data_layer/siblings/pellmark_records.h"

// The main server's actions for Pellmark. This game calls none of them.
namespace DAL::Pellmark {

using DAL::Common::IResponseHandler;
using namespace Tessarin::Common;

namespace AnnouncementAPI {
IResponseHandler<AloneFieldResponse<DateTime>> GetServerMaintenanceTime();
} // namespace AnnouncementAPI

namespace BoostersAPI {
IResponseHandler<BuyItemResponse<Boosters::BoosterReward>> BuyWeaponBooster(std::int16_t weaponId);
IResponseHandler<BuyItemResponse<Boosters::BoosterReward>> BuyCharacterBooster(std::uint8_t charId);
} // namespace BoostersAPI

namespace CharactersAPI {
IResponseHandler<ListItemResponse<Tickets::UserCharacter>> GetList();
IResponseHandler<ItemResponse<Tickets::UserCharacter>> GetAlone(std::int16_t itemId);
IResponseHandler<ItemResponse<Tickets::UserCharacter>> Upgrade(std::int16_t itemId);
} // namespace CharactersAPI

namespace ChestAPI {
IResponseHandler<BuyItemResponse<UserChest>> Buy(std::int16_t slot);
IResponseHandler<ListItemResponse<UserChest>> GetList();
} // namespace ChestAPI

namespace NicksAPI {
IResponseHandler<Response> GetNickInfo(const std::string& nick);
IResponseHandler<Response> ChangeNick(const std::string& nick);
} // namespace NicksAPI

namespace ProfileAPI {
IResponseHandler<AloneFieldResponse<Tessarin::Pellmark::Profile>> GetProfile();
} // namespace ProfileAPI

namespace WeaponsAPI {
IResponseHandler<ItemResponse<Tessarin::Pellmark::UserWeapon>> Upgrade(std::int16_t itemId);
IResponseHandler<ListItemResponse<Tessarin::Pellmark::UserWeapon>> GetList();
IResponseHandler<ItemResponse<Tessarin::Pellmark::UserWeapon>> GetAlone(std::int16_t itemId);
} // namespace WeaponsAPI

namespace CatalogAPI {
extern Tessarin::Pellmark::Catalogs::CatalogsLists Storage;
/// Replaces `Storage` by the document's "dictionary", unlinked. Throws FormatError and leaves it as it was.
void InitCatalogs(std::string_view json);
} // namespace CatalogAPI

} // namespace DAL::Pellmark
