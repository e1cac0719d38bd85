#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"

/// Shines along its object's z axis, from infinitely far. The two brightest live ones light the world, and the sky
/// shows the first as its sun. While there is none, a plain sun without shadows stands in.
class Light final : public Component {
public:
    enum class Shadows { None, High, VeryHigh };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    Color color{1, 0.93f, 0.78f};
    float intensity = 1; ///< At 1, with the usual ambient light, a sunlit top shows its texture's own colours.
    Shadows shadows = Shadows::None; ///< Only one light casts them; one that wants to counts as the brightest.
    float shadowStrength = 1;
    float shadowDistance = 45; ///< About how far from the camera shadows reach.
    bool moon = false; ///< While it is the first light, the sky is that of the night.
};

/// The air of the scene: ambient light, fog and sky.
struct Environment {
    enum class FogMode { Linear, Density };

    /// Any code may change it; an `Atmosphere` sets it for its scene.
    static Environment& Current();

    Color ambientColor{0.62f, 0.68f, 0.8f}; ///< The light of the sky.
    float ambientIntensity = 1;
    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = SkyStyle().horizon;
    float fogStart = 35;
    float fogEnd = 190; ///< Fog is complete at a camera's far distance at the latest, so that nothing pops.
    float fogDensity = 0.01f; ///< Per metre: 1 - exp(-(density x distance)^2) of a colour is lost.
    std::shared_ptr<Material> sky = std::make_shared<Material>(Shader::Sky);
    std::shared_ptr<Material> stars; ///< When set, its colour is that of the stars.
};

/// Sets the environment when it is created, and puts the usual one back when it goes. Fog that is given no colour
/// takes that of the sky's horizon.
class Atmosphere final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

    Environment settings;
};
