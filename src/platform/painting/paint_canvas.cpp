/*
 * Turns touches into edits of a texture that can be undone stroke by stroke. Each update follows a
 * single touch, casts rays through its screen positions to get texture coordinates, and hands
 * these to `PaintAt`, which picks, fills or brushes. Brush and fill both write through `Put`,
 * which saves a texel's old colour before its first change in a stroke. `EndStroke` moves the
 * saved texels into the history, from which `Undo` writes them back. Code may also call `PaintAt`
 * directly, and must then call `EndStroke` to separate undo steps.
 */
#include "platform/painting/paint_canvas.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/widgets/pointer.h"

#include <algorithm>
#include <cmath>

namespace {

/// Screen pixels between two samples of a brush stroke, so that a fast stroke leaves no gaps.
constexpr float strokeStep = 2;

/// A repeatable number from -1 to 1 for a texel and a stroke.
float NoiseOf(int index, std::uint32_t seed)
{
    std::uint32_t bits = static_cast<std::uint32_t>(index) * 0x85ebca6bu ^ seed;
    bits ^= bits >> 13;
    bits *= 0xc2b2ae35u;
    bits ^= bits >> 16;
    // The low 16 bits map 0 to -1 and 65535 to 1.
    return static_cast<float>(bits & 0xffff) / 32767.5f - 1;
}

// The largest gap in a single channel, alpha included: (10, 20, 30, 255) and (12, 50, 30, 255)
// differ by 30.
int Difference(Pixel a, Pixel b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

} // namespace

void PaintCanvas::Describe(Fields& fields)
{
    fields.Add("mode", mode);
    fields.Add("noise", noise);
    fields.Add("mouseInput", mouseInput);
    fields.Add("touchInput", touchInput);
    fields.Add("brushSize", brushSize);
    fields.Add("fillTolerance", fillTolerance);
    fields.Add("noiseAmount", noiseAmount);
    fields.Add("undoSteps", undoSteps);
    fields.Add("layers", layers);
    fields.Add("camera", camera);
}

void PaintCanvas::OnUpdate() { Follow(); }

// Forgetting the finger means that a touch still held when the canvas is enabled again paints
// nothing until a new press.
void PaintCanvas::OnDisable()
{
    EndStroke();
    finger.reset();
}

// What was painted before the switch becomes its own undo step. The finger is kept, so a held
// touch goes on in the new mode.
void PaintCanvas::SetMode(DrawMode value)
{
    EndStroke();
    mode = value;
}

std::shared_ptr<Texture> PaintCanvas::Target() const
{
    const Ref<MeshRenderer> renderer = Get<MeshRenderer>();
    if (!renderer || !renderer->material || !renderer->material->texture)
        return nullptr;
    const std::shared_ptr<Texture>& texture = renderer->material->texture;
    return texture->GetFormat() == Texture::Format::Rgba && texture->Layers() == 0 ? texture : nullptr;
}

std::optional<PixelRect> PaintCanvas::TexelAt(Vec2 uv) const
{
    const std::shared_ptr<Texture> texture = Target();
    if (!texture)
        return std::nullopt;
    const auto along = [](float share, int size) {
        // On a texture 64 wide, 0.5 gives texel 32, while 1 gives 64 and is clamped to 63.
        return std::clamp(static_cast<int>(std::floor(share * static_cast<float>(size))), 0, size - 1);
    };
    return PixelRect{along(uv.x, texture->Width()), along(uv.y, texture->Height()), 1, 1};
}

std::optional<Vec2> PaintCanvas::UvUnder(Vec2 screenPosition) const
{
    const Ref<Camera> eye = camera ? camera : Camera::Main();
    if (!eye)
        return std::nullopt;
    const std::optional<RayHit> hit = Physics::CastRay(eye->ScreenRay(screenPosition), eye->farClip, layers);
    // Whatever lies in front hides the canvas, even a child of this object.
    if (!hit || hit->object != Ref<SceneObject>(&Object()))
        return std::nullopt;
    return hit->uv;
}

void PaintCanvas::Follow()
{
    if (!mouseInput && !touchInput) {
        EndStroke();
        finger.reset();
        return;
    }
    const std::vector<Touch>& touches = Input::Touches();
    if (finger) {
        const auto touch = std::ranges::find(touches, *finger, &Touch::id);
        if (touch == touches.end()) {
            EndStroke();
            finger.reset();
            return;
        }
        // A resting finger adds nothing, and a fill happens only on the press, not while dragging.
        if (touch->position != lastPosition && mode != DrawMode::Fill)
            PaintLine(lastPosition, touch->position);
        lastPosition = touch->position;
        // Checked after painting, so the last stretch of the stroke is not lost.
        if (touch->IsOver()) {
            EndStroke();
            finger.reset();
        }
        return;
    }
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Began || !(touch.fromMouse ? mouseInput : touchInput))
            continue;
        if (Pointers::HitTest(touch.position))
            continue; // a press on the interface
        // The touch is taken even if it misses the canvas, so a stroke may begin beside it and be
        // drawn onto it. Other touches are ignored until this one ends.
        finger = touch.id;
        lastPosition = touch.position;
        if (const std::optional<Vec2> uv = UvUnder(touch.position))
            PaintAt(*uv);
        return;
    }
}

