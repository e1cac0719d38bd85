#pragma once

#include "platform/scene/event.h"
#include "platform/scene/routine.h"

#include <memory>
#include <string>

class UserConsumable;

namespace Assets::Consumables {

/// Uses one kind of consumable in a battle: with a cool-down, and in most modes a limit for the match.
class AbstractConsumableController : public Tracked, public std::enable_shared_from_this<AbstractConsumableController> {
public:
    static bool WorkingLimit();

    virtual void Init(std::shared_ptr<UserConsumable> consumable);
    virtual void OnButtonDown() = 0;
    virtual void OnButtonUp() {}
    /// The key of the item's game data and icon.
    const std::string& GetIconPath() const { return item; }

    /// Every frame.
    void UpdateCoolDown();
    /// How many can still be used.
    int GetAmount() const;
    /// For the next fight.
    void ResetNumUsings() { NumUse = 0; }
    /// It does nothing more afterwards.
    virtual void Release();

    Event<> onApplyLocked, onApplyUnlocked;
    Event<float> delayTimeUpdate; ///< The cool-down's progress, 0 to 1.
    Event<bool> onCheckEnable; ///< Whether any are owned.
    int NumUse;

protected:
    AbstractConsumableController(int numUse, std::string_view limitKey);
    void CheckHasItems();
    /// Starts the cool-down.
    void LockApply();
    void UnlockApply();

    std::shared_ptr<UserConsumable> userConsumable;
    std::string item;
    int _consumableId = 0;
    int limitCount;
    bool _hasItems = false, _canApply = true;

private:
    float delayToApply = 1;
    double delayCompleteTime = 0;
    float delayPercent = 1; ///< As last reported.
};

/// Restores health, armour or both.
class ConsumableHealthController final : public AbstractConsumableController {
public:
    explicit ConsumableHealthController(int numUseEquip);

    void Init(std::shared_ptr<UserConsumable> consumable) override;
    void OnButtonDown() override;

private:
    /// Both are shares of the maximum.
    bool CheckCanUse(float addHealthPercent, float addArmorPercent) const;
    static void Restore(float addHealthPercent, float addArmorPercent);
};

/// Arms a throwable while the button is held, and throws it on release.
class ConsumableWeaponController final : public AbstractConsumableController {
public:
    /// From a press until the player has a gun back in hand.
    static inline bool IsUsingConsumableWeapon = false;

    static void SetWeapon(const std::string& weapon);
    /// Cancels the rest of a use.
    static void StopAll();

    explicit ConsumableWeaponController(int numUseEquip);

    void Init(std::shared_ptr<UserConsumable> consumable) override;
    void OnButtonDown() override;
    void OnButtonUp() override;
    void Release() override;

private:
    static Routine SingleFire();
    static Routine OnApplyComplete(Ref<ConsumableWeaponController> controller, float delay);
    void InitWeapon();
    void onWeaponAmmoChanged(const std::string& weapon);

    static inline RoutineHandle firing, completing;
    int clipCount = 0; ///< As last seen.
};

} // namespace Assets::Consumables
