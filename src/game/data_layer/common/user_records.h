/*
 * Defines the records that carry a player's belongings, progress, VIP state and chat bans to and
 * from the server. Each record's fields travel under the names given in Describe, either its own
 * or an inherited one, so a member that no Describe mentions is not transferred. A derived record
 * adds its own fields and then calls its base on the same list, which makes one flat set of fields
 * out of the whole chain. The types ending in Request are filled by the client, and those ending
 * in Response are read from an answer.
 */
#pragma once

#include "game/data_layer/records.h"
#include "platform/base/date_time.h"
#include "platform/base/guid.h"

// What the main server knows of a player and of what he owns.

namespace Tessarin::Common::Inventory {

// A mix-in without a Describe of its own. UserWarItem lists these four fields, so a new one has to
// be added there as well, or it stays at its default after reading.
struct IUpgradableTime {
    int Level = 0;
    int UpTime = 0;
    bool Upgrading = false;
    DateTime EndUpgrading;
};

// Also has no Describe: UserWeapon, UserArmor and UserSkin each add `Active` themselves.
struct IActivable {
    bool Active = false;
};

// Overrides nothing, so a call to IWaritem::Describe lands in the one inherited through Item.
struct IWaritem : Item, IUpgradableTime {};

struct UserWarItem : IWaritem {

    void Describe(RecordFields& fields) override
    {
        fields.Add("UpTime", UpTime).Add("Level", Level).Add("Upgrading", Upgrading);
        fields.Add("EndUpgrading", EndUpgrading);
        IWaritem::Describe(fields);
    }
};

// The fields are added from the outermost type inward: Active, then UpTime, Level, Upgrading and
// EndUpgrading, then those of Item.
struct UserWeapon : UserWarItem, IActivable {

    void Describe(RecordFields& fields) override { UserWarItem::Describe(fields.Add("Active", Active)); }
};

struct UserArmor : UserWarItem, IActivable {

    void Describe(RecordFields& fields) override { UserWarItem::Describe(fields.Add("Active", Active)); }
};

// Derives from Item directly, so a skin can be active but has no level or upgrade time.
struct UserSkin : Item, IActivable {

    void Describe(RecordFields& fields) override { Item::Describe(fields.Add("Active", Active)); }
};

struct UserSkinCustom : Item {
    std::string Data;

    void Describe(RecordFields& fields) override { Item::Describe(fields.Add("Data", Data)); }
};

// Adds no fields, but stays a type of its own, so that handlers for emotions cannot be mixed up
// with those for other items.
struct UserEmotion : Item {};

/// `SkinType` is true for a painted skin.
struct SetSkinRequest : MyRequest {
    int ItemId = 0;
    bool SkinType = false;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("ItemId", ItemId).Add("SkinType", SkinType));
    }
};

/// `ItemId` is the slot.
struct SetSkinCustomRequest : MyRequest {
    int ItemId = 0;
    std::string Data;

    // Setting the path here means that every new object already has it. SetSkinRequest above sets
    // none of its own.
    SetSkinCustomRequest() { ActionPath = "api/Inventory/Set/Skin/Custom"; }

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("ItemId", ItemId).Add("Data", Data));
    }
};

} // namespace Tessarin::Common::Inventory

namespace Tessarin::Common {

struct SkinActiveGetResponse : Response {
    bool IsCustom = false;
    // Has to be read together with `IsCustom`, the same pair that SetSkin takes as arguments. It
    // is 16 bits wide here, while a request sends the id as an int.
    std::int16_t SkinId = 0;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("IsCustom", IsCustom).Add("SkinId", SkinId));
    }
};

struct SkinActiveSetResponse : BaseOutcomeResponse {
    // Empty until an answer supplies it, so test it before use, even when the outcome itself has
    // been read.
    std::optional<SkinActiveGetResponse> SkinActiveInfo;

    void Describe(RecordFields& fields) override
    {
        BaseOutcomeResponse::Describe(fields.Add("SkinActiveInfo", SkinActiveInfo));
    }
};

