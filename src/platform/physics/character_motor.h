#pragma once

#include "platform/scene/component.h"

class CharacterController;

/// Walks, jumps and falls with the `CharacterController` of its object. It moves once a frame, after the updates and
/// routines and before `OnLateUpdate`, so input shows in the frame in which it is given. It rests while the controller
/// is disabled.
class CharacterMotor final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Each call with true asks for one jump, at once or on landing within a moment. False withdraws the request.
    void SetJumpInput(bool pressed);
    bool IsGrounded() const;
    /// How fast it really moved in the last frame, units a second.
    Vec3 Velocity() const { return actualVelocity; }
    /// Sets the speed that it carries on with, for instance to stop a fall.
    void SetVelocity(Vec3 value) { velocity = value; }

    /// In world space. Its height is ignored; a length under 1 walks slower.
    Vec3 inputMoveDirection;
    /// Without control it only brakes and falls.
    bool canControl = true;

    float maxForwardSpeed = 6, maxSidewaysSpeed = 6, maxBackwardsSpeed = 6;
    float groundAcceleration = 90, airAcceleration = 35;
    float gravity = 20;
    /// A negative one lifts the character at that speed.
    float maxFallSpeed = 20;
    /// How far the feet rise. A ledge up to a third of a block higher is still reached.
    float jumpHeight = 1;

private:
    friend class MotorSystem;

    void Advance(float seconds);
    Vec3 WantedVelocity() const;

    Ref<CharacterController> controller;
    Vec3 velocity, actualVelocity;
    float jumpWishSeconds = 0; ///< How much longer a jump request waits for the ground.
};
