#pragma once

#include "game/player_data/data_saver.h"
#include "game/player_data/db_catalog.h"
#include "platform/scene/event.h"

// Grenades and health packs. A consumable has a catalogue id (its record's "ItemID"), the key of that record, and the
// record's text "id", which names the item that it is in a match. During a battle royale both `Instance` functions give
// a separate store that starts empty and is never saved.

enum class CONSUMABLE_TYPE { Grenades = 0, Health = 1 };

class UserConsumable final : public IUserUpgradable {
public:
    explicit UserConsumable(SynchronizationDb::Consumable consumable) : consumable(std::move(consumable)) {}

    void SaveToPrefs() override;
    void SendToDb() const override;

    const SynchronizationDb::Consumable consumable;
    int amount = 0;
};

/// The consumables that the player owns. An id that the catalogue lacks is skipped.
class UserConsumables final : public UpgradeItem {
public:
    static constexpr char FIELD_NAME[] = "Consumables";
    /// What `SaveToPrefs` writes (see stored_form.h).
    static constexpr char STORED_FORM[] = R"({"Consumables!":[{"Id!":0, "Level":0, "Chance":0, "Amount":0}]})";

    static UserConsumables& Instance();
    /// Empties the battle royale's grenades and health packs.
    static void ResetBattleRoyal();
    /// The key of the record whose text "id" is that item.
    static std::optional<std::string> GetConsumableKey(std::string_view itemId);

    /// These three give null when there is none.
    std::shared_ptr<UserConsumable> Get(int id) const;
    std::shared_ptr<UserConsumable> GetByType(CONSUMABLE_TYPE type) const; ///< The equipped one.
    std::shared_ptr<UserConsumable> GetNotEmpty(CONSUMABLE_TYPE type) const;
    bool Has(int id) const { return GetAmount(id) > 0; }
    int GetAmount(int id) const;

    /// In memory only.
    void SetItem(int id, int amount, int level, int chance);
    /// These two save. `level` and `chance` count only for a new entry.
    void SetItemCount(int id, int amount, int level = defaultLevel, int chance = defaultChance);
    /// The server learns of it with the next send of any field.
    void AddItem(int id, int amount = 1, int level = defaultLevel, int chance = defaultChance);
    /// Saves and sends. False when there is none left to spend.
    bool SpendItem(int id, int spendAmount = 1);
    void SetActiveConsumable(int id);

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    void LoadFromPrefs() override;
    void SaveToPrefs() override;

    int activeConsumableId = 0;
    Event<int> onAddItem;

private:
    std::vector<std::shared_ptr<UserConsumable>> _myConsumables;
};

/// The consumables that the buttons of a match offer: at most one of each type.
class UserConsumableData final : public DataTransfer::IDataSaver {
public:
    static constexpr char FIELD_NAME[] = "ConsumableData";
    static constexpr char STORED_FORM[] = R"({"used!":[0]})";

    static UserConsumableData& Instance();
    static void ResetBattleRoyal();
    /// Gives a player who is in the basic training two grenades, and equips the first grenade and health pack.
    static void ConsumableInTrainingFinish();

    /// The key of the record with that "ItemID"; empty when there is none.
    static std::string GetKeyByID(int id);
    static std::optional<CONSUMABLE_TYPE> GetTypeByID(int id);
    /// That record's text "id".
    static std::string GetIdByItemId(int id);

    /// Takes the place of the equipped one of the same type.
    void Equip(int id);
    void UnEquip(int id);
    bool IsEquipped(int id) const;
    const std::vector<int>& Used() const { return _used; }

    Json GetJson() const override;
    void SetFromJson(const Json& node) override;
    void LoadFromPrefs() override;
    /// Reverses the list. Does nothing in a battle royale or the training scene.
    void SaveToPrefs() override;

    Event<> onEquipItemUpdated;

private:
    std::vector<int> _used;
};
