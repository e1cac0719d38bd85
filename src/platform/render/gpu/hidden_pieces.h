#pragma once

#include "platform/render/draw_list.h"

#include <cstdint>
#include <list>
#include <span>
#include <vector>

namespace gpu {

/// The pieces of the scenery that a camera holding still cannot see. Where no fragment of a piece reaches the nearest
/// surface of the scenery at its pixel, the piece gives no pixel of the picture, whatever moves in front of the
/// scenery: the picture is the same without it. Learning that takes a pass of its own, so it is learnt only once a
/// view has shown the same scenery from the same place in a few frames running, and it holds as long as both stay so.
class HiddenPieces {
public:
    /// What is known of one view: for each of its items that `Takes`, in their order, which pieces are hidden.
    struct Sight {
        std::uint64_t digest = 0;
        int frames = 0; ///< That have asked for it.
        bool learnt = false;
        std::vector<std::vector<bool>> hidden;
    };

    /// Still solid meshes cut into pieces and drawn whole.
    static bool Takes(const DrawItem& item);

    /// The frames that a view must have held still before what it hides is learnt.
    static constexpr int stillFrames = 4;
    /// Pieces that follow each other are asked about together, as each question costs the rasteriser as much as a
    /// draw call; together they are taken to show when one of them does.
    static constexpr std::size_t piecesAskedTogether = 4;

    /// Call once a frame for each view: the sight with that digest of a view and its items, null until it has been
    /// asked for in `stillFrames`.
    Sight* Find(std::uint64_t digest);

    /// Leaves out of `ranges`, which hold whole pieces of the item's mesh, those that `hidden` marks.
    static void Narrow(const Mesh& mesh, const std::vector<bool>& hidden, std::vector<IndexRange>& ranges);

private:
    std::list<Sight> sights; ///< The most recent first.
};

} // namespace gpu
