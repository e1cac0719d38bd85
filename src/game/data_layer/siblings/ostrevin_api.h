/*
 * Lists, buys and equips inventory items through the main server. For the shared item actions the
 * caller names a record type, `GetFeature` turns that type into a number at compile time, and the
 * posted number lets one path serve several kinds of item. The equip actions have paths of their
 * own and post only ids. Small helpers build the form fields, and `CallServerAsync` gives back the
 * handler through which the answer arrives.
 */
#pragma once

#include "game/data_layer/base_server_api.h"

// The inventory of Ostrevin, a battle royale that shares this layer. This game calls none of it.
namespace Tessarin::OstrevinBR {

// The numbers run on from 300: Clother is 301, Character 302, Parachute 303 and FallTrail 304.
// They are posted as `feature`, so a new name belongs at the end, where it shifts none of the
// others.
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

// These add no members but have to stay separate types, because `GetFeature` tells them apart by
// type alone.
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
    // `is_base_of_v` is true for the class itself and for classes derived from it, so a subclass
    // of `UserParachute` still gives 303. `T` has to be a complete type here.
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
using namespace Tessarin::Common;

inline constexpr char CAP_ITEM_ID[] = "itemId", CAP_FEATURE[] = "feature", CAP_CHAR_ID[] = "charId";

using Tessarin::OstrevinBR::OstrevinItemAction;

/// The form-field sets of the operations below; each call gives a new set.
inline WebForm CreateFeatureParams(OstrevinItemAction feature)
{
    return {{CAP_FEATURE, ToText(static_cast<int>(feature))}};
}

inline WebForm CreateItemParams(int id) { return {{CAP_ITEM_ID, ToText(id)}}; }

inline WebForm CreateFeatureAndItemParams(OstrevinItemAction feature, std::int64_t itemId)
{
    WebForm fields = CreateFeatureParams(feature);
    fields.Add(CAP_ITEM_ID, ToText(itemId));
    return fields;
}

template <class T>
WebForm CreateCustomParametr(std::string key, T value)
{
    return {{std::move(key), ToText(value)}};
}

// `T` cannot be deduced from the argument, so the caller names it: `BuyItem<UserParachute>(12)`
// posts feature 303 and itemId 12, and the answer's `Item` is a `UserParachute`.
template <class T>
IResponseHandler<BuyItemResponse<T>> BuyItem(int itemId)
{
    return CallServerAsync<BuyItemResponse<T>>("api/Ostrevin/Item/Buy",
        CreateFeatureAndItemParams(Tessarin::OstrevinBR::OstrevinItemActionHelper::GetFeature<T>(), itemId));
}

template <class T>
IResponseHandler<ItemResponse<T>> GetAloneItem(int itemId)
{
    return CallServerAsync<ItemResponse<T>>("api/Ostrevin/Item/Alone",
        CreateFeatureAndItemParams(Tessarin::OstrevinBR::OstrevinItemActionHelper::GetFeature<T>(), itemId));
}

template <class T>
IResponseHandler<ListItemResponse<T>> GetListItems()
{
    return CallServerAsync<ListItemResponse<T>>(
        "api/Ostrevin/Item/List", CreateFeatureParams(Tessarin::OstrevinBR::OstrevinItemActionHelper::GetFeature<T>()));
}

/// The clothes' id, then the character's.
inline WebForm ClothesOfCharacter(int clothesId, std::int16_t charId)
{
    WebForm fields = CreateItemParams(clothesId);
    fields.Add(CAP_CHAR_ID, ToText(charId));
    return fields;
}

// The order of the ids matters: both are integers, so swapped arguments would still compile.
inline IResponseHandler<Response> ClothesEquip(int clothesId, std::int16_t charId)
{
    return CallServerAsync<Response>("api/Ostrevin/Clothes/Equip", ClothesOfCharacter(clothesId, charId));
}

inline IResponseHandler<Response> TakeOffClothesItem(int clothesId, std::int16_t charId)
{
    return CallServerAsync<Response>("api/Ostrevin/Clothes/TakeOFF", ClothesOfCharacter(clothesId, charId));
}

inline IResponseHandler<ListItemResponse<std::int16_t>> ClothesOnChar(std::int16_t charId)
{
    return CallServerAsync<ListItemResponse<std::int16_t>>(
        "api/Ostrevin/Clothes/OnChar", CreateCustomParametr(CAP_CHAR_ID, charId));
}

inline IResponseHandler<ItemResponse<std::map<std::int16_t, std::int16_t>>> ClothesOnCharAll()
{
    // The answer's `Item` is a map, so each key has a single value.
    return CallServerAsync<ItemResponse<std::map<std::int16_t, std::int16_t>>>("api/Ostrevin/Clothes/OnChar/All");
}

// The path tells the kind, so no `feature` is posted. The id has 16 bits here, so values above
// 32767 do not fit, though `BuyItem` takes an `int`.
inline IResponseHandler<Response> FallTrailEquip(std::int16_t itemId)
{
    return CallServerAsync<Response>("api/Ostrevin/FallTrail/Equip", CreateItemParams(itemId));
}

inline IResponseHandler<Response> ParachuteEquip(std::int16_t itemId)
{
    return CallServerAsync<Response>("api/Ostrevin/Parachute/Equip", CreateItemParams(itemId));
}

} // namespace DAL::OstrevinBR::InventoryAPI
