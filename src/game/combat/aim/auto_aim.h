#pragma once

#include "platform/scene/component.h"

#include <optional>
#include <span>

class Camera;
struct RayHit;
class TargetableObject;

/// Pulls the view toward the visible enemy that is nearest to the crosshair. Rectangles are pixels from the top left.
class AutoAim {
public:
    AutoAim(Ref<SceneObject> toRotate, Ref<SceneObject> aimSource);

    void UpdateAimSource(Ref<SceneObject> aimSource) { transformAimSource = aimSource; }
    /// The degrees of pitch (x) and yaw (y) to add in this physics step; `aimCoef` is the scope's magnification.
    Vec3 CalculateAutoAim(float aimCoef);

    static Vec2 GetAimPoint();
    void GetVisibleTargets(std::vector<Rect>& result) const;
    static std::optional<Rect> GetBestTarget(const std::vector<Rect>& targets);
    /// How far the aim point lies outside: x upright, y sideways.
    static Vec2 CalculateDirection(const Rect& target);
    /// The nearest first.
    static void HitArrayQuickSort(std::span<RayHit> hits);

    Ref<SceneObject> transformToRotate;

private:
    std::optional<Rect> VisibleRect(const Camera& camera, const TargetableObject& target) const;
    bool InLineOfSight(const TargetableObject& target) const;

    std::vector<Rect> avaliableTargets;
    Ref<SceneObject> transformAimSource;
};

/// Copies the turn of the scene's object "AutoAimProxy".
class AutoAimGetter final : public Component {
public:
    enum class Type { HORIZONTAL, VERTICAL, BOTH };

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

    Type type = Type::BOTH;
    bool isOn = true;

private:
    static inline Ref<SceneObject> aimProxy;
};

/// Marks that object.
class AutoAimProxy final : public Component {
public:
    enum class Type { SINGLE_OBJECT, TWO_OBJECTS };

    void Describe(Fields& fields) override;

    bool isOn = false;
    Type type = Type::SINGLE_OBJECT;
    Ref<SceneObject> rotateObject, rotateVertical, rotateHorizontal;
};
