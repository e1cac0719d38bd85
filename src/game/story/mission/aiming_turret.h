#pragma once

#include "platform/scene/component.h"

class Body;

/// Turns a base and its barrels toward an aim point that glides after a target. Turrets and bots have one.
class AimingTurret final : public Component {
public:
    enum class WorkIn { Update, LateUpdate };
    enum class GunAxis { x, y, z };

    void Describe(Fields& fields) override;
    void OnCreate() override { pointerStartPos = pointer->LocalPosition(); }
    void OnUpdate() override { Aim(WorkIn::Update); }
    void OnLateUpdate() override { Aim(WorkIn::LateUpdate); }

    WorkIn workIn = WorkIn::LateUpdate;
    GunAxis gunAxis = GunAxis::x; ///< About which the barrels tilt.
    float speedHor = 4, speedVer = 4; ///< Of the base and of the aim point: the share of the way, a second.
    Ref<SceneObject> pointer;
    Ref<Body> baseRigidbody; ///< May be absent.
    std::vector<Ref<SceneObject>> turretStuff; ///< The barrels; at least one.
    Ref<SceneObject> target; ///< Without one the aim point goes back to its rest.
    bool rotateBase = true, rotateBarrel = true;

private:
    void Aim(WorkIn step);

    Vec3 pointerStartPos{0.f};
};
