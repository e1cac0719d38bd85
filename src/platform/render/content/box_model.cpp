/*
 * Turns a model recipe into bones, textured triangles and one packed picture. BuildBoxModel starts
 * a fresh ModelBuilder, whose AddModel walks the recipe depth first. What an element inherits
 * travels down in a Scope copied for each element, so a change reaches its children but not its
 * siblings. Each box becomes up to six quads, sorted into pieces by owner and surface. Painted
 * quads get their texture coordinates only in Finish, because the atlas is packed after the last
 * painting is added; Finish therefore comes last, and once, as it moves the model out.
 */
#include "platform/render/content/box_model.h"

#include "platform/render/content/model_atlas.h"
#include "platform/render/content/skin_layout.h"

#include <algorithm>

namespace {

constexpr float defaultUnit = 0.05f;
constexpr std::string_view copyAttributes = "mirror repeat step spin";

Mat4 Translation(Vec3 offset) { return PoseMatrix(offset); }

Mat4 Scaling(Vec3 factors) { return PoseMatrix({}, {}, factors); }

Mat4 Rotation(Vec3 degrees) { return PoseMatrix({}, Quat::Euler(degrees)); }

/// What an element inherits from those around it.
struct Scope {
    Mat4 frame{1}; ///< From the recipe's units to the bone's space.
    int bone = 0;
    int owner = 0;
    float unit = defaultUnit;
    std::string color = "white";
    Palette palette;
    bool mirrored = false; ///< Names written "first|second" take the second.
    int depth = 0;

    // With "armR|armL" the original gets armR and a mirrored copy armL; a name without a bar
    // serves both.
    std::string Pick(const std::string& names) const
    {
        const std::size_t bar = names.find('|');
        return bar == std::string::npos ? names : mirrored ? names.substr(bar + 1) : names.substr(0, bar);
    }
};

/// The eight corners of a box, by their place on the cube from -1 to 1.
struct BoxShape {
    Mat4 transform{1};
    Vec3 half{0};
    int taperAxis = 0;
    float taperEnd = 1, taper = 1;
    bool flipped = false; ///< Right and left changed places to keep the faces outward in a mirror.

    Vec3 Point(Vec3 corner, float swell) const
    {
        if (flipped)
            corner.x = -corner.x;
        Vec3 point = corner * half;
        // Corners are exactly -1 or 1, so the comparison is exact. With "z 0.2" and half sizes 5,
        // 5 and 8, the corners at z = 8 move in to 1 on x and y.
        if (corner[taperAxis] == taperEnd)
            for (const int offset : {1, 2})
                point[(taperAxis + offset) % 3] *= taper;
        return transform * Vec4(point + corner * swell, 1);
    }
};

class ModelBuilder {
public:
    explicit ModelBuilder(int depth) : atlas(depth) { model.bones.emplace_back(); }

    void AddModel(const Recipe& recipe, Scope scope)
    {
        recipe.Allow("name unit palette skin color");
        recipe.CheckDepth(scope.depth++);
        scope.unit = recipe.Number("unit", defaultUnit);
        if (scope.unit <= 0)
            recipe.Fail("unit must be above 0");
        scope.frame *= Scaling(Vec3(scope.unit));
        scope.palette = scope.palette.WithDefaults(recipe);
        scope.color = recipe.Text("color", "white");
        // The outermost recipe gets here first, so a skin it names wins over those of the models
        // it includes.
        if (model.skin.empty())
            model.skin = recipe.Text("skin", "");
        AddChildren(recipe, scope);
    }

    BoxModel Finish()
    {
        model.atlas = atlas.Pack();
        model.hasHoles = atlas.HasHoles();
        for (const PaintedQuad& quad : painted)
            for (int corner = 0; corner < 4; ++corner)
                model.pieces[quad.piece].geometry.vertices[quad.firstVertex + corner].uv =
                    atlas.Uv(quad.face, BoxFace::CornerUv(corner));
        return std::move(model);
    }

private:
    void AddChildren(const Recipe& parent, const Scope& scope)
    {
        for (const Recipe& element : parent.Children())
            for (const Scope& copy : Copies(element, scope))
                Add(element, copy);
    }

