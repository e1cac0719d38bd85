#include "platform/physics/character_motor.h"

#include "platform/physics/character_controller.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace {

/// A jump asked for this long before landing still happens.
constexpr float jumpPatience = 0.15f;

} // namespace

class MotorSystem final : public System {
public:
    void OnPhase(Phase phase) override
    {
        if (phase != Phase::Movement || Time::Delta() <= 0)
            return;
        for (CharacterMotor* motor : motors)
            motor->Advance(Time::Delta());
    }

    std::vector<CharacterMotor*> motors;
};

void CharacterMotor::Describe(Fields& fields)
{
    fields.Add("maxForwardSpeed", maxForwardSpeed);
    fields.Add("maxSidewaysSpeed", maxSidewaysSpeed);
    fields.Add("maxBackwardsSpeed", maxBackwardsSpeed);
    fields.Add("groundAcceleration", groundAcceleration);
    fields.Add("airAcceleration", airAcceleration);
    fields.Add("gravity", gravity);
    fields.Add("maxFallSpeed", maxFallSpeed);
    fields.Add("jumpHeight", jumpHeight);
}

void CharacterMotor::OnEnable() { World::Use<MotorSystem>().motors.push_back(this); }

void CharacterMotor::OnDisable()
{
    std::erase(World::Use<MotorSystem>().motors, this);
    velocity = actualVelocity = {};
}

void CharacterMotor::SetJumpInput(bool pressed) { jumpWishSeconds = pressed ? jumpPatience : 0; }

bool CharacterMotor::IsGrounded() const { return controller && controller->IsGrounded(); }

/// The speed limits form an ellipse round the character, so that walking at an angle is no faster.
Vec3 CharacterMotor::WantedVelocity() const
{
    const Vec3 input = ClampLength({inputMoveDirection.x, 0, inputMoveDirection.z}, 1);
    if (!canControl || !IsFinite(input) || input == Vec3())
        return {};
    const float ahead = Dot(Normalized(input), Normalized(ProjectOnPlane(Object().Forward(), Axis::up)));
    const float along = ahead * (ahead > 0 ? maxForwardSpeed : maxBackwardsSpeed);
    const float aside = std::sqrt(std::max(1 - ahead * ahead, 0.f)) * maxSidewaysSpeed;
    return input * std::hypot(along, aside);
}

void CharacterMotor::Advance(float seconds)
{
    if (!controller)
        controller = Get<CharacterController>();
    if (!controller || !controller->IsLive() || !IsFinite(velocity)) {
        velocity = actualVelocity = {};
        jumpWishSeconds = 0;
        return;
    }

    const bool grounded = controller->IsGrounded();
    if (grounded && canControl && jumpWishSeconds > 0) {
        velocity.y = std::sqrt(std::max(2 * gravity * jumpHeight, 0.f));
        jumpWishSeconds = 0;
    }
    jumpWishSeconds = std::max(jumpWishSeconds - seconds, 0.f);

    // A wall does not take the walking speed away: the character goes on at once when a jump has cleared it.
    const float acceleration = grounded ? groundAcceleration : airAcceleration;
    const Vec3 walking = MoveTowards(Vec3(velocity.x, 0, velocity.z), WantedVelocity(), acceleration * seconds);
    const float riseBefore = std::max(velocity.y, -maxFallSpeed);
    const float riseAfter = std::max(riseBefore - gravity * seconds, -maxFallSpeed);
    velocity = walking + Axis::up * riseAfter;

    // The mean of the two speeds makes a jump equally high at any frame rate.
    const Vec3 from = Object().Position();
    const MoveResult result = controller->Move((walking + Axis::up * ((riseBefore + riseAfter) / 2)) * seconds);
    if (result.below || (result.above && velocity.y > 0))
        velocity.y = 0;
    actualVelocity = (Object().Position() - from) / seconds;
}
