/*
 * Turns the surfaces of WidgetTree into batches of textured quads, for one camera at a time.
 * CollectBatches has Fill write the camera's sheet, where AddSurface first hands scale, alpha and
 * clip down the nodes and then goes through the draw order. Refresh paints a widget only when its
 * look has changed, and places the quads only when they are new or their placement, tint or clip
 * has changed. Overlay items are kept as functions and painted at each Fill that shows them, until
 * the next input phase clears them. The batches point into the sheet's vertices, so they hold at
 * most until the same camera's next Fill.
 */
#include "platform/widgets/widget_drawing.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/widgets/overlay.h"
#include "platform/widgets/paint/atlas.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace {

/// Takes a widget's own units to the pixels of its surface.
struct Placement {
    Vec2 origin, right, up;

    Vec2 operator()(Vec2 point) const { return origin + right * point.x + up * point.y; }
    bool operator==(const Placement&) const = default;
};

constexpr float signPixelsPerUnit = 1.5f;
constexpr Rect everywhere{-1e6f, -1e6f, 2e6f, 2e6f};

Rect Overlap(const Rect& a, const Rect& b)
{
    const Vec2 low(std::max(a.x, b.x), std::max(a.y, b.y));
    return {low.x, low.y, std::max(0.f, std::min(a.Max().x, b.Max().x) - low.x),
        std::max(0.f, std::min(a.Max().y, b.Max().y) - low.y)};
}

// The result is the upright box round the placed area. After a quarter turn at scale 1, right is
// (0, 1) and up is (-1, 0), so 100 by 40 becomes 40 by 100.
Rect Placed(const Rect& area, const Placement& place)
{
    const Vec2 center = place(area.Center());
    const Vec2 size(std::abs(place.right.x) * area.width + std::abs(place.up.x) * area.height,
        std::abs(place.right.y) * area.width + std::abs(place.up.y) * area.height);
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

/// An enlarged object is painted finer, in coarse steps so that a pulse does not paint it every frame.
float Fineness(float objectScale) { return objectScale < 1.2f ? 1 : objectScale < 1.7f ? 1.5f : 2; }

} // namespace

/// The pixels of a root's screen, or of a sign.
struct SurfaceSpace {
    explicit SurfaceSpace(const WidgetTree::Surface& surface)
        : top(surface.nodes[0].rect->Object()),
          pixelsPerUnit(surface.root ? surface.root->PixelsPerUnit() : signPixelsPerUnit),
          center(surface.root ? Screen::Size() / 2 : Vec2()),
          position(top.Position()),
          unturn(top.Rotation().Inverse()),
          scale(pixelsPerUnit / Vec2(top.Scale()))
    {
    }

    // Works from world values, relative to the top. With a top scale of 0.01 and 1.5 pixels per
    // unit, scale is 150, so an object 2 world units to the right lies 300 pixels from the centre.
    Placement Of(const SceneObject& object) const
    {
        const Quat turn = unturn * object.Rotation();
        const Vec3 size = object.Scale();
        return {Vec2(unturn * (object.Position() - position)) * scale + center,
            Vec2(turn * Axis::right) * scale * size.x, Vec2(turn * Axis::up) * scale * size.y};
    }

    const SceneObject& top;
    float pixelsPerUnit;
    Vec2 center;
    Vec3 position;
    Quat unturn;
    Vec2 scale;
};

/// A widget's quads, kept from frame to frame in two stages: as painted, and as placed, faded and clipped.
struct WidgetPicture {
    // The 0 for pixelsPerUnit matches no surface on a screen with any size, so a new picture is
    // painted at its first Refresh.
    struct PaintedFor {
        unsigned revision = 0, atlas = 0;
        float pixelsPerUnit = 0;
        Color color;

        bool operator==(const PaintedFor&) const = default;
    };

    struct PlacedFor {
        Placement place;
        Color tint;
        Rect clip;

