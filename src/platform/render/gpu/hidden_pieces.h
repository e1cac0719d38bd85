#pragma once

#include "platform/render/draw_list.h"

#include <cstdint>
#include <list>
#include <span>
#include <unordered_map>
#include <vector>

namespace gpu {

/// The pieces of the scenery that a camera holding still cannot see. Where no fragment of a piece reaches the nearest
/// surface of the scenery at its pixel, the piece gives no pixel of the picture, whatever moves in front of the
/// scenery: the picture is the same without it. Learning that takes a pass of its own, so it is learnt only once a
/// view has shown the same scenery from the same place in a few frames running, and it holds as long as both stay so.
/// That pass makes its frame a few times as long as the others, which a player who stops for a moment would feel:
/// only a viewer that has never been anywhere else learns, such as a camera that shows a menu's backdrop.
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

    /// Call once a frame for each view of `viewer`, with the digest of its place and that of its place and items: the
    /// sight, null until it has been asked for in `stillFrames`, and always null once the viewer has left its first
    /// place.
    Sight* Find(const void* viewer, std::uint64_t place, std::uint64_t digest);

    /// Leaves out of `ranges`, which hold whole pieces of the item's mesh, those that `hidden` marks.
    static void Narrow(const Mesh& mesh, const std::vector<bool>& hidden, std::vector<IndexRange>& ranges);

private:
    struct Viewer {
        std::uint64_t place = 0; ///< The first.
        bool moved = false;
    };

    std::list<Sight> sights; ///< The most recent first.
    std::unordered_map<const void*, Viewer> viewers;
};

} // namespace gpu
