#pragma once

#include "game/data_layer/catalog/catalog_records.h"

// The names of the document's catalogues, and the rows of those that no storage keeps.

namespace Tessarin::Common::Catalogs::Refer {

inline constexpr char advertising[] = "advertising";
inline constexpr char armor[] = "armor";
inline constexpr char armor_bonus[] = "armor_bonus";
inline constexpr char armor_set[] = "armor_set";
inline constexpr char armor_type[] = "armor_type";
inline constexpr char armor_upgrade[] = "armor_upgrade";
inline constexpr char ban_reason[] = "ban_reason";
inline constexpr char bot[] = "bot";
inline constexpr char bot_type[] = "bot_type";
inline constexpr char bot_wave[] = "bot_wave";
inline constexpr char chest[] = "chest";
inline constexpr char chest_item[] = "chest_item";
inline constexpr char currency[] = "currency";
inline constexpr char daily[] = "daily";
inline constexpr char daily_action[] = "daily_action";
inline constexpr char daily_item[] = "daily_item";
inline constexpr char daily_type[] = "daily_type";
inline constexpr char death[] = "death";
inline constexpr char emotion[] = "emotion";
inline constexpr char error[] = "error";
inline constexpr char friend_slot[] = "friend_slot";
inline constexpr char gift[] = "gift";
inline constexpr char gift_level_up[] = "gift_level_up";
inline constexpr char item_type[] = "item_type";
inline constexpr char level[] = "level";
inline constexpr char map[] = "map";
inline constexpr char map_room_type[] = "map_room_type";
inline constexpr char marathon_item_list[] = "marathon_item_list";
inline constexpr char purchase[] = "purchase";
inline constexpr char purchase_item[] = "purchase_item";
inline constexpr char purchase_state[] = "purchase_state";
inline constexpr char rank[] = "rank";
inline constexpr char room_action[] = "room_action";
inline constexpr char room_modifier[] = "room_modifier";
inline constexpr char room_modifier_type[] = "room_modifier_type";
inline constexpr char room_type[] = "room_type";
inline constexpr char session_out_reason[] = "session_out_reason";
inline constexpr char skin[] = "skin";
inline constexpr char skin_custom[] = "skin_custom";
inline constexpr char slot[] = "slot";
inline constexpr char vip[] = "vip";
inline constexpr char wave[] = "wave";
inline constexpr char weapon[] = "weapon";
inline constexpr char weapon_upgrade[] = "weapon_upgrade";
inline constexpr char outcome_events[] = "event";
inline constexpr char offer[] = "offer";
inline constexpr char offer_item[] = "offer_item";
inline constexpr char advertising_item[] = "advertising_item";
inline constexpr char daily_category[] = "daily_category";
inline constexpr char task_action[] = "task_action";
inline constexpr char setting[] = "setting;";
inline constexpr char button[] = "button";
inline constexpr char purchase_main[] = "purchase_main";
inline constexpr char daily_block[] = "daily_block";
inline constexpr char purchase_with_platform[] = "purchase_with_platform";

} // namespace Tessarin::Common::Catalogs::Refer

namespace Tessarin::Common::Catalogs::ReferWexhollow {

inline constexpr char block[] = "block";
inline constexpr char block_slot[] = "block_slot";
inline constexpr char block_type[] = "block_type";
inline constexpr char block_type_block_shop[] = "block_type_block_shop";
inline constexpr char block_type_shop[] = "block_type_shop";
inline constexpr char block_upgrade[] = "block_upgrade";
inline constexpr char car[] = "car";
inline constexpr char car_block[] = "car_block";
inline constexpr char car_slot[] = "car_slot";

} // namespace Tessarin::Common::Catalogs::ReferWexhollow

namespace CatalogSys {

struct NamedData : Item {
    std::string Name;

    void Describe(RecordFields& fields) override { Item::Describe(fields.Add("Name", Name)); }
};

struct DescribedData : Item {
    std::string Description;

    void Describe(RecordFields& fields) override { Item::Describe(fields.Add("Description", Description)); }
};

struct ArmorBonusData : NamedData {};
struct ArmorTypeData : NamedData {};
struct BlockTypeData : NamedData {};
struct BlockTypeShopData : NamedData {};
struct DeathData : NamedData {};
struct ItemTypeData : NamedData {};
struct RankData : NamedData {};
struct RoomActionData : NamedData {};
struct RoomTypeData : NamedData {};

struct BanReasonData : DescribedData {};
struct DailyCategoryData : DescribedData {};
struct DailyType : DescribedData {};
struct SessionOutReasonData : DescribedData {};

struct ArmorSetData : GameItemData {
    std::string Name;

