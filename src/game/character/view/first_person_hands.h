#pragma once

#include "platform/scene/component.h"

class PlayerSuit;

/// Carries the suit's arms in front of the first-person camera, which is its object. The arms bob with the walk and
/// trail a turn; the view itself never does.
class FirstPersonHands final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once a frame, after the animation.
    void Pose(const PlayerSuit& suit, Vec3 velocity, bool grounded, bool scoped);
    /// Puts the arms back on the shoulders.
    void Release(const PlayerSuit& suit) const;
    /// Brings the arms up from below the view.
    void Draw() { lowered = 1; }

private:
    Vec3 Bob(Vec3 velocity, bool grounded);
    Vec3 Sway();

    /// The point between the shoulders, from the eye.
    Vec3 atHip, inScope;
    Vec3 tilt; ///< Of the arms at the hip, in degrees.
    /// The left arm turns by these degrees about its hand, so that it reaches up from below and shows no shoulder.
    Vec3 supportTilt;
    Vec3 supportHand; ///< From the left shoulder, under a weapon that needs both hands.

    float aiming = 0, lowered = 0, walking = 0; ///< 0..1.
    float walkPhase = 0, lift = 0;
    Vec3 lastEuler, lag;
};
