#pragma once

#include "game/player_data/data_saver.h"
#include "platform/base/date_time.h"

#include <memory>

struct ArmorSet;

namespace ItemSale {

/// An item that is offered to the player for less, and may be used until the offer ends.
struct Sale {
    virtual ~Sale() = default;

    DateTime GetRentTimeEnd() const { return dateEnd; }
    bool IsExpired() const;
    bool IsInUse() const { return equipped && !IsExpired(); }

    std::string itemId;
    int discount = 0; ///< The share of the price that comes back, in per cent.
    int itemType = 0; ///< The number of an `ItemType`.
    bool equipped = false;
    DateTime dateEnd;
};

struct GunSale final : Sale {
    static std::vector<std::shared_ptr<GunSale>> GetAllEquippedRents();
    /// The running sales that give something back.
    static std::vector<std::shared_ptr<GunSale>> GetAllOffers();
    static void UnequipByName(std::string_view name);

    int GetGunSlot() const; ///< From 0.
};

struct ArmorSale final : Sale {
    static std::vector<std::shared_ptr<ArmorSale>> GetAllActiveAndEquipped();
    /// The set with those pieces in their slots.
    static ArmorSet GetCurrentSet(ArmorSet set);
};

/// The player's sales and rents: the user field "GunSales".
class UserItemSale final : public DataTransfer::IDataSaver {
public:
    static constexpr char FIELD_NAME[] = "GunSales";
    /// What `SaveToPrefs` writes (see stored_form.h).
    static constexpr char STORED_FORM[] =
        R"({"Items!":[{"Id!":"", "Discount":0, "ItemType":0, "Used":false, "End":"date"}]})";

    static UserItemSale& Instance();
    static std::string GetDecorationText() { return "00:05"; }

    /// Drops those that have ended first.
    std::vector<std::shared_ptr<Sale>> GetActiveSales();
    /// Null when the item has no running sale.
    std::shared_ptr<Sale> GetRent(std::string_view itemName) const;
    void EquipSale(std::string_view itemName);
    void RemoveSale(std::string_view itemName);
    /// Saves, sends and has the shop's character dress anew.
    void Commit();

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

    std::vector<std::shared_ptr<Sale>> sales;
};

} // namespace ItemSale
