#pragma once

#include "platform/physics/physics.h"

class DamageGetter;

/// What shots and projectiles can hit.
LayerMask ShotLayers();

/// The first thing in a shot's way. It passes through the shooter, and through triggers and character
/// controllers that are no hit zones.
std::optional<RayHit> CastShot(Ray ray, float length, LayerMask layers, Ref<SceneObject> shooter);

struct Victim {
    Ref<Collider> collider;
    Ref<DamageGetter> zone;
};

/// Of the colliders with a hit zone, each character's first.
std::vector<Victim> OnePerCharacter(const std::vector<Ref<Collider>>& colliders);
