/*
 * Adds the render components and the content components BlockMap and Model to the caller's
 * registry, then has Ahead prepare the scenes that are queued.
 */
#include "platform/render/camera.h"
#include "platform/render/content/ahead.h"
#include "platform/render/content/block_map.h"
#include "platform/render/content/model.h"
#include "platform/render/lighting.h"
#include "platform/render/lines.h"
#include "platform/render/particles.h"

void RegisterRenderComponents(ComponentRegistry& registry)
{
    registry.Add<Atmosphere, Camera, Light, LineRenderer, MeshRenderer, ParticleEmitter, PostEffects, TrailRenderer>();
    registry.Add<BlockMap, Model>();
    Ahead::PrepareQueuedScenes();
}
