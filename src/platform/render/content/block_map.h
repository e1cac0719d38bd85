#pragma once

#include "platform/render/renderer.h"

/// A map of content/maps (see docs/art.md), built when it first becomes active: drawn in chunks, with a MeshCollider
/// on its object and, when the map has a boundary, a child "Boundary" of invisible walls on layer 2.
class BlockMap final : public MeshRenderer {
public:
    BlockMap() { scenery = true; }

    void Describe(Fields& fields) override;
    void OnAuthored() override;
    void OnCreate() override;

    /// The height of the highest block that can be stood on at that point of the map's own space.
    float GroundHeight(float x, float z) const;

private:
    std::string name;
    bool solid = true; ///< False for a backdrop.
    std::shared_ptr<const struct BuiltMap> map;
};