/// `Act` is the slot last in hand.
struct UserWeaponLastResponse : ListItemResponse<std::int16_t> {
    std::uint8_t Act = 0;

    // ListItemResponse without arguments means this type's own base,
    // ListItemResponse<std::int16_t>, so the list of slots is described along with `Act`.
    void Describe(RecordFields& fields) override { ListItemResponse::Describe(fields.Add("Act", Act)); }
};

struct UserDataVipResponse : Response {
    int Points = 0;
    int TimeOut = 0;
    std::uint8_t VipID = 0;
    DateTime End;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Points", Points).Add("TimeOut", TimeOut).Add("VipID", VipID);
        fields.Add("End", End);
        Response::Describe(fields);
    }
};

struct TimeOffsetResponse : Response {
    std::uint8_t Offset = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("Offset", Offset)); }
};

struct Achive : Item {
    int ActionId = 0;
    int Value = 0;
    bool Owned = false;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("ActionId", ActionId).Add("Value", Value).Add("Owned", Owned));
    }
};

struct SessionReportRequest : MyRequest {
    Guid SessionId;

    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("SessionId", SessionId)); }
};

// The inherited constructors know nothing of the two fields below, which therefore start at 0.
// Assign both after construction and before the request is sent.
struct VipBuyRequest : SimpleRequest {
    std::uint8_t VipId = 0;
    std::int64_t RoomId = 0;

    using SimpleRequest::SimpleRequest;

    void Describe(RecordFields& fields) override
    {
        SimpleRequest::Describe(fields.Add("VipId", VipId).Add("RoomId", RoomId));
    }
};

} // namespace Tessarin::Common

namespace Tessarin::Common::MainData {

struct UserDataMainResponse : Response {
    int Level = 0;
    int Score = 0;
    int Gems = 0;
    int Coins = 0;
    int Keys = 0;
    int VipPoints = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Level", Level).Add("Score", Score).Add("Gems", Gems);
        fields.Add("Coins", Coins).Add("Keys", Keys).Add("VipPoints", VipPoints);
        Response::Describe(fields);
    }
};

struct UserDataLevelResponse : Response {
    int Level = 0;
    int Score = 0;
    int ScoreNext = 0;

    void Describe(RecordFields& fields) override
    {
        Response::Describe(fields.Add("Level", Level).Add("Score", Score).Add("ScoreNext", ScoreNext));
    }
};

// Extends the shorter record by the keys alone; the other riches come from the base's Describe.
struct UserDataRichesExtendedResponse : UserDataRichesResponse {
    int Keys = 0;

    void Describe(RecordFields& fields) override { UserDataRichesResponse::Describe(fields.Add("Keys", Keys)); }
};

struct UserDataSetNameRequest : MyRequest {
    std::string Name;

    void Describe(RecordFields& fields) override { MyRequest::Describe(fields.Add("Name", Name)); }
};

struct TrainingStateResponse : Response {
    std::uint8_t State = 0;

    void Describe(RecordFields& fields) override { Response::Describe(fields.Add("State", State)); }
};

} // namespace Tessarin::Common::MainData

namespace Tessarin::Common::Chat {

// An element of the list that BanStatus returns, not an answer in itself. It has no base, so its
// Describe overrides nothing and has no call to pass on. Each entry has its own end, so bans of
// different types can run out at different times.
struct ChatBan {
    std::uint8_t TypeId = 0;
    DateTime End;

    void Describe(RecordFields& fields) { fields.Add("TypeId", TypeId).Add("End", End); }
};

struct ChatComplainRequest : MyRequest {
    std::int64_t Abuser = 0;
    std::uint8_t ComplaintType = 0;
    std::string Message;

    void Describe(RecordFields& fields) override
    {
        MyRequest::Describe(fields.Add("Abuser", Abuser).Add("ComplaintType", ComplaintType).Add("Message", Message));
    }
};

// A distinct type that carries no more than Response does.
struct ChatStatusResponse : Response {};

} // namespace Tessarin::Common::Chat
