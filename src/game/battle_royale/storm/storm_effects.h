#pragma once

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <memory>

struct Material;

/// The storm's look around a player outside the zone: effect objects, a hole in the sky on the storm's side, the
/// storm's light, fog and sky, and a flicker of the light.
class StormEffectController final : public Component {
public:
    static inline Ref<StormEffectController> instance;
    static constexpr float holeDistance = 250, holeHeight = 200; ///< World units.
    static constexpr float flickerOffset = 0.08f; ///< Most a colour channel moves from `ambientColor`.

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    void OnEffects();
    void OffEffect();
    void ActivateEffects(bool state);
    bool IsOn() const { return on; }

private:
    Routine Flicker();

    Ref<SceneObject> hole;
    std::vector<Ref<SceneObject>> activateGO;
    Color ambientColor{0.45f, 0.25f, 0.6f}, fogColor{0.5f, 0.3f, 0.65f};
    std::shared_ptr<Material> quazzleSky;
    std::shared_ptr<Material> reserveSky;
    RoutineHandle flicker;
    bool on = false;
};

/// Keeps its object at the followed player.
class StormFollowEffects final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;

    Vec3 offset{};
};
