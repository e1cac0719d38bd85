#pragma once

#include "platform/scene/component.h"

/// The crosshair. Each arm sits under a parent whose up axis points away from the centre.
class SightController final : public Component {
public:
    static inline Ref<SightController> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override { instance = this; }
    void OnUpdate() override;

    /// A swing doubles `coefShoot`, which then sinks back to 1.
    void OnShoot() { coefShoot = 2; }

    float gunSpread = 0, currentSpread = 0; ///< Pixels.
    float coefShoot = 1;

private:
    Ref<SceneObject> upSight, leftSight, rightSight, bottomSight;
};

/// Shows the damage that the local player deals: quick hits as one sum, head shots at once.
class HitLabelSpawner final : public Component {
public:
    void OnStart() override;

    void AddSpawn(Vec3 position, float hitDamage, bool isHeadShot);
    static void Spawn(Vec3 position, const std::string& text);

private:
    Routine ShowSum();

    float damage = 0;
    Vec3 targetPos{0};
    RoutineHandle summing;
};
