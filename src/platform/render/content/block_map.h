#pragma once

#include "platform/render/renderer.h"

#include <array>

/// A map of content/maps (see docs/art.md), built when it first becomes active: drawn in chunks, with a MeshCollider
/// on its object and, when the map has a boundary, a child "Boundary" of invisible walls on layer 2. A large map's
/// chunks are drawn with fewer triangles the farther they are from the camera.
class BlockMap final : public MeshRenderer {
public:
    /// Horizontal distances from the camera, in blocks, beyond which a chunk of a large map is drawn at the next lower
    /// level of detail.
    static constexpr std::array<float, 2> farDetailDistances{96, 224};

    BlockMap() { scenery = true; }

    void Describe(Fields& fields) override;
    void OnAuthored() override;
    void OnCreate() override;
    void Collect(DrawList& list) override;

    /// The height of the highest block that can be stood on at that point of the map's own space.
    float GroundHeight(float x, float z) const;

private:
    std::string name;
    bool solid = true; ///< False for a backdrop.
    std::shared_ptr<const struct BuiltMap> map;
};