void PaintCanvas::PaintLine(Vec2 from, Vec2 to)
{
    // A move of 7 pixels takes 4 steps of 1.75. Steps count from 1 because the starting point was
    // already sampled. Each sample casts its own ray, so points off the canvas are skipped.
    const int steps = std::max(1, static_cast<int>(std::ceil(Distance(from, to) / strokeStep)));
    for (int step = 1; step <= steps; ++step) {
        if (const std::optional<Vec2> uv = UvUnder(Lerp(from, to, static_cast<float>(step) / steps)))
            PaintAt(*uv);
    }
}

void PaintCanvas::PaintAt(Vec2 uv)
{
    const std::shared_ptr<Texture> texture = Target();
    const std::optional<PixelRect> texel = TexelAt(uv);
    if (!texture || !texel)
        return;
    if (mode == DrawMode::Pipette) {
        // Shared by all canvases and raised before use, so the first pick gets 1 and 0 stays free
        // for "none yet". Picking returns before the stroke is touched and so leaves no undo step.
        static std::uint64_t picks = 0;
        picked = texture->GetPixel(texel->x, texel->y);
        pickedSerial = ++picks;
        return;
    }
    if (strokeTarget.lock() != texture) {
        // The picture was replaced: steps of the old one cannot be undone on it.
        stroke.clear();
        history.clear();
        strokeTarget = texture;
    }
    // Has no effect while the size stays the same, so the flags of the stroke in progress survive.
    touched.resize(static_cast<std::size_t>(texture->Width()) * texture->Height());
    if (mode == DrawMode::Fill)
        Fill(*texture, texel->x, texel->y);
    else
        Brush(*texture, texel->x, texel->y);
}

void PaintCanvas::Brush(Texture& texture, int x, int y)
{
    // Size 3 covers offsets -1 to 1. Even sizes reach one texel further on the positive side: size
    // 4 covers -1 to 2.
    const int size = std::max(1, brushSize), first = -(size - 1) / 2;
    for (int dy = first; dy < first + size; ++dy)
        for (int dx = first; dx < first + size; ++dx)
            Put(texture, x + dx, y + dy);
}

