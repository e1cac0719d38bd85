#pragma once

#include "game/data_layer/records.h"

// The rows of the server's catalogue document. `Init` scales raw values and links a row to those of other catalogues.

namespace CatalogSys {

using Tessarin::Common::ArmorType;
using Tessarin::Common::CurrencyType;
using Tessarin::Common::Item;
using ShopParams = std::vector<std::pair<std::string, float>>;

enum class BlockType : int {
    None = 0,
    Gun = 1,
    GunRocket = 2,
    Turbine = 3,
    Nitro = 4,
    Wheel = 5,
    Flag = 6,
    ClassBlock = 7,
    TNT = 8,
    Wing = 9,
    Unfilled = 10,
    HealthBuffer = 11,
    Cabin = 12
};

struct GameItemData : Item {
    virtual void GetItem() {}
};

struct ShopItemData : GameItemData {
    CurrencyType Price{};
    int PriceValue = 0;
    int LevelToOpen = 0;

    void Describe(RecordFields& fields) override
    {
        GameItemData::Describe(
            fields.Add("Price", Price).Add("PriceValue", PriceValue).Add("LevelToOpen", LevelToOpen));
    }
};

struct UpgradeItemData : GameItemData {
    int Level = 0;
    CurrencyType Price{};
    int PriceValue = 0;
    CurrencyType AccUnlockPrice{};
    int AccUnlockPriceValue = 0;
    int AccUnlockDecTime = 0;

    virtual ShopParams GetShopParams() const = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Level", Level).Add("Price", Price).Add("PriceValue", PriceValue);
        fields.Add("AccUnlockPrice", AccUnlockPrice)
            .Add("AccUnlockPriceValue", AccUnlockPriceValue)
            .Add("AccUnlockDecTime", AccUnlockDecTime);
        GameItemData::Describe(fields);
    }
};

template <class T>
struct IUpgradableData {
    virtual ~IUpgradableData() = default;
    virtual int GetId() const = 0;
    virtual int GetTotalUpgrades() const = 0;
    virtual int GetCurrentUpgrade() const = 0;
    virtual std::shared_ptr<T> GetUpgradeData(int level) const = 0;
};

struct ArmorUpgradeData : UpgradeItemData {
    int ArmorId = 0;
    int AP = 0;

    ShopParams GetShopParams() const override { return {{"AP", AP}}; }

    void Describe(RecordFields& fields) override
    {
        UpgradeItemData::Describe(fields.Add("ArmorId", ArmorId).Add("AP", AP));
    }
};

struct BlockUpgradeData : UpgradeItemData {
    int BlockId = 0;
    int CountRocketLocal = 0;
    int Health = 0;
    int Multiply = 0;
    int MyForce = 0;
    int Power = 0;
    int PowerShoot = 0;
    int SetupFuel = 0;
    int SpeedShoot = 0;

    ShopParams GetShopParams() const override;

    void Describe(RecordFields& fields) override
    {
        fields.Add("BlockId", BlockId).Add("CountRocketLocal", CountRocketLocal).Add("Health", Health);
        fields.Add("Multiply", Multiply).Add("MyForce", MyForce).Add("Power", Power);
        fields.Add("PowerShoot", PowerShoot).Add("SetupFuel", SetupFuel).Add("SpeedShoot", SpeedShoot);
        UpgradeItemData::Describe(fields);
    }
};

struct WeaponUpgradeData : UpgradeItemData {
    int WeaponId = 0;
    int Damage = 0;
    int Spread = 0;
    float Rapid = 0;

    void Init() override { Rapid /= 100; }
    ShopParams GetShopParams() const override { return {{"Damage", Damage}, {"Spread", Spread}, {"Rapid", Rapid}}; }

    void Describe(RecordFields& fields) override
    {
        fields.Add("WeaponId", WeaponId).Add("Damage", Damage).Add("Spread", Spread);
        fields.Add("Rapid", Rapid);
        UpgradeItemData::Describe(fields);
    }
};

struct ArmorData : ShopItemData {
    int SetId = 0;
    ArmorType TypeId{};
    std::string LocTitle;
    std::string LocDesc;
    int RankId = 0;
    int BonusId = 0;
    float BonusValue = 0;
    bool HaveSet = false;

    std::vector<std::shared_ptr<ArmorUpgradeData>> upgrades;

    void Init() override;
    std::shared_ptr<ArmorUpgradeData> GetUpgradeByLevel(int level) const;
    std::shared_ptr<ArmorUpgradeData> GetUpgradeData(int level) const { return GetUpgradeByLevel(level); }
    int GetTotalUpgrades() const { return static_cast<int>(upgrades.size()); }
    bool IsUserHaveArmor() const;
    bool IsArmorEquipped() const;
    int GetArmorUpgrade() const;