    void Describe(RecordFields& fields) override { GameItemData::Describe(fields.Add("Name", Name)); }
};

struct RoomModifierTypeData : GameItemData {
    std::string Name;

    void Describe(RecordFields& fields) override { GameItemData::Describe(fields.Add("Name", Name)); }
};

struct BlockSlotData : GameItemData {
    int Value = 0;
    CurrencyType Price{};
    int PriceValue = 0;

    void Describe(RecordFields& fields) override
    {
        GameItemData::Describe(fields.Add("Value", Value).Add("Price", Price).Add("PriceValue", PriceValue));
    }
};

struct FriendSlotData : Item {
    int Value = 0;
    CurrencyType Price{};
    int PriceValue = 0;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Value", Value).Add("Price", Price).Add("PriceValue", PriceValue));
    }
};

struct ChestData : Item {
    std::string Name;
    int KeyValue = 0;
    int Score = 0;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Name", Name).Add("KeyValue", KeyValue).Add("Score", Score));
    }
};

struct ChestItemData : Item {
    int ChestId = 0;
    int ItemTypeId = 0;
    int Amount = 0;
    int DroppingOut = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("ChestId", ChestId).Add("ItemTypeId", ItemTypeId).Add("Amount", Amount);
        fields.Add("DroppingOut", DroppingOut);
        Item::Describe(fields);
    }
};

struct DailyData : Item {
    int Type = 0;
    int Level = 0;
    std::string Description;
    int ActionId = 0;
    int ActionItemId = 0;
    int Value = 0;
    int CategoryId = 0;
    std::string LacalizationKey;
    std::string LocalizationDescr;

    void Describe(RecordFields& fields) override
    {
        fields.Add("Type", Type).Add("Level", Level).Add("Description", Description);
        fields.Add("ActionId", ActionId).Add("ActionItemId", ActionItemId).Add("Value", Value);
        fields.Add("CategoryId", CategoryId)
            .Add("LacalizationKey", LacalizationKey)
            .Add("LocalizationDescr", LocalizationDescr);
        Item::Describe(fields);
    }
};

struct DailyItemData : Item {
    int DailyId = 0;
    int ItemTypeId = 0;
    int ItemId = 0;
    int Value = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("DailyId", DailyId).Add("ItemTypeId", ItemTypeId).Add("ItemId", ItemId);
        fields.Add("Value", Value);
        Item::Describe(fields);
    }
};

struct ErrorData : Item {
    int Code = 0;
    std::string Description;

    void Describe(RecordFields& fields) override
    {
        Item::Describe(fields.Add("Code", Code).Add("Description", Description));
    }
};

struct RoomModifierData : Item {
    int RoomTypeId = 0;
    int ModifierTypeId = 0;
    int Win = 0;
    int Draw = 0;
    int Lose = 0;

    void Describe(RecordFields& fields) override
    {
        fields.Add("RoomTypeId", RoomTypeId).Add("ModifierTypeId", ModifierTypeId).Add("Win", Win);
        fields.Add("Draw", Draw).Add("Lose", Lose);
        Item::Describe(fields);
    }
};

struct TaskActionData : Item {
    std::string Action;

    void Describe(RecordFields& fields) override { Item::Describe(fields.Add("Action", Action)); }
};

} // namespace CatalogSys

namespace Assets::Scripts::Data {

struct PurchaseData : CatalogSys::Item {
    std::string GoogleId;
    std::string IOSId;
    int SorvaniPayIndex = 0;
    std::string purchaseType;
    std::string currency;
    float price = 0;
    Tessarin::Common::PURCHASE_LIMIT_TYPE purchaseLimit{};
    std::string bonusId;
    std::string descriptionLocKey;
    std::string titleLocKey;
    std::string localizedPrice;

    void Describe(RecordFields& fields) override
    {
        using CatalogSys::Item;
        fields.Add("GoogleId", GoogleId).Add("IOSId", IOSId).Add("SorvaniPayIndex", SorvaniPayIndex);
        fields.Add("purchaseType", purchaseType).Add("currency", currency).Add("price", price);
        fields.Add("purchaseLimit", purchaseLimit).Add("bonusId", bonusId).Add("descriptionLocKey", descriptionLocKey);
        fields.Add("titleLocKey", titleLocKey).Add("localizedPrice", localizedPrice);
        Item::Describe(fields);
    }
};

} // namespace Assets::Scripts::Data
