#include "platform/physics/character_controller.h"

#include "platform/physics/body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/surroundings.h"

#include <algorithm>

namespace {

/// The character hovers this high, so that a ray down from its feet finds the floor.
constexpr float skin = 0.01f;
/// In the air, a ledge this far above the feet is still reached.
constexpr float ledgeReach = 0.35f;
/// A move that leaves the character deeper than this in a wall is taken back.
constexpr float maxWallDepth = 0.004f;
/// The object catches up with a step by a factor of e in 1 / this seconds.
constexpr float stepEaseRate = 16;
constexpr float maxStepLag = 0.8f;
/// A loose body lower than this is walked through.
constexpr float minBlockingHeight = 1;
/// Longer moves and rides are cut short.
constexpr float maxMove = 50, maxRide = 5;

/// One move of a character, made in strides shorter than its radius so that it cannot skip a wall.
struct Walk {
    const Surroundings& around;
    float radius, height, stepHeight, steepestRise;
    Vec3 feet;
    bool grounded;

    Collider* ground = nullptr;
    float stepped = 0; ///< The sudden changes of height, which are to be eased.
    float wallDepth = 0;
    MoveResult result;

    float Reach() const { return grounded ? stepHeight : std::min(stepHeight, ledgeReach); }
    float Crown(float feetHeight) const { return feetHeight + height - skin; }

    void Go(Vec3 motion)
    {
        RiseOutOfFloor();
        Vec2 at = Flat(feet);
        wallDepth = around.PushOut(at, {feet.y + Reach(), Crown(feet.y)});
        feet = {at.x, feet.y, at.y};

        const float longest = std::max(Length(Flat(motion)), std::abs(motion.y));
        const int strides = std::max(CeilToInt(longest / (radius * 0.45f)), 1);
        const Vec3 stride = motion / static_cast<float>(strides);
        for (int i = 0; i < strides; ++i) {
            StrideSideways(Flat(stride), stride.y > 0);
            if (stride.y > 0)
                Rise(stride.y);
            else if (!grounded)
                Fall(-stride.y);
        }
        result.below = grounded;
    }

    /// For a character that was put into the ground.
    void RiseOutOfFloor()
    {
        const auto floor = around.FloorAtCenter(Flat(feet), feet.y + height * 0.75f);
        if (floor && floor->height > feet.y + Reach())
            feet.y = floor->height;
    }

    /// Goes to the nearest free place, unless there is none, as in a gap narrower than the character.
    bool TryPlace(Vec3 wanted)
    {
        Vec2 at = Flat(wanted);
        const float depth = around.PushOut(at, {wanted.y + Reach(), Crown(wanted.y)});
        result.sides = result.sides || at != Flat(wanted);
        if (depth > std::max(maxWallDepth, wallDepth))
            return false;
        feet = {at.x, wanted.y, at.y};
        wallDepth = depth;
        return true;
    }

    void StrideSideways(Vec2 stride, bool rising)
    {
        const Vec3 from = feet;
        if (stride != Vec2())
            TryPlace(feet + Vec3(stride.x, 0, stride.y));

        const auto floor = around.Floor(Flat(feet), feet.y + Reach());
        const float rise = floor ? floor->height - feet.y : -infinity;
        const bool keepsToGround = grounded && rise >= -stepHeight;
        // A jump passes a ledge by itself, but a ramp can climb faster than the jump.
        const bool catchesFloor = rise > 0 && (!rising || floor->sloped);
        if (!keepsToGround && !catchesFloor) {
            grounded = false;
            return;
        }
        if (rise > skin && around.Ceiling(Flat(feet), Crown(feet.y)) < Crown(floor->height)) {
            feet = from;
            result.sides = true;
            return;
        }
        if (!floor->sloped || std::abs(rise) > Length(stride) * steepestRise + skin)
            stepped += rise;
        StandOn(*floor);
        grounded = !rising;
    }

    void Rise(float distance)
    {
        const float room = std::max(around.Ceiling(Flat(feet), Crown(feet.y)) - feet.y - height, 0.f);
        if (!TryPlace(feet + Axis::up * std::min(distance, room)) || room < distance)
            result.above = true;
    }

    void Fall(float distance)
    {
        const auto floor = around.Floor(Flat(feet), feet.y + Reach());
        if (floor && floor->height >= feet.y - distance - leastFall)
            StandOn(*floor);
        else if (!TryPlace(feet - Axis::up * distance))
            grounded = true; // Wedged between steep slopes, from where it must be able to jump.
    }

    void StandOn(const Surroundings::Level& floor)
    {
        feet.y = floor.height;
        ground = floor.collider;
        grounded = true;
    }

    static constexpr float leastFall = 1e-3f;
};

/// The shortest way out of a box that has appeared around the character; never through its underside.
Vec3 EscapeFrom(const Solid& box, Vec3 feet, float radius, float height)
{
    const Vec3 chest = box.ToLocal(feet + Axis::up * (height / 2));
    if (box.kind != Solid::Kind::Box || !Bounds{-box.extent, box.extent}.Contains(chest))
        return {};
    Vec3 best(infinity);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.f, 1.f}) {
            Vec3 outward;
            outward[axis] = side;
            outward = box.rotation * outward;
            const float distance = box.extent[axis] - chest[axis] * side + (outward.y > 0.5f ? height / 2 : radius);
            if (outward.y > -0.5f && distance < Length(best))
                best = outward * distance;
        }
    }
    return best;
}

