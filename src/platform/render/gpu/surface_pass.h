#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/gpu/hidden_pieces.h"
#include "platform/render/gpu/objects.h"
#include "platform/render/gpu/view.h"

#include <list>
#include <map>
#include <optional>
#include <span>

namespace gpu {

/// Draws meshes and loose quads with their materials.
class SurfacePass {
public:
    /// Puts solid things first and near to far, so that little is shaded twice, then transparent ones far to near.
    /// Returns the number of solid ones.
    static std::size_t Sort(std::span<DrawItem> items, const Vec3& eye);

    /// Draws in the order given. With `cleared`, the solid items of a world camera on that surface, whose depth has
    /// just been cleared: the scenery's triangles that it has learnt to be hidden from a still view of `viewer` (the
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
    /// Uses the item's shader, with `extraFeatures` as well, and sets it and the state for the item.
    Program& Apply(
        const DrawItem& item, const DrawList& list, const View& view, bool depthOnly, unsigned extraFeatures = 0);
    /// The ranges of an item's mesh in sight, as they are drawn.
    void PickDrawn(const DrawItem& item, const View& view);
    /// Learns which triangles of the items that `HiddenPieces` takes give a pixel of `surface`, drawing them on a
    /// surface of its own, and binds `surface` again.
    void Learn(const View& view, const DrawList& list, std::span<const DrawItem> items, const Surface& surface,
        HiddenPieces::Sight& sight);

    /// The triangles that a sight shows, on the driver's side: one stretch of `indices` for each item it takes.
    struct Uploaded {
        std::uint64_t digest = 0;
        IndexBuffer indices;
        std::vector<IndexRange> places;
    };
    const Uploaded& Upload(const HiddenPieces::Sight& sight);

    std::map<unsigned, Variant> variants;
    int call = 0;
    QuadStream stream;
    std::vector<Vertex> corners;
    std::vector<IndexRange> ranges;
    HiddenPieces hidden;
    std::list<Uploaded> uploaded; ///< The most recent first.
    std::optional<Target> ids; ///< While a sight is learnt: it is seldom, and the surface as large as the screen.
};

} // namespace gpu
