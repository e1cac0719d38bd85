#pragma once

#include "platform/scene/component.h"

/// Flashes the HUD's mark towards whoever hurt the local player. At rest the mark points to the bottom of the screen.
class ShowBloodyAngle final : public Component {
public:
    static inline Ref<ShowBloodyAngle> instance;

    void Describe(Fields& fields) override;
    void OnCreate() override { instance = this; }
    void OnEnable() override { StopAll(); }

    /// Nothing for no attacker, or for the player himself.
    void StartBlood(Ref<SceneObject> enemy);
    void StopAll();

private:
    Routine BloodTimer(Ref<SceneObject> killer);

    float seconds = 0.1f;
};
