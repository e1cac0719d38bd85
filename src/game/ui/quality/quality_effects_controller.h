#pragma once

#include "platform/scene/component.h"

#include <array>
#include <optional>

class PlayerManager_2;

/// The effects quality of the whole process.
class QualityEffectsController : public Component {
public:
    enum class QualityLevel { Low, Medium, Hight, VeryHight };
    using ByLevel = std::array<float, 4>;

    static inline QualityLevel currentQualityLevel = QualityLevel::Low;

    /// Takes the level from the preferences.
    static void LoadLevel();
    /// -1 for a level that does not exist.
    static float ForCurrentLevel(const ByLevel& values);
    /// Sets where the fog ends.
    static void SetupFog(const ByLevel& values);
};

/// Switches one costly thing off when its object is enabled below the level `workQuality`.
class SetupGameObjectQualityEffects final : public Component {
public:
    enum class Type { ActivateGameObject, LightShadows, DoF, Bloom, OnlyShadows, ClippingFar };

    /// The far distance of `ClippingFar` cameras; -1 for the camera's own.
    static inline QualityEffectsController::ByLevel currentFarValues{-1, -1, -1, -1};

    /// Applies every live entry again.
    static void UpdateEffects();

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    /// How many levels the current one is above `workQuality`.
    int Surplus() const;
    /// The scene is authored to be bright enough without this light, so the ambient light yields to it.
    void ApplyToLight();
    Routine ApplyToPostEffects();

    Type type = Type::ActivateGameObject;
    int workQuality = 0;
    std::optional<Color> startSkyColor;
    float startFarValue = 0;
};

/// Lowers the quality a step, and at last the resolution, while the game runs too slowly.
class FPSInGameController final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { StartWindow(); }
    void OnPause(bool paused) override { StartWindow(); }
    void OnUpdate() override;

private:
    void StartWindow();
    void StepDown();

    float updateInterval = 20; ///< Real seconds of one measurement.
    float measured = 0; ///< Of those, how many have passed without stalls.
    int frames = 0;
};

/// Focuses the `PostEffects` beside it on what is aimed at.
class DoFController final : public Component {
public:
    enum class TypeCamera { PlayerCamera, KillerCamera, TrainingBedCamera };

    void Describe(Fields& fields) override;
    void OnUpdate() override;

    TypeCamera typeCamera = TypeCamera::PlayerCamera;
    float FocalLength = 50; ///< Millimetres, from a focus distance of 5 on.
    bool enabledDof = false;

private:
    float FocusDistance() const;
};