    /// The scope of each copy that `repeat` and `mirror` ask for.
    static std::vector<Scope> Copies(const Recipe& element, const Scope& scope)
    {
        // Repeats come first and each mirror letter then doubles what is there: `repeat` 3 with
        // `mirror` "xz" gives 3, 6, then 12 copies.
        std::vector<Scope> copies(element.Whole("repeat", 1, 1, 256), scope);
        const Vec3 step = element.Triple("step", Vec3(0)), spin = element.Triple("spin", Vec3(0));
        // Copy i is moved by i steps and then turned in place, since the rotation stands right of
        // the translation. Copy 0 keeps the frame it was given.
        for (std::size_t i = 0; i < copies.size(); ++i)
            copies[i].frame *= Translation(step * static_cast<float>(i)) * Rotation(spin * static_cast<float>(i));

        for (const char axis : element.Text("mirror", "")) {
            if (axis < 'x' || axis > 'z')
                element.Fail("mirror takes the letters x, y and z");
            Vec3 factors{1};
            factors[axis - 'x'] = -1;
            // Reflects across a plane through the origin of the enclosing frame, not of the copy,
            // so a repeated row is mirrored as a whole.
            const Mat4 reflection = scope.frame * Scaling(factors) * glm::inverse(scope.frame);
            // Loops over a snapshot, because push_back may move the elements of `copies`. A second
            // mirror switches `mirrored` back, and with it the first name.
            for (Scope copy : std::vector(copies)) {
                copy.frame = reflection * copy.frame;
                copy.mirrored = !copy.mirrored;
                copies.push_back(std::move(copy));
            }
        }
        return copies;
    }

    void Add(const Recipe& element, Scope scope)
    {
        const std::string& kind = element.Kind();
        scope.color = element.Text("color", scope.color);
        if (kind == "Box")
            return AddBox(element, scope);
        if (kind == "Bone" || kind == "Part")
            return AddBone(element, scope);
        if (kind != "Group" && kind != "Include")
            element.Fail("unknown model element <" + kind + ">");

        element.Allow(
            kind == "Group" ? "at rotate scale palette color" : "at rotate scale palette model", copyAttributes);
        const Vec3 scale = element.Triple("scale", Vec3(1));
        // A zero would flatten the frame, which Copies and AddBone need to invert. Negative
        // factors pass, and ShapeOf detects the reflection.
        if (scale.x * scale.y * scale.z == 0)
            element.Fail("scale must not be 0");
        scope.frame *=
            Translation(element.Triple("at", Vec3(0))) * Rotation(element.Triple("rotate", Vec3(0))) * Scaling(scale);
        scope.palette = scope.palette.Overridden(element);
        if (kind == "Group")
            return AddChildren(element, scope);
        // Takes back this recipe's unit before AddModel applies the included one's: 0.1 included
        // in 0.05 gives 0.05 * 20 * 0.1 = 0.1.
        scope.frame *= Scaling(Vec3(1 / scope.unit));
        AddModel(modelRecipes.Get(element.Text("model"), &element), scope);
    }

    void AddBone(const Recipe& element, Scope scope)
    {
        element.Allow("name at rotate hidden color", copyAttributes);
        BoxModel::Bone bone{
            .name = scope.Pick(element.Text("name")), .parent = scope.bone, .hidden = element.Flag("hidden")};
        if (element.Has("at"))
            bone.position = scope.frame * Vec4(element.Triple("at", Vec3(0)), 1);
        if (element.Has("rotate")) {
            // The turn is written in recipe axes; the frame and its inverse around it express it
            // in the parent bone's axes. Under an x mirror, 30 degrees about z thus become -30.
            const Mat4 turn = scope.frame * Rotation(element.Triple("rotate", Vec3(0))) * glm::inverse(scope.frame);
            bone.rotation = Quat::Look(turn[2], turn[1]);
        }
        // Children still count from the same origin as the bone's own `at`. With a unit of 0.05
        // and `at` "0 20 0" the joint is 1 m up, and a child box at "0 20 0" lies right on it.
        scope.frame = Translation(-bone.position) * scope.frame;
        // The number that the push_back below gives this bone. The bone must be stored before its
        // children are added, since Swell looks up its pose.
        scope.bone = static_cast<int>(model.bones.size());
        if (element.Kind() == "Part" || bone.hidden)
            scope.owner = scope.bone;
        model.bones.push_back(std::move(bone));
        AddChildren(element, scope);
    }

