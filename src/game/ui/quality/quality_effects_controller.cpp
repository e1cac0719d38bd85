/*
 * Fits the scene's effects to a stored quality level and lowers that level when frames come too
 * slowly. `LoadLevel` copies the preference into a shared level, which each effect component
 * compares with its own `workQuality` when it is enabled or refreshed. The frame counter writes a
 * lower preference, reloads it and refreshes the components, in that order. Depth of field also
 * has a controller that sets its focus in every update.
 */
#include "game/ui/quality/quality_effects_controller.h"

#include "game/character/player_manager_2.h"
#include "game/core/util/messages.h"
#include "game/ui/settings/ui_panel_options.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"

void QualityEffectsController::LoadLevel()
{
    // A stored value outside the range is pulled in, so 7 is read as 3.
    currentQualityLevel = static_cast<QualityLevel>(Clamp(Preferences::GetInt("EffectsQuality"), 0, 3));
}

float QualityEffectsController::ForCurrentLevel(const ByLevel& values)
{
    const auto level = static_cast<std::size_t>(currentQualityLevel);
    return level < values.size() ? values[level] : -1;
}

void QualityEffectsController::SetupFog(const ByLevel& values)
{
    Environment::Current().fogEnd = ForCurrentLevel(values);
}

void SetupGameObjectQualityEffects::UpdateEffects()
{
    for (const auto& entry : SceneObject::FindComponents<SetupGameObjectQualityEffects>()) {
        // `OnEnable` can thus run many times on one component, which is why it works from saved
        // start values and not from those it has already changed.
        if (entry && entry->IsLive())
            entry->OnEnable();
    }
}

void SetupGameObjectQualityEffects::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("workQuality", workQuality);
}

void SetupGameObjectQualityEffects::OnCreate()
{
    if (const Ref<Camera> camera = Get<Camera>())
        startFarValue = camera->farClip;
}

void SetupGameObjectQualityEffects::OnEnable()
{
    switch (type) {
    case Type::ActivateGameObject:
        if (Surplus() < 0)
            Object().SetActive(false);
        break;
    case Type::LightShadows: ApplyToLight(); break;
    case Type::DoF:
    case Type::Bloom: Run(ApplyToPostEffects()); break;
    case Type::OnlyShadows:
        if (Surplus() < 0)
            Get<Light>()->shadows = Light::Shadows::None;
        break;
    case Type::ClippingFar:
        if (const Ref<Camera> camera = Get<Camera>()) {
            const float far = QualityEffectsController::ForCurrentLevel(currentFarValues);
            // -1 stands for no value at this level, and the camera gets back the distance it was
            // created with.
            camera->farClip = far == -1 ? startFarValue : far;
        }
        break;
    }
}

int SetupGameObjectQualityEffects::Surplus() const
{
    // Negative means that the level is too low for the effect: level 1 with a `workQuality` of 2
    // gives -1.
    return static_cast<int>(QualityEffectsController::currentQualityLevel) - workQuality;
}

void SetupGameObjectQualityEffects::ApplyToLight()
{
    Color& ambient = Environment::Current().ambientColor;
    if (Surplus() < 0) {
        ambient = startSkyColor.value_or(ambient);
        return Object().SetActive(false);
    }
    Get<Light>()->shadows = Surplus() == 0 ? Light::Shadows::High : Light::Shadows::VeryHigh;
    // The colour is saved once and halved from the saved copy, so a component of 0.8 stays at 0.4
    // however often this runs. Halving the current colour would darken the scene with each
    // refresh.
    startSkyColor = startSkyColor.value_or(ambient);
    ambient = *startSkyColor * 0.5f;
}

Routine SetupGameObjectQualityEffects::ApplyToPostEffects()
{
    co_await EndOfFrame();
    const bool on = Surplus() >= 0;
    const Ref<PostEffects> effects = Get<PostEffects>();
    if (type == Type::Bloom) {
        effects->bloom = on;
        effects->SetEnabled(on && effects->Enabled());
    } else if (on) {
        Get<DoFController>()->enabledDof = true;
    } else {
        // The controller writes `depthOfField` in its own update, so it has to be disabled as well
        // or it could turn the effect on again.
        Get<DoFController>()->SetEnabled(false);
        effects->depthOfField = false;
    }
}

void FPSInGameController::Describe(Fields& fields) { fields.Add("updateInterval", updateInterval); }

void FPSInGameController::OnUpdate()
{
    constexpr float stall = 0.3f, leastRate = 20;
    // A single long frame is left out of both the count and the time, so one hitch does not lower
    // the quality.
    if (Time::RealDelta() >= stall)
        return;
    ++frames;
    measured += Time::RealDelta();
    if (measured <= updateInterval)
        return;
    // 57 frames in 3 seconds make 19 a second, which is below 20 and costs a step.
    const bool tooSlow = static_cast<float>(frames) / measured < leastRate;
    StartWindow();
    if (tooSlow)
        StepDown();
}

void FPSInGameController::StartWindow()
{
    frames = 0;
    measured = 0;
}

void FPSInGameController::StepDown()
{
    const int level = static_cast<int>(QualityEffectsController::currentQualityLevel);
    // One step for each slow window. Once the level is 0, a resolution setting of 0 is changed to
    // 1 and the measuring ends; with another setting nothing changes and no message is sent.
    if (level > 0) {
        Preferences::SetInt("EffectsQuality", level - 1);
        QualityEffectsController::LoadLevel();
        SetupGameObjectQualityEffects::UpdateEffects();
    } else if (Preferences::GetInt("ScreenResolution") == 0) {
        UI_PanelOptions::SetResolution(1);
        SetEnabled(false);
    } else {
        return;
    }
    PropManager::SendGlobalMessage(Texts::Get("0807"), 4);
}

void DoFController::Describe(Fields& fields)
{
    fields.Add("typeCamera", typeCamera);
    fields.Add("FocalLength", FocalLength);
    fields.Add("enabledDof", enabledDof);
}

void DoFController::OnUpdate()
{
    if (typeCamera == TypeCamera::TrainingBedCamera) {
        enabledDof = true;
        FocalLength = 30;
    }
    PostEffects& effects = *Get<PostEffects>();
    effects.focusDistance = FocusDistance();
    // Nearer than 5, the focal length drops by 2 for each unit: a `FocalLength` of 30 gives 24 at
    // a distance of 2, and the full 30 from 5 on.
    effects.focalLength = FocalLength - 2 * (5 - Clamp(effects.focusDistance, 0, 5));
    effects.depthOfField = enabledDof;
}

float DoFController::FocusDistance() const
{
    constexpr float reach = 300;
    if (typeCamera == TypeCamera::PlayerCamera)
        return Object().GetInParents<PlayerManager_2>()->raycastDistance;
    if (typeCamera == TypeCamera::TrainingBedCamera)
        return 0.3f;
    const auto hit = Physics::CastRay({Object().Position(), Object().Forward()}, reach);
    // With nothing in reach, the focus lies at the ray's full length.
    return hit ? hit->distance : reach;
}