    void Describe(RecordFields& fields) override
    {
        fields.Add("SetId", SetId).Add("TypeId", TypeId).Add("LocTitle", LocTitle);
        fields.Add("LocDesc", LocDesc).Add("RankId", RankId).Add("BonusId", BonusId);
        fields.Add("BonusValue", BonusValue).Add("HaveSet", HaveSet);
        ShopItemData::Describe(fields);
    }
};

struct BlockData : ShopItemData, IUpgradableData<BlockUpgradeData> {
    int TypeShopId = 0;
    int TypeBlockShopId = 0;
    int DestroyScore = 0;
    int ClassBan = 0;
    BlockType BlockTypeId{};
    int RadiusExplosion = 0;
    float MaxSpeed = 0;
    int RankId = 0;
    bool AreaDamage = false;
    int AnimationDeath = 0;
    int Weight = 0;

    std::vector<std::shared_ptr<BlockUpgradeData>> upgrades;

    static std::string GetPrefabName(int id) { return "Block_" + std::to_string(id); }
    void Init() override;
    int GetBlockAmount() const;
    int GetId() const override { return Id; }
    int GetTotalUpgrades() const override;
    int GetCurrentUpgrade() const override;
    std::shared_ptr<BlockUpgradeData> GetUpgradeData(int level) const override;

    void Describe(RecordFields& fields) override
    {
        fields.Add("TypeShopId", TypeShopId).Add("TypeBlockShopId", TypeBlockShopId).Add("DestroyScore", DestroyScore);
        fields.Add("ClassBan", ClassBan).Add("BlockTypeId", BlockTypeId).Add("RadiusExplosion", RadiusExplosion);
        fields.Add("MaxSpeed", MaxSpeed).Add("RankId", RankId).Add("AreaDamage", AreaDamage);
        fields.Add("AnimationDeath", AnimationDeath).Add("Weight", Weight);
        ShopItemData::Describe(fields);
    }
};

struct WeaponData : ShopItemData {
    int Description = 0;
    int Slot = 0;
    int CoefShopDamage = 0;
    int Distance = 0;
    int AmmoClip = 0;
    int AmmoAtStart = 0;
    int AmmoMax = 0;
    int RankId = 0;
    int AreaDamage = 0;
    int AnimationDeath = 0;

    std::vector<std::shared_ptr<WeaponUpgradeData>> upgrades;

    void Init() override;
    std::shared_ptr<WeaponUpgradeData> GetUpgradeDataByLevel(int level) const;
    int GetTotalUpgrades() const { return static_cast<int>(upgrades.size()); }
    bool IsUserHasWeapon() const;
    int GetUserWeaponUpgrade() const;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Description", Description).Add("Slot", Slot).Add("CoefShopDamage", CoefShopDamage);
        fields.Add("Distance", Distance).Add("AmmoClip", AmmoClip).Add("AmmoAtStart", AmmoAtStart);
        fields.Add("AmmoMax", AmmoMax).Add("RankId", RankId).Add("AreaDamage", AreaDamage);
        fields.Add("AnimationDeath", AnimationDeath);
        ShopItemData::Describe(fields);
    }
};

struct BotData : GameItemData {
    int TypeId = 0;
    float Health = 0;
    float Spread = 0;
    float Power = 0;
    float Speed = 0;
    int WeaponId = 0;
    float AimSpeed = 0;
    float StrafeSpeed = 0;
    int SkinId = 0;
    int ShootDistance = 0;
    std::string ArmorHeadId;
    std::string ArmorBodyId;
    std::string ArmorArmsId;
    std::string ArmorLegsId;
    int DM = 0;

    enum class BotType { Gunner, Melee };
    BotType botType = BotType::Gunner;
    std::vector<int> waves;

    void Init() override;

    void Describe(RecordFields& fields) override
    {
        fields.Add("TypeId", TypeId).Add("Health", Health).Add("Spread", Spread);
        fields.Add("Power", Power).Add("Speed", Speed).Add("WeaponId", WeaponId);
        fields.Add("AimSpeed", AimSpeed).Add("StrafeSpeed", StrafeSpeed).Add("SkinId", SkinId);
        fields.Add("ShootDistance", ShootDistance).Add("ArmorHeadId", ArmorHeadId).Add("ArmorBodyId", ArmorBodyId);
        fields.Add("ArmorArmsId", ArmorArmsId).Add("ArmorLegsId", ArmorLegsId).Add("DM", DM);
        GameItemData::Describe(fields);
    }
};

struct BotTypeData : GameItemData {
    std::string Name;

    void Describe(RecordFields& fields) override { GameItemData::Describe(fields.Add("Name", Name)); }
};

struct BotWaveData : GameItemData {
    int BotId = 0;
    int WaveId = 0;

    void Describe(RecordFields& fields) override
    {
        GameItemData::Describe(fields.Add("BotId", BotId).Add("WaveId", WaveId));
    }
};

