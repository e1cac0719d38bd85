#include "platform/render/gpu/hidden_pieces.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

#include <algorithm>

namespace gpu {
namespace {

/// Enough for the cameras that draw every frame, such as one for a picture beside the one for the screen.
constexpr std::size_t keptSights = 4;
/// Viewers that are gone are forgotten only when there are more than this: at worst one that moved may learn again.
constexpr std::size_t keptViewers = 64;

} // namespace

bool HiddenPieces::Takes(const DrawItem& item)
{
    return item.mesh && item.count == 0 && !item.mesh->Pieces().empty() && item.renderer->scenery
        && !item.material->IsTransparent();
}

HiddenPieces::Sight* HiddenPieces::Find(const void* viewer, std::uint64_t place, std::uint64_t digest)
{
    if (viewers.size() > keptViewers)
        viewers.clear();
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
        sights.splice(sights.begin(), sights, found);
    }
    Sight& sight = sights.front();
    sight.frames = std::min(sight.frames + 1, stillFrames);
    return sight.frames == stillFrames ? &sight : nullptr;
}

void HiddenPieces::Narrow(const Mesh& mesh, const std::vector<bool>& hidden, std::vector<IndexRange>& ranges)
{
    const std::span<const MeshPiece> pieces = mesh.Pieces();
    std::vector<IndexRange> narrowed;
    for (const IndexRange& range : ranges) {
        auto piece = std::ranges::lower_bound(pieces, range.first, {}, &MeshPiece::first);
        for (; piece != pieces.end() && piece->first < range.first + range.count; ++piece) {
            if (hidden[piece - pieces.begin()])
                continue;
            if (!narrowed.empty() && narrowed.back().first + narrowed.back().count == piece->first)
                narrowed.back().count += piece->count;
            else
                narrowed.push_back({piece->first, piece->count});
        }
    }
    ranges = std::move(narrowed);
}

} // namespace gpu