        bool operator==(const PlacedFor&) const = default;
    };

    void Place(const PlacedFor& wanted)
    {
        placedFor = wanted;
        placed = painted.vertices;
        const Pixel tint = ToPixel(wanted.tint);
        const auto times = [](int a, int b) { return static_cast<std::uint8_t>(a * b / 255); };
        for (FlatVertex& vertex : placed) {
            const Pixel own = vertex.color;
            vertex.position = {wanted.place(vertex.position), 0};
            vertex.color = {times(own.r, tint.r), times(own.g, tint.g), times(own.b, tint.b), times(own.a, tint.a)};
        }
        paint::KeepInside(placed, wanted.clip);
    }

    bool IsOpaque() const { return painted.opaque && placedFor && placedFor->tint.a >= 1; }

    bool HidesScreen() const
    {
        if (!IsOpaque() || placed.size() != 4)
            return false;
        const Vec2 low = placed[0].position, high = placed[2].position;
        return low.x < 0.5f && low.y < 0.5f && high.x > Screen::Size().x - 0.5f && high.y > Screen::Size().y - 0.5f;
    }

    PaintedFor paintedFor;
    QuadList painted;
    std::optional<PlacedFor> placedFor;
    std::vector<FlatVertex> placed;
};

void WidgetDrawing::Sheet::Append(std::span<const FlatVertex> quads, FlatBatch style)
{
    if (quads.empty())
        return;
    style.order = order;
    vertices.insert(vertices.end(), quads.begin(), quads.end());
    // Runs keep an end index instead of a span, because growing vertices may move them. Two quads
    // of the same style in a row give one run that ends at 8.
    const FlatBatch* last = runs.empty() ? nullptr : &runs.back().batch;
    if (last && last->texture == style.texture && last->opaque == style.opaque && last->space == style.space
        && last->order == order)
        runs.back().end = vertices.size();
    else
        runs.push_back({vertices.size(), style});
}

void WidgetDrawing::OnPhase(Phase phase)
{
    if (phase != Phase::Input)
        return;
    overlay.clear();
    std::erase_if(sheets, [](const auto& entry) { return !entry.first; });
}

void WidgetDrawing::CollectBatches(const Camera& camera, std::vector<FlatBatch>& batches)
{
    const Ref<Camera> viewer = const_cast<Camera*>(&camera);
    auto entry = std::find_if(sheets.begin(), sheets.end(), [&](const auto& known) { return known.first == viewer; });
    if (entry == sheets.end())
        entry = sheets.emplace(entry, viewer, std::make_unique<Sheet>());
    Sheet& sheet = *entry->second;

    // A full atlas is first rid of what is no longer shown, and enlarged if that is not enough.
    Fill(camera, sheet);
    // Fill empties the sheet first, so each attempt replaces the one before. After the third, the
    // sheet is taken as it is.
    for (int attempt = 0; attempt < 3 && paint::Atlas::Overflowed(); ++attempt) {
        paint::Atlas::Clear(attempt > 0);
        Fill(camera, sheet);
    }

    // Spans are made only now that vertices has stopped growing. Each run begins where the one
    // before it ends.
    std::size_t begin = 0;
    for (Sheet::Run& run : sheet.runs) {
        run.batch.quads = std::span(sheet.vertices).subspan(begin, run.end - begin);
        batches.push_back(run.batch);
        begin = run.end;
    }
}

void WidgetDrawing::Fill(const Camera& camera, Sheet& sheet)
{
    sheet.vertices.clear();
    sheet.runs.clear();
    sheet.order = 0;
    bool isFirstRoot = true;
    for (const WidgetTree::Surface& surface : World::Use<WidgetTree>().Surfaces()) {
        if (surface.root && surface.root->GetCamera().Pointer() == &camera) {
            if (isFirstRoot)
                AddOverlay(sheet);
            AddSurface(surface, sheet);
        } else if (!surface.root && !camera.interface && camera.Sees(surface.nodes[0].rect->Object().Layer())) {
            AddSurface(surface, sheet);
        }
        // The first root settles this whichever camera it has, so the overlay goes to one camera
        // at most, beneath that camera's roots.
        isFirstRoot = isFirstRoot && !surface.root;
    }
}

