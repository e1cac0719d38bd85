/*
 * Runs the moving parts of a map: doors, fans, platforms and teleports. Doors and platforms note
 * in OnTriggerStay that somebody is there, and OnPhysicsStep reads and clears that note, so
 * presence has to be reported anew for each step. A change of state stops the running movement and
 * starts another from wherever the object is. The fan instead keeps hold of the local player's
 * motor between enter and exit and steers it at each step, while a teleport acts at once on entry.
 */
#include "game/match/map_objects/map_objects.h"

#include "game/character/damage/damage_getter.h"
#include "game/character/player_manager_2.h"
#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "platform/audio/sound.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"

namespace {

constexpr float normalFallSpeed = 20;

bool IsLocalCharacter(const Collider& collider)
{
    const Ref<PlayerManager_2> character = collider.Get<PlayerManager_2>();
    return character && character->IsMine();
}

// The tolerance is needed because interpolated positions rarely equal their target exactly.
bool IsAt(Vec3 a, Vec3 b) { return Distance(a, b) < 1e-3f; }

} // namespace

void TriggersDoors::Describe(Fields& fields)
{
    fields.Add("triggerType", triggerType);
    fields.Add("openDistance", openDistance);
    fields.Add("openSpeed", openSpeed);
    fields.Add("open", open);
    fields.Add("close", close);
}

void TriggersDoors::OnCreate()
{
    const auto addLeaf = [this](Ref<SceneObject> leaf, Vec3 start, Vec3 way) {
        leaves.push_back({leaf, start, start + way, start});
    };
    const Ref<SceneObject> door1 = Object().Child(0), door2 = Object().Child(1);
    // A double door that has only one child is treated as a single sliding one, so door2 isn't
    // used below when it is missing.
    if (triggerType == TriggerType::doubleSlidedDoor && !door2)
        triggerType = TriggerType::singleSlidedDoor;
    if (triggerType == TriggerType::singleRotatingDoor) {
        addLeaf(door1, door1->LocalEuler(), {0.f, 0.f, 90.f});
    } else if (triggerType == TriggerType::doubleSlidedDoor) {
        addLeaf(door1, door1->Position(), door1->Right() * openDistance);
        // The negative distance sends the second leaf against its own right, so two leaves that
        // face the same way part.
        addLeaf(door2, door2->Position(), door2->Right() * -openDistance);
    } else {
        addLeaf(door1, door1->Position(), door1->Forward() * openDistance);
    }
}

void TriggersDoors::OnTriggerStay(Collider& other)
{
    if (other.Object().Root()->Get<PlayerManager_2>())
        targetCount = 1;
}

void TriggersDoors::OnPhysicsStep()
{
    // Acts only when the presence of a character equals closed: somebody at a closed door opens
    // it, and nobody at an open door closes it. The other two cases need no change.
    if ((std::exchange(targetCount, 0) > 0) != closed)
        return;
    closed = !closed;
    // An opening and a closing routine running together would both write to the same leaves.
    StopAllRoutines();
    Run(Move(!closed));
}

Routine TriggersDoors::Move(bool opening)
{
    const bool turns = triggerType == TriggerType::singleRotatingDoor;
    const Ref<Collider> turningLeaf = turns ? leaves.front().object->Get<Collider>() : nullptr;
    // A turning leaf has no collision from the start of its opening until a closing has run to its
    // end; a closing that is interrupted leaves the collider off.
    if (turningLeaf && opening)
        turningLeaf->SetEnabled(false);
    // A turning door plays the open sound in both directions.
    Sound::PlayAt(opening || turns ? open : close, Object().Position());
    for (float t = 0; t < 1; t += Time::Delta() * openSpeed) {
        for (Leaf& leaf : leaves) {
            // Each frame covers the share t of the way that is left, so the leaf starts slowly. At
            // openSpeed 0.5 and 0.02 seconds a frame, t grows by 0.01 per frame and reaches 1
            // after about 100 frames.
            leaf.current = Lerp(leaf.current, opening ? leaf.end : leaf.start, t);
            turns ? leaf.object->SetLocalEuler(leaf.current) : leaf.object->SetPosition(leaf.current);
        }
        co_await NextFrame();
    }
    if (turningLeaf && !opening)
        turningLeaf->SetEnabled(true);
}

void VentilatorForce::OnTriggerEnter(Collider& other)
{
    if (IsLocalCharacter(other))
        motor = other.Get<CharacterMotor>();
}

