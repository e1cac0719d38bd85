/*
 * Takes the player's balances, then loads what he owns and keeps it in memory by record type.
 * `OnGetMain` sets the balances, runs `complete` and starts the inventory requests; their answers
 * fill the lists in `DataMap`, the cars, or the current weapon and skin. All the requests share
 * one counter, which rises as each is added and falls as each ends; at zero the callback given to
 * `Init` runs. `Init` therefore has to come before `OnGetMain`.
 */
#include "game/data_layer/catalog/user_data_manager.h"

#include "game/data_layer/catalog/game_data_manager.h"

#include "game/data_layer/common/user_apis.h"
#include "game/data_layer/siblings/wexhollow_apis.h"
#include "game/data_layer/transport_settings.h"
#include "platform/scene/component.h"

#include <algorithm>

namespace CatalogSys {
namespace {

using Tessarin::Common::Inventory::UserArmor;
using Tessarin::Wexhollow::UserCar;

UserCar TestCar(int slot, int firstBlock, int secondBlock, std::int16_t turn)
{
    UserCar car;
    car.Id = slot;
    car.Blocks = {{{.Id = 0, .BlockId = firstBlock}}, {{.Id = 1, .BlockId = secondBlock}}};
    car.Blocks[1].RX = turn;
    return car;
}

} // namespace

// The keys are unique ids, while `Id` inside a car is its slot: `GetCar(1)` finds the car under
// 445651. No key is 0 here, so with these cars `GetCar(2)` throws.
std::map<std::int64_t, UserCar> UserDataManager::GetTestCars()
{
    return {{445621, TestCar(0, 5, 10, 2)}, {445651, TestCar(1, 8, 45, -2)}};
}

UserDataManager& UserDataManager::Instance()
{
    static UserDataManager manager;
    return manager;
}

// Only the items go. The cars stay until the next inventory load replaces them, and the balances
// until the next `OnGetMain`.
void UserDataManager::Init(Callback<> onComplete)
{
    OnInitComplete = std::move(onComplete);
    DataMap.clear();
}

// The list is a copy, so a caller may walk it while `DataMap` changes, but the items in it are
// shared. A type that never had a list is logged as an error; an empty list is not.
std::vector<AbstractDataManager::ItemPtr> AbstractDataManager::ItemsOf(const std::type_info& type) const
{
    if (const auto found = DataMap.find(type); found != DataMap.end())
        return found->second;
    Transport::Settings::Logger().Error("DataMap does not contain " + ShortTypeName(type));
    return {};
}

// A replaced item keeps its place in the list but gets a new pointer, so whoever holds the old one
// goes on seeing the old record.
void UserDataManager::Store(std::type_index type, ItemPtr item, bool replace)
{
    std::vector<ItemPtr>& items = DataMap[type];
    const auto found = std::ranges::find_if(items, [&](const ItemPtr& other) { return other->Id == item->Id; });
    if (found != items.end() && !replace)
        throw std::invalid_argument(fmt::format("the item {} is owned already", item->Id));
    (found != items.end() ? *found : items.emplace_back()) = std::move(item);
}

/// One that is not owned yet is added, and the answer is null.
UserDataManager::UserBlock* UserDataManager::StoredBlock(int id)
{
    // Makes the list if there is none, or else `Get` would log an error for the player's first
    // block.
    DataMap.try_emplace(typeid(UserBlock));
    // The bare pointer stays good after `owned` is gone because `DataMap` holds the block too,
    // until that block is replaced or its list cleared.
    if (const std::shared_ptr<UserBlock> owned = Get<UserBlock>(id))
        return owned.get();
    UserBlock first;
    first.Id = id;
    first.Amount = first.Level = 1;
    AddDataItem(first);
    return nullptr;
}

// Null means that the block has just been stored with an amount of 1, so it must not be counted
// again: two calls for a new id give 1, then 2.
void UserDataManager::AddBlock(int id)
{
    if (UserBlock* owned = StoredBlock(id))
        ++owned->Amount;
}

// Overwrites an owned block in place, so pointers got earlier see the new values, unlike after
// `UpdateDataItem`.
void UserDataManager::UpdateBlock(const UserBlock& block)
{
    if (UserBlock* owned = StoredBlock(block.Id))
        *owned = block;
}

// The map is ordered by unique id, so the slot has to be searched for; of two cars in one slot the
// lower unique id wins.
const UserCar& AbstractDataManager::GetCar(int idSlot) const
{
    for (const auto& [uniqueId, car] : Cars)
        if (car.Id == idSlot)
            return car;
    return Cars.at(0);
}

void UserDataManager::OnGetMain(const Tessarin::Common::MainData::UserDataMainResponse& response)
{
    coins.SetValue(response.Coins);
    score.SetValue(response.Score);
    gems.SetValue(response.Gems);
    keys.SetValue(response.Keys);
    level.SetValue(response.Level);
    // The balances are readable by now, but the inventory has not been asked for yet.
    complete();
    UpdateInventory();
}

template <class T, class Receive>
void UserDataManager::AddRequest(DAL::Common::IResponseHandler<T> handler, Receive callback)
{
    WriteLine(fmt::format("Add. Requests: {}", ++_requestsCount));
    handler.Subscribe({Tracked::Process(), [this, callback](const T& answer) {
                           // An answer with an error leaves the stored data alone, yet still
                           // counts as ended, as a failed request does below. Otherwise the
                           // counter would never reach zero.
                           if (answer.NoError())
                               callback(answer);
                           OnRequestComplete();
                       }});
    handler.Catch({Tracked::Process(), [this](const auto&) { OnRequestComplete(); }});
}

template <class T>
void UserDataManager::AddDataItemList(const Tessarin::Common::ListItemResponse<T>& list)
{
    // Also creates the list, so a type of which the player owns nothing is known and empty. If the
    // answer repeats an id, the last one stays.
    DataMap[typeid(T)].clear();
    for (const T& item : list.Items)
        UpdateDataItem(item);
}

void UserDataManager::OnArmorsGet(const Tessarin::Common::ListItemResponse<UserArmor>& list) { AddDataItemList(list); }

void UserDataManager::UpdateCars(const Tessarin::Common::ListMapItemResponse<UserCar>& cars)
{
    // An empty answer keeps the cars that are there, which are the test cars after
    // `UpdateInventory`.
    if (cars.NoError() && !cars.Items.empty())
        Cars = cars.Items;
}

void UserDataManager::OnLastWeaponGet(const Tessarin::Common::UserWeaponLastResponse& slots)
{
    lastWeapon.SetValue(slots.Act);
}

void UserDataManager::OnCurrentSkinGet(const Tessarin::Common::SkinActiveGetResponse& skin)
{
    // Listeners of `CurrentSkin` run before the next line, so they still read the earlier
    // `CurrentSkinIsCustom`.
    CurrentSkin.SetValue(skin.SkinId);
    CurrentSkinIsCustom.SetValue(skin.IsCustom);
}

void UserDataManager::UpdateInventory()
{
    namespace Get = DAL::Common::InventoryAPI::Get;
    using namespace Tessarin::Common;
    using namespace Tessarin::Common::Inventory;
    // Set before the requests, so that slots 0 and 1 have a car while the list is on its way and
    // also if it fails.
    Cars = GetTestCars();
    _requestsCount = 0;
    AddRequest(Get::ArmorList(), [this](const auto& list) { OnArmorsGet(list); });
    AddRequest(Get::WeaponList(), [this](const auto& list) { AddDataItemList<UserWeapon>(list); });
    AddRequest(
        DAL::Wexhollow::InventoryAPI::Get::BlockList(), [this](const auto& list) { AddDataItemList<UserBlock>(list); });
    // Stored under the base type `Item`, apart from the `UserArmor` list, so neither answer
    // overwrites the other.
    AddRequest(Get::ArmorInSlot(), [this](const auto& list) { AddDataItemList<Item>(list); });
    AddRequest(Get::SkinList(), [this](const auto& list) { AddDataItemList<UserSkin>(list); });
    AddRequest(Get::EmotionList(), [this](const auto& list) { AddDataItemList<UserEmotion>(list); });
    AddRequest(Get::SkinCustList(), [this](const auto& list) { AddDataItemList<UserSkinCustom>(list); });
    AddRequest(DAL::Wexhollow::CarAPI::GetCarList(), [this](const auto& cars) { UpdateCars(cars); });
    AddRequest(Get::WeaponInSlot(), [this](const auto& slots) { OnLastWeaponGet(slots); });
    AddRequest(Get::SkinActive(), [this](const auto& skin) { OnCurrentSkinGet(skin); });
}

void UserDataManager::OnRequestComplete()
{
    WriteLine(fmt::format("Complete. Requests: {}", --_requestsCount));
    if (_requestsCount == 0)
        OnInitComplete();
}

} // namespace CatalogSys
