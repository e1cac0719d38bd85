#pragma once

#include "platform/scene/component.h"
#include "platform/scene/layers.h"

/// Keeps a third-person camera on this side of walls, and has the helmet hidden when it comes close.
class CameraTPS final : public Component {
public:
    static inline Ref<CameraTPS> instance; ///< The one started last.

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnLateUpdate() override;

    Vec3 addValue; ///< Added to the camera's local position.
    float distCur = 3;

private:
    void Place();
    void ShowHelmetAt(float distance) const;
    /// A camera that a wall holds inside the player's head would see his shoulders as a ledge across the view.
    void HideTheBodyAroundTheLens();
    /// The way behind the player that the camera takes: from the pivot, or along a wall between it and the head.
    Ray BackRay() const;

    float hitRadius = 0.3f, distMin = 0.3f, distMax = 3, wall_offset = 0.5f;
    Ref<SceneObject> target; ///< The pivot; it faces the camera's resting place.
    LayerMask layerzToHit;
    Vec3 startPos;
    bool bodyHidden = false;
};

/// A simpler pull-in, by one ray, that glides back when the wall is gone.
class CameraCollision final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    float max_dist = 0, min_dist = 0, speed = 1, rayLengh = 3;
    Vec3 start_pos;
    Ref<SceneObject> target;
    LayerMask layerzToHit;
};
