/*
 * Turns rows of points into bands of quads that face the eye of the draw list. `LineRenderer`
 * brings its points into the world and `TrailRenderer` gathers them from its object's movement;
 * both hand them to `AddBand`, which appends the corners to the list's shared array and registers
 * them as quads.
 */
#include "platform/render/lines.h"

#include "platform/render/draw_list.h"

void Ribbon::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("width", width);
    fields.Add("color", color);
}

const Material& Ribbon::UsualMaterial() const { return UnlitBlended(); }

void Ribbon::AddBand(DrawList& list, std::span<const Vec3> worldPoints) const
{
    float length = 0;
    for (std::size_t i = 1; i < worldPoints.size(); ++i)
        length += Distance(worldPoints[i - 1], worldPoints[i]);
    // Also true for no point, a single one or a NaN, so below there are at least two points and
    // `last` cannot wrap round.
    if (!(length > 0) || !std::isfinite(length))
        return;

    const std::size_t first = list.corners.size(), last = worldPoints.size() - 1;
    Vertex left, right;
    float travelled = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vec3 point = worldPoints[i], before = worldPoints[i == 0 ? 0 : i - 1];
        travelled += Distance(before, point);
        const float along = travelled / length;
        // From the neighbour before to the one after, so that the band bends evenly at a joint; an
        // end uses its one neighbour.
        const Vec3 heading = worldPoints[std::min(i + 1, last)] - before;
        // Square to both the heading and the line to the eye, which turns the band's face to the
        // camera.
        const Vec3 side = Normalized(Cross(heading, list.eye - point)) * (width.At(along) / 2);
        const Pixel tint = ToPixel(color.At(along));
        const Vertex nextLeft{point - side, Axis::up, {along, 0}, tint};
        const Vertex nextRight{point + side, Axis::up, {along, 1}, tint};
        // Neighbouring quads share the corners of a joint, which leaves no gap between them.
        if (i > 0)
            list.corners.insert(list.corners.end(), {left, nextLeft, nextRight, right});
        left = nextLeft;
        right = nextRight;
    }
    list.AddQuads(*this, CurrentMaterial(), first);
}

void LineRenderer::Describe(Fields& fields)
{
    Ribbon::Describe(fields);
    fields.Add("points", points);
    fields.Add("worldSpace", worldSpace);
}

void LineRenderer::Collect(DrawList& list)
{
    std::vector<Vec3> worldPoints = points;
    if (!worldSpace) {
        for (Vec3& point : worldPoints)
            point = Object().ToWorld(point);
    }
    AddBand(list, worldPoints);
}

void TrailRenderer::Describe(Fields& fields)
{
    Ribbon::Describe(fields);
    fields.Add("seconds", seconds);
    fields.Add("spacing", spacing);
    fields.Action("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable()
{
    Ribbon::OnEnable();
    Clear();
}

void TrailRenderer::OnLateUpdate()
{
    std::erase_if(marks, [&](const Mark& mark) { return Time::Now() - mark.time > seconds; });
    // The test for emptiness must come first, as `back()` needs an element.
    if (marks.empty() || Distance(marks.back().position, Object().Position()) > spacing)
        marks.push_back({Object().Position(), Time::Now()});
}

void TrailRenderer::Collect(DrawList& list)
{
    std::vector<Vec3> points{Object().Position()};
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        // A mark at the object's own place would double the first point and leave it without a
        // heading.
        if (mark->position != points.back())
            points.push_back(mark->position);
    }
    AddBand(list, points);
}
