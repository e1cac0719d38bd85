/*
 * Declares the component that watches the aim and drives the trigger through two cancellable
 * routines, under an on/off setting shared by its instances.
 */
#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/component.h"

class Camera;
class Weapon;

/// Holds the trigger (`GlobalVariables::isFireAuto`) while an enemy is under the sight.
class AutofireController final : public Component {
public:
    static constexpr char PREFS_NAME[] = "AutoFire";
    static inline bool activated = false;

    static void LoadStateFromPrefs();
    static void SaveStateToPrefs(bool on);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    static bool WeaponPass();
    bool AimsAtEnemy(const Camera& camera, const Weapon& weapon) const;
    void CeaseFire();
    Routine RifleTimer();
    Routine SniperTimer();

    LayerMask mask = Physics::defaultLayers;
    float timer = 0; ///< Until the next ray.
    // Seconds on target before the trigger is pulled; sniper scopes use the charge instead.
    float AutoFireDelay = 0;
    // Kept so that CeaseFire can stop a pull still pending.
    RoutineHandle _sniperTimer, _rifleTimer;
};
