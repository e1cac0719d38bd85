#include "game/character/view/third_person_cameras.h"

#include "game/character/armor/armor_on_player.h"
#include "game/character/player_manager_2.h"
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
/// How much a camera held off a wall by the third-person rig leans away from it on its way back.
constexpr float wallLeaning = 0.02f;
/// Below this cosine between the way back and a wall's face, the camera meets the wall at a glance.
constexpr float grazing = 0.5f;
/// In metres across from the player's upright axis: nearer, the camera is within the head and the shoulders.
constexpr float bodyClearance = 0.5f;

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

Ray CameraTPS::BackRay() const
{
    const Ray resting{target->Position(), target->Forward()};
    // The pivot sits beside the head, so along a wall it lies inside the wall, and a cast that starts inside a collider
    // passes through it. The way from the head out to the pivot is cast first: a wall on it holds the pivot short of
    // it, and the camera goes back along the wall instead of into it.
    const Ref<SceneObject> head = target->Parent();
    if (!head)
        return resting;
    const Vec3 out = resting.origin - head->Position();
    const float reach = Length(out);
    if (reach < leastPlacedDistance)
        return resting;
    const Ray side{head->Position(), out / reach};
    const auto wall = Physics::CastSphere(side, hitRadius, reach, layerzToHit, Triggers::Skip);
    if (!StopsCamera(wall))
        return resting;
    // Along the wall, a little away from it, so that the ball that is cast leaves the face it starts against.
    Vec3 direction = resting.direction;
    if (const float into = -Dot(direction, wall->normal); into > -wallLeaning)
        direction = Normalized(direction + wall->normal * (into + wallLeaning));
    return {side.At(wall->distance), direction};
}

void CameraTPS::OnLateUpdate()
{
    Place();
    HideTheBodyAroundTheLens();
}

void CameraTPS::HideTheBodyAroundTheLens()
{
    const Ref<PlayerManager_2> player = Object().GetInParents<PlayerManager_2>();
    if (!player || !player->isMine())
        return;
    // Entering either view dresses the body anew, so the state is known again.
    if (player->camera_mode != PlayerManager_2::THIRD_PERSON) {
        bodyHidden = false;
        return;
    }
    const Vec3 away = Object().Position() - player->Object().Position();
    const bool inside = Length(Vec3(away.x, 0, away.z)) < bodyClearance;
    if (inside != bodyHidden) {
        player->ShowOwnBody(!inside);
        bodyHidden = inside;
    }
}

void CameraTPS::Place()
{
    const Ray back = BackRay();
    const bool heldByAWall = back.origin != target->Position();
    const auto hit = Physics::CastSphere(back, hitRadius, distMax - hitRadius, layerzToHit, Triggers::Skip);
    if (!StopsCamera(hit)) {
        if (heldByAWall)
            Object().SetPosition(back.At(Length(startPos)));
        Object().SetLocalPosition((heldByAWall ? Object().LocalPosition() : startPos) + addValue);
        return ShowHelmetAt(infinity);
    }
    // A wall met at a glance, such as one the player walks along, is followed back instead: pulled in to the pivot,
    // the camera would look into the wall from the player's shoulder.
    if (const float into = -Dot(back.direction, hit->normal); into < grazing) {
        const Ray along{back.At(hit->distance), Normalized(back.direction + hit->normal * (into + wallLeaning))};
        const float rest = Length(startPos) - hit->distance;
        const auto further = Physics::CastSphere(along, hitRadius, rest, layerzToHit, Triggers::Skip);
        if (!StopsCamera(further)) {
            Object().SetPosition(along.At(rest));
            Object().SetLocalPosition(Object().LocalPosition() + addValue);
            return ShowHelmetAt(infinity);
        }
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
