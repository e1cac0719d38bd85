#include "game/data_layer/catalog/game_data_manager.h"

#include "game/data_layer/catalog/user_data_manager.h"
#include "game/data_layer/common/user_apis.h"
#include "game/data_layer/transport_settings.h"

#include <cstdio>

void DAL::Common::CatalogAPI::GetJsonCatalogsFill(const Tessarin::Common::Catalogs::CatalogJsonResponse& json)
{
    ::CatalogSys::GameDataManager::Instance().OnGetData(json);
}

namespace CatalogSys {
namespace {

using namespace Tessarin::Common::Inventory;
using Tessarin::Wexhollow::UserBlock;

GameDataManager& Catalogs() { return GameDataManager::Instance(); }
UserDataManager& User() { return UserDataManager::Instance(); }

template <class T>
T& Required(const std::shared_ptr<T>& row)
{
    if (!row)
        throw std::out_of_range("there is no such " + ComponentType::NameOf(typeid(T)));
    return *row;
}

template <class T>
std::vector<std::shared_ptr<T>> Belonging(const BaseStorage<T>& storage, int T::* key, int id)
{
    return storage.GetAll([&](const T& row) { return row.*key == id; });
}

template <class T>
std::shared_ptr<T> OfLevel(const std::vector<std::shared_ptr<T>>& upgrades, int level)
{
    const auto found = std::ranges::find_if(upgrades, [level](const auto& upgrade) { return upgrade->Level == level; });
    return found != upgrades.end() ? *found : nullptr;
}

template <class Owned>
int OwnedLevel(int id)
{
    const std::shared_ptr<Owned> item = User().Get<Owned>(id);
    return item ? item->Level : 1;
}

} // namespace

std::string FullTypeName(const std::type_info& type)
{
    std::string name = ComponentType::NameOf(type);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}

std::string ShortTypeName(const std::type_info& type)
{
    const std::string name = FullTypeName(type);
    return name.substr(name.substr(0, name.find('<')).rfind('.') + 1);
}

void WriteLine(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

GameDataManager& GameDataManager::Instance()
{
    static GameDataManager manager;
    return manager;
}

void GameDataManager::OnGetData(const Tessarin::Common::Catalogs::CatalogJsonResponse& response)
{
    Transport::Settings::Logger().Error(FullTypeName(typeid(GameDataManager)) + " :: Get Data");
    Transport::Settings::Logger().Error(response.json);
    try {
        OnJsonDataLoaded.Raise(Json::Parse(response.json)["dictionary"]);
        OnInitSuccess.Raise();
    } catch (const std::exception& fault) {
        Transport::Settings::Logger().Error(std::string("OnGetData error: ") + fault.what());
        OnInitFail.Raise();
    }
}

std::vector<ArmorStorage::Row> ArmorStorage::GetSlotArmor(ArmorType slot) const
{
    return GetAll([slot](const ArmorData& armor) { return armor.TypeId == slot; });
}
std::vector<ArmorStorage::Owned> ArmorStorage::GetMyArmor() const { return User().GetAll<UserArmor>(); }
std::vector<ArmorStorage::Owned> ArmorStorage::GetEquippedArmor() const
{
    return User().GetAll<UserArmor>(&UserArmor::Active);
}
ArmorType ArmorStorage::GetArmorType(int id) const { return Required(Get(id)).TypeId; }
void ArmorStorage::Unequip(int id) const { Required(User().Get<UserArmor>(id)).Active = false; }

void ArmorStorage::Equip(int id) const
{
    UserArmor& piece = Required(User().Get<UserArmor>(id));
    const ArmorType place = GetArmorType(id);
    for (const Owned& worn : GetEquippedArmor())
        worn->Active = GetArmorType(worn->Id) != place;
    piece.Active = true;
}

std::vector<WeaponStorage::Row> WeaponStorage::GetSlotWeapons(int slot) const
{
    return Belonging<WeaponData>(*this, &WeaponData::Slot, slot);
}

std::vector<SkinStorage::Custom> SkinStorage::GetUserCustomSkins() const { return User().GetAll<UserSkinCustom>(); }
std::shared_ptr<UserSkin> SkinStorage::GetUserSkin(int id) const { return User().Get<UserSkin>(id); }
SkinStorage::Custom SkinStorage::GetUserCustomSkin(int id) const { return User().Get<UserSkinCustom>(id); }

void SkinStorage::Equip(int id, bool isSkinCustom) const
{
    User().CurrentSkin.SetValue(id);
    User().CurrentSkinIsCustom.SetValue(isSkinCustom);
}

MapStorage::Row MapStorage::Named(std::string_view map) const
{
    return Get([map](const MapData& row) { return row.Name == map; });
}
float MapStorage::GetHeight(std::string_view map) const { return map.empty() ? -10 : Required(Named(map)).Height; }
std::string MapStorage::GetLocalizedName(std::string_view map) const { return Required(Named(map)).LocalizationKey; }
int MapStorage::GetMaxPlayers(std::string_view map) const { return Required(Named(map)).MaxPlayers; }

std::vector<std::string> MapStorage::GetMapsAvailable(int mode, bool levelConsidering) const
{
    std::vector<std::string> names;
    for (const Row& map : GetAll()) {
        const bool offered = std::ranges::any_of(map->allModes, [mode](const auto& type) { return type->Id == mode; });
        if (offered && (!levelConsidering || map->MapLevel <= User().level.Value()))
            names.push_back(map->Name);
    }
    return names;
}

void ArmorData::Init()
{
    BonusValue /= 1000;
    upgrades = Belonging(Catalogs().ArmorUpgrades, &ArmorUpgradeData::ArmorId, Id);
}

std::shared_ptr<ArmorUpgradeData> ArmorData::GetUpgradeByLevel(int level) const { return OfLevel(upgrades, level); }
bool ArmorData::IsUserHaveArmor() const { return User().Get<UserArmor>(Id) != nullptr; }
bool ArmorData::IsArmorEquipped() const { return IsUserHaveArmor() && User().Get<UserArmor>(Id)->Active; }
int ArmorData::GetArmorUpgrade() const { return OwnedLevel<UserArmor>(Id); }

void BlockData::Init()
{
    MaxSpeed /= 10;
    upgrades = Belonging(Catalogs().BlockUpgrades, &BlockUpgradeData::BlockId, Id);
}

int BlockData::GetBlockAmount() const
{
    const std::shared_ptr<UserBlock> owned = User().Get<UserBlock>(Id);
    return owned ? owned->Amount : 0;
}

int BlockData::GetCurrentUpgrade() const
{
    if (!User().Get<UserBlock>(Id))
        WriteLine(fmt::format("User block {} not found", Id));
    return OwnedLevel<UserBlock>(Id);
}

int BlockData::GetTotalUpgrades() const
{
    return static_cast<int>(Belonging(Catalogs().BlockUpgrades, &BlockUpgradeData::BlockId, Id).size());
}
std::shared_ptr<BlockUpgradeData> BlockData::GetUpgradeData(int level) const { return OfLevel(upgrades, level); }

ShopParams BlockUpgradeData::GetShopParams() const
{
    return {{"Health", Health}, {"CountRocketLocal", CountRocketLocal}, {"PowerShoot", PowerShoot},
        {"SpeedShoot", SpeedShoot}, {"MyForce", MyForce}, {"SetupFuel", SetupFuel}, {"Power", Power}};
}

void WeaponData::Init() { upgrades = Belonging(Catalogs().WeaponUpgrades, &WeaponUpgradeData::WeaponId, Id); }
std::shared_ptr<WeaponUpgradeData> WeaponData::GetUpgradeDataByLevel(int level) const
{
    return OfLevel(upgrades, level);
}
bool WeaponData::IsUserHasWeapon() const { return User().Get<UserWeapon>(Id) != nullptr; }
int WeaponData::GetUserWeaponUpgrade() const { return OwnedLevel<UserWeapon>(Id); }

void BotData::Init()
{
    for (float* tenths : {&Spread, &Power, &AimSpeed})
        *tenths /= 10;
    botType = Required(Catalogs().BotTypes.Get(TypeId)).Name == "gunner" ? BotType::Gunner : BotType::Melee;
    for (const auto& wave : Belonging(Catalogs().BotWaves, &BotWaveData::BotId, Id))
        waves.push_back(wave->WaveId);
}

void CarData::Init()
{
    Blocks = Belonging(Catalogs().CarBlocks, &CarBlockData::CarId, Id);
    for (const auto& part : Blocks) {
        const BlockData& block = Required(Catalogs().Blocks.Get(part->BlockId));
        _weight += block.Weight;
        _totalGuns += block.BlockTypeId == BlockType::Gun;
    }
}

void MapData::Init()
{
    for (const auto& offer : Belonging(Catalogs().MapRoomTypes, &MapRoomType::MapId, Id))
        std::ranges::copy(
            Catalogs().RoomTypes.GetAll([&](const RoomType& type) { return type.Id == offer->RoomTypeId; }),
            back_inserter(allModes));
}

void AdData::Init() { rewards = Belonging(Catalogs().AdItems, &AdItemData::AdId, Id); }
bool EmotionData::IsUserHasEmotion() const { return User().Get<UserEmotion>(Id) != nullptr; }
bool SkinData::IsUserHasSkin() const { return User().Get<UserSkin>(Id) != nullptr; }
bool SkinData::IsSkinEquipped() const
{
    return User().CurrentSkin.Value() == Id && !User().CurrentSkinIsCustom.Value();
}
bool SkinCustomData::IsSkinEquipped() const
{
    return User().CurrentSkin.Value() == Id && User().CurrentSkinIsCustom.Value();
}

} // namespace CatalogSys
