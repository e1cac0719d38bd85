#include "game/character/view/third_person_cameras.h"

#include "game/character/armor/armor_on_player.h"
#include "game/character/view/follow_killer.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "platform/physics/physics.h"
#include "platform/scene/time.h"

namespace {

constexpr float hideHelmetUnder = 1.3f, showHelmetOver = 1.35f;
constexpr float leastPlacedDistance = 0.05f;
/// In metres, between a wall and the pulled-in camera, more than the reach of its near plane's corners.
constexpr float wallStandOff = 0.2f;

/// A tagged collider, such as a door, lets the camera through.
bool StopsCamera(const std::optional<RayHit>& hit)
{
    return hit && (hit->object->Tag().empty() || hit->object->Tag() == "Untagged");
}

} // namespace

void CameraTPS::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("layerzToHit", layerzToHit);
    fields.Add("hitRadius", hitRadius);
    fields.Add("distMin", distMin);
    fields.Add("distMax", distMax);
    fields.Add("wall_offset", wall_offset);
}

void CameraTPS::OnStart()
{
    instance = this;
    startPos = Object().LocalPosition();
}

void CameraTPS::OnLateUpdate()
{
    const Ray back{target->Position(), target->Forward()};
    const auto hit = Physics::CastSphere(back, hitRadius, distMax - hitRadius, layerzToHit, Triggers::Skip);
    if (!StopsCamera(hit)) {
        Object().SetLocalPosition(startPos + addValue);
        return ShowHelmetAt(infinity);
    }
    distCur = Clamp(Distance(back.origin, hit->point), distMin, distMax);
    Object().SetPosition(back.At(std::max(distCur - wall_offset, leastPlacedDistance)));
    Object().SetLocalPosition(Object().LocalPosition() + addValue);
    ShowHelmetAt(distCur);
}

void CameraTPS::ShowHelmetAt(float distance) const
{
    if (GlobalVariables::isDead)
        return;
    if (!ArmorOnPlayer::hidedHelmet && distance < hideHelmetUnder)
        Events::BroadcastString("HideHelmet");
    else if (ArmorOnPlayer::hidedHelmet && distance > showHelmetOver)
        Events::BroadcastString("ShowHelmet");
}

void CameraCollision::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("layerzToHit", layerzToHit);
    fields.Add("min_dist", min_dist);
    fields.Add("speed", speed);
    fields.Add("rayLengh", rayLengh);
}

void CameraCollision::OnStart()
{
    start_pos = Object().LocalPosition();
    max_dist = Distance(target->Position(), Object().Position());
}

void CameraCollision::OnLateUpdate()
{
    const Ray back{target->Position(), target->Forward()};
    const float cur_dist = Distance(back.origin, Object().Position());
    // A ball as wide as the room that the near plane's corners need: a wall beside the line, not only across it,
    // stops the camera before the near plane cuts into the blocks.
    const auto hit = Physics::CastSphere(back, wallStandOff, rayLengh, layerzToHit, Triggers::Skip);
    if (!hit && cur_dist < max_dist)
        Object().SetLocalPosition(Lerp(Object().LocalPosition(), start_pos, speed * Time::Delta()));
    else if (StopsCamera(hit) && cur_dist > min_dist)
        Object().SetPosition(back.At(hit->distance));
    if (const Ref<FollowKiller> follow = Object().GetInParents<FollowKiller>())
        follow->ShowFollowed(Distance(back.origin, Object().Position()));
}
