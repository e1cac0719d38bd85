/*
 * Declares the data records and enums of the car game: owned blocks and cars, friends' cars,
 * requests, responses and catalogue rows. Each struct passes its members by name to a RecordFields
 * in Describe, and a derived struct adds its own members first and then calls a base's Describe on
 * the same RecordFields. A member that is declared but not added there never reaches RecordFields.
 * The quoted names match the member names letter for letter, mixed casing included.
 */
#pragma once

#include "game/data_layer/common/battle_records.h"
#include "game/data_layer/common/ultimate_response.h"

// The records of Wexhollow, the car game that shares this layer.

namespace Tessarin::Wexhollow {

enum class TrainingState : std::uint8_t { Unknown = 0, SetName = 1, CarTrainingEnd = 2 };

struct UserBlock : Common::Inventory::UserWarItem {
    int Amount = 0;
    std::uint8_t EndUpgradePrice = 0;
    std::int16_t EndUpgradePriceValue = 0;

    void Describe(RecordFields& fields) override
    {
        UserWarItem::Describe(fields.Add("Amount", Amount)
                .Add("EndUpgradePrice", EndUpgradePrice)
                .Add("EndUpgradePriceValue", EndUpgradePriceValue));
    }
};

struct UserBlockUnique {
    std::int64_t Id = 0;
    int BlockId = 0;
    std::int64_t CarId = 0;

    void Describe(RecordFields& fields) { fields.Add("Id", Id).Add("BlockId", BlockId).Add("CarId", CarId); }
};

// Adds six 16-bit numbers to the three ids of its base. Each holds -32768 to 32767, so a wider
// value has to be brought into that range before it is stored.
struct UserCarBlock : UserBlockUnique {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Z = 0;
    std::int16_t RX = 0;
    std::int16_t RY = 0;
    std::int16_t RZ = 0;

    // Hides the base's Describe instead of overriding it, as neither is virtual. Called on a
    // UserCarBlock it gives nine fields, six here and three from the base; called through a
    // UserBlockUnique reference it would give only the base's three.
    void Describe(RecordFields& fields)
    {
        fields.Add("X", X).Add("Y", Y).Add("Z", Z);
        fields.Add("RX", RX).Add("RY", RY).Add("RZ", RZ);
        UserBlockUnique::Describe(fields);
    }
};

// Holds its blocks by value, so copying a car copies the whole vector. EndLock and EndLockDate are
// separate members, and setting one does not change the other.
struct UserCar : Common::Item {
    std::vector<UserCarBlock> Blocks;
    std::int64_t UniqueId = 0;
    int EndLock = 0;
    std::int16_t OffsetX = 0;
    std::int16_t OffsetY = 0;
    std::int16_t OffsetZ = 0;
    std::int16_t Scale = 0;
    DateTime EndLockDate;
    DateTime AccDateNext;
    std::uint8_t AccAmount = 0;
    int AccNext = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Blocks", Blocks).Add("UniqueId", UniqueId).Add("EndLock", EndLock);
        fields.Add("OffsetX", OffsetX).Add("OffsetY", OffsetY).Add("OffsetZ", OffsetZ);
        fields.Add("Scale", Scale).Add("EndLockDate", EndLockDate).Add("AccDateNext", AccDateNext);
        fields.Add("AccAmount", AccAmount).Add("AccNext", AccNext);
        // The qualified name calls the base version directly; an unqualified call would come back
        // to this override without end.
        Common::Item::Describe(fields);
    }
};

} // namespace Tessarin::Wexhollow

namespace Tessarin::Wexhollow::Companions {

// There are two bases, but only UserWarItem's Describe is called. Active is inherited, and is
// added by name here so that it is described too.
struct UserCompanion : Common::Inventory::UserWarItem, Common::Inventory::IActivable {

    void Describe(RecordFields& fields) override { UserWarItem::Describe(fields.Add("Active", Active)); }
};

} // namespace Tessarin::Wexhollow::Companions

namespace Tessarin::Wexhollow::Friends {

struct FriendExpandedCars : Common::Friends::FriendExpanded {
    std::map<std::int64_t, UserCar> Cars;
    std::map<std::int16_t, std::uint8_t> BlockLevel;

    void Describe(RecordFields& fields) override
    {
        FriendExpanded::Describe(fields.Add("Cars", Cars).Add("BlockLevel", BlockLevel));
    }
};

} // namespace Tessarin::Wexhollow::Friends

