/*
 * Turns block maps and box models into small pictures drawn on the CPU. The functions gather
 * triangles as StillPieces, choose a camera and hand both to DrawStill, through DrawPortrait for
 * models and DrawLandscape for maps. A portrait's camera is fitted to the pieces, while a map's
 * camera is worked out from the recipe and the size of the grid. Both drawing functions render at
 * `smoothing` times the wanted size and shrink the result, so pixel measures such as the outline
 * must be scaled too.
 */
#include "platform/render/content/portraits.h"

#include "platform/render/content/box_model.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/map_mesher.h"
#include "platform/render/content/picture_painter.h"

#include <algorithm>

namespace {

/// Stills are drawn this many times larger and then shrunk.
constexpr int smoothing = 2;
constexpr Pixel outlineColor{20, 24, 44};

/// Empties `from` as it goes, so that the map's triangles are not held twice.
void Append(Geometry& to, Geometry& from)
{
    // Taken before the vertices are added, since the copied indices must skip those already there:
    // with 24 vertices present, index 3 becomes 27.
    const auto first = static_cast<std::uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    for (const std::uint32_t index : from.indices)
        to.indices.push_back(first + index);
    from = {};
}

std::vector<StillPiece> Pieces(MapGeometry geometry)
{
    std::vector<StillPiece> pieces;
    for (int surface = 0; surface < MapGeometry::SurfaceCount; ++surface) {
        StillPiece piece{{}, BlockCatalog::Get().tiles, surface == MapGeometry::Blended};
        for (MapGeometry::Chunk& chunk : geometry.chunks)
            Append(piece.geometry, chunk[surface]);
        pieces.push_back(std::move(piece));
        // The horizon stays a piece of its own, marked as backdrop, so that it neither widens a
        // fitted camera nor casts shadows.
        pieces.push_back(
            {std::move(geometry.horizon[surface]), BlockCatalog::Get().tiles, surface == MapGeometry::Blended, true});
    }
    return pieces;
}

/// A picture in which a block would be smaller than a pixel shows a coarser copy of the map: the difference does not
/// show, and the large island's whole mesh would take over a hundred megabytes while it is painted.
std::vector<StillPiece> LandscapePieces(const BlockGrid& grid, int pixelsAcross)
{
    const glm::ivec3 size = grid.High() - grid.Low();
    int factor = 1;
    // Stops once the longer side, counted in coarse blocks, is less than twice the picture's
    // width. A map 512 blocks long in a picture 100 pixels wide gives 4, which leaves 128 coarse
    // blocks.
    while (std::max(size.x, size.z) >= 2 * factor * pixelsAcross)
        factor *= 2;
    return Pieces(MeshForPicture(grid, factor));
}

bool IsHidden(const BoxModel& model, int bone)
{
    // A bone is hidden with any of its ancestors. Bone 0 ends the climb and counts as shown,
    // whatever its own flag says.
    return bone > 0 && (model.bones[bone].hidden || IsHidden(model, model.bones[bone].parent));
}

} // namespace

std::vector<StillPiece> ModelPieces(const BoxModel& model, const Canvas& skin)
{
    std::vector<StillPiece> pieces;
    for (const BoxModel::Piece& source : model.pieces) {
        if (IsHidden(model, source.owner))
            continue;
        // In the order of `source.bones`, because a vertex's `bone` is a place in that list and
        // not in the model's.
        std::vector<Mat4> poses;
        for (const int bone : source.bones)
            poses.push_back(model.RestPose(bone));
        StillPiece& piece = pieces.emplace_back(
            StillPiece{source.geometry, {source.surface == BoxModel::Surface::Skin ? skin : model.atlas},
                source.surface == BoxModel::Surface::Glass});
        for (Vertex& vertex : piece.geometry.vertices) {
            // The 1 lets the pose move the position; the 0 below keeps that shift out of the
            // normal, which only turns.
            vertex.position = poses[vertex.bone] * Vec4(vertex.position, 1);
            vertex.normal = poses[vertex.bone] * Vec4(vertex.normal, 0);
        }
    }
    return pieces;
}

std::vector<StillPiece> MapPieces(const BlockGrid& grid) { return Pieces(MeshForPicture(grid, 1)); }

Canvas DrawPortrait(const std::vector<StillPiece>& pieces, Vec3 angles, glm::ivec2 size, float margin, float outline)
{
    const Quat rotation = Quat::Euler(angles);
    // Fitted for the final size although the drawing is larger: the camera's height is in metres,
    // so the enlarged canvas shows the same view. The outline is added to the margin to leave room
    // for it.
    const StillCamera camera = FitCamera(pieces, rotation, size, margin + outline);
    Canvas canvas = DrawStill(pieces, camera, {.toSun = rotation * Vec3(-0.35f, 0.6f, -0.75f)}, size * smoothing);
    if (outline > 0)
        canvas.Outline(outlineColor, outline * smoothing);
    return canvas.Shrunk(smoothing);
}

