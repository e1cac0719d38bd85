#pragma once

#include "platform/render/lighting.h"
#include "platform/scene/world.h"

class Camera;
class Renderer;

/// The live things of a world that drawing needs. They enter and leave by themselves.
struct Stage final : System {
    static Stage& Current() { return World::Use<Stage>(); }

    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    Environment environment;
    Ref<Atmosphere> atmosphere; ///< Whose the environment is.
};