namespace Tessarin::Wexhollow::Requests {

// Carries whole UserCarBlock values. The offsets and Scale have the same 16-bit width as in
// UserCar, so they copy across without narrowing.
struct UserCarSaveRequest : Common::MyRequest {
    std::vector<UserCarBlock> CarData;
    std::int64_t CarId = 0;
    int Slot = 0;
    std::int16_t BlocksToModify = 0;
    std::int16_t OffsetX = 0;
    std::int16_t OffsetY = 0;
    std::int16_t OffsetZ = 0;
    std::int16_t Scale = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("CarData", CarData).Add("CarId", CarId).Add("Slot", Slot);
        fields.Add("BlocksToModify", BlocksToModify).Add("OffsetX", OffsetX).Add("OffsetY", OffsetY);
        fields.Add("OffsetZ", OffsetZ).Add("Scale", Scale);
        MyRequest::Describe(fields);
    }
};

} // namespace Tessarin::Wexhollow::Requests

namespace Tessarin::Wexhollow::MainData {

// Is a Response itself, so it has an error state of its own even when it is nested in
// ExtendedUltimateResponse.
struct UserBlockStatsResponse : Common::Response {
    std::int16_t MaxBlock = 0;
    bool MaxBlockPurchase = false;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("MaxBlock", MaxBlock).Add("MaxBlockPurchase", MaxBlockPurchase));
    }
};

// Adds four optional parts to the shared response. An empty optional means that the part is
// absent, which is not the same as a part that is present with an empty list, so test it before
// reading.
struct ExtendedUltimateResponse : Common::MainData::UltimateResponse {
    std::optional<Common::ListItemResponse<UserBlock>> BlockList;
    std::optional<Common::ListItemResponse<UserBlockUnique>> BlockUniqueList;
    std::optional<Common::ListMapItemResponse<UserCar>> CarList;
    std::optional<UserBlockStatsResponse> BlockStateInfo;

    void Describe(RecordFields& fields) override
    {
        fields.Add("BlockList", BlockList).Add("BlockUniqueList", BlockUniqueList).Add("CarList", CarList);
        fields.Add("BlockStateInfo", BlockStateInfo);
        UltimateResponse::Describe(fields);
    }
};

} // namespace Tessarin::Wexhollow::MainData

namespace Tessarin::Wexhollow::Battle {

// The numbers have gaps: they start at 1, pass over 4 and jump from 16 to 100. A zeroed byte
// therefore matches no enumerator, and inserting a name without a number would take the previous
// value plus one.
enum class BattleActionsEnum : std::uint8_t {
    KillHero = 1,
    DestroyBlock = 2,
    CaptureFlag = 3,
    HealthPoint = 5,
    KillBot = 6,
    KillFromCar = 7,
    ArenaWaves = 8,
    CapturePoint = 9,
    KillInHead = 10,
    Suicide = 11,
    AssistKill = 12,
    MultiKill = 13,
    DeliveryFlag = 14,
    KillMeleeWeapon = 15,
    BurnKill = 16,
    Connect = 100,
    Left = 101,
    Disconnect = 102
};

enum class BattleMode : int { car = 0, hero = 1 };

// Runs without gaps from 0 to 8, so a zeroed room type reads as TeamCar, not as unknown.
enum class RoomTypesEnum : std::uint8_t {
    TeamCar = 0,
    Race = 1,
    DeathmatchCar = 2,
    CaptureFlag = 3,
    TeamHero = 4,
    DeathmatchHero = 5,
    HoldingPoint = 6,
    BattleRoyal = 7,
    Duel = 8
};

struct BattleBonusExtend : Common::Battle::BattleBonus {
    std::int16_t DestroyBlock = 0;

    void Describe(RecordFields& fields) { BattleBonus::Describe(fields.Add("DestroyBlock", DestroyBlock)); }
};

} // namespace Tessarin::Wexhollow::Battle

namespace Tessarin::Wexhollow::Migration {

struct AccountChinaStateRequest : Common::MyRequest {
    std::string device_uid;
    std::string account_uid;
    // The braces value-initialise the member, so it has a defined value before anyone assigns it.
    Common::Platform platform{};

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(
            fields.Add("device_uid", device_uid).Add("account_uid", account_uid).Add("platform", platform));
    }
};

// Repeats the three fields of AccountChinaStateRequest under the same names and adds two texts.
// The structs are not related by type, so a change to the shared three has to be made in both.
struct MigrationUploadRequest : Common::MyRequest {
    std::string device_uid;
    std::string account_uid;
    Common::Platform platform{};
    std::string JsonData;
    std::string Name;

