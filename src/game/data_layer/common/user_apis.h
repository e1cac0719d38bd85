/*
 * Declares the calls that concern one player: his inventory, the catalogues, chat complaints, his
 * profile, achievements, session and VIP status. A call that expects an answer gives back an
 * IResponseHandler typed by the record in which the answer arrives, so the template argument tells
 * a caller what he can read from it. Namespaces group the calls by topic, and those of the
 * inventory also by whether they look, change, buy or upgrade. The catalogue template has its body
 * here, as its callers must instantiate it; the other free functions are only declared.
 */
#pragma once

#include "game/data_layer/api/news_api.h"
#include "game/data_layer/base_server_api.h"
#include "game/data_layer/common/catalog_responses.h"
#include "game/data_layer/common/user_records.h"

// The main server's actions on a player and his inventory. This game calls none of them.
namespace DAL::Common {

using namespace Tessarin::Common;

namespace InventoryAPI::Get {
// The "Alone" forms ask for one record and answer with ItemResponse, while the "List" forms take
// no argument and answer with ListItemResponse.
IResponseHandler<ItemResponse<Inventory::UserWeapon>> WeaponAlone(int weaponId);
IResponseHandler<ListItemResponse<Inventory::UserWeapon>> WeaponList();
IResponseHandler<ItemResponse<Inventory::UserArmor>> ArmorAlone(int armorId);
IResponseHandler<ListItemResponse<Inventory::UserArmor>> ArmorList();
IResponseHandler<ListItemResponse<Inventory::UserEmotion>> EmotionList();
IResponseHandler<ItemResponse<Inventory::UserEmotion>> EmotionAlone(int emotionId);
// Answers with bare 16-bit numbers and `Act`, not with weapon records. A caller who needs levels
// or upgrade times must also ask for WeaponList or WeaponAlone.
IResponseHandler<UserWeaponLastResponse> WeaponInSlot();
IResponseHandler<ListItemResponse<Item>> ArmorInSlot();
IResponseHandler<ListItemResponse<Inventory::UserSkin>> SkinList();
IResponseHandler<ItemResponse<Inventory::UserSkin>> SkinAlone(int skinId);
IResponseHandler<ListItemResponse<Inventory::UserSkinCustom>> SkinCustList();
// Keyed by slot, unlike SkinAlone, which takes a skin id. Both are plain ints, so the compiler
// does not notice a mix-up.
IResponseHandler<ItemResponse<Inventory::UserSkinCustom>> SkinCustAlone(int skinSlot);
IResponseHandler<SkinActiveGetResponse> SkinActive();
} // namespace InventoryAPI::Get

namespace InventoryAPI::Act {
IResponseHandler<BaseOutcomeResponse> SaveSkinCustom(int currentSlot, const std::string& data);
IResponseHandler<Response> ChooseWeaponSlot(int currentSlot);
// Takes the id of the armour and no slot number, whereas ChooseWeaponSlot above takes a slot.
IResponseHandler<Response> ChooseArmorSlot(int armorId);
IResponseHandler<Response> TakeOffArmorSlot(int currentSlot);
// Names the item to take off, where TakeOffArmorSlot names the slot. The two numbers are not
// interchangeable, though both are int.
IResponseHandler<Response> TakeOffArmorItem(int currentItem);
IResponseHandler<SkinActiveSetResponse> SetSkin(int skinId, bool isCustom);
// Only the weapon id is passed; the caller cannot name a slot here.
IResponseHandler<Response> SetWeaponOnSlot(int weaponId);
} // namespace InventoryAPI::Act

namespace InventoryAPI::Buy {
IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> Weapon(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserArmor>> Armor(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserSkin>> Skin(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserEmotion>> Emotion(int itemId);
// The one purchase in this group without an item id.
IResponseHandler<BuyItemResponse<Inventory::UserSkinCustom>> SkinCustom();
} // namespace InventoryAPI::Buy

namespace InventoryAPI::Upgrade {
IResponseHandler<AloneFieldResponse<std::uint8_t>> CurrentAmount();
IResponseHandler<BuyItemResponse<Inventory::UserArmor>> ArmorStart(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> WeaponStart(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserArmor>> BuyUpgradeArmor(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> BuyUpgradeWeapon(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> AdvUpgradeWeapon(int itemId);
IResponseHandler<BuyItemResponse<Inventory::UserArmor>> AdvUpgradeArmor(int itemId);
} // namespace InventoryAPI::Upgrade

namespace CatalogAPI {
IResponseHandler<Catalogs::CatalogResponse> GetDictonaryCatalogs();
// Chosen by a call without a template argument: the overload below cannot deduce its T from the
// name alone. The answer is a single text, which the caller must parse himself.
IResponseHandler<AloneFieldResponse<std::string>> GetAloneCatalog(const std::string& name);
IResponseHandler<Catalogs::CatalogJsonResponse> GetJsonCatalogs();
IResponseHandler<Catalogs::CatalogJsonResponseZIP> GetJsonCatalogsZip();
IResponseHandler<AloneFieldResponse<std::string>> GetJsonCatalogsHash();

// T appears only in the return type, so a caller has to write it out. GetAloneCatalog<Item>("x")
// sends the form field nameCatalog=x and gives a handler for ListItemResponse<Item>; without
// <Item> the same call gives the text form above.
template <class T>
IResponseHandler<ListItemResponse<T>> GetAloneCatalog(const std::string& name)
{
    return Base::BaseServerAPI::CallServerAsync<ListItemResponse<T>>(
        "api/manage/catalog/alone", WebForm{{"nameCatalog", name}});
}
/// Hands the answer to the catalogue system; it posts nothing.
void GetJsonCatalogsFill(const Catalogs::CatalogJsonResponse& json);
} // namespace CatalogAPI

namespace ChatAPI {
/// What a complaint without a message says.
inline constexpr std::string_view DEFAULT_MESSAGE = "";
IResponseHandler<Response> Complaint(std::int64_t abuser, std::uint8_t complaintType, const std::string& message);
IResponseHandler<ListItemResponse<Chat::ChatBan>> BanStatus();
} // namespace ChatAPI

namespace UserDataApi {
IResponseHandler<MainData::UserDataMainResponse> GetMain();
IResponseHandler<Response> SetName(const std::string& name);
IResponseHandler<MainData::UserDataLevelResponse> GetLevel();
IResponseHandler<RowResponse> GetInfo();
IResponseHandler<AloneFieldResponse<DateTime>> GetTime();
IResponseHandler<BaseOutcomeResponse> GetOutcomes();
IResponseHandler<ListItemResponse<News::NewsPrizeinfo>> GetPrizesInfo();
IResponseHandler<BaseOutcomeResponse> GetPrize(std::int64_t userPrizeId);
IResponseHandler<MainData::TrainingStateResponse> GetTrainigState();
// The state is one byte, as in TrainingStateResponse, so only 0 to 255 survive the call: an int of
// 256 would arrive as 0.
IResponseHandler<Response> SetTrainigState(std::uint8_t state);
/// Always throws: the server takes statements only from its own tools.
IResponseHandler<Response> Exec(const std::string& data);
/// Always throws, like `Exec`.
IResponseHandler<TableResponse> Select(const std::string& data);

/// The records of the two above. They have no path, so the pipeline refuses to post them.
struct ExecRequest : MyRequest {
    std::string data;

    // Add returns the same field list, so a record's own fields go in first and the base then
    // continues on that list. Leaving out the base call would drop the fields that MyRequest
    // describes.
    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("data", data)); }
    // The optional result keeps "no path" apart from an empty path.
    std::optional<std::string> GetActionPath() const override;
};

struct SelectRequest : MyRequest {
    std::string data;

    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("data", data)); }
    std::optional<std::string> GetActionPath() const override;
};
} // namespace UserDataApi

namespace AchievementAPI {
IResponseHandler<ListItemResponse<Achive>> GetAchievementsList();
} // namespace AchievementAPI

namespace SessionAPI {
IResponseHandler<Response> Report(const Guid& sessionId);
} // namespace SessionAPI

namespace VipAPI {
IResponseHandler<UserDataVipResponse> Get();
// Takes the same two values, in the same widths, as VipBuyRequest holds. BuyForRes below is keyed
// by an item id instead.
IResponseHandler<BuyItemResponse<UserDataVipResponse>> BuyForPoints(std::uint8_t vipId, std::int64_t roomId);
IResponseHandler<BuyItemResponse<UserDataVipResponse>> BuyForRes(int itemId);
} // namespace VipAPI

} // namespace DAL::Common