    static BoxShape ShapeOf(const Recipe& box, const Scope& scope)
    {
        if (box.Has("to") ? !box.Has("from") : !box.Has("size"))
            box.Fail("a box needs a size, or from and to");
        const Vec3 from = box.Triple("from", Vec3(0));
        // The size keeps its sign to find the centre: from 4 to 2 gives -2, so the centre is 3 and
        // the half size 1.
        const Vec3 size = box.Has("to") ? box.Triple("to", from) - from : box.Triple("size", Vec3(1));
        const Vec3 centre = box.Has("from") ? from + size / 2.f : box.Triple("at", Vec3(0));

        BoxShape shape;
        shape.half = glm::abs(size) / 2.f;
        shape.transform = scope.frame * Translation(centre) * Rotation(box.Triple("rotate", Vec3(0)));
        // A negative determinant means an odd number of reflections, which would turn the faces
        // inside out.
        shape.flipped = glm::determinant(shape.transform) < 0;
        if (box.Has("taper")) {
            const std::vector<std::string> words = box.Words("taper");
            if (words.size() != 2 || words[0].back() < 'x' || words[0].back() > 'z')
                box.Fail("taper is an end and a share, such as \"z 0.2\" or \"-y 0.5\"");
            shape.taperAxis = words[0].back() - 'x';
            shape.taperEnd = words[0].front() == '-' ? -1 : 1;
            shape.taper = std::max(box.ToNumber(words[1]), 0.01f);
        }
        return shape;
    }

    /// How much a box must grow, in metres, so that its faces win over earlier ones in the same plane.
    float Swell(const BoxShape& shape, int bone)
    {
        const Mat4 pose = model.RestPose(bone);
        Placed box{Vec3(1e9f), Vec3(-1e9f), 0};
        for (int i = 0; i < 8; ++i) {
            const Vec3 point = pose * Vec4(shape.Point({i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1}, 0), 1);
            box.low = glm::min(box.low, point);
            box.high = glm::max(box.high, point);
        }
        constexpr float tolerance = 1e-4f;
        for (const Placed& other : placed) {
            const Vec3 overlap = glm::min(box.high, other.high) - glm::max(box.low, other.low);
            const Vec3 faceGap = glm::min(glm::abs(box.low - other.low), glm::abs(box.high - other.high));
            // Boxes clash when they share volume and, on at least one axis, their low or their
            // high sides lie in one plane. Boxes that merely touch do not overlap and stay as they
            // are.
            if (std::min({overlap.x, overlap.y, overlap.z}) > tolerance
                && std::min({faceGap.x, faceGap.y, faceGap.z}) < tolerance)
                box.rank = std::max(box.rank, other.rank + 1);
        }
        placed.push_back(box);
        // Three boxes that clash with each other get ranks 0, 1 and 2 and grow by 0, 1.2 and 2.4
        // mm. The remainder keeps growth to 6 mm at most, so rank 6 starts again at 0.
        return 0.0012f * static_cast<float>(box.rank % 6);
    }

    void AddBox(const Recipe& box, const Scope& scope)
    {
        box.Allow("at size from to rotate taper color glow plain skin row sides right front left back top bottom",
            copyAttributes);
        const BoxShape shape = ShapeOf(box, scope);
        // Point adds the swell before the transform, so the metres are first divided by the scale
        // of the x axis.
        const float swell = Swell(shape, scope.bone) / glm::length(Vec3(shape.transform[0]));
        const float glow = std::clamp(box.Number("glow", 0), 0.f, 1.f);

        for (int face = 0; face < FaceCount; ++face) {
            std::array<Vertex, 4> quad;
            for (int corner = 0; corner < 4; ++corner)
                quad[corner].position = shape.Point(boxFaces[face].Corner(corner), swell);
            // The cross product of the diagonals gives the normal's direction and twice the area.
            // A box with no thickness and no swell loses its four edge faces here, as they have no
            // normal to take.
            const Vec3 across = glm::cross(quad[2].position - quad[0].position, quad[3].position - quad[1].position);
            if (glm::length(across) < 1e-9f)
                continue;
            for (Vertex& vertex : quad) {
                vertex.normal = glm::normalize(across);
                vertex.glow = static_cast<std::uint8_t>(glow * 255);
            }
            // In a flipped box the loop's right face lies on the recipe's left side, so it takes
            // the paint written for `left`.
            if (box.Has("skin"))
                AddSkinFace(box, scope, face, shape.half.y * 2, quad);
            else
                AddPaintedFace(
                    box, scope, shape.flipped && boxFaces[face].normal.x ? RightFace + LeftFace - face : face, quad);
        }
    }

