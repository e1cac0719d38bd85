#pragma once

#include "platform/base/math.h"
#include "platform/render/texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Camera;

struct FlatVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Pixel color{};
};

/// One draw call of unlit, alpha-blended, two-sided triangles.
struct FlatBatch {
    enum class Space {
        World, ///< Seen through the camera.
        Pixels, ///< From the bottom left corner of the screen; z is ignored.
    };

    /// Four corners a quad, in order round its edge; a triangle repeats its last corner. The memory stays the
    /// source's own and must last until the frame is drawn.
    std::span<const FlatVertex> quads;
    Texture* texture = nullptr; ///< Null draws the plain vertex colours, which is the cheapest.
    std::optional<PixelRect> clip; ///< In screen pixels.
    Space space = Space::World;
    /// Places models among the batches: a renderer is drawn after every batch whose order is at most its
    /// Renderer::flatOrder. Must not fall from one batch of a source to the next.
    int order = 0;
    bool opaque = false; ///< Skips blending, which makes large backdrops much cheaper.
    bool depthTest = false; ///< Hidden behind what the camera has drawn: for signs in the world.
};

/// Hands cameras their 2D triangles. A source is asked from construction to destruction, and only for
/// frames that are really drawn.
class FlatSource {
public:
    FlatSource();
    FlatSource(const FlatSource&) = delete;
    FlatSource& operator=(const FlatSource&) = delete;
    virtual ~FlatSource();

    /// Appends what this camera sees (Camera::Sees), back to front. The batches of all sources are then
    /// sorted by order, keeping the sequence of equals.
    virtual void CollectBatches(const Camera& camera, std::vector<FlatBatch>& batches) = 0;

    static std::span<FlatSource* const> All();
};
