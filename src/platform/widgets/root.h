#pragma once

#include "platform/widgets/panel.h"

class Camera;

/// The top of an interface: a panel as large as the screen, with its origin in the middle. Below it one world unit is
/// one interface unit. Use the template Skin/Root, which has the camera.
class InterfaceRoot final : public Panel {
public:
    void Describe(Fields& fields) override;

    /// The scene's root, or else one that was kept from an earlier scene; absent when there is none.
    static Ref<InterfaceRoot> Current();

    /// The screen's height in interface units: the manual height, or more on a narrow screen.
    float ActiveHeight() const { return ScreenSize().y; }
    Vec2 ScreenSize() const;
    float PixelsPerUnit() const;

    /// Screen positions are pixels from the bottom left corner; viewport positions run from 0 to 1.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec2 viewport) const;

    Ref<Camera> GetCamera() const { return camera; }

protected:
    void FollowAnchors(const WidgetRect* outer) override;

private:
    float manualHeight = 720;
    float leastWidth = 1280; ///< A narrower screen shows more units of height instead of fewer of width.
    Ref<Camera> camera;
};

/// The enabled camera of the lowest depth that sees the layer; absent when there is none.
Ref<Camera> CameraForLayer(int layer);
