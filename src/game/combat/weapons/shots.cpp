/*
 * Finds what a ray strikes and thins a list of colliders to one per character, with a DamageGetter
 * on the object marking a hit zone.
 */
#include "game/combat/weapons/shots.h"

#include "game/character/damage/damage_getter.h"
#include "platform/physics/character_controller.h"

#include <algorithm>

LayerMask ShotLayers()
{
    static const LayerMask layers =
        LayerMask::Of("Default", "Bot", "Player", "LocalPlayer", "IgnoreDetailGenerator", "Terrain");
    return layers;
}

std::optional<RayHit> CastShot(Ray ray, float length, LayerMask layers, Ref<SceneObject> shooter)
{
    // The first match is returned, so the result relies on the order in which the hits are listed.
    for (const RayHit& hit : Physics::CastRayAll(ray, length, layers)) {
        const bool tangible =
            hit.object->Get<DamageGetter>() || (!hit.collider->IsTrigger() && !hit.collider.As<CharacterController>());
        // A null shooter turns off the test for the shooter's own body.
        if (tangible && !(shooter && hit.object->IsUnder(shooter)))
            return hit;
    }
    return std::nullopt;
}

std::vector<Victim> OnePerCharacter(const std::vector<Ref<Collider>>& colliders)
{
    std::vector<Victim> victims;
    for (const Ref<Collider>& collider : colliders) {
        const Ref<DamageGetter> zone = collider->Get<DamageGetter>();
        // The null test must come first. Head and arm of A, then leg of B, give A's head and B's
        // leg.
        if (zone
            && std::ranges::none_of(victims, [&](const Victim& other) { return other.zone->IsSameCharacter(zone); }))
            victims.push_back({collider, zone});
    }
    return victims;
}