void WidgetDrawing::AddOverlay(Sheet& sheet) const
{
    for (const OverlayItem& item : overlay) {
        QuadList quads;
        item.paint(quads);
        sheet.Append(quads.vertices, {.texture = quads.texture, .space = FlatBatch::Space::Pixels});
    }
}

void WidgetDrawing::AddSurface(const WidgetTree::Surface& surface, Sheet& sheet)
{
    const SurfaceSpace space(surface);
    inherited.clear();
    for (const WidgetTree::Node& node : surface.nodes) {
        Inherited state{.clip = surface.root ? Rect{0, 0, Screen::Size().x, Screen::Size().y} : everywhere};
        if (node.parent >= 0)
            state = inherited[node.parent];
        const WidgetRect& rect = *node.rect;
        state.alpha *= rect.Alpha() * rect.flourish.alpha;
        // Scales about the centre c: a point p lands at p * scale + shift, and the shift grows by
        // c * (1 - scale). With c.x 400 and scale 0.5 that is 200, so 400 stays at 400 and 500
        // goes to 450. The shift needs the scale handed down from above, so it is worked out
        // before that is multiplied.
        if (rect.flourish.scale != 1) {
            state.shift +=
                space.Of(rect.Object())(rect.ViewRect().Center()) * (state.scale * (1 - rect.flourish.scale));
            state.scale *= rect.flourish.scale;
        }
        if (node.panel && node.panel->clip) {
            const Rect view = Placed(rect.ViewRect(), space.Of(rect.Object()));
            state.clip = Overlap(state.clip, Placed(view, {state.shift, {state.scale, 0}, {0, state.scale}}));
        }
        inherited.push_back(state);
    }

    const std::size_t firstVertex = sheet.vertices.size();
    for (const int index : surface.drawOrder) {
        const WidgetTree::Node& node = surface.nodes[index];
        if (node.holdsModels) {
            for (const Ref<Renderer>& renderer : node.rect->Object().GetAllInChildren<Renderer>()) {
                renderer->flatOrder = sheet.order;
                renderer->flatClip = surface.root ? std::optional(inherited[index].clip) : std::nullopt;
                renderer->flatCamera = surface.root ? AnyRef(surface.root->GetCamera().Pointer()) : AnyRef();
            }
            // The step up makes Append open a new run, so widgets behind the models and widgets in
            // front of them never share a batch.
            ++sheet.order;
        } else if (inherited[index].alpha > 0.002f) {
            Refresh(*node.widget, space, inherited[index]);
            const WidgetPicture& picture = *node.rect->picture;
            if (surface.root && picture.HidesScreen()) {
                // What the sheet holds so far is covered, so it need not be drawn. The order is
                // not reset, since renderers may already have been given lower ones.
                sheet.vertices.clear();
                sheet.runs.clear();
            }
            sheet.Append(picture.placed,
                {.texture = picture.painted.texture,
                    .space = surface.root ? FlatBatch::Space::Pixels : FlatBatch::Space::World,
                    .opaque = picture.IsOpaque(),
                    .depthTest = !surface.root});
        }
    }
    // Signs are placed in pixels like a screen, and go back to world space here: pixel 150 at 1.5
    // per unit is local 100. Only roots clear the sheet above, so firstVertex still holds for a
    // sign.
    for (std::size_t i = firstVertex; !surface.root && i < sheet.vertices.size(); ++i)
        sheet.vertices[i].position = space.top.ToWorld(sheet.vertices[i].position / space.pixelsPerUnit);
}

