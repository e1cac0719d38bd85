/*
 * Holds the plain records for a Pellmark player's state, and for chests, boosters and ticket
 * prices. Each record with data has a Describe that pairs a text key with each stored member, and
 * a RecordFields object passed in collects those pairs. Members start from defaults, so a fresh
 * record is fully initialised before anything fills it. A new member needs its own Add call, or it
 * stays unknown to whatever works through RecordFields.
 */
#pragma once

#include "game/data_layer/siblings/pellmark_catalog.h"
#include "platform/base/date_time.h"

// What a Pellmark player owns. Pointers are links into the catalogue, for a caller to fill.

namespace Tessarin::Pellmark {

// Id, Level and SkinId are the described state; the two pointers are left out of Describe and stay
// null until code sets them, so test them before use.
struct UserWeapon {
    std::int16_t Id = 0;
    std::uint8_t Level = 0;
    std::int16_t SkinId = 0;

    // Not owned. SubCatalogsInit replaces each weapon's Skins vector, so a pointer into one of
    // those vectors dangles after it runs again and must be looked up anew from SkinId.
    const Skins::SkinItem* Skin = nullptr;
    const Weapons::WeaponItem* Item = nullptr;

    void Describe(RecordFields& fields) { fields.Add("Id", Id).Add("Level", Level).Add("SkinId", SkinId); }
};

// Wrapped in a record of its own, rather than kept as a bare number, so that Profile can hold a
// list of described entries.
struct PendingRewardsProfile {
    std::int16_t RankId = 0;

    void Describe(RecordFields& fields) { fields.Add("RankId", RankId); }
};

// One flat record of balances, counters and flags. Nothing here ties the members together:
// changing Gems does not touch GemsSpentCount, and raising VictorySeries does not reset
// DefeatSeries, so whoever updates one must see to the other.
struct Profile {
    int ShopGemsPurchases = 0;
    bool IsGoogleStoreRatingSet = false;
    int Coins = 0;
    int Gems = 0;
    int CoinsSpentCount = 0;
    int GemsSpentCount = 0;
    std::string Name;
    // Empty means that no date is set, which a plain DateTime such as ViewingAdvNextTime cannot
    // express; check it before reading.
    std::optional<DateTime> SpecialChestReplenishedDate;
    // Sixteen bits wide, so the highest count it can hold is 32767, unlike the int counters around
    // it.
    std::int16_t OpenChestsCyclicCount = 0;
    std::int16_t OpenSpecialChestsCount = 0;
    int Score = 0;
    std::uint8_t Tier = 0;
    std::uint8_t Rank = 0;
    DateTime ViewingAdvNextTime;
    int ViewedNonClosedAdvCount = 0;
    int VictoryCount = 0;
    int ViewAdvCount = 0;
    int DefeatCount = 0;
    int SpecialChestPlayedBattleCount = 0;
    int VictorySeries = 0;
    int DefeatSeries = 0;
    // The type is qualified because the member has the same name and hides it inside the struct.
    // The empty braces give the zero value, League::None.
    Pellmark::League League{};
    int ShopRealPurchases = 0;
    bool IsChangedName = false;
    bool RewardReclaimed = false;
    bool IsRefund = false;
    std::vector<PendingRewardsProfile> PendingRewards;

    // The keys repeat the member names as text, so the compiler won't notice when the two drift
    // apart. The calls are split into groups only for length; all of them add to the same fields
    // object.
    void Describe(RecordFields& fields)
    {
        fields.Add("ShopGemsPurchases", ShopGemsPurchases)
            .Add("IsGoogleStoreRatingSet", IsGoogleStoreRatingSet)
            .Add("Coins", Coins);
        fields.Add("Gems", Gems).Add("CoinsSpentCount", CoinsSpentCount).Add("GemsSpentCount", GemsSpentCount);
        fields.Add("Name", Name)
            .Add("SpecialChestReplenishedDate", SpecialChestReplenishedDate)
            .Add("OpenChestsCyclicCount", OpenChestsCyclicCount);
        fields.Add("OpenSpecialChestsCount", OpenSpecialChestsCount).Add("Score", Score).Add("Tier", Tier);
        fields.Add("Rank", Rank)
            .Add("ViewingAdvNextTime", ViewingAdvNextTime)
            .Add("ViewedNonClosedAdvCount", ViewedNonClosedAdvCount);
        fields.Add("VictoryCount", VictoryCount).Add("ViewAdvCount", ViewAdvCount).Add("DefeatCount", DefeatCount);
        fields.Add("SpecialChestPlayedBattleCount", SpecialChestPlayedBattleCount)
            .Add("VictorySeries", VictorySeries)
            .Add("DefeatSeries", DefeatSeries);
        fields.Add("League", League).Add("ShopRealPurchases", ShopRealPurchases).Add("IsChangedName", IsChangedName);
        fields.Add("RewardReclaimed", RewardReclaimed).Add("IsRefund", IsRefund).Add("PendingRewards", PendingRewards);
    }
};

} // namespace Tessarin::Pellmark

namespace Tessarin::Pellmark::Announcement {

struct ServerMaintenanceTime {
    DateTime NextServerMaintenanceTime;

    void Describe(RecordFields& fields) { fields.Add("NextServerMaintenanceTime", NextServerMaintenanceTime); }
};

} // namespace Tessarin::Pellmark::Announcement

namespace Tessarin::Pellmark::Repository {

// An empty template: it gives each T a distinct type and adds no data or behaviour to a struct
// that derives from it.
template <class T>
struct ILevelItemAdv {};

} // namespace Tessarin::Pellmark::Repository

