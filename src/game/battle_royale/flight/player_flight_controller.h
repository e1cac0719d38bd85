#pragma once

#include "platform/base/math.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"

class SceneObject;

namespace BattleRoyale {

class Parashute;
class TrailPlayer;

/// Switches the local character between the two ways of falling after the jump, free fall and the flier, and lands
/// it. At most one flier, one trail and one wind effect of the local player exist at a time.
class PlayerFlightController {
public:
    static constexpr float maxFallSpeedDefault = 20; ///< Units a second, restored at landing.
    static constexpr float parashuteSpeedBonus = 8; ///< Multiplies the movement speed under the flier.
    static constexpr float thirdViewOffst = -15; ///< The third-person camera's extra z offset in free fall.
    static constexpr char WIND_EFFECT[] = "WindEffect";
    static constexpr char LANDING_SOUND[] = "BattleRoyale/Misc/landing_on_feet_1";
    static constexpr char FALL_SOUND[] = "fall";

    static inline Event<> onLanding; ///< Once per landing.
    static inline float maxFallSpeed = 30;
    static inline float maxParashuteFallSpeed = 5;

    static void FlyFree();
    static void FlyOnParashute();
    static void Landing();
    static void DestroyAllFlyObjects();
    static void EventLanding();

    static Ref<Parashute> CurrentFlier() { return currentFlier; }
    static Ref<TrailPlayer> CurrentTrail() { return currentTrail; }
    static Ref<SceneObject> CurrentWind() { return currentWind; }

private:
    /// Moves the third-person camera back by `z` from where it rests.
    static void SetThirdViewOffset(float z);
    static void SetMaxFallSpeed(float speed);

    static inline Ref<Parashute> currentFlier;
    static inline Ref<TrailPlayer> currentTrail;
    static inline Ref<SceneObject> currentWind;
};

} // namespace BattleRoyale
