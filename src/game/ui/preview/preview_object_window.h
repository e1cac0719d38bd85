#pragma once

#include "game/ui/menus/menu_base.h"

/// The panel of a preview, on the root of its template.
class IPreviewPanel {
public:
    virtual void Init(const MenuParams& parameters, Callback<> onClosePanel) = 0;
    /// What is shown in the world.
    virtual Ref<SceneObject> GetPreviewObject() = 0;
    /// The panel's widgets.
    virtual Ref<SceneObject> GetTransform() = 0;

protected:
    ~IPreviewPanel() = default;
};

namespace UI::PreviewObjects {

enum class TypeViewObject { NONE, BATTLECHEST, CHARACTER };

/// Swings the preview's camera round its own object as the player drags.
class PreviewObjectRotation final : public Component {
public:
    /// Swings back to the start angles; dragging is ignored meanwhile.
    void StartReturning()
    {
        i = 0;
        isReturning = true;
    }
    void Rotation(bool enable);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static constexpr float Sensitivity = 0.25f; ///< Degrees a pixel of touch, or a unit of the mouse's axes.

    void PlaceCamera();

    Vec3 distMin{0.f, 2.f, -13.f}, distMax{0.f, 2.f, -18.f}; ///< The camera's offsets at the two pitch limits.
    float minRotVertical = -4, maxRotVertical = 60, StartY = -32, StartX = 21;
    Ref<SceneObject> transformToRotate;
    float _camRotY = 0, _camRotX = 0; ///< Yaw and pitch.
    Vec3 distNow{0.f, 2.f, -13.f};
    bool isReturning = false;
    float i = 0; ///< How far the swing back has come.
};

/// The place where one kind of object is shown.
class PreviewObjectBase : public Component {
public:
    virtual TypeViewObject GetTypeViewObject() const;
    virtual std::string GetPanelPath() const { return panelPath; }
    virtual void Init(PreviewObjectRotation& rotation, const MenuParams& parameters);
    void Describe(Fields& fields) override;

    Callback<> onCloseObject;

protected:
    /// Null when there is no such template, or no panel on it.
    virtual IPreviewPanel* CreatePreviewPanel();

    std::string panelPath;
};

/// Closing its panel swings the camera back and leaves the window open.
class PreviewBattleChest final : public PreviewObjectBase {
public:
    PreviewBattleChest() { panelPath = "UI/Menu/Panel_BattleChest"; }
    TypeViewObject GetTypeViewObject() const override;
    void Init(PreviewObjectRotation& rotation, const MenuParams& parameters) override;
};

class PreviewCharacter final : public PreviewObjectBase {
public:
    PreviewCharacter() { panelPath = "UI/Menu/Panel_PreviewCharacter"; }
    TypeViewObject GetTypeViewObject() const override;
};

/// Shows one object in a light of its own, far from the garage. The first parameter is the `TypeViewObject`.
class PreviewObjectWindow final : public MenuBase {
public:
    MenuType Type() const override;
    void OnShow() override;
    void Close() override;
    void Describe(Fields& fields) override;

private:
    void SetupLight(bool state);

    TypeViewObject _currentTypeObject = TypeViewObject::BATTLECHEST;
    Ref<PreviewObjectRotation> _cameraRotator;
    std::vector<Ref<PreviewObjectBase>> PreviewPoints;
    /// The scene's light, while the window has its own.
    Color _lastLightColor, _lastFogColor;
    bool _lastFogActivate = false, lit = false;
};

} // namespace UI::PreviewObjects
