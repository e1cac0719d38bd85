/*
 * Turns a camera, the stage's lights and its environment into the one set of numbers that the
 * passes share. `ViewOf` sets the lens first, since the fog needs the far distance that `SetLens`
 * has put in order. A camera of the interface then gets a fixed light and returns early; the
 * others take the stage's lights, and the perspective ones its fog too.
 */
#include "platform/render/gpu/view.h"

#include "platform/render/camera.h"
#include "platform/render/gpu/objects.h"
#include "platform/render/stage.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>

namespace gpu {
namespace {

/// What a light of intensity 1 adds to the ambient light.
constexpr float directShare = 0.56f;

void SetLens(View& view, const Camera& camera, float aspect)
{
    // The view matrix is the inverse of the camera's pose, without the object's scale.
    const Quat turnBack = camera.Object().Rotation().Inverse();
    view.eye = camera.Object().Position();
    view.forward = camera.Object().Forward();
    view.orthographic = camera.orthographic;
    view.view = PoseMatrix(turnBack * -view.eye, turnBack);
    // A perspective cannot start at distance 0, an orthographic lens can. The far distance then
    // stays beyond the near one, as the projection divides by their difference.
    view.nearClip = camera.orthographic ? camera.nearClip : std::max(camera.nearClip, 0.001f);
    view.farClip = std::max(camera.farClip, view.nearClip + 0.01f);
    const float height = camera.orthographicSize, width = height * aspect;
    view.projection = camera.orthographic
        ? glm::orthoLH_NO(-width, width, -height, height, view.nearClip, view.farClip)
        : glm::perspectiveLH_NO(Radians(Clamp(camera.fieldOfView, 0.1f, 179)), aspect, view.nearClip, view.farClip);
    view.viewProjection = view.projection * view.view;
}

void SetStudioLight(View& view, const Camera& camera)
{
    const Quat turn = camera.Object().Rotation();
    view.ambient = {0.7f, 0.73f, 0.82f};
    // Given in the camera's space and turned with it, so the light comes from the upper left
    // behind the viewer whichever way the camera looks.
    view.lights[0] = {turn * Normalized(Vec3(-0.5f, 0.6f, -0.65f)), {0.5f, 0.47f, 0.4f}};
}

void SetSceneLight(View& view, const Stage& stage)
{
    view.ambient = Rgb(stage.environment.ambientColor) * stage.environment.ambientIntensity;
    std::vector<Light*> lights = stage.lights;
    if (lights.empty()) {
        // `moonlit` and `shadowLight` keep their defaults, false and null.
        view.lights[0] = {Quat::Euler(50, -35, 0) * -Axis::forward, Vec3(1, 0.93f, 0.78f) * directShare};
        return;
    }
    const auto rank = [](const Light* light) {
        return std::pair(light->shadows != Light::Shadows::None, light->intensity);
    };
    // Pairs compare by their first part first: a light with shadows at intensity 0.2 comes before
    // one without at 3. Equal ones stay in the order in which they were enabled.
    std::stable_sort(lights.begin(), lights.end(), [&](auto* a, auto* b) { return rank(a) > rank(b); });
    for (std::size_t i = 0; i < std::min(lights.size(), view.lights.size()); ++i) {
        const Light& light = *lights[i];
        view.lights[i] = {-light.Object().Forward(), Rgb(light.color) * (std::max(light.intensity, 0.f) * directShare)};
    }
    view.moonlit = lights[0]->moon;
    view.shadowLight = lights[0]->shadows == Light::Shadows::None ? nullptr : lights[0];
}

void SetFog(View& view, const Environment& environment, float horizon)
{
    view.fog = environment.fog;
    view.fogColor = Rgb(environment.fogColor);
    float start = environment.fogStart, end = environment.fogEnd;
    if (environment.fogMode == Environment::FogMode::Density) {
        // A smooth step up to 1.75 / density stays within 0.06 of the exponential, and needs no exponential per pixel.
        start = 0;
        end = 1.75f / std::max(environment.fogDensity, 1e-6f);
        view.fogCurve = {0, 3, -2};
    }
    end = end > 0 ? std::min(end, horizon) : horizon;
    // Leaves the ramp at least a tenth of `end` long, so that the division below is never by zero.
    start = std::min(start, end * 0.9f);
    // From 35 to 190 this gives (1/155, -35/155): depth 35 yields 0 and depth 190 yields 1.
    view.fogRamp = Vec2(1, -start) / (end - start);
}

} // namespace

View ViewOf(const Camera& camera, float aspect)
{
    View view;
    view.seconds = static_cast<float>(Time::Now());
    SetLens(view, camera, aspect);
    if (camera.interface) {
        SetStudioLight(view, camera);
        return view;
    }
    const Stage& stage = Stage::Current();
    SetSceneLight(view, stage);
    if (!camera.orthographic)
        SetFog(view, stage.environment, camera.clear == Camera::Clear::Sky ? view.farClip : 1e6f);
    return view;
}

} // namespace gpu
