#pragma once

#include "platform/base/random.h"
#include "platform/physics/body.h"
#include "platform/scene/layers.h"

class ClipPlayer;

/// Each axis is a tenth from -1 to 0.9, so a seeded generator gives the same on every client.
Vec3 NextScatter(RandomGenerator& generator);

/// How a grenade looks once it has stuck.
class GrenadeActivation final : public Component {
public:
    void Describe(Fields& fields) override;
    /// `life` is the seconds over which it grows.
    void OnCrushGrenade(float life);

private:
    void ObjectsActivation();
    Routine ScaleCoroutine(float life);
    Routine AnimateActivation();

    bool isScaling = false; ///< Grows over the grenade's life.
    Ref<SceneObject> _scalingObject;
    float _finalScale = 0; ///< Added to its scale of 1.
    bool needReActivate = false; ///< Switches the objects below.
    std::vector<Ref<SceneObject>> _activationObjects, _deactivationObjects;
    bool needAnimation = false; ///< Plays the two clips.
    Ref<ClipPlayer> _animation;
    std::string _animationActivation, _animationWork;
    float _activationTime = 0;
};

/// Throws the bodies on and below its object upwards, whenever it is enabled.
class ExplosionForce final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    float force = 0;
    float radiusKoeff = 0.15f; ///< How far they stray from the vertical.
    ForceMode forceMode = ForceMode::Force;
    static constexpr int MAGIC_SEED = 42; ///< So that every client scatters them alike.
    RandomGenerator rand{MAGIC_SEED};
};

/// Pushes the bodies round it away, whenever it is enabled.
class PhysicsExplosion final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    float expRadius = 5, expForce = 100;
    LayerMask layersToHit;
};

/// Hands a copy of the first child of its object to the effect pool when it is destroyed.
class DetachOnDestroy final : public Component {
public:
    void OnDestroy() override;
};

/// Lifts a stuck projectile and lets it fall again.
class SetKinematicObject final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetKinematicTrue();
};
