#pragma once

#include "game/data_layer/catalog/catalog_records.h"
#include "game/data_layer/common/catalog_responses.h"
#include "game/data_layer/common/user_records.h"
#include "game/data_layer/transport_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <fmt/core.h>

#include <algorithm>

namespace CatalogSys {

/// What announces a catalogue document to the storages.
struct CatalogEvents {
    Event<const Json&> OnJsonDataLoaded;
    Event<> OnInitSuccess, OnInitFail;
};

/// A type's name with "." between its namespaces, as the catalogue's messages give it.
std::string FullTypeName(const std::type_info& type);
/// Without its namespaces.
std::string ShortTypeName(const std::type_info& type);
/// Puts a line on standard output, where the catalogue tells of what it skips, misses and refuses.
void WriteLine(const std::string& line);

/// One catalogue, in the document's order. It fills itself at every load, and links its rows once all are filled.
/// `CatalogRows` false makes the quieter storage that never links: its rows keep their values as read.
template <class T, bool CatalogRows = true>
class BaseStorage : public Tracked {
public:
    using Row = std::shared_ptr<T>;

    /// One pass over the rows as they were when it was made.
    class BaseStorageEnumerator {
    public:
        explicit BaseStorageEnumerator(std::vector<Row> items)
            : _itemsLength(static_cast<int>(items.size())), _items(std::move(items))
        {
        }

        /// False once it has passed the last row.
        bool MoveNext() { return ++_currentItem < _itemsLength; }
        /// The row it stands on. Throws std::out_of_range before the first step and after the last.
        const Row& Current() const { return _items.at(static_cast<size_t>(_currentItem)); }

    private:
        int _currentItem = -1;
        int _itemsLength;
        std::vector<Row> _items;
    };

    BaseStorage(CatalogEvents& events, std::string sourceName, bool readOnly = true)
        : sourceName(std::move(sourceName)), readOnly(readOnly)
    {
        events.OnJsonDataLoaded.Subscribe(this, static_cast<void (BaseStorage::*)(const Json&)>(&BaseStorage::SetData));
        events.OnInitSuccess.Subscribe(this, &BaseStorage::InitItems);
    }

    int Count() const { return static_cast<int>(_items.size()); }
    std::vector<Row> GetAll() const { return _items; }

    std::vector<Row> GetAll(const std::function<bool(const T&)>& condition) const
    {
        std::vector<Row> rows = _items;
        std::erase_if(rows, [&](const Row& row) { return !condition(*row); });
        return rows;
    }

    BaseStorageEnumerator GetEnumerator() const { return BaseStorageEnumerator(_items); }

    /// Null when there is none.
    Row Get(const std::function<bool(const T&)>& predicate) const
    {
        const auto found = std::ranges::find_if(_items, [&](const Row& row) { return predicate(*row); });
        return found != _items.end() ? *found : nullptr;
    }

    Row Get(int Id) const
    {
        const Row row = Get([Id](const T& item) { return item.Id == Id; });
        if (!row)
            WriteLine(fmt::format("Can't get data from '{0}' storage - Id:{1}", FullTypeName(typeid(T)), Id));
        return row;
    }

    void Set(int Id, Row row)
    {
        if (readOnly) {
            if (CatalogRows || Transport::Settings::IsDebug)
                WriteLine(
                    fmt::format("Can't set data to '{0}' readOnly storage - Id:{1}", FullTypeName(typeid(T)), Id));
            return;
        }
        const auto found = std::ranges::find_if(_items, [Id](const Row& item) { return item->Id == Id; });
        (found != _items.end() ? *found : _items.emplace_back()) = std::move(row);
    }

    /// Of two rows with one id the first stays.
    void SetData(const std::vector<T>& dataArray)
    {
        _items.clear();
        for (const T& row : dataArray) {
            if (Get([&](const T& item) { return item.Id == row.Id; }))
                WriteLine(
                    fmt::format("Map {0} already contains key {1}! Skiping...", ShortTypeName(typeid(T)), row.Id));
            else
                _items.push_back(std::make_shared<T>(row));
        }
    }

private:
    void SetData(const Json& value)
    {
        if (sourceName.empty())
            return WriteLine(StorageName() + " : no sourceName in storage had been set: " + sourceName);
        if (!value.Has(sourceName))
            throw FormatError("there is no catalogue " + sourceName);
        std::vector<T> rows;
        ReadJson(value[sourceName], rows);
        SetData(rows);
    }

    /// At every load that filled every storage, so that no row of a later load stays unlinked.
    void InitItems()
    {
        for (const Row& row : _items) {
            if constexpr (CatalogRows)
                row->Init();
            else
                row->Tessarin::Common::Item::Init();
        }
    }

