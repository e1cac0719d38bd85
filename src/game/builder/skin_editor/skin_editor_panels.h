#pragma once

#include "game/builder/skin_editor/camera_rotation.h"
#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

class Button;
class ScrollBar;
class Sprite;
class Texture;
class Widget;

namespace SkinEditor {

/// The painter's tool buttons.
class SkinEditorInterfaceController final : public Component {
public:
    static inline Ref<SkinEditorInterfaceController> Instance;

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }
    /// Undo is not offered: a shown button goes again at the next frame.
    void OnUpdate() override { ActivateUndoButton(false); }

    /// Asks first.
    void ClearSkin();
    /// Asks whether to save, leave without saving, or stay.
    void Exit();
    void ToggleFillMode();
    void ToggleNoise();
    void SetColorSprite(Color color);
    void ActivateUndoButton(bool on);
    /// Puts out the fill light without changing the draw mode.
    void HideFillLight();

    Ref<SceneObject> undoButton, lightFillButton, lightNoiseButton;
    Ref<Widget> colorSprite;
    bool noiseActivated = false;

private:
    Routine LeaveAfterQuestion();
};

/// Shows and hides body parts, and moves the view to the head, the middle or the feet.
class SkinEditorPartsControl final : public Component {
public:
    void Describe(Fields& fields) override;

    void Head() { Toggle(head, headUI); }
    void Body() { Toggle(body, bodyUI); }
    void Arms() { Toggle(arms, armsUI); }
    void FootRight() { Toggle(footRight, footRightUI); }
    void FootLeft() { Toggle(footLeft, footLeftUI); }
    void MoveTop();
    void MoveMiddle();
    void MoveBottom();

    Ref<SceneObject> camera;
    Ref<SceneObject> head, body, arms, footRight, footLeft;
    Ref<Widget> headUI, bodyUI, armsUI, footRightUI, footLeftUI;
    Ref<Sprite> buttonTop, buttonMiddle, buttonBottom;

private:
    /// A hidden part also lets rays through to what is behind it.
    static void Toggle(const Ref<SceneObject>& part, const Ref<Widget>& button);
    void MoveTo(Vec3 position, const Ref<Sprite>& chosen);
    Routine Glide(Vec3 position);
};

/// Takes the colour from the skin while it works.
class SkinEditorPipette final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    void OnPressPipette();
    void StartWork();
    void StopWorking();

    bool working = false;
    Ref<Button> pipette;
    Ref<SceneObject> pipetteLight;
};

/// Zooms by the bar: the camera comes from 2 m to half a metre.
class SkinEditorScale final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    Ref<ScrollBar> bar;
    Ref<SceneObject> camera;
};

/// The palette window. Its picture is drawn as 762 x 572 units on an interface 720 units high, in the middle and a
/// twentieth of the screen lower, and holds 600 x 450 pixels.
class SkinEditorSelectColor final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

    void StartChange();
    void DisableColorPick();
    /// The palette's pixel under that screen point, clamped to the picture.
    Vec2 PaletteAt(Vec2 screenPosition) const;
    /// Reads the size of the screen again.
    void Measure();

    float width = 0, height = 0, X1 = 0, Y1 = 0, Y_1 = 0, coefX1 = 0, coefY1 = 0;
    Color currentColor = Colors::white;
    Color colorBefore = Colors::white; ///< Chosen when the palette opened; Escape goes back to it.
    bool working = false;
    Ref<SceneObject> selectColorWindow;
    Ref<Widget> color, oldColor;
    std::shared_ptr<Texture> texture;
    float posX = 0, posY = 0;
};

/// An area of the interface that, while pressed, keeps the brush and the turning camera still.
class SkinEditorDontPaintCollider final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override {}
    void OnStart() override;
    void OnPress(bool pressed) override;

    Ref<CameraRotationController> cameraRotation;
};

} // namespace SkinEditor