void WidgetDrawing::Refresh(Widget& widget, const SurfaceSpace& space, const Inherited& state) const
{
    if (!widget.picture)
        widget.picture = std::make_shared<WidgetPicture>();
    WidgetPicture& picture = *widget.picture;

    Placement place = space.Of(widget.Object());
    // The object's scale relative to the top. At 1.5, Fineness gives 1.5, and a surface with 1.5
    // pixels per unit is painted at 2.25. The flourish scale comes in later and causes no new
    // painting.
    const float objectScale = Length(place.up) / space.pixelsPerUnit;
    const WidgetPicture::PaintedFor look{widget.revision, paint::Atlas::Generation(),
        space.pixelsPerUnit * Fineness(objectScale), widget.GetColor().WithAlpha(1)};
    if (look != picture.paintedFor) {
        picture.painted = QuadList(look.pixelsPerUnit);
        RunGuarded(&widget, "Paint", [&] { widget.Paint(picture.painted); });
        picture.paintedFor = look;
        // New quads have to be placed even if the widget has not moved.
        picture.placedFor.reset();
    }

    // Rounds to the nearest pixel, halves down: 10.5 gives 10 and 10.6 gives 11. The flourish is
    // applied after this, so a pulse is not held to whole pixels.
    const Vec2 wholePixel(std::ceil(place.origin.x - 0.5f), std::ceil(place.origin.y - 0.5f));
    place = {wholePixel * state.scale + state.shift, place.right * state.scale, place.up * state.scale};
    const WidgetPicture::PlacedFor where{place, widget.flourish.tint.WithAlpha(state.alpha), state.clip};
    if (picture.placedFor != where)
        picture.Place(where);
}

void Overlay::DrawPicture(const Rect& area, std::shared_ptr<Texture> texture, Color color)
{
    if (!texture)
        return DrawSprite(area, "white", color);
    // Painting happens later, so the function holds its own copies; the shared pointer keeps the
    // texture alive until the item is cleared.
    const auto draw = [=](QuadList& quads) {
        quads.texture = texture.get();
        quads.Add(area, {0, 0}, {1, 1}, color);
    };
    World::Use<WidgetDrawing>().overlay.push_back({draw, {.area = area}});
}

void Overlay::DrawSprite(const Rect& area, std::string_view sprite, Color color)
{
    const auto draw = [=, name = std::string(sprite)](
                          QuadList& quads) { quads.AddSprite(name, area, color, {1, skinOutline}); };
    World::Use<WidgetDrawing>().overlay.push_back({draw, {.sprite = std::string(sprite), .area = area}});
}

void Overlay::DrawText(const Rect& area, std::string_view text, float fontSize, Color color)
{
    // Centres the line on the area: a width of 120 round x 400 starts at 340. The area itself
    // neither wraps nor clips the text.
    const Vec2 pen = area.Center() - Vec2(TextWidth(text, fontSize) / 2, fontSize * paint::textCenterHeight);
    const auto draw = [=, letters = paint::ReadLetters(text, false)](QuadList& quads) {
        const paint::TextRun run{letters, pen};
        quads.AddText({&run, 1}, std::round(fontSize), color, {1, skinOutline});
    };
    World::Use<WidgetDrawing>().overlay.push_back({draw, {.text = std::string(text), .area = area}});
}

std::vector<Overlay::Drawn> Overlay::LastFrame()
{
    std::vector<Drawn> drawn;
    for (const WidgetDrawing::OverlayItem& item : World::Use<WidgetDrawing>().overlay)
        drawn.push_back(item.drawn);
    return drawn;
}

float Overlay::TextWidth(std::string_view text, float fontSize)
{
    float width = 0;
    for (const paint::Letter& letter : paint::ReadLetters(text, false))
        width += letter.glyph.advance;
    // DrawText paints at the rounded size, so the width uses it too: advances of 5.5 in all at
    // size 19.6 give 5.5 * 20 = 110.
    return width * std::round(fontSize);
}