    void Describe(RecordFields& fields) override
    {
        fields.Add("device_uid", device_uid).Add("account_uid", account_uid).Add("platform", platform);
        fields.Add("JsonData", JsonData).Add("Name", Name);
        MyRequest::Describe(fields);
    }
};

// Both flags start as false, so an answer that failed before they were filled looks like one that
// reports false twice. Check NoError before relying on them.
struct AccountStateChinaResponse : Common::Response {
    bool OnNewBaseExist = false;
    bool OnBaseBaseExist = false;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("OnNewBaseExist", OnNewBaseExist).Add("OnBaseBaseExist", OnBaseBaseExist));
    }
};

// The defaults read as user 0 and not a cheater, so they too mean something only in an answer
// without an error.
struct MigrationResponse : Common::Response {
    bool IsCheater = false;
    std::int64_t UserId = 0;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("IsCheater", IsCheater).Add("UserId", UserId));
    }
};

} // namespace Tessarin::Wexhollow::Migration

namespace Tessarin::Wexhollow::Catalogs {

// A row of sixteen plain values with no base to add more. All are ints except name, and that
// includes description.
struct Block {
    int id = 0;
    std::string name;
    int description = 0;
    int type_shop_id = 0;
    int Level = 0;
    int type_block_shop_id = 0;
    int DestroyScore = 0;
    int ClassBan = 0;
    int block_type_id = 0;
    int RadiusExplosion = 0;
    int MaxSpeed = 0;
    int PriceCoins = 0;
    int PriceEnergy = 0;
    int rank_id = 0;
    int AreaDamage = 0;
    int AnimationDeath = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("id", id).Add("name", name).Add("description", description);
        fields.Add("type_shop_id", type_shop_id).Add("Level", Level).Add("type_block_shop_id", type_block_shop_id);
        fields.Add("DestroyScore", DestroyScore).Add("ClassBan", ClassBan).Add("block_type_id", block_type_id);
        fields.Add("RadiusExplosion", RadiusExplosion).Add("MaxSpeed", MaxSpeed).Add("PriceCoins", PriceCoins);
        fields.Add("PriceEnergy", PriceEnergy).Add("rank_id", rank_id).Add("AreaDamage", AreaDamage);
        fields.Add("AnimationDeath", AnimationDeath);
    }
};

// Has an id of its own beside block_id, so several rows can carry the same block_id.
struct Block_upgrade {
    int id = 0;
    int block_id = 0;
    int Health = 0;
    int Weight = 0;
    int CountRocketLocal = 0;
    int PowerShoot = 0;
    int SpeedShoot = 0;
    int MyForce = 0;
    int SetupFuel = 0;
    int Power = 0;
    int PriceCoinsUpgrade = 0;
    int PriceGemsUpgrade = 0;
    int Multiply = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("id", id).Add("block_id", block_id).Add("Health", Health);
        fields.Add("Weight", Weight).Add("CountRocketLocal", CountRocketLocal).Add("PowerShoot", PowerShoot);
        fields.Add("SpeedShoot", SpeedShoot).Add("MyForce", MyForce).Add("SetupFuel", SetupFuel);
        fields.Add("Power", Power)
            .Add("PriceCoinsUpgrade", PriceCoinsUpgrade)
            .Add("PriceGemsUpgrade", PriceGemsUpgrade);
        fields.Add("Multiply", Multiply);
    }
};

// Here name is an int, while Block and Map hold text under that name. The three aliases below are
// this very type, not copies: a member added here appears under each alias, and overloads cannot
// tell them apart.
struct Block_type {
    int id = 0;
    int name = 0;

    void Describe(RecordFields& fields) { fields.Add("id", id).Add("name", name); }
};

using Block_type_block_shop = Block_type;
using Block_type_shop = Block_type;
using Mode = Block_type;

struct Map {
    int id = 0;
    std::string name;
    int LocalizationKey = 0;
    int Height = 0;
    int RaceName = 0;
    int MapLevel = 0;
    int Game = 0;
    int MaxPlayers = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("id", id).Add("name", name).Add("LocalizationKey", LocalizationKey);
        fields.Add("Height", Height).Add("RaceName", RaceName).Add("MapLevel", MapLevel);
        fields.Add("Game", Game).Add("MaxPlayers", MaxPlayers);
    }
};

// Pairs a map_id with a mode_id under a separate row id, so one map can appear with several modes.
struct Map_code {
    int id = 0;
    int map_id = 0;
    int mode_id = 0;

    void Describe(RecordFields& fields) { fields.Add("id", id).Add("map_id", map_id).Add("mode_id", mode_id); }
};

} // namespace Tessarin::Wexhollow::Catalogs