// Spreads over the four direct neighbours with its own stack, as recursion could run too deep on a
// large picture. Neighbours are compared with the starting colour, not with each other, so a
// gradual blend cannot carry the fill ever further.
void PaintCanvas::Fill(Texture& texture, int x, int y)
{
    const int width = texture.Width(), height = texture.Height();
    const Pixel start = ToPixel(texture.GetPixel(x, y));
    // The default of 0.13 allows a difference of 33 out of 255.
    const int tolerance = static_cast<int>(std::lround(std::clamp(fillTolerance, 0.f, 1.f) * 255));
    if (!noise && start == paintColor)
        return;
    std::vector<bool> seen(static_cast<std::size_t>(width) * height);
    std::vector<std::pair<int, int>> open{{x, y}};
    seen[static_cast<std::size_t>(y) * width + x] = true;
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        Put(texture, px, py);
        for (const auto [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}}) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            const std::size_t index = static_cast<std::size_t>(ny) * width + nx;
            if (seen[index] || Difference(ToPixel(texture.GetPixel(nx, ny)), start) > tolerance)
                continue;
            // Marked when queued rather than when painted, so no texel is queued twice. An
            // unmarked texel also still has the colour it had before this fill.
            seen[index] = true;
            open.emplace_back(nx, ny);
        }
    }
}

void PaintCanvas::Put(Texture& texture, int x, int y)
{
    // A brush near the border reaches outside the texture; those texels are dropped here.
    if (x < 0 || y < 0 || x >= texture.Width() || y >= texture.Height())
        return;
    const int index = y * texture.Width() + x;
    // One write a stroke: the saved colour is then the one from before the stroke, and noise is
    // not applied again where the brush overlaps itself.
    if (touched[static_cast<std::size_t>(index)])
        return;
    touched[static_cast<std::size_t>(index)] = true;
    stroke.push_back({index, ToPixel(texture.GetPixel(x, y))});
    texture.SetPixel(x, y, ToColor(Painted(index)));
}

Pixel PaintCanvas::Painted(int index) const
{
    if (!noise)
        return paintColor;
    // One change serves red, green and blue, and alpha is left alone. With the default amount it
    // runs from -18 to 18.
    const int change = static_cast<int>(std::lround(NoiseOf(index, noiseSeed) * noiseAmount * 255));
    const auto shift = [change](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::clamp(channel + change, 0, 255));
    };
    return {shift(paintColor.r), shift(paintColor.g), shift(paintColor.b), paintColor.a};
}

void PaintCanvas::EndStroke()
{
    std::fill(touched.begin(), touched.end(), false);
    // A new seed for the next stroke gives it another pattern. Unsigned overflow simply wraps.
    noiseSeed = noiseSeed * 1664525u + 1013904223u;
    if (stroke.empty())
        return;
    history.push_back(std::move(stroke));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    stroke.clear();
    // The oldest step goes first. At least one is kept, even if `undoSteps` is 0 or less.
    if (static_cast<int>(history.size()) > std::max(1, undoSteps))
        history.erase(history.begin());
}

void PaintCanvas::Undo()
{
    // A stroke in progress becomes the newest step, and so is the one undone.
    EndStroke();
    const std::shared_ptr<Texture> texture = Target();
    if (history.empty() || !texture || strokeTarget.lock() != texture) {
        history.clear();
        return;
    }
    const std::vector<Change>& last = history.back();
    // The index splits back into column and row: 130 on a width of 64 is x 2, y 2.
    for (auto change = last.rbegin(); change != last.rend(); ++change)
        texture->SetPixel(change->index % texture->Width(), change->index / texture->Width(), ToColor(change->before));
    history.pop_back();
}

// Drops the stroke in progress as well, without making it an undo step. The next `PaintAt` adopts
// the target afresh.
void PaintCanvas::Reinitialise()
{
    stroke.clear();
    history.clear();
    touched.clear();
    strokeTarget.reset();
}

void ColorPick::Describe(Fields& fields)
{
    fields.Add("color", color);
    fields.Add("canvas", canvas);
}

void ColorPick::OnUpdate()
{
    const Ref<PaintCanvas> target = canvas ? canvas : Get<PaintCanvas>();
    // Written every update, so a `paintColor` set elsewhere lasts only until then.
    if (target)
        target->paintColor = ToPixel(color);
}