    /// The generic storage is named for its rows alone.
    std::string StorageName() const
    {
        std::string name = FullTypeName(typeid(*this));
        if (name.ends_with(", true>"))
            name.replace(name.size() - 7, 7, ">");
        return name;
    }

    std::string sourceName;
    bool readOnly;
    std::vector<Row> _items;
};

// An operation on a row or an owned item that is not there throws std::out_of_range, and changes nothing.

class ArmorStorage : public BaseStorage<ArmorData> {
public:
    using BaseStorage::BaseStorage;
    using Owned = std::shared_ptr<Tessarin::Common::Inventory::UserArmor>;

    std::vector<Row> GetSlotArmor(ArmorType slot) const;
    std::vector<Owned> GetMyArmor() const;
    std::vector<Owned> GetEquippedArmor() const;
    ArmorType GetArmorType(int id) const;
    /// Takes off what is worn in the same place.
    void Equip(int id) const;
    void Unequip(int id) const;
};

class WeaponStorage : public BaseStorage<WeaponData> {
public:
    using BaseStorage::BaseStorage;
    std::vector<Row> GetSlotWeapons(int slot) const;
};

class SkinStorage : public BaseStorage<SkinData> {
public:
    using BaseStorage::BaseStorage;
    using Custom = std::shared_ptr<Tessarin::Common::Inventory::UserSkinCustom>;

    std::vector<Custom> GetUserCustomSkins() const;
    std::shared_ptr<Tessarin::Common::Inventory::UserSkin> GetUserSkin(int id) const;
    Custom GetUserCustomSkin(int id) const;
    void Equip(int id, bool isSkinCustom) const;
};

namespace Manager::DataStorages {
using CarStorage = BaseStorage<CarData>;
} // namespace Manager::DataStorages

class MapStorage : public BaseStorage<MapData> {
public:
    using BaseStorage::BaseStorage;

    bool MapExist(std::string_view map) const { return Named(map) != nullptr; }
    std::vector<std::string> GetMapsAvailable(int mode, bool levelConsidering = false) const;
    /// -10 for the empty name.
    float GetHeight(std::string_view map) const;
    std::string GetLocalizedName(std::string_view map) const;
    int GetMaxPlayers(std::string_view map) const;

private:
    Row Named(std::string_view map) const;
};

/// The server's catalogues. The game itself does not use them.
class GameDataManager : public CatalogEvents {
public:
    static GameDataManager& Instance();

    /// Fills and links every storage, or raises `OnInitFail`.
    void OnGetData(const Tessarin::Common::Catalogs::CatalogJsonResponse& response);

    ArmorStorage Armors{*this, "armor"};
    WeaponStorage Weapons{*this, "weapon"};
    SkinStorage Skins{*this, "skin"};
    Manager::DataStorages::CarStorage Cars{*this, "car"};
    MapStorage Maps{*this, "map"};
    BaseStorage<AdData> Ad{*this, "advertising"};
    BaseStorage<AdItemData> AdItems{*this, "advertising_item"};
    BaseStorage<EmotionData> Emotions{*this, "emotion"};
    BaseStorage<WeaponUpgradeData> WeaponUpgrades{*this, "weapon_upgrade"};
    BaseStorage<ArmorUpgradeData> ArmorUpgrades{*this, "armor_upgrade"};
    BaseStorage<BlockData> Blocks{*this, "block"};
    BaseStorage<BlockUpgradeData> BlockUpgrades{*this, "block_upgrade"};
    BaseStorage<SkinCustomData> SkinsCustom{*this, "skin_custom"};
    BaseStorage<BotData> Bots{*this, "bot"};
    BaseStorage<BotTypeData> BotTypes{*this, "bot_type"};
    BaseStorage<BotWaveData> BotWaves{*this, "bot_wave"};
    BaseStorage<CarBlockData> CarBlocks{*this, "car_block"};
    BaseStorage<DAL::CatalogSys::LevelData> Level{*this, "level"};
    BaseStorage<RoomType> RoomTypes{*this, "room_type"};
    BaseStorage<MapRoomType> MapRoomTypes{*this, "map_room_type"};
};

} // namespace CatalogSys

namespace DAL::CatalogSys {

/// The catalogue storage whose rows are not linked, and whose refused writes are told only while debugging. It fills
/// itself from the documents of `::CatalogSys::GameDataManager`, which makes none of them.
template <class T>
class BaseStorage : public ::CatalogSys::BaseStorage<T, false> {
public:
    explicit BaseStorage(std::string sourceName, bool readOnly = true)
        : ::CatalogSys::BaseStorage<T, false>(
              ::CatalogSys::GameDataManager::Instance(), std::move(sourceName), readOnly)
    {
    }
};

} // namespace DAL::CatalogSys