/// Another character's own colliders, such as its hit boxes, come and go with it as its controller does: they push
/// sideways, and never lift this character out of them, or two characters put on one spot would climb each other.
bool MovesWithACharacter(const ColliderEntry& entry)
{
    return static_cast<bool>(entry.collider.Object().GetInParents<CharacterController>());
}

/// Whether this character is already well inside the other, as after a teleport, or when the other's copy catches up
/// with where it is. The two then pass through each other until they are apart: pushed by each other's late copies,
/// two players would drift along together, and lifted onto each other, climb.
bool AlreadyInside(const Solid& character, const CharacterController& other)
{
    const Solid them = other.Place();
    if (!them.Exists())
        return false;
    const float apart = Distance(Flat(character.center), Flat(them.center));
    const float heights = character.extent.y + character.radius + them.extent.y + them.radius;
    return apart < (character.radius + them.radius) * 0.9f
        && std::abs(character.center.y - them.center.y) < heights / 2;
}

std::vector<ColliderEntry*> ObstaclesFor(SceneObject& character, const Bounds& region)
{
    const LayerMask blocking = Physics::LayersBlocking(character.Layer());
    std::vector<ColliderEntry*> obstacles = World::Use<PhysicsSystem>().Near(region);
    std::erase_if(obstacles, [&](const ColliderEntry* entry) {
        return entry->trigger || !blocking.Has(entry->layer)
            || (entry->loose && entry->bounds.Size().y < minBlockingHeight)
            || entry->collider.Object().IsUnder(&character);
    });
    return obstacles;
}

} // namespace

CharacterController::CharacterController() { SetCapsule({0, 0.9f, 0}, 0.4f, 1.8f); }

void CharacterController::Describe(Fields& fields)
{
    CapsuleCollider::Describe(fields);
    fields.Add("stepHeight", stepHeight);
    fields.Add("slopeLimit", slopeLimit);
}

void CharacterController::OnEnable()
{
    CapsuleCollider::OnEnable();
    stepLag = 0;
}

void CharacterController::OnDisable()
{
    CapsuleCollider::OnDisable();
    grounded = false;
    ground = nullptr;
}

Vec3 CharacterController::RideOffset() const
{
    const Vec3 offset = ground && ground->IsLive() ? ground->Object().ToWorld(groundLocal) - groundWorld : Vec3();
    return Length(offset) < maxRide ? offset : Vec3();
}

MoveResult CharacterController::Move(Vec3 motion)
{
    const Solid capsule = Place();
    if (!IsLive() || !IsFinite(motion) || !capsule.Exists() || capsule.radius < skin)
        return {};
    const Vec3 position = Object().Position();
    if (Distance(position, placedAt) > skin) {
        stepLag = 0;
        ground = nullptr;
    }

    const float radius = capsule.radius, height = (capsule.extent.y + radius) * 2;
    const float step = Clamp(stepHeight, skin, height / 2);
    const Vec3 feetToOrigin = position - capsule.center + Axis::up * (height / 2 + skin);
    const Vec3 ride = RideOffset();
    Vec3 feet = position - feetToOrigin + Axis::up * (stepLag + ride.y);
    motion = ClampLength(motion, maxMove) + Vec3(ride.x, 0, ride.z);

    // On stairs and slopes the character goes up, down or aside by about as much as it was told to go at all.
    Bounds region{feet, feet + Axis::up * height};
    region = Grown(region, Length(motion) * 1.5f + std::max(radius * 2, step) + skin);
    std::vector<ColliderEntry*> obstacles = ObstaclesFor(Object(), region);
    std::erase_if(obstacles, [&](const ColliderEntry* entry) {
        const Ref<CharacterController> owner = entry->collider.Object().GetInParents<CharacterController>();
        return owner && AlreadyInside(capsule, *owner);
    });
    Surroundings around(radius, slopeLimit);
    for (const ColliderEntry* entry : obstacles) {
        const bool mobile = entry->mobile || MovesWithACharacter(*entry);
        around.Add(entry->solid, region, entry->collider, mobile);
        if (!mobile)
            feet += EscapeFrom(entry->solid, feet, radius, height);
    }

    Walk walk{
        around, radius, height, step, std::tan(Radians(Clamp(slopeLimit, 1, 85))), feet, grounded && motion.y <= 0};
    walk.Go(motion);

    grounded = walk.grounded;
    ground = grounded ? walk.ground : nullptr;
    if (ground) {
        groundLocal = ground->Object().ToLocal(walk.feet);
        groundWorld = ground->Object().ToWorld(groundLocal);
    }
    stepLag = Clamp(stepLag + walk.stepped, -maxStepLag, maxStepLag) * std::exp(-stepEaseRate * Time::Delta());
    if (std::abs(stepLag) < 1e-3f)
        stepLag = 0;

    const Vec3 target = walk.feet + feetToOrigin - Axis::up * stepLag;
    if (Distance(target, position) > 2e-5f)
        Object().SetPosition(target);
    placedAt = Object().Position();
    return walk.result;
}
