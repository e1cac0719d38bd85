/*
 * Tracks how long each view has stood still and hands out its record once it has done so for long
 * enough. Views are known by digests, and the few latest records are kept with the newest in
 * front. A separate step filters a mesh's triangles by the marks that a learning pass has made.
 */
#include "platform/render/gpu/hidden_pieces.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

#include <algorithm>

namespace gpu {
namespace {

/// Viewers that are gone are forgotten only when there are more than this: at worst one that moved may learn again.
constexpr std::size_t keptViewers = 64;

} // namespace

bool HiddenPieces::Takes(const DrawItem& item)
{
    // A count above 0 means bones, whose movement would change what is hidden.
    return item.mesh && item.count == 0 && !item.mesh->Pieces().empty() && item.renderer->scenery
        && !item.material->IsTransparent();
}

HiddenPieces::Sight* HiddenPieces::Find(const void* viewer, std::uint64_t place, std::uint64_t digest)
{
    if (viewers.size() > keptViewers)
        viewers.clear();
    // An existing entry keeps its first place, so the next line compares against that and not the
    // last frame's.
    Viewer& seen = viewers.try_emplace(viewer, Viewer{.place = place}).first->second;
    seen.moved = seen.moved || seen.place != place;
    if (seen.moved)
        return nullptr;
    const auto found = std::ranges::find(sights, digest, &Sight::digest);
    if (found == sights.end()) {
        sights.push_front({.digest = digest});
        if (sights.size() > keptSights)
            sights.pop_back();
    } else {
        // Splicing moves the node without copying it, so pointers to the sight stay valid.
        sights.splice(sights.begin(), sights, found);
    }
    Sight& sight = sights.front();
    // The first three calls give null and the fourth gives the sight. The cap keeps the count from
    // growing on.
    sight.frames = std::min(sight.frames + 1, stillFrames);
    return sight.frames == stillFrames ? &sight : nullptr;
}

std::vector<std::uint32_t> HiddenPieces::Shown(
    const Mesh& mesh, std::span<const IndexRange> ranges, const std::vector<bool>& seen)
{
    const std::vector<std::uint32_t>& indices = mesh.Indices();
    std::vector<std::uint32_t> shown;
    for (const IndexRange& range : ranges) {
        for (std::size_t corner = range.first; corner + 2 < range.first + range.count; corner += 3) {
            // Only the third index is looked up, so `seen` needs an entry for every vertex number
            // used.
            if (seen[indices[corner + 2]]) {
                shown.insert(shown.end(), indices.begin() + corner, indices.begin() + corner + 3);
            }
        }
    }
    return shown;
}

} // namespace gpu