    void AddSkinFace(const Recipe& box, const Scope& scope, int face, float height, std::array<Vertex, 4>& quad)
    {
        const auto part = std::ranges::find(skinParts, scope.Pick(box.Text("skin")), &SkinPart::name);
        if (part == skinParts.end())
            box.Fail("skin is one of head, body, armR, armL, legR and legL");
        if (model.skin.empty())
            box.Fail("a model with skin boxes needs a skin picture");
        const PixelRect rect = part->Face(face);
        Vec2 corner(rect.x, rect.y), span(rect.width, rect.height);
        // Sides take one row of the skin per recipe unit of height, starting at `row`: on a face
        // 12 rows high, a box 6 high with `row` 6 shows rows 6 to 11. Top and bottom take their
        // whole rectangle.
        if (face < TopFace) {
            const float row = box.Number("row", 0);
            corner.y += row;
            span.y = std::min(height, span.y - row);
        }
        // Stays slightly inside the rectangle so that sampling at its edge does not pick up
        // neighbouring pixels.
        constexpr float inset = 0.03f;
        for (int i = 0; i < 4; ++i) {
            const Vec2 point = BoxFace::CornerUv(i);
            const Vec2 pixel = corner + inset + Vec2(point.x, 1 - point.y) * (span - 2 * inset);
            quad[i].uv = {pixel.x / skinWidth, 1 - pixel.y / skinHeight};
        }
        AddQuad(box, scope, BoxModel::Surface::Skin, quad);
    }

    void AddPaintedFace(const Recipe& box, const Scope& scope, int face, std::array<Vertex, 4>& quad)
    {
        // A face's own attribute comes first, then `sides` unless it is the top or bottom, then
        // the colour in scope.
        const std::string fallback = face < TopFace ? box.Text("sides", scope.color) : scope.color;
        const std::string paint = scope.palette.Resolve(box.Text(boxFaces[face].name, fallback));
        if (paint == "none")
            return;
        const auto length = [&](int a, int b) { return glm::distance(quad[a].position, quad[b].position); };
        // The longer of two opposite edges counts, so a tapered face is measured at its wide end.
        const Vec2 metres(std::max(length(0, 3), length(1, 2)), std::max(length(0, 1), length(3, 2)));
        // Two pixels per recipe unit, but at least 16 per metre: a unit of 0.05 gives 40, while
        // 0.5 would give 4 and gets 16.
        const float density = std::max(2 / scope.unit, 16.f);
        const int painting = atlas.Add({paint, box.Flag("plain", box.Has("glow"))}, metres, density, box);
        const int piece =
            AddQuad(box, scope, atlas.IsGlass(painting) ? BoxModel::Surface::Glass : BoxModel::Surface::Painted, quad);
        // Counts on the quad's four vertices being the last in the piece, so nothing may be added
        // after AddQuad.
        painted.push_back({piece, model.pieces[piece].geometry.vertices.size() - 4, painting});
    }

    /// Returns the piece that took the quad.
    int AddQuad(const Recipe& box, const Scope& scope, BoxModel::Surface surface, std::array<Vertex, 4>& quad)
    {
        auto piece = std::ranges::find_if(model.pieces,
            [&](const BoxModel::Piece& other) { return other.owner == scope.owner && other.surface == surface; });
        if (piece == model.pieces.end())
            piece = model.pieces.insert(piece, {scope.owner, surface, {}, {}});
        // A vertex stores the bone's place in this list, not its number in the model: with {0, 7},
        // a box on bone 7 writes 1.
        auto bone = std::ranges::find(piece->bones, scope.bone);
        if (bone == piece->bones.end())
            bone = piece->bones.insert(bone, scope.bone);
        if (std::ssize(piece->bones) > Mesh::maxBones)
            box.Fail("too many bones with boxes; make some of them a <Part>");
        for (Vertex& vertex : quad)
            vertex.bone = static_cast<std::uint8_t>(bone - piece->bones.begin());
        piece->geometry.AddQuad(quad);
        return static_cast<int>(piece - model.pieces.begin());
    }

    // Holds indices because the pieces and their vertices still grow. `face` is the number that
    // atlas.Add returned, not a side of the box.
    struct PaintedQuad {
        int piece;
        std::size_t firstVertex;
        int face;
    };
    struct Placed {
        Vec3 low, high;
        int rank;
    };

    BoxModel model;
    ModelAtlas atlas;
    std::vector<PaintedQuad> painted;
    std::vector<Placed> placed;
};

} // namespace

Mat4 BoxModel::RestPose(int bone) const
{
    Mat4 pose{1};
    // Climbs towards the root and puts each parent's pose on the left: bone 2 under bone 1 gives
    // pose 1 times pose 2. Bone 0 adds nothing, since its space is the model's.
    for (; bone > 0; bone = bones[bone].parent)
        pose = PoseMatrix(bones[bone].position, bones[bone].rotation) * pose;
    return pose;
}

BoxModel BuildBoxModel(const Recipe& model, const Palette& palette, int depth)
{
    ModelBuilder builder(depth);
    builder.AddModel(model, {.palette = palette, .depth = depth});
    return builder.Finish();
}
