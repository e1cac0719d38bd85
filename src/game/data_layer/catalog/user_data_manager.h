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
    using ValueChangeDelegate = Callback<T, T>;

    T Value() const { return _value; }
    void SetValue(T value) { OnValueChange.Raise(std::exchange(_value, value), value); }

    Event<T, T> OnValueChange;

private:
    T _value{};
};

/// Owned items by record type, and the player's cars.
class AbstractDataManager {
public:
    using UserCar = Tessarin::Wexhollow::UserCar;

    virtual ~AbstractDataManager() = default;

    /// Forgets every item. `onComplete` runs whenever all requests of an inventory load have ended.
    virtual void Init(Callback<> onComplete) = 0;

    /// Null when it is not owned.
    template <class T>
    std::shared_ptr<T> Get(int id) const
    {
        return Get<T>([id](const T& item) { return item.Id == id; });
    }

    /// The first that matches, or null.
    template <class T>
    std::shared_ptr<T> Get(const std::function<bool(const T&)>& condition) const
    {
        const std::vector<std::shared_ptr<T>> items = GetAll<T>(condition);
        return items.empty() ? nullptr : items.front();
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

    /// The car in that slot, or else the one with unique id 0. Throws std::out_of_range without either.
    const UserCar& GetCar(int idSlot) const;
    const std::map<std::int64_t, UserCar>& GetAllCars() const { return Cars; }

protected:
    using ItemPtr = std::shared_ptr<Tessarin::Common::Item>;

    std::vector<ItemPtr> ItemsOf(const std::type_info& type) const;

    std::map<std::type_index, std::vector<ItemPtr>> DataMap;
    std::map<std::int64_t, UserCar> Cars;
    Callback<> OnInitComplete;
};

/// The player's items on the main server, by record type. The game itself does not use them.
class UserDataManager : public AbstractDataManager {
public:
    using UserBlock = Tessarin::Wexhollow::UserBlock;
    using InitComplete = Callback<>;

    static UserDataManager& Instance();

    void Init(Callback<> onComplete) override;
    /// Takes the balances and loads the inventory.
    void OnGetMain(const Tessarin::Common::MainData::UserDataMainResponse& response);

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

    UserParameter<int> coins, score, gems, keys, level, lastWeapon, CurrentSkin;
    UserParameter<bool> CurrentSkinIsCustom;
    InitComplete complete; ///< Runs when the balances have been taken.

private:
    void Store(std::type_index type, ItemPtr item, bool replace);
    UserBlock* StoredBlock(int id);
    void UpdateInventory();
    template <class T, class Receive>
    void AddRequest(DAL::Common::IResponseHandler<T> handler, Receive callback);
    void OnRequestComplete();
    /// What the answer lists replaces what an earlier load gave of that type.
    template <class T>
    void AddDataItemList(const Tessarin::Common::ListItemResponse<T>& list);
    void OnArmorsGet(const Tessarin::Common::ListItemResponse<Tessarin::Common::Inventory::UserArmor>& list);
    void UpdateCars(const Tessarin::Common::ListMapItemResponse<UserCar>& cars);
    void OnLastWeaponGet(const Tessarin::Common::UserWeaponLastResponse& slots);
    void OnCurrentSkinGet(const Tessarin::Common::SkinActiveGetResponse& skin);
    /// What the player has until the server names cars of his own.
    static std::map<std::int64_t, UserCar> GetTestCars();

    int _requestsCount = -1;
};

} // namespace CatalogSys