struct CarBlockData : GameItemData {
    int CarId = 0;
    int BlockId = 0;
    int X = 0;
    int Y = 0;
    int Z = 0;
    int RX = 0;
    int RY = 0;
    int RZ = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("CarId", CarId).Add("BlockId", BlockId).Add("X", X);
        fields.Add("Y", Y).Add("Z", Z).Add("RX", RX);
        fields.Add("RY", RY).Add("RZ", RZ);
        GameItemData::Describe(fields);
    }
};

struct CarData : ShopItemData {
    std::string Name;
    int OffsetX = 0;
    int OffsetY = 0;
    int OffsetZ = 0;
    int Scale = 0;

    std::vector<std::shared_ptr<CarBlockData>> Blocks;
    int _weight = 0, _totalGuns = 0;

    void Init() override;
    ShopParams GetShopParams() const { return {{"Weight", _weight}, {"0437", _totalGuns}, {"0436", Blocks.size()}}; }

    void Describe(RecordFields& fields) override
    {
        fields.Add("Name", Name).Add("OffsetX", OffsetX).Add("OffsetY", OffsetY);
        fields.Add("OffsetZ", OffsetZ).Add("Scale", Scale);
        ShopItemData::Describe(fields);
    }
};

struct RoomType : GameItemData {
    std::string Name;
    bool IsOnline = false;
    bool IsCarRace = false;
    bool IsTeamMode = false;
    bool IsTeamBattle = false;
    bool IsDeathMode = false;
    bool IsDeathMatch = false;
    bool IsFlagMode = false;
    bool IsTest = false;
    bool IsArena = false;
    bool IsPlayer = false;
    bool IsCarPlayerMode = false;
    bool IsCarCapturePoint = false;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Name", Name).Add("IsOnline", IsOnline).Add("IsCarRace", IsCarRace);
        fields.Add("IsTeamMode", IsTeamMode).Add("IsTeamBattle", IsTeamBattle).Add("IsDeathMode", IsDeathMode);
        fields.Add("IsDeathMatch", IsDeathMatch).Add("IsFlagMode", IsFlagMode).Add("IsTest", IsTest);
        fields.Add("IsArena", IsArena).Add("IsPlayer", IsPlayer).Add("IsCarPlayerMode", IsCarPlayerMode);
        fields.Add("IsCarCapturePoint", IsCarCapturePoint);
        GameItemData::Describe(fields);
    }
};

struct MapRoomType : GameItemData {
    int MapId = 0;
    int RoomTypeId = 0;

    void Describe(RecordFields& fields) override
    {
        GameItemData::Describe(fields.Add("MapId", MapId).Add("RoomTypeId", RoomTypeId));
    }
};

struct MapData : GameItemData {
    std::string Name;
    std::string LocalizationKey;
    int Height = 0;
    std::string RaceName;
    int MapLevel = 0;
    int Game = 0;
    int MaxPlayers = 0;

    std::vector<std::shared_ptr<RoomType>> allModes;

    void Init() override;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Name", Name).Add("LocalizationKey", LocalizationKey).Add("Height", Height);
        fields.Add("RaceName", RaceName).Add("MapLevel", MapLevel).Add("Game", Game);
        fields.Add("MaxPlayers", MaxPlayers);
        GameItemData::Describe(fields);
    }
};

struct AdItemData : GameItemData {
    int AdId = 0;
    int ItemTypeId = 0;
    int ItemId = 0;
    int Value = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("AdId", AdId).Add("ItemTypeId", ItemTypeId).Add("ItemId", ItemId);
        fields.Add("Value", Value);
        GameItemData::Describe(fields);
    }
};

struct AdData : GameItemData {
    int Timeout = 0;

    std::vector<std::shared_ptr<AdItemData>> rewards;

    void Init() override;

    void Describe(RecordFields& fields) override { GameItemData::Describe(fields.Add("Timeout", Timeout)); }
};

struct EmotionData : ShopItemData {
    bool IsUserHasEmotion() const;
};

struct SkinData : ShopItemData {
    bool Active = false;

    bool IsUserHasSkin() const;
    bool IsSkinEquipped() const;

    void Describe(RecordFields& fields) override { ShopItemData::Describe(fields.Add("Active", Active)); }
};

struct SkinCustomData : ShopItemData {
    int SlotId = 0;

    bool IsSkinEquipped() const;

    void Describe(RecordFields& fields) override { ShopItemData::Describe(fields.Add("SlotId", SlotId)); }
};

} // namespace CatalogSys

namespace DAL::CatalogSys {

template <class T>
struct IGameItemData {
    virtual ~IGameItemData() = default;
    virtual T GetItem() = 0;
};

struct LevelData : ::CatalogSys::GameItemData {
    int Score = 0;
    int Coin = 0;
    int Gem = 0;
    int Range = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Score", Score).Add("Coin", Coin).Add("Gem", Gem);
        fields.Add("Range", Range);
        GameItemData::Describe(fields);
    }
};

} // namespace DAL::CatalogSys
