#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

/// Raises the fire flag while it is held, and shows the icon that fits the weapon.
class FireButton final : public Component, public PointerListener {
public:
    enum class TypeFireIcon { Bullet, Melee, Build };

    static inline Ref<FireButton> instance;

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDisable() override;
    void OnPress(bool pressed) override;

    void SwitchFireIcon(const std::string& weapon);
    static TypeFireIcon GetType(const std::string& weapon);

private:
    Ref<SceneObject> icons; ///< Its children are named after the kinds.
};

class JumpButton final : public Component, public PointerListener {
public:
    void OnPress(bool pressed) override;
    void StartJump();
};
