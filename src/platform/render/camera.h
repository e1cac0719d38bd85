#pragma once

#include "platform/scene/component.h"
#include "platform/scene/layers.h"

class Texture;

/// Looks along its object's z axis; the object's scale does not matter. Screen points are pixels and viewport points
/// 0..1, both from the bottom left, and their z is the distance ahead of the camera. All of it works with drawing off.
class Camera final : public Component {
public:
    /// What is behind the things that the camera draws.
    enum class Clear {
        Sky,
        Color,
        Depth, ///< The picture of earlier cameras, which everything here covers.
        Nothing, ///< The picture of earlier cameras, and their depths.
    };

    /// The live camera tagged "MainCamera" or, with none, the one that draws the world; of several, the deepest.
    static Ref<Camera> Main();
    /// The live cameras, lowest depth first.
    static std::vector<Ref<Camera>> All();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    bool Sees(int layer) const { return layers.Has(layer); }
    /// Of `target`, or else of the screen.
    Vec2 PixelSize() const;
    float Aspect() const;

    /// Behind the camera z is negative and the point is mirrored through the centre.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    Vec3 ViewportToScreen(Vec3 point) const;
    /// Starts on the near plane.
    Ray ViewportRay(Vec2 point) const;
    Ray ScreenRay(Vec2 point) const;

    /// Draws once, enabled or not, into a new picture. With drawing off that holds just the background colour.
    std::shared_ptr<Texture> TakePicture(int width, int height);

    int depth = 0; ///< Cameras draw from the lowest to the highest.
    LayerMask layers = LayerMask::All();
    Clear clear = Clear::Sky;
    Color background = Colors::black;
    float fieldOfView = 60; ///< Vertical.
    float nearClip = 0.1f;
    float farClip = 400;
    bool orthographic = false;
    float orthographicSize = 5; ///< Half the height of the view.
    /// Draws at full resolution whatever the render scale, under a fixed studio light with no fog and no shadows, and
    /// puts models among the flat batches by `Renderer::flatOrder`.
    bool interface = false;
    /// Draws into this instead of the screen, for showing it live. Its pixels in memory stay as they were.
    std::shared_ptr<Texture> target;

private:
    /// Half the width and height of the view, that far ahead.
    Vec2 HalfView(float distance) const;
};

/// Bloom and depth of field for the camera of its object, when that draws to the screen. With both off, or this
/// disabled, they cost nothing.
class PostEffects final : public Component {
public:
    void Describe(Fields& fields) override;

    bool bloom = false;
    float bloomThreshold = 0.8f; ///< The brightness, 0 to 1, above which things shine.
    float bloomIntensity = 0.45f;
    bool depthOfField = false;
    float focusDistance = 10;
    float focalLength = 50; ///< Millimetres; a longer lens blurs more.
};
