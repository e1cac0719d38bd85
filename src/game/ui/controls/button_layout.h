#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

/// A button of the battle HUD that stands where the player has put it, or its copy in the layout editor. The two are
/// matched by name, and lie under like anchors.
class ButtonItemControl final : public Component, public PointerListener {
public:
    enum class Type { GameButton, OptionButton };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    /// A copy steps through its sizes.
    void OnClick() override;

private:
    float DefaultSize() const { return scaleDefault * standartScale; }
    void Place(Vec3 position, float size);
    void UpdatePosition();
    void OnBroadcast(const std::string& command);

    Vec3 standartPosition, startPosition;
    Vec3
        mousePosition; ///< With `mouseScale` above 0, the two replace the standard ones where there is no touch screen.
    float mouseScale = 0;
    float standartScale = 1, scaleDefault = 1.3f;
    Type type = Type::GameButton;
};

/// The layout editor.
class ButtonsPositionController final : public Component {
public:
    void SaveButtons();
    /// The stored layout stays until the next save.
    void ResetPosition();

    void Describe(Fields& fields) override;

private:
    Ref<SceneObject> leftAnchor, rightAnchor;
};
