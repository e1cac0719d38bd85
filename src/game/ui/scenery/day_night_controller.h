#pragma once

#include "platform/render/lighting.h"
#include "platform/render/material.h"
#include "platform/render/ramp.h"
#include "platform/scene/component.h"

/// Turns the sun, and derives the light, the fog and the sky from its height. Ramps run from night to day.
class DayNightController final : public Component {
public:
    static inline Ref<DayNightController> instance;

    void SetDay(bool state);
    void ChangeByTime(float timeToChange);
    /// Runs ahead in whole seconds. The time comes from a peer, so it counts as a day at most.
    void SynchronizationDayTime(float addTime);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

    bool isDay = true;
    float skySpeed = 1;

private:
    Light& Sun() const;
    void ColorTheAir(float day);
    /// The sun follows in steps, so that shadows need not be drawn anew every frame.
    void Turn(Vec3 degrees);

    Ref<SceneObject> lightRotate;
    Ref<Light> nightLight;
    std::vector<Ref<SceneObject>> dayGameObjects, nightGameObjects;
    Ramp<Color> nightDayColor, nightDayFogColor, nightStarsColor;
    Ramp<float> fogDensityCurve;
    std::shared_ptr<Material> startsMaterial;
    float maxIntensity = 3, minIntensity = 0, maxNightIntensity = 0.6f, minNightIntensity = 0;
    float minPoint = -0.2f, minAmbientPoint = -0.2f; ///< Heights, -1 to 1, at which the lights and the day have faded.
    float maxAmbient = 1, minAmbient = 0, fogScale = 1;
    float dayAtmosphereThickness = 0.4f, nightAtmosphereThickness = 0.87f;
    Vec3 dayRotateSpeed, nightRotateSpeed; ///< Degrees a second.
    float timeBetweenRotate = 0, timer = 0;
    Vec3 rotate; ///< Gathered since the sun's last step.
};

/// Keeps a dome as large as the main camera can see.
class SkyResize final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    float standartRadius = 1, offset = 0;
};

/// One sky that a built map may have.
class SkyMaterialLink final : public Component {
public:
    void Apply();
    void Describe(Fields& fields) override;

    std::shared_ptr<Material> skyMaterial;
    bool fogActive = false;
    Color fogColor, ambientColor;
    float fogStart = 0, fogEnd = 0;
};
