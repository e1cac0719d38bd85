/*
 * Places both arms in the camera's space each frame, from a blend of the hip and scope points, the
 * walking bob, the lag behind a turn and the drop of a weapon being drawn. One common centre and
 * turn serve both arms, so they move as one piece. Bob and Sway carry state from frame to frame,
 * so a second Pose in the same frame would advance them twice.
 */
#include "game/character/view/first_person_hands.h"

#include "game/character/player/player_suit.h"
#include "platform/scene/time.h"

namespace {

constexpr Vec3 rightShoulder{0.4f, 0.f, 0.f}; ///< From the bone that carries both arms.
constexpr float radiansPerUnitWalked = pi / 1.5f; ///< Half a swing for each footstep.
constexpr float scopeSeconds = 0.2f, drawSeconds = 0.25f;
constexpr float greatestLag = 3.5f; ///< Degrees.

/// The share of the way that a value covers in this frame when it closes in at that rate.
float Ease(float rate) { return 1 - std::exp(-rate * Time::Delta()); }

} // namespace

void FirstPersonHands::Describe(Fields& fields)
{
    fields.Add("atHip", atHip);
    fields.Add("inScope", inScope);
    fields.Add("tilt", tilt);
    fields.Add("supportTilt", supportTilt);
    fields.Add("supportHand", supportHand);
}

Vec3 FirstPersonHands::Bob(Vec3 velocity, bool grounded)
{
    // In the air the speed counts as zero: the swing stops at its phase and fades out.
    const float speed = grounded ? Length(ProjectOnPlane(velocity, Axis::up)) : 0;
    // At 3 units a second the phase gains 2 pi, one whole swing, each second.
    walkPhase = Repeat(walkPhase + speed * radiansPerUnitWalked * Time::Delta(), 2 * pi);
    walking = Lerp(walking, Clamp01(speed / 5), Ease(10));
    // A fall raises the arms and a jump lowers them, by 0.04 at most.
    lift = Lerp(lift, Clamp(-velocity.y * 0.007f, -0.04f, 0.04f), Ease(12));
    const auto breath = static_cast<float>(std::sin(Time::Now() * 1.8)) * 0.004f;
    // The sine's absolute value dips twice in a swing, once for each footstep, while the cosine
    // goes from side to side once.
    return Vec3(std::cos(walkPhase) * 0.016f, -std::abs(std::sin(walkPhase)) * 0.018f, 0) * walking
        + Axis::up * (lift + breath);
}

Vec3 FirstPersonHands::Sway()
{
    const Vec3 euler = Object().Euler();
    // The shorter way round: from 359 to 1 degrees is a turn of 2, not of -358.
    const Vec3 turn{DeltaAngle(lastEuler.x, euler.x), DeltaAngle(lastEuler.y, euler.y), 0};
    lastEuler = euler;
    lag = ClampLength(Lerp(lag, Vec3(), Ease(12)) - turn * 0.2f, greatestLag);
    return lag;
}

void FirstPersonHands::Pose(const PlayerSuit& suit, Vec3 velocity, bool grounded, bool scoped)
{
    aiming = MoveTowards(aiming, scoped ? 1.f : 0.f, Time::Delta() / scopeSeconds);
    lowered = MoveTowards(lowered, 0.f, Time::Delta() / drawSeconds);
    // Full movement at the hip, 0.15 of it in the scope.
    const float loose = 1 - 0.85f * aiming;
    // Squared, so half of the time left means a quarter of the drop, and the arms settle gently.
    const float drop = lowered * lowered;

    const Vec3 centre = Lerp(atHip, inScope, aiming) + Bob(velocity, grounded) * loose - Axis::up * (drop * 0.15f);
    const Quat turn = Quat::Euler(tilt * (1 - aiming) + Sway() * loose + Vec3(drop * 35, 0, 0));
    const auto place = [&](SceneObject& arm, Vec3 shoulder, Quat ownTurn) {
        arm.SetPosition(Object().ToWorld(centre + turn * shoulder));
        arm.SetRotation(Object().Rotation() * turn * ownTurn);
    };
    const Quat support = Quat::Euler(supportTilt);
    place(*suit.rotator_hand_r_fps, rightShoulder, {});
    // The shoulder is shifted so that adding the tilted supportHand gives supportHand -
    // rightShoulder again: the hand stays where it was without the tilt.
    place(*suit.rotator_hand_l_fps, supportHand - support * supportHand - rightShoulder, support);
}

void FirstPersonHands::Release(const PlayerSuit& suit) const
{
    const auto rest = [](SceneObject& arm, Vec3 shoulder) {
        arm.SetLocalPosition(shoulder);
        arm.SetLocalRotation({});
    };
    rest(*suit.rotator_hand_r_fps, rightShoulder);
    rest(*suit.rotator_hand_l_fps, -rightShoulder);
}
