/*
 * Turns the view a small step toward the enemy nearest the crosshair. CalculateAutoAim collects
 * the screen rectangles of enemies from TeamController's list, picks the one centred closest to
 * the middle of the screen and returns a step of limited size, which the caller applies.
 * AutoAimGetter works apart from that: it copies the turn of a proxy object, shared by its
 * instances, onto its own object.
 */
#include "game/combat/aim/auto_aim.h"

#include "game/combat/aim/targetable_object.h"
#include "game/combat/weapons/shots.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

#include <algorithm>

namespace {

constexpr float maxDistanceToTarget = 300;
constexpr float minAutoAimSpeed = 0.01f, maxAutoAimSpeed = 0.35f; ///< Degrees a step.

/// What the field of view is divided by: the cone narrows with the distance.
float ConeDivisor(float distance)
{
    if (distance < 1)
        return 1;
    // At 20 units the divisor is 12, so a 60 degree field of view admits targets less than 5
    // degrees off the axis. The slope reaches 0.55 * 40 + 1 = 23 just where the constant takes
    // over.
    return distance > 1 && distance < 40 ? 0.55f * distance + 1 : 23;
}

/// A character's origin is at its feet.
Vec3 MiddleOf(const SceneObject& object)
{
    const Ref<TargetableObject> target = object.Get<TargetableObject>();
    return target ? target->Center() : object.Position();
}

} // namespace

AutoAim::AutoAim(Ref<SceneObject> toRotate, Ref<SceneObject> aimSource)
    : transformToRotate(toRotate), transformAimSource(aimSource)
{
}

Vec3 AutoAim::CalculateAutoAim(float aimCoef)
{
    GetVisibleTargets(avaliableTargets);
    const std::optional<Rect> best = GetBestTarget(avaliableTargets);
    if (!best)
        return {};
    // A target under 1.5 pixels wide gets the slow step. The step shrinks with the magnification:
    // at 4 times, 0.35 becomes 0.0875 degrees.
    const float speed = best->width < 1.5f ? minAutoAimSpeed : maxAutoAimSpeed;
    return Vec3(Normalized(CalculateDirection(*best)) * speed / aimCoef, 0.f);
}

Vec2 AutoAim::GetAimPoint() { return Vec2(Screen::Width() / 2, Screen::Height() / 2); }

void AutoAim::GetVisibleTargets(std::vector<Rect>& result) const
{
    // Cleared first, so that without a camera or an aim source the caller gets an empty list, not
    // the last step's.
    result.clear();
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !transformAimSource)
        return;
    for (const Ref<TargetableObject>& target : TeamController::enemyTargets()) {
        if (const std::optional<Rect> rect = target && target->IsLive() ? VisibleRect(*camera, *target) : std::nullopt)
            result.push_back(*rect);
    }
}

std::optional<Rect> AutoAim::VisibleRect(const Camera& camera, const TargetableObject& target) const
{
    const float distance = Distance(MiddleOf(*transformAimSource), target.Center());
    const float angle = Angle(target.Center() - camera.Object().Position(), camera.Object().Forward());
    if (angle >= camera.fieldOfView / ConeDivisor(distance) || distance > maxDistanceToTarget)
        return std::nullopt;
    const Rect rect = target.GetScreenRect(distance);
    // A 20 by 40 pixel target is caught within a 600 pixel square, so up to 300 pixels from its
    // centre on either axis.
    const float side = 15 * std::max(rect.width, rect.height);
    const Rect around{rect.Center().x - side / 2, rect.Center().y - side / 2, side, side};
    return around.Contains(GetAimPoint()) && InLineOfSight(target) ? std::optional(rect) : std::nullopt;
}

bool AutoAim::InLineOfSight(const TargetableObject& target) const
{
    const Vec3 from = MiddleOf(*transformAimSource);
    const std::optional<RayHit> hit =
        CastShot({from, Normalized(target.Center() - from)}, maxDistanceToTarget + 1, ShotLayers(), transformAimSource);
    // A ray that meets nothing counts as blocked.
    return hit && (hit->object->IsUnder(&target.Object()) || hit->object == target.Object().Root());
}

std::optional<Rect> AutoAim::GetBestTarget(const std::vector<Rect>& targets)
{
    // ranges::min must not be given an empty range.
    if (targets.empty())
        return std::nullopt;
    return std::ranges::min(targets, {}, [](const Rect& rect) { return Distance(rect.Center(), GetAimPoint()); });
}

Vec2 AutoAim::CalculateDirection(const Rect& target)
{
    const Vec2 aim = GetAimPoint();
    // For an aim point of (400, 300) and a target spanning x 500 to 540 and y 280 to 320 this
    // gives {0, 100}: no pitch, all yaw.
    return {Clamp(aim.y, target.y, target.Max().y) - aim.y, Clamp(aim.x, target.x, target.Max().x) - aim.x};
}

void AutoAim::HitArrayQuickSort(std::span<RayHit> hits) { std::ranges::sort(hits, {}, &RayHit::distance); }

void AutoAimGetter::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("isOn", isOn);
}

void AutoAimGetter::OnStart()
{
    if (!aimProxy)
        aimProxy = SceneObject::Find("AutoAimProxy");
}

void AutoAimGetter::OnUpdate()
{
    if (!isOn || !aimProxy)
        return;
    const Vec3 own = Object().LocalEuler(), proxy = aimProxy->LocalEuler();
    // HORIZONTAL takes just the proxy's yaw, VERTICAL just its pitch; roll stays the object's own.
    Object().SetLocalEuler(
        {type == Type::HORIZONTAL ? own.x : proxy.x, type == Type::VERTICAL ? own.y : proxy.y, own.z});
}

void AutoAimProxy::Describe(Fields& fields)
{
    fields.Add("isOn", isOn);
    fields.Add("type", type);
    fields.Add("rotateObject", rotateObject);
    fields.Add("rotateVertical", rotateVertical);
    fields.Add("rotateHorizontal", rotateHorizontal);
}
