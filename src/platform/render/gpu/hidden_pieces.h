#pragma once

#include "platform/render/draw_list.h"

#include <cstdint>
#include <list>
#include <span>
#include <unordered_map>
#include <vector>

namespace gpu {

/// The triangles of the scenery that a camera holding still cannot see. Where a triangle gives no pixel of the
/// scenery, the last fragment at the nearest depth of its pixel coming from others, it gives no pixel of the picture,
/// whatever moves in front of the scenery: the picture is the same without it. Learning that takes a pass of its own,
/// so it is learnt only once a view has shown the same scenery from the same place in a few frames running, and it
/// holds as long as both stay so. That pass makes its frame longer than the others, which a player who stops for a
/// moment would feel: only a viewer that has never been anywhere else learns, such as a camera that shows a menu's
/// backdrop.
class HiddenPieces {
public:
    /// What is known of one view.
    struct Sight {
        std::uint64_t digest = 0;
        int frames = 0; ///< That have asked for it.
        bool learnt = false;
        /// For each of its items that `Takes`, in their order: the indices of the triangles that show, in the order
        /// of the mesh's.
        std::vector<std::vector<std::uint32_t>> shown;
    };

    /// Still solid meshes cut into pieces and drawn whole.
    static bool Takes(const DrawItem& item);

    /// Enough for the cameras that draw every frame, such as one for a picture beside the one for the screen.
    static constexpr std::size_t keptSights = 4;

    /// The frames that a view must have held still before what it hides is learnt.
    static constexpr int stillFrames = 4;

    /// The learning pass draws the number of a triangle's last corner, and that of its item among those taken,
    /// counted from 1, into a pixel's 32 bits. Triangles of items beyond these bounds all count as shown.
    static constexpr int cornerBits = 20;
    static constexpr std::uint32_t maxCorners = 1u << cornerBits;
    static constexpr std::uint32_t maxItems = (1u << (32 - cornerBits)) - 1;

    /// Call once a frame for each view of `viewer`, with the digest of its place and that of its place and items: the
    /// sight, null until it has been asked for in `stillFrames`, and always null once the viewer has left its first
    /// place.
    Sight* Find(const void* viewer, std::uint64_t place, std::uint64_t digest);

    /// The triangles of `ranges` of the mesh's indices whose last corner is marked in `seen`, in their order.
    static std::vector<std::uint32_t> Shown(
        const Mesh& mesh, std::span<const IndexRange> ranges, const std::vector<bool>& seen);

private:
    struct Viewer {
        std::uint64_t place = 0; ///< The first.
        bool moved = false;
    };

    std::list<Sight> sights; ///< The most recent first.
    std::unordered_map<const void*, Viewer> viewers;
};

} // namespace gpu
