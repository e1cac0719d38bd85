#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/gpu/hidden_pieces.h"
#include "platform/render/gpu/objects.h"
#include "platform/render/gpu/view.h"

#include <map>
#include <span>

namespace gpu {

/// Draws meshes and loose quads with their materials.
class SurfacePass {
public:
    /// Puts solid things first and near to far, so that little is shaded twice, then transparent ones far to near.
    /// Returns the number of solid ones.
    static std::size_t Sort(std::span<DrawItem> items, const Vec3& eye);

    /// Draws in the order given. With `cleared`, the solid items of a world camera on that surface, whose depth has
    /// just been cleared: the scenery's pieces that it has learnt to be hidden from a still view of `viewer` (the
    /// camera) are left out.
    void Draw(const View& view, const DrawList& list, std::span<const DrawItem> items, const Surface* cleared = nullptr,
        const void* viewer = nullptr);
    /// Draws only the depth of meshes, for a shadow map.
    void DrawDepth(const Mat4& viewProjection, const DrawList& list, std::span<const DrawItem* const> items);

private:
    struct Variant {
        explicit Variant(unsigned features);

        Program program;
        int preparedFor = -1; ///< The call of Draw whose view it holds.
    };

    Program& Use(unsigned features, const View& view);
    void Apply(const DrawItem& item, const DrawList& list, const View& view, bool depthOnly);
    /// The ranges of an item's mesh in sight, as they are drawn.
    void PickDrawn(const DrawItem& item, const View& view);
    /// Draws the depth of the items that `HiddenPieces` takes, asks of each of their pieces whether any of its
    /// fragments lies on that depth, and clears the depth again.
    void Learn(const View& view, const DrawList& list, std::span<const DrawItem> items, HiddenPieces::Sight& sight);

    std::map<unsigned, Variant> variants;
    int call = 0;
    QuadStream stream;
    std::vector<Vertex> corners;
    std::vector<IndexRange> ranges;
    HiddenPieces hidden;
};

} // namespace gpu
