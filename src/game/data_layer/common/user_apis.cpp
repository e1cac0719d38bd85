#include "game/data_layer/common/user_apis.h"

namespace DAL::Common {

using namespace Base::BaseServerAPI;

IResponseHandler<ItemResponse<Inventory::UserWeapon>> InventoryAPI::Get::WeaponAlone(int weaponId)
{
    return ItemOperation<ItemResponse<Inventory::UserWeapon>>(weaponId, "api/Inventory/WXH/Get/Weapon/Alone");
}

IResponseHandler<ListItemResponse<Inventory::UserWeapon>> InventoryAPI::Get::WeaponList()
{
    return CallServerAsync<ListItemResponse<Inventory::UserWeapon>>("api/Inventory/WXH/Get/Weapon/List");
}

IResponseHandler<ItemResponse<Inventory::UserArmor>> InventoryAPI::Get::ArmorAlone(int armorId)
{
    return ItemOperation<ItemResponse<Inventory::UserArmor>>(armorId, "api/Inventory/WXH/Get/Armor/Alone");
}

IResponseHandler<ListItemResponse<Inventory::UserArmor>> InventoryAPI::Get::ArmorList()
{
    return CallServerAsync<ListItemResponse<Inventory::UserArmor>>("api/Inventory/WXH/Get/Armor/List");
}

IResponseHandler<ListItemResponse<Inventory::UserEmotion>> InventoryAPI::Get::EmotionList()
{
    return CallServerAsync<ListItemResponse<Inventory::UserEmotion>>("api/Inventory/Get/Emotion/List");
}

IResponseHandler<ItemResponse<Inventory::UserEmotion>> InventoryAPI::Get::EmotionAlone(int emotionId)
{
    return ItemOperation<ItemResponse<Inventory::UserEmotion>>(emotionId, "api/Inventory/Get/Emotion/Alone");
}

IResponseHandler<UserWeaponLastResponse> InventoryAPI::Get::WeaponInSlot()
{
    return CallServerAsync<UserWeaponLastResponse>("api/Inventory/Get/Weapon/Slot");
}

IResponseHandler<ListItemResponse<Item>> InventoryAPI::Get::ArmorInSlot()
{
    return CallServerAsync<ListItemResponse<Item>>("api/Inventory/Get/Armor/Slot");
}

IResponseHandler<ListItemResponse<Inventory::UserSkin>> InventoryAPI::Get::SkinList()
{
    return CallServerAsync<ListItemResponse<Inventory::UserSkin>>("api/Inventory/Get/Skin/List");
}

IResponseHandler<ItemResponse<Inventory::UserSkin>> InventoryAPI::Get::SkinAlone(int skinId)
{
    return ItemOperation<ItemResponse<Inventory::UserSkin>>(skinId, "api/Inventory/Get/Skin/Alone");
}

IResponseHandler<ListItemResponse<Inventory::UserSkinCustom>> InventoryAPI::Get::SkinCustList()
{
    return CallServerAsync<ListItemResponse<Inventory::UserSkinCustom>>("api/Inventory/Get/Skin/Custom/List");
}

IResponseHandler<ItemResponse<Inventory::UserSkinCustom>> InventoryAPI::Get::SkinCustAlone(int skinSlot)
{
    return ItemOperation<ItemResponse<Inventory::UserSkinCustom>>(skinSlot, "api/Inventory/Get/Skin/Custom/Alone");
}

IResponseHandler<SkinActiveGetResponse> InventoryAPI::Get::SkinActive()
{
    return CallServerAsync<SkinActiveGetResponse>("api/Inventory/Get/Skin/Active");
}

IResponseHandler<BaseOutcomeResponse> InventoryAPI::Act::SaveSkinCustom(int currentSlot, const std::string& data)
{
    Inventory::SetSkinCustomRequest request;
    request.ItemId = currentSlot;
    request.Data = data;
    return CallServerAsync<BaseOutcomeResponse>(request);
}

IResponseHandler<Response> InventoryAPI::Act::ChooseWeaponSlot(int currentSlot)
{
    return ItemOperation<Response>(currentSlot, "api/Inventory/Set/Weapon/Slot/Choose");
}

IResponseHandler<Response> InventoryAPI::Act::ChooseArmorSlot(int armorId)
{
    return ItemOperation<Response>(armorId, "api/Inventory/Set/Armor/Slot");
}

IResponseHandler<Response> InventoryAPI::Act::TakeOffArmorSlot(int currentSlot)
{
    return ItemOperation<Response>(currentSlot, "api/Inventory/Armor/Slot/TakeOff");
}

IResponseHandler<Response> InventoryAPI::Act::TakeOffArmorItem(int currentItem)
{
    return ItemOperation<Response>(currentItem, "api/Inventory/Armor/Item/TakeOff");
}

IResponseHandler<SkinActiveSetResponse> InventoryAPI::Act::SetSkin(int skinId, bool isCustom)
{
    Inventory::SetSkinRequest request;
    request.ItemId = skinId;
    request.SkinType = isCustom;
    return CallServerAsync<SkinActiveSetResponse>("api/Inventory/Set/Skin", std::move(request));
}

IResponseHandler<Response> InventoryAPI::Act::SetWeaponOnSlot(int weaponId)
{
    return ItemOperation<Response>(weaponId, "api/Inventory/Set/Weapon/Slot");
}

IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> InventoryAPI::Buy::Weapon(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserWeapon>>(itemId, "api/Inventory/Buy/Weapon");
}

IResponseHandler<BuyItemResponse<Inventory::UserArmor>> InventoryAPI::Buy::Armor(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserArmor>>(itemId, "api/Inventory/Buy/Armor");
}

IResponseHandler<BuyItemResponse<Inventory::UserSkin>> InventoryAPI::Buy::Skin(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserSkin>>(itemId, "api/Inventory/Buy/Skin");
}

IResponseHandler<BuyItemResponse<Inventory::UserEmotion>> InventoryAPI::Buy::Emotion(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserEmotion>>(itemId, "api/Inventory/Buy/Emotion");
}

IResponseHandler<BuyItemResponse<Inventory::UserSkinCustom>> InventoryAPI::Buy::SkinCustom()
{
    return CallServerAsync<BuyItemResponse<Inventory::UserSkinCustom>>("api/Inventory/Buy/SkinCustom");
}

IResponseHandler<AloneFieldResponse<std::uint8_t>> InventoryAPI::Upgrade::CurrentAmount()
{
    return CallServerAsync<AloneFieldResponse<std::uint8_t>>("api/Inventory/Upgrade/Current/Amount");
}

IResponseHandler<BuyItemResponse<Inventory::UserArmor>> InventoryAPI::Upgrade::ArmorStart(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserArmor>>(itemId, "api/Inventory/Upgrade/Armor/Start");
}

IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> InventoryAPI::Upgrade::WeaponStart(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserWeapon>>(itemId, "api/Inventory/Upgrade/Weapon/Start");
}

IResponseHandler<BuyItemResponse<Inventory::UserArmor>> InventoryAPI::Upgrade::BuyUpgradeArmor(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserArmor>>(itemId, "api/Inventory/Buy/Upgrade/Armor");
}

IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> InventoryAPI::Upgrade::BuyUpgradeWeapon(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserWeapon>>(itemId, "api/Inventory/Buy/Upgrade/Weapon");
}

IResponseHandler<BuyItemResponse<Inventory::UserWeapon>> InventoryAPI::Upgrade::AdvUpgradeWeapon(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserWeapon>>(itemId, "api/Inventory/Adv/Upgrade/Weapon");
}

IResponseHandler<BuyItemResponse<Inventory::UserArmor>> InventoryAPI::Upgrade::AdvUpgradeArmor(int itemId)
{
    return ItemOperation<BuyItemResponse<Inventory::UserArmor>>(itemId, "api/Inventory/Adv/Upgrade/Armor");
}

IResponseHandler<Catalogs::CatalogResponse> CatalogAPI::GetDictonaryCatalogs()
{
    return CallServerAsync<Catalogs::CatalogResponse>("api/Catalogs/Dictonary");
}

IResponseHandler<AloneFieldResponse<std::string>> CatalogAPI::GetAloneCatalog(const std::string& name)
{
    return CallServerAsync<AloneFieldResponse<std::string>>("api/manage/catalog/alone", WebForm{{"nameCatalog", name}});
}

IResponseHandler<Catalogs::CatalogJsonResponse> CatalogAPI::GetJsonCatalogs()
{
    return CallServerAsync<Catalogs::CatalogJsonResponse>("api/Catalogs/Dictonary");
}

IResponseHandler<Catalogs::CatalogJsonResponseZIP> CatalogAPI::GetJsonCatalogsZip()
{
    return CallServerAsync<Catalogs::CatalogJsonResponseZIP>("api/Catalogs/Dictonary/Zip");
}

IResponseHandler<AloneFieldResponse<std::string>> CatalogAPI::GetJsonCatalogsHash()
{
    return CallServerAsync<AloneFieldResponse<std::string>>("api/Catalogs/Dictonary/Zip/Hash");
}

IResponseHandler<Response> ChatAPI::Complaint(
    std::int64_t abuser, std::uint8_t complaintType, const std::string& message)
{
    Chat::ChatComplainRequest request;
    request.Abuser = abuser;
    request.ComplaintType = complaintType;
    request.Message = message.empty() ? std::string(ChatAPI::DEFAULT_MESSAGE) : message;
    return CallServerAsync<Response>("api/Chat/Complaint", std::move(request));
}

IResponseHandler<ListItemResponse<Chat::ChatBan>> ChatAPI::BanStatus()
{
    return CallServerAsync<ListItemResponse<Chat::ChatBan>>("api/Chat/Status/Ban");
}

IResponseHandler<MainData::UserDataMainResponse> UserDataApi::GetMain()
{
    return CallServerAsync<MainData::UserDataMainResponse>("api/User/Main");
}

IResponseHandler<Response> UserDataApi::SetName(const std::string& name)
{
    MainData::UserDataSetNameRequest request;
    request.Name = name;
    return CallServerAsync<Response>("api/User/Set/Name", std::move(request));
}

IResponseHandler<MainData::UserDataLevelResponse> UserDataApi::GetLevel()
{
    return CallServerAsync<MainData::UserDataLevelResponse>("api/User/Level");
}

IResponseHandler<RowResponse> UserDataApi::GetInfo() { return CallServerAsync<RowResponse>("api/User/Info"); }

IResponseHandler<AloneFieldResponse<DateTime>> UserDataApi::GetTime()
{
    return CallServerAsync<AloneFieldResponse<DateTime>>("api/Time/Alt");
}

IResponseHandler<BaseOutcomeResponse> UserDataApi::GetOutcomes()
{
    return CallServerAsync<BaseOutcomeResponse>("api/User/Outcomes");
}

IResponseHandler<ListItemResponse<News::NewsPrizeinfo>> UserDataApi::GetPrizesInfo()
{
    return CallServerAsync<ListItemResponse<News::NewsPrizeinfo>>("api/User/Prizes");
}

IResponseHandler<BaseOutcomeResponse> UserDataApi::GetPrize(std::int64_t userPrizeId)
{
    return ItemOperation<BaseOutcomeResponse>(userPrizeId, "api/User/Prizes/Alone");
}

IResponseHandler<MainData::TrainingStateResponse> UserDataApi::GetTrainigState()
{
    return CallServerAsync<MainData::TrainingStateResponse>("api/User/Training/Get");
}

IResponseHandler<Response> UserDataApi::SetTrainigState(std::uint8_t state)
{
    return ItemOperation<Response>(state, "api/User/Training/Set");
}

IResponseHandler<Response> UserDataApi::Exec(const std::string& data) { throw std::runtime_error("For debug version"); }

IResponseHandler<TableResponse> UserDataApi::Select(const std::string& data)
{
    throw std::runtime_error("Not correct");
}

std::optional<std::string> UserDataApi::ExecRequest::GetActionPath() const { throw std::runtime_error("Not correct"); }
std::optional<std::string> UserDataApi::SelectRequest::GetActionPath() const
{
    throw std::runtime_error("Not correct");
}

IResponseHandler<ListItemResponse<Achive>> AchievementAPI::GetAchievementsList()
{
    return CallServerAsync<ListItemResponse<Achive>>("api/Achievement/Get");
}

IResponseHandler<Response> SessionAPI::Report(const Guid& sessionId)
{
    SessionReportRequest request;
    request.SessionId = sessionId;
    return CallServerAsync<Response>("api/Session/Report", std::move(request));
}

IResponseHandler<UserDataVipResponse> VipAPI::Get() { return CallServerAsync<UserDataVipResponse>("api/Vip/Get"); }

IResponseHandler<BuyItemResponse<UserDataVipResponse>> VipAPI::BuyForPoints(std::uint8_t vipId, std::int64_t roomId)
{
    return CallServerAsync<BuyItemResponse<UserDataVipResponse>>(
        "api/Vip/Buy", WebForm{{"vipId", ToText(static_cast<int>(vipId))}, {"roomId", ToText(roomId)}});
}

IResponseHandler<BuyItemResponse<UserDataVipResponse>> VipAPI::BuyForRes(int itemId)
{
    return ItemOperation<BuyItemResponse<UserDataVipResponse>>(itemId, "api/Vip/Buy/ForRes");
}

} // namespace DAL::Common
