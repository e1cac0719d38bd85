#pragma once

#include "game/data_layer/base_server_api.h"

// The inventory of Ostrevin, a battle royale that shares this layer. This game calls none of it.
namespace Tessarin::OstrevinBR {

enum class OstrevinItemAction { VisualGun = 300, Clother, Character, Parachute, FallTrail };

struct IFeature {
    int Feature = 0;
};

struct IOstrevinItem : Common::Item {};

/// An item that can be in use.
struct SwitchedItem : IOstrevinItem {
    bool State = false;

    void Describe(RecordFields& fields) override { IOstrevinItem::Describe(fields.Add("State", State)); }
};

struct UserVisualGun : SwitchedItem {};
struct UserParachute : SwitchedItem {};
struct UserFallTrail : SwitchedItem {};
struct UserClothes : IOstrevinItem {};

struct UserCharacter : IOstrevinItem {
    std::vector<std::int16_t> UsingClothes;

    void Describe(RecordFields& fields) override { IOstrevinItem::Describe(fields.Add("UsingClothes", UsingClothes)); }
};

namespace OstrevinItemActionHelper {

/// Any other type counts as a character.
template <class T>
constexpr OstrevinItemAction GetFeature()
{
    using enum OstrevinItemAction;
    return std::is_base_of_v<UserClothes, T>  ? Clother
        : std::is_base_of_v<UserFallTrail, T> ? FallTrail
        : std::is_base_of_v<UserParachute, T> ? Parachute
        : std::is_base_of_v<UserVisualGun, T> ? VisualGun
                                              : Character;
}

} // namespace OstrevinItemActionHelper
} // namespace Tessarin::OstrevinBR

namespace DAL::OstrevinBR::InventoryAPI {

using DAL::Common::IResponseHandler;
using DAL::Common::Base::BaseServerAPI::CallServerAsync;
using DAL::Common::Base::BaseServerAPI::ItemOperation;
using namespace Tessarin::Common;

inline constexpr char CAP_ITEM_ID[] = "itemId", CAP_FEATURE[] = "feature", CAP_CHAR_ID[] = "charId";

template <class T>
std::string FeatureOf()
{
    return ToText(static_cast<int>(Tessarin::OstrevinBR::OstrevinItemActionHelper::GetFeature<T>()));
}

template <class T>
IResponseHandler<BuyItemResponse<T>> BuyItem(int itemId)
{
    return CallServerAsync<BuyItemResponse<T>>(
        "api/Ostrevin/Item/Buy", WebForm{{CAP_FEATURE, FeatureOf<T>()}, {CAP_ITEM_ID, ToText(itemId)}});
}

template <class T>
IResponseHandler<ItemResponse<T>> GetAloneItem(int itemId)
{
    return CallServerAsync<ItemResponse<T>>(
        "api/Ostrevin/Item/Alone", WebForm{{CAP_FEATURE, FeatureOf<T>()}, {CAP_ITEM_ID, ToText(itemId)}});
}

template <class T>
IResponseHandler<ListItemResponse<T>> GetListItems()
{
    return CallServerAsync<ListItemResponse<T>>("api/Ostrevin/Item/List", WebForm{{CAP_FEATURE, FeatureOf<T>()}});
}

inline IResponseHandler<Response> ClothesEquip(int clothesId, std::int16_t charId)
{
    return CallServerAsync<Response>(
        "api/Ostrevin/Clothes/Equip", WebForm{{CAP_ITEM_ID, ToText(clothesId)}, {CAP_CHAR_ID, std::to_string(charId)}});
}

inline IResponseHandler<Response> TakeOffClothesItem(int clothesId, std::int16_t charId)
{
    return CallServerAsync<Response>("api/Ostrevin/Clothes/TakeOFF",
        WebForm{{CAP_ITEM_ID, ToText(clothesId)}, {CAP_CHAR_ID, std::to_string(charId)}});
}

inline IResponseHandler<ListItemResponse<std::int16_t>> ClothesOnChar(std::int16_t charId)
{
    return CallServerAsync<ListItemResponse<std::int16_t>>(
        "api/Ostrevin/Clothes/OnChar", WebForm{{CAP_CHAR_ID, std::to_string(charId)}});
}

inline IResponseHandler<ItemResponse<std::map<std::int16_t, std::int16_t>>> ClothesOnCharAll()
{
    return CallServerAsync<ItemResponse<std::map<std::int16_t, std::int16_t>>>("api/Ostrevin/Clothes/OnChar/All");
}

inline IResponseHandler<Response> FallTrailEquip(std::int16_t itemId)
{
    return ItemOperation<Response>(itemId, "api/Ostrevin/FallTrail/Equip");
}

inline IResponseHandler<Response> ParachuteEquip(std::int16_t itemId)
{
    return ItemOperation<Response>(itemId, "api/Ostrevin/Parachute/Equip");
}

} // namespace DAL::OstrevinBR::InventoryAPI
