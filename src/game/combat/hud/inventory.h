#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <array>

/// The battle's slot bar: five weapons, or the building elements. Without one its static functions do nothing.
class Inventory final : public Component {
public:
    enum class Type { Weapon, Build, All };

    static inline Ref<Inventory> Instance;
    static inline Event<> onUpdateSlots;
    static inline int LastBuildSlot = 0;

    /// Refreshes the slots, which puts the selected weapon into the character's hand.
    static void UpdateData();
    static void BuildButtonBlink();

    // The guns that were chosen during the battle, one a slot. They are equipped at the next death or replay.
    static void AddToEquipInBattle(const std::string& weapon);
    static void RemoveFromEquipInBattle(const std::string& weapon);
    static bool IsEquippedForNextRound(const std::string& weapon);
    /// `slot` counts from 0.
    static bool IsEquippedForNextRound(int slot);
    static void ApplyEquippedWeapon(const std::string& weapon);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override { UpdateData(); }
    void OnUpdate() override;

    void SwichBuildMode();
    void ApplyEquippedWeapons();

    Type currentMode = Type::Weapon;
    std::array<float, 5> GunUsageCounters{}; ///< Seconds in hand by slot, in team modes.
    Ref<SceneObject> buildElementsButton, slotsGuns, slotsBuild;

private:
    void LeaveBuildMode();
    void ShowMode(Type mode);

    std::vector<std::string> _equippedInBattleGuns;
};
