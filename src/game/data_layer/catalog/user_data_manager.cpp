#include "game/data_layer/catalog/user_data_manager.h"

#include "game/data_layer/common/user_apis.h"
#include "game/data_layer/siblings/wexhollow_apis.h"
#include "game/data_layer/transport_settings.h"
#include "platform/scene/component.h"

#include <algorithm>

namespace CatalogSys {
namespace {

using Tessarin::Wexhollow::UserCar;

UserCar TestCar(int slot, int firstBlock, int secondBlock, std::int16_t turn)
{
    UserCar car;
    car.Id = slot;
    car.Blocks = {{{.Id = 0, .BlockId = firstBlock}}, {{.Id = 1, .BlockId = secondBlock}}};
    car.Blocks[1].RX = turn;
    return car;
}

/// What the player has until the server names cars of his own.
std::map<std::int64_t, UserCar> GetTestCars()
{
    return {{445621, TestCar(0, 5, 10, 2)}, {445651, TestCar(1, 8, 45, -2)}};
}

} // namespace

UserDataManager& UserDataManager::Instance()
{
    static UserDataManager manager;
    return manager;
}

void UserDataManager::Init(Callback<> onComplete)
{
    OnInitComplete = std::move(onComplete);
    DataMap.clear();
}

std::vector<UserDataManager::ItemPtr> UserDataManager::ItemsOf(const std::type_info& type) const
{
    if (const auto found = DataMap.find(type); found != DataMap.end())
        return found->second;
    const std::string name = ComponentType::NameOf(type);
    Transport::Settings::Logger().Error("DataMap does not contain " + name.substr(name.rfind(':') + 1));
    return {};
}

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
    DataMap.try_emplace(typeid(UserBlock));
    if (const std::shared_ptr<UserBlock> owned = Get<UserBlock>(id))
        return owned.get();
    UserBlock first;
    first.Id = id;
    first.Amount = first.Level = 1;
    AddDataItem(first);
    return nullptr;
}

void UserDataManager::AddBlock(int id)
{
    if (UserBlock* owned = StoredBlock(id))
        ++owned->Amount;
}

void UserDataManager::UpdateBlock(const UserBlock& block)
{
    if (UserBlock* owned = StoredBlock(block.Id))
        *owned = block;
}

const UserCar& UserDataManager::GetCar(int idSlot) const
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
    complete();
    UpdateInventory();
}

template <class T, class Receive>
void UserDataManager::AddRequest(DAL::Common::IResponseHandler<T> handler, Receive callback)
{
    Log::Info("Add. Requests: {}", ++_requestsCount);
    handler.Subscribe({Tracked::Process(), [this, callback](const T& answer) {
                           if (answer.NoError())
                               callback(answer);
                           OnRequestComplete();
                       }});
    handler.Catch({Tracked::Process(), [this](const auto&) { OnRequestComplete(); }});
}

template <class T>
void UserDataManager::AddListRequest(DAL::Common::IResponseHandler<Tessarin::Common::ListItemResponse<T>> handler)
{
    AddRequest(handler, [this](const auto& list) {
        DataMap[typeid(T)].clear();
        for (const T& item : list.Items)
            UpdateDataItem(item);
    });
}

void UserDataManager::UpdateInventory()
{
    namespace Get = DAL::Common::InventoryAPI::Get;
    Cars = GetTestCars();
    AddListRequest(Get::ArmorList());
    AddListRequest(Get::WeaponList());
    AddListRequest(DAL::Wexhollow::InventoryAPI::Get::BlockList());
    AddListRequest(Get::ArmorInSlot());
    AddListRequest(Get::SkinList());
    AddListRequest(Get::EmotionList());
    AddListRequest(Get::SkinCustList());
    AddRequest(DAL::Wexhollow::CarAPI::GetCarList(), [this](const auto& cars) {
        if (!cars.Items.empty())
            Cars = cars.Items;
    });
    AddRequest(Get::WeaponInSlot(), [this](const auto& slots) { lastWeapon.SetValue(slots.Act); });
    AddRequest(Get::SkinActive(), [this](const auto& skin) {
        CurrentSkin.SetValue(skin.SkinId);
        CurrentSkinIsCustom.SetValue(skin.IsCustom);
    });
}

void UserDataManager::OnRequestComplete()
{
    Log::Info("Complete. Requests: {}", --_requestsCount);
    if (_requestsCount == 0)
        OnInitComplete();
}

} // namespace CatalogSys
