/*
 * Gives grenades, explosions and projectiles their visible and physical effects. The two force
 * components act on being enabled, so each new enabling pushes again, while a grenade's look
 * starts with OnCrushGrenade and runs on in routines. The components do not call one another.
 */
#include "game/combat/effects/explosion_effects.h"

#include "game/combat/effects/blocks_container.h"
#include "game/combat/projectiles/whizzbang.h"
#include "platform/animation/clip_player.h"
#include "platform/physics/collider.h"

Vec3 NextScatter(RandomGenerator& generator)
{
    const auto next = [&] { return static_cast<float>(generator.Range(0, 20) - 10) / 10; };
    // Braces fix the order of the draws as x, y, z, so a seed gives the same vector with any
    // compiler. A draw of 0 becomes -1, one of 19 becomes 0.9.
    return {next(), next(), next()};
}

void GrenadeActivation::Describe(Fields& fields)
{
    fields.Add("isScaling", isScaling);
    fields.Add("scalingObject", _scalingObject);
    fields.Add("finalScale", _finalScale);
    fields.Add("needReActivate", needReActivate);
    fields.Add("activationObjects", _activationObjects);
    fields.Add("deactivationObjects", _deactivationObjects);
    fields.Add("needAnimation", needAnimation);
    fields.Add("animation", _animation);
    fields.Add("animationActivation", _animationActivation);
    fields.Add("activationTime", _activationTime);
    fields.Add("animationWork", _animationWork);
}

void GrenadeActivation::OnCrushGrenade(float life)
{
    if (isScaling)
        Run(ScaleCoroutine(life));
    if (needReActivate)
        ObjectsActivation();
    if (needAnimation && _animation)
        Run(AnimateActivation());
}

void GrenadeActivation::ObjectsActivation()
{
    // Activation goes first, so an object in both lists ends up inactive.
    for (const bool on : {true, false}) {
        for (const Ref<SceneObject>& object : on ? _activationObjects : _deactivationObjects) {
            if (object)
                object->SetActive(on);
        }
    }
}

Routine GrenadeActivation::ScaleCoroutine(float life)
{
    // With a final scale of 2 and a life of 4, the scale is 1.5 after one second and about 3 at
    // the end. A life of 0 skips the loop and so the division. The object is tested again after
    // each wait, as it may be gone.
    for (float now = 0; now < life && _scalingObject; co_await NextFrame()) {
        now += Time::Delta();
        _scalingObject->SetLocalScale(Vec3(1 + _finalScale * now / life));
    }
}

Routine GrenadeActivation::AnimateActivation()
{
    _animation->SetEnabled(true);
    _animation->Play(_animationActivation);
    co_await Seconds(_activationTime);
    // The clip player may have been destroyed during the wait.
    if (_animation)
        _animation->Play(_animationWork);
}

void ExplosionForce::Describe(Fields& fields)
{
    fields.Add("force", force);
    fields.Add("radiusKoeff", radiusKoeff);
    fields.Add("forceMode", forceMode);
}

void ExplosionForce::OnEnable()
{
    for (const Ref<Body>& body : Object().GetAllInChildren<Body>()) {
        body->SetKinematic(false);
        body->useGravity = true;
        // With the default factor of 0.15 the upward part is at least 0.85 before normalizing. The
        // generator is not reseeded on enabling, so clients agree only if they enable this equally
        // often and find the bodies in the same order.
        body->AddForce(Normalized(Axis::up + NextScatter(rand) * radiusKoeff) * force, forceMode);
    }
}

void PhysicsExplosion::Describe(Fields& fields)
{
    fields.Add("expRadius", expRadius);
    fields.Add("expForce", expForce);
    fields.Add("layersToHit", layersToHit);
}

void PhysicsExplosion::OnEnable()
{
    for (const Ref<Collider>& collider : Physics::OverlapSphere(Object().Position(), expRadius, layersToHit)) {
        // Scaling by mass lets the impulse change the speed of light and heavy bodies alike.
        if (const Ref<Body> body = collider->Get<Body>())
            body->AddExplosionForce(expForce * body->mass, Object().Position(), expRadius, 2, ForceMode::Impulse);
    }
}

void DetachOnDestroy::OnDestroy()
{
    const Ref<SceneObject> child = Object().Child(0);
    if (!child || !BlocksContainer::blocksContainer)
        return;
    // The child itself is doomed by now.
    Instantiate(child, BlocksContainer::blocksContainer)->SetName("Rockets");
}

void SetKinematicObject::Describe(Fields& fields)
{
    fields.Action("SetKinematicTrue", &SetKinematicObject::SetKinematicTrue);
}

void SetKinematicObject::SetKinematicTrue()
{
    // The fall starts half a unit up and from rest. The object must have both a Body and a
    // DontGoThroughThings.
    Object().SetPosition(Object().Position() + Axis::up / 2);
    Get<Body>()->velocity = {};
    Get<DontGoThroughThings>()->SetEnabled(true);
}
