#pragma once

#include "platform/render/matrix.h"

#include <array>

class Camera;
class Light;

namespace gpu {

/// The world uses depths up to this; the clouds and the sky lie behind it.
constexpr float worldDepthRange = 0.99f;

struct DirectLight {
    Vec3 toward{0, 1, 0}; ///< From a surface to the light.
    Vec3 color{0}; ///< Times its intensity.
};

/// One camera's look at the world, worked out once for all the passes.
struct View {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 eye{0};
    Vec3 forward{0, 0, 1};
    bool orthographic = false;
    float nearClip = 0;
    float farClip = 0;
    float seconds = 0; ///< Drives scrolling textures, pulses and clouds.

    Vec3 ambient{1};
    std::array<DirectLight, 2> lights; ///< Only the first casts shadows.
    bool moonlit = false; ///< The first light is the moon.

    bool fog = false;
    Vec3 fogColor{0};
    Vec2 fogRamp{0}; ///< t = depth * x + y, from 0 where the fog starts to 1 where it hides everything.
    Vec3 fogCurve{1, 0, 0}; ///< The fog's share is t * (x + t * (y + t * z)).

    const Light* shadowLight = nullptr;
    bool shadows = false; ///< The map is drawn and bound.
    Mat4 toShadowMap{1};
    float shadowTexel = 0; ///< Metres.
    float shadowStrength = 1;
};

/// With the shadows not yet drawn.
View ViewOf(const Camera& camera, float aspect);

} // namespace gpu