namespace DAL::Pellmark {

using Tessarin::Pellmark::ClassCategory;
using Tessarin::Pellmark::RarityLevel;

// Stored in one byte with None as zero, so a value-initialised reason means no ban reason.
enum class BanReasons : std::uint8_t {
    None = 0,
    TooManyRefunds = 1,
    Cheating = 2,
    RudeInChat = 3,
    DistributesHacking = 4,
    UsingHhackAPK = 5,
    TooManyResources = 6
};

// The times are kept exactly as given. Nothing here derives OpeningTime from ReceivedTime and
// WaitingTime, so code that changes one must keep the others in step.
struct UserChest {
    std::uint8_t Id = 0;
    std::uint8_t Slot = 0;
    DateTime ReceivedTime;
    int WaitingTime = 0;
    DateTime OpeningTime;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Slot", Slot).Add("ReceivedTime", ReceivedTime);
        fields.Add("WaitingTime", WaitingTime).Add("OpeningTime", OpeningTime);
    }
};

} // namespace DAL::Pellmark

namespace DAL::Pellmark::Chests {

// Zero is a real action, so a ChestAction that was never filled in reads as AddNewCharacterCard
// and not as "nothing to do".
enum class ChestActionType : std::uint8_t {
    AddNewCharacterCard = 0,
    AddNewWeaponCard = 1,
    AddExistingCharacterCard = 2,
    AddExistingWeaponCard = 3,
    AddExistingLowest = 4,
    Auto = 5
};

enum class ChestKind : std::uint8_t { NotCycled = 0, Cycled = 1, CardPack = 2 };

// Has no named values, but the fixed one-byte base lets it hold any number from 0 to 255. A reward
// type is thus carried through as a number, and a switch on it needs numeric casts.
enum class RewardType : std::uint8_t {};

struct ChestItem {
    std::uint8_t Id = 0;
    ChestKind Kind{};
    int Number = 0;
    int Tier = 0;
    RarityLevel Rarity{};
    int Coins = 0;
    int Gems = 0;
    int Score = 0;
    int WaitingTime = 0;
    // Has the same one-byte type as Id, so it can hold any chest id. Its default of 0 equals the
    // default Id, so 0 alone does not tell an unset link from a chest numbered 0.
    std::uint8_t NextChestId = 0;

    std::string ToString() const;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Kind", Kind).Add("Number", Number);
        fields.Add("Tier", Tier).Add("Rarity", Rarity).Add("Coins", Coins);
        fields.Add("Gems", Gems).Add("Score", Score).Add("WaitingTime", WaitingTime);
        fields.Add("NextChestId", NextChestId);
    }
};

// ChestId has the type of ChestItem::Id, while the action's own Id is wider. Action, Category and
// Rarity are all zero by default, which reads as AddNewCharacterCard, None and Common.
struct ChestAction {
    std::int16_t Id = 0;
    std::uint8_t ChestId = 0;
    ChestActionType Action{};
    ClassCategory Category{};
    int AcquireOrder = 0;
    RarityLevel Rarity{};
    int CardCount = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("ChestId", ChestId).Add("Action", Action);
        fields.Add("Category", Category).Add("AcquireOrder", AcquireOrder).Add("Rarity", Rarity);
        fields.Add("CardCount", CardCount);
    }
};

// ItemId is a bare number whose meaning is not fixed by this record, so pass Type along with it.
struct ChestRewardInfo {
    std::uint8_t Position = 0;
    int ItemId = 0;
    RewardType Type{};

    void Describe(RecordFields& fields) { fields.Add("Position", Position).Add("ItemId", ItemId).Add("Type", Type); }
};

} // namespace DAL::Pellmark::Chests

namespace DAL::Pellmark::Boosters {

// TicketsCount is sixteen bits while Price is an int: an int count above 32767 would not survive
// being assigned to it.
struct BoosterReward {
    std::int16_t Id = 0;
    RarityLevel Rarity{};
    int Price = 0;
    std::int16_t TicketsCount = 0;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Rarity", Rarity).Add("Price", Price);
        fields.Add("TicketsCount", TicketsCount);
    }
};

} // namespace DAL::Pellmark::Boosters

namespace DAL::Tickets {

struct TicketPrice {
    std::int16_t Id = 0;
    int Level = 0;
    // Resolves to DAL::Pellmark, where a using-declaration brings in Tessarin's RarityLevel;
    // removing that declaration breaks this line.
    Pellmark::RarityLevel Rarity{};
    int CurrencyValue = 0;
    int TicketsValue = 0;

    std::string ToString() const;

    void Describe(RecordFields& fields)
    {
        fields.Add("Id", Id).Add("Level", Level).Add("Rarity", Rarity);
        fields.Add("CurrencyValue", CurrencyValue).Add("TicketsValue", TicketsValue);
    }
};

// Built like UserWeapon: the ids and level are described, while Skin and Item are unowned links
// that start null. Item points into the character table, so it dangles if that vector reallocates.
struct UserCharacter {
    std::int16_t Id = 0;
    std::uint8_t Level = 0;
    std::int16_t SkinId = 0;

    const Tessarin::Pellmark::Skins::SkinItem* Skin = nullptr;
    const Tessarin::Pellmark::CharacterItem* Item = nullptr;

    void Describe(RecordFields& fields) { fields.Add("Id", Id).Add("Level", Level).Add("SkinId", SkinId); }
};

} // namespace DAL::Tickets
