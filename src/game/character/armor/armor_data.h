#pragma once

#include "game/player_data/data_saver.h"

struct ArmorSet;

enum class ArmorSlot { Head = 0, Body = 1, Arms = 2, Legs = 3, None = 4 };

struct ArmorDataItem {
    int Id = -1; ///< The piece's catalogue number.
    ArmorSlot Slot = ArmorSlot::None;
    std::string SetName = "None";
};

/// The saved loadout of armour: the user field "ArmorData".
class ArmorData final : public DataTransfer::IDataSaver {
public:
    static constexpr char FIELD_NAME[] = "ArmorData";
    /// The record's one member, and the fields of the game data's pieces.
    static constexpr char CAP_USED[] = "used", CAP_TYPE[] = "Type", CAP_ITEM_ID[] = "ItemID",
                          CAP_SET_NAME[] = "SetName";
    /// What `SaveToPrefs` writes (see stored_form.h).
    static constexpr char STORED_FORM[] = R"({"used!":[0]})";

    static ArmorData& Instance();
    /// Grants a piece that is not owned yet; paying is the shop's business.
    static void Buy(const std::string& name);

    /// The piece of the game data; nothing when there is none.
    static std::optional<ArmorDataItem> GetArmorDataItem(std::string_view setName, ArmorSlot slot);
    static std::optional<ArmorDataItem> GetArmorDataItem(int id);

    /// A set that has no such piece, such as "None", empties the slot.
    void Use(std::string_view setName, ArmorSlot slot);
    void Use(
        std::string_view nameHead, std::string_view nameBody, std::string_view nameArms, std::string_view nameLegs);
    /// The name of the set worn there, or "None".
    std::string GetArmor(ArmorSlot slot) const;
    ArmorSet GetUsedSet() const;

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    /// With nothing stored, piece 0 is worn.
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

private:
    std::vector<ArmorDataItem> _used;
};
