#pragma once

#include "platform/physics/collider.h"

/// What stopped a move.
struct MoveResult {
    bool below = false, above = false, sides = false;
};

/// An upright capsule that walks: it slides along walls, climbs steps and ramps, keeps to the ground on the way down
/// and rides on what it stands on. Its feet are flat, so it stands level up to the very edge of a block. By default the
/// object's origin is at the feet. Setting the object's position teleports it.
///
/// It passes through triggers, the colliders below its own object and small loose bodies.
class CharacterController final : public CapsuleCollider {
public:
    CharacterController();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Call it once a frame: steps are eased over the frame time. A move with no rise keeps to the ground.
    MoveResult Move(Vec3 motion);
    /// As of the last move.
    bool IsGrounded() const { return grounded; }

    float stepHeight = 0.55f;
    float slopeLimit = 50; ///< Degrees. Steeper ground is a wall, and the character slides down it.

private:
    Vec3 RideOffset() const;

    bool grounded = false;
    Ref<Collider> ground;
    Vec3 groundLocal, groundWorld; ///< The feet at the last move, in the ground's space and in the world.
    float stepLag = 0; ///< How far the object is still below the feet after a step.
    Vec3 placedAt; ///< Where the last move left the object.
};
