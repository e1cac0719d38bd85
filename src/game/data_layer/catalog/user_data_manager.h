#pragma once

#include "game/data_layer/response_handler.h"
#include "game/data_layer/siblings/wexhollow_records.h"
#include "platform/scene/event.h"

#include <typeindex>

namespace CatalogSys {

/// Tells of every write, with the old and the new value, also when they are equal.
template <class T>
class UserParameter {
public:
    T Value() const { return _value; }
    void SetValue(T value) { OnValueChange.Raise(std::exchange(_value, value), value); }

    Event<T, T> OnValueChange;

private:
    T _value{};
};

/// The player's items on the main server, by record type. The game itself does not use them.
class UserDataManager {
public:
    using UserCar = Tessarin::Wexhollow::UserCar;
    using UserBlock = Tessarin::Wexhollow::UserBlock;

    static UserDataManager& Instance();

    /// Forgets every item. `onComplete` runs whenever all requests of an inventory load have ended.
    void Init(Callback<> onComplete);
    /// Takes the balances and loads the inventory.
    void OnGetMain(const Tessarin::Common::MainData::UserDataMainResponse& response);

    /// Null when it is not owned.
    template <class T>
    std::shared_ptr<T> Get(int id) const
    {
        for (const std::shared_ptr<T>& item : GetAll<T>())
            if (item->Id == id)
                return item;
        return nullptr;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetAll(const std::function<bool(const T&)>& condition = {}) const
    {
        std::vector<std::shared_ptr<T>> items;
        for (const ItemPtr& item : ItemsOf(typeid(T)))
            if (!condition || condition(static_cast<const T&>(*item)))
                items.push_back(std::static_pointer_cast<T>(item));
        return items;
    }

    /// Throws std::invalid_argument for an id that is present.
    template <class T>
    void AddDataItem(const T& item)
    {
        Store(typeid(T), std::make_shared<T>(item), false);
    }

    template <class T>
    void UpdateDataItem(const T& item)
    {
        Store(typeid(T), std::make_shared<T>(item), true);
    }

    void AddBlock(int id);
    /// One that is not owned yet becomes a single block of level 1.
    void UpdateBlock(const UserBlock& block);
    /// The car in that slot, or else the one with unique id 0. Throws std::out_of_range without either.
    const UserCar& GetCar(int idSlot) const;
    const std::map<std::int64_t, UserCar>& GetAllCars() const { return Cars; }

    UserParameter<int> coins, score, gems, keys, level, lastWeapon, CurrentSkin;
    UserParameter<bool> CurrentSkinIsCustom;
    Callback<> complete; ///< Runs when the balances have been taken.

private:
    using ItemPtr = std::shared_ptr<Tessarin::Common::Item>;

    std::vector<ItemPtr> ItemsOf(const std::type_info& type) const;
    void Store(std::type_index type, ItemPtr item, bool replace);
    UserBlock* StoredBlock(int id);
    void UpdateInventory();
    template <class T, class Receive>
    void AddRequest(DAL::Common::IResponseHandler<T> handler, Receive callback);
    template <class T>
    void AddListRequest(DAL::Common::IResponseHandler<Tessarin::Common::ListItemResponse<T>> handler);
    void OnRequestComplete();

    std::map<std::type_index, std::vector<ItemPtr>> DataMap;
    std::map<std::int64_t, UserCar> Cars;
    Callback<> OnInitComplete;
    int _requestsCount = 0;
};

} // namespace CatalogSys