Canvas DrawLandscape(const std::vector<StillPiece>& pieces, const StillCamera& camera, glm::ivec2 size)
{
    return DrawStill(pieces, camera, {.toSun = {-0.5f, 0.78f, -0.36f}, .outdoors = true}, size * smoothing)
        .Shrunk(smoothing);
}

Canvas PaintModelPortrait(const Recipe& step, const Palette& palette, glm::ivec2 size, int depth)
{
    std::vector<StillPiece> pieces;
    if (step.Has("template")) {
        pieces = TemplatePieces(step.Text("template"));
    } else {
        const BoxModel model =
            BuildBoxModel(modelRecipes.Get(step.Text("name"), &step), palette.Overridden(step), depth);
        // The step's own skin goes before the model's. When both are empty, the skin surfaces get
        // a blank canvas.
        const std::string skin = step.Text("skin", model.skin);
        pieces = ModelPieces(model, skin.empty() ? Canvas() : PaintPicture(pictureRecipes.Get(skin, &step), {}, depth));
    }

    constexpr Vec3 anglesByView[] = {{18, 212, 0}, {0, 270, 0}, {14, 250, -14}, {0, 180, 0}, {0, 0, 0}, {90, 0, 0}};
    // The rows of the table follow the order of the words, so "front" is 3 and takes {0, 180, 0}.
    // A missing view gives 0, the quarter view, and "angles" overrides them all.
    const Vec3 angles = step.Triple("angles", anglesByView[step.Choice("view", "quarter side gun front back top")]);
    const float outline = step.Number("outline", static_cast<float>(std::min(size.x, size.y)) / 56);
    return DrawPortrait(pieces, angles, size, step.Number("margin", 2), std::clamp(outline, 0.f, 16.f));
}

std::shared_ptr<Texture> PaintSkinnedIcon(std::string_view model, const Texture& skin, glm::ivec2 size)
{
    // Repeats the quarter view, margin and outline that PaintModelPortrait falls back to; change
    // them together, or the icons stop matching.
    const float outline = std::clamp(static_cast<float>(std::min(size.x, size.y)) / 56, 0.f, 16.f);
    const std::vector<StillPiece> pieces = ModelPieces(BuildBoxModel(modelRecipes.Get(model)), Canvas(skin));
    std::shared_ptr<Texture> icon = DrawPortrait(pieces, {18, 212, 0}, size, 2, outline).ToTexture();
    icon->filter = Texture::Filter::Linear;
    icon->wrap = Texture::Wrap::Clamp;
    return icon;
}

Canvas PaintMapPortrait(const Recipe& step, glm::ivec2 size)
{
    std::vector<StillPiece> pieces;
    StillCamera camera;
    {
        // The grid lives only inside this block, so its memory is free again before the drawing
        // starts.
        const BlockGrid grid = BuildBlockGrid(mapRecipes.Get(step.Text("name"), &step));
        // Halfway across the map but at height 0, as the last factor clears y.
        const Vec3 centre = Vec3(grid.Low() + grid.High()) / 2.f * Vec3(1, 0, 1);
        const Vec3 from =
            step.Triple("from", centre + Vec3(-0.3f, 0.3f, -0.42f) * static_cast<float>(grid.High().z - grid.Low().z));
        // The lower bound keeps the field of view above 0, which the rasteriser takes as
        // perspective; the upper one keeps its tangent finite.
        camera = {from, Quat::Look(step.Triple("to", centre) - from), std::clamp(step.Number("fov", 50), 1.f, 150.f)};
        pieces = LandscapePieces(grid, size.x);
    }
    return DrawLandscape(pieces, camera, size);
}

Canvas PaintMinimap(const Recipe& step, glm::ivec2 size)
{
    std::vector<StillPiece> pieces;
    StillCamera camera;
    {
        const BlockGrid grid = BuildBlockGrid(mapRecipes.Get(step.Text("name"), &step));
        const Vec2 centre = step.Pair("center", Vec2(0));
        // Stands above the highest blocks and looks straight down. "span" is the stretch of map
        // from the picture's top to its bottom, at least 1 because the scale is divided by it.
        camera = {.position = {centre.x, static_cast<float>(grid.High().y + 1), centre.y},
            .rotation = Quat::Euler(90, 0, 0),
            .height = std::max(step.Number("span", static_cast<float>(grid.High().z - grid.Low().z)), 1.f)};
        pieces = MapPieces(grid);
    }
    return DrawLandscape(pieces, camera, size);
}