void VentilatorForce::OnTriggerExit(Collider& other)
{
    // Clearing motor ends the steering, and the fall limit goes back to a fixed value, not to the
    // one found on entry.
    if (motor && IsLocalCharacter(other))
        std::exchange(motor, nullptr)->maxFallSpeed = normalFallSpeed;
}

void VentilatorForce::OnPhysicsStep()
{
    constexpr float lowest = 7, highest = 15, turnSeconds = 5;
    if (!motor)
        return;
    motor->SetJumpInput(true);
    // Height over the current target. With coef1 at -15, a player 15.5 up gives 0.5: it is widened
    // to 1, the target drops to 7 and time restarts at 5, so she begins to sink at about 0.2.
    float above = coef1 + motor->Object().Position().y - Object().Position().y;
    if (above != 0) {
        const bool sinks = above > 0;
        above = std::copysign(Clamp(std::abs(above), 1, 999), above);
        coef1 = sinks ? -lowest : -highest;
        if (std::exchange(resetedTime, sinks) != sinks)
            time = turnSeconds;
    }
    // The floor of 1 keeps the division below valid; as time shrinks from 5 to 1 after a turn, the
    // motion gains speed.
    time = std::max(time - Time::physicsStep, 1.f);
    // A negative limit on the fall drives the player upwards.
    motor->maxFallSpeed = above / time;
}

void PlatformMove::Describe(Fields& fields)
{
    fields.Add("moveDistance", moveDistance);
    fields.Add("speed", speed);
    fields.Add("workOnCollide", workOnCollide);
    fields.Add("startMove", startMove);
    fields.Add("backMove", backMove);
}

void PlatformMove::OnCreate()
{
    start = Object().LocalPosition();
    end = start + moveDistance;
}

void PlatformMove::OnTriggerStay(Collider& other)
{
    if (other.Get<PlayerManager_2>() || other.Get<DamageGetter>())
        targetInTrigger = true;
}

void PlatformMove::OnPhysicsStep()
{
    if (workOnCollide) {
        // Presence equal to idle calls for a change: somebody on an idle platform sends it out,
        // and an empty one that isn't idle is sent back. In the first step with nobody there, this
        // merely sets idle.
        if (std::exchange(targetInTrigger, false) == idle)
            StartMove(!idle);
    } else if (IsAt(Object().LocalPosition(), idle ? start : end)) {
        StartMove(!idle);
    } else if (!moving) {
        StartMove(false);
    }
}

void PlatformMove::StartMove(bool back)
{
    // Set before the early return below, so that the state is right even when there is nowhere to
    // go.
    idle = back;
    moving.Stop();
    const Vec3 target = back ? start : end;
    // A platform that is there already neither moves nor sounds: one that goes nowhere would do so at every step.
    if (IsAt(Object().LocalPosition(), target))
        return;
    Sound::PlayAt(back ? backMove : startMove, Object().Position());
    moving = Run(Move(target));
}

Routine PlatformMove::Move(Vec3 target)
{
    for (float t = 0; t < 1; t += Time::Delta() * speed) {
        Object().SetLocalPosition(Lerp(Object().LocalPosition(), target, t));
        co_await NextFrame();
    }
    // Removes the remainder that the last interpolation leaves, so that IsAt recognises the
    // arrival and a shuttle turns round.
    Object().SetLocalPosition(target);
}

void Teleport::Describe(Fields& fields)
{
    fields.Add("teleportPoint", teleportPoint);
    fields.Add("getChildrenAsPoints", getChildrenAsPoints);
    fields.Add("additionalPoints", additionalPoints);
}

void Teleport::OnCreate()
{
    if (getChildrenAsPoints) {
        for (const Ref<SceneObject>& child : Object().Children())
            additionalPoints.push_back(child);
    }
    for (const Ref<SceneObject>& point : additionalPoints) {
        if (const Ref<Renderer> marker = point->Get<Renderer>())
            marker->SetEnabled(false);
    }
    if (teleportPoint)
        ListExtender::AddIfNotContains(additionalPoints, teleportPoint);
}

void Teleport::OnTriggerEnter(Collider& other)
{
    const Ref<NetworkView> view = other.Get<NetworkView>();
    // Online, each client moves just its own objects and leaves those of others to their owners;
    // offline, any object with a NetworkView is moved.
    if (!view || (ModeController::isOnline && !view->IsMine()))
        return;
    const Ref<SceneObject> point = Random::Element(additionalPoints);
    other.Object().SetPosition(point->Position());
    other.Object().SetRotation(point->Rotation());
}
