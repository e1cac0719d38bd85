/*
 * Draws a frame by running the cameras one after another through a single Painter, which exists
 * only while drawing is on. For each camera it gathers batches and models, draws shadows, drops
 * what is out of view, clears, and then draws either the world or the interface. Cameras that draw
 * into a texture finish before those on screen. The list and the batches are shared and refilled
 * for each camera, so nothing in them outlives its turn.
 */
#include "platform/render/drawing.h"

#include "platform/render/camera.h"
#include "platform/render/gpu/flat_pass.h"
#include "platform/render/gpu/post_pass.h"
#include "platform/render/gpu/shadow_pass.h"
#include "platform/render/gpu/sky_pass.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/stage.h"

#include <algorithm>

namespace {

using gpu::Surface;
using gpu::Target;
using gpu::View;

// Whatever earlier cameras drew is lost under such a camera, so DrawFrame drops them and
// DrawCamera gives only such a camera shadows.
bool CoversEverything(const Camera& camera)
{
    return camera.clear == Camera::Clear::Sky || camera.clear == Camera::Clear::Color;
}

/// Null unless the camera has an effect switched on.
const PostEffects* EffectsOf(const Camera& camera)
{
    const Ref<PostEffects> effects = camera.Get<PostEffects>();
    // A component with neither effect chosen counts as off, which spares the detour through the
    // world target.
    const bool on = effects && effects->Enabled() && (effects->bloom || effects->depthOfField);
    return on && !camera.interface ? effects.Pointer() : nullptr;
}

void Clear(const Surface& surface, std::optional<Color> color)
{
    surface.Bind();
    // Clearing depth obeys the depth mask, and the flat pass leaves that mask off.
    glDepthMask(GL_TRUE);
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

/// All that lives as long as the context does.
class Painter {
public:
    // The members create their OpenGL objects here, so a context must be current.
    explicit Painter(bool offscreen) : offscreen(offscreen) {}

    /// Returns where the frame is.
    Surface DrawFrame();
    void DrawToPicture(const Camera& camera, Texture& picture);

private:
    void DrawToScreen(std::span<const Ref<Camera>> cameras, const Surface& screen);
    /// Without `onEarlier`, a camera that would draw over other cameras gets its background colour.
    View DrawCamera(const Camera& camera, const Surface& surface, bool onEarlier, Vec2 pixelScale = {1, 1});
    void Collect(const Camera& camera);
    /// With `cleared`, the camera cleared the surface's depth.
    void DrawWorld(const Camera& camera, const View& view, const Surface& surface, Vec2 pixelScale, bool cleared);
    void DrawInterface(const Camera& camera, const View& view, const Surface& surface);
    void DrawSky(const View& view, const Surface& surface);

    // Fixed for the painter's life; it decides whether frames go to `frame` or to framebuffer 0.
    bool offscreen;
    Target frame{Target::Holds::ColorAndDepth}; ///< Stands in for the window when there is none.
    Target world{Target::Holds::ColorAndDepth}; ///< For the world at a lower scale, or before effects.
    gpu::SurfacePass surfaces;
    gpu::ShadowPass shadows;
    gpu::SkyPass sky;
    gpu::FlatPass flats;
    gpu::PostPass post;
    // What the current camera sees. It is a member so that its memory is reused from camera to
    // camera.
    DrawList list;
    // These only refer to corners that the sources own.
    std::vector<FlatBatch> batches;
};

Surface Painter::DrawFrame()
{
    // Counts start anew with each frame. Pictures drawn between frames add to those of the frame
    // before.
    gpu::Stats() = {};
    std::vector<Ref<Camera>> onScreen;
    for (const Ref<Camera>& camera : World::Exists() ? Camera::All() : std::vector<Ref<Camera>>()) {
        if (camera->target) {
            // Drawn at once, while screen cameras wait until the loop is over, so a picture is
            // ready before anything on the screen shows it.
            DrawCamera(*camera, gpu::SurfaceOf(*camera->target), false);
            continue;
        }
        // With cameras that clear depth, sky and depth in turn, the list ends with only the last
        // two.
        if (CoversEverything(*camera))
            onScreen.clear();
        onScreen.push_back(camera);
    }
    const Surface screen =
        offscreen ? frame.Resize(Screen::Width(), Screen::Height()) : Surface{0, Screen::Width(), Screen::Height()};
    // Without this a frame with no camera would keep whatever the surface held before.
    if (onScreen.empty())
        Clear(screen, Colors::black);
    else
        DrawToScreen(onScreen, screen);
    return screen;
}

void Painter::DrawToScreen(std::span<const Ref<Camera>> cameras, const Surface& screen)
{
    // The leading cameras go through the world target, as far as it is needed: up to the first with effects, or when
    // the scale is lowered up to the interface. The rest draw straight to the screen.
    const Vec2 scale = Screen::RenderShare();
    std::size_t indirect = 0;
    const PostEffects* effects = nullptr;
    // The index moves past the camera with effects, so that one is included. For world, weapon
    // with effects and interface, `indirect` ends at 2 and the interface draws straight to the
    // screen.
    while (indirect < cameras.size() && !cameras[indirect]->interface && !effects)
        effects = EffectsOf(*cameras[indirect++]);
    // With no effect and full scale the detour would change nothing, so all cameras draw directly.
    if (!effects && scale == Vec2(1, 1))
        indirect = 0;

    if (indirect > 0) {
        // A share of 0.5 turns 1280 by 720 into 640 by 360. The lower bound of 1 keeps a tiny
        // window from asking for an empty texture.
        const Vec2 size = glm::max(glm::round(Screen::Size() * scale), 1.f);
        const Surface& surface = world.Resize(RoundToInt(size.x), RoundToInt(size.y));
        View view;
        // The view kept is the last camera's, which is the one with the effects if there are any.
        for (std::size_t i = 0; i < indirect; ++i)
            view = DrawCamera(*cameras[i], surface, i > 0, scale);
        // The direct cameras need fresh depth, since the world's depth stays in its own target.
        Clear(screen, std::nullopt);
        post.Draw(world, view, effects, screen);
    }
    // Once the world has gone through the target, i starts above 0, so the next camera draws over
    // that picture instead of clearing it to its background.
    for (std::size_t i = indirect; i < cameras.size(); ++i)
        DrawCamera(*cameras[i], screen, i > 0);
}

void Painter::DrawToPicture(const Camera& camera, Texture& picture)
{
    // Lives for this call only, so its OpenGL objects are freed as soon as the pixels are read
    // back.
    Target target(Target::Holds::ColorAndDepth);
    const Surface& surface = target.Resize(picture.Width(), picture.Height());
    DrawCamera(camera, surface, false);
    picture.SetPixels(surface.Read());
}

View Painter::DrawCamera(const Camera& camera, const Surface& surface, bool onEarlier, Vec2 pixelScale)
{
    View view = gpu::ViewOf(camera, surface.Aspect());
    Collect(camera);

    const Frustum frustum(view.viewProjection);
    const auto isUnseen = [&](const DrawItem& item) { return !frustum.Touches(item.extent); };
    // A camera that adds to another's picture, such as the weapon's, does not see the things that would shade it.
    if (const Light* sun = view.shadowLight; sun && CoversEverything(camera)) {
        const int side = sun->shadows == Light::Shadows::High ? 1536 : 2560;
        view.shadowStrength = Clamp01(sun->shadowStrength);
        // Uses the full list, before the unseen items go, because something outside the view can
        // still throw a shadow into it.
        shadows.Draw(view, list, surfaces, *sun, side, std::max(sun->shadowDistance, 1.f));
    }
    std::erase_if(list.items, isUnseen);

    // The shadow pass may have left another framebuffer bound.
    surface.Bind();
    bool cleared = true;
    // The first camera on a surface gets a colour even if it asks for none, unless it draws a sky.
    // A weapon camera that clears depth after the world keeps the colours and loses only the
    // depth. An interface camera over others clears nothing here, as DrawInterface clears depth
    // before each group of models.
    if (camera.clear == Camera::Clear::Color || (!onEarlier && camera.clear != Camera::Clear::Sky))
        Clear(surface, camera.background);
    else if (camera.clear == Camera::Clear::Sky || (camera.clear == Camera::Clear::Depth && !camera.interface))
        Clear(surface, std::nullopt);
    else
        cleared = false;
    // On equal depth the later fragment wins.
    glDepthFunc(GL_LEQUAL);
    glDepthRangef(0, gpu::worldDepthRange);
    if (camera.interface)
        DrawInterface(camera, view, surface);
    else
        DrawWorld(camera, view, surface, pixelScale, cleared);
    return view;
}

void Painter::Collect(const Camera& camera)
{
    list.Clear();
    list.eye = camera.Object().Position();
    list.right = camera.Object().Right();
    list.up = camera.Object().Up();
    // A view without perspective has no single eye point. Moving it far back, 500 units for a size
    // of 5, makes the directions from things in view to the eye almost parallel.
    if (camera.orthographic)
        list.eye -= camera.Object().Forward() * (camera.orthographicSize * 100);
    // The batches first: they tell which models this camera's widgets hold.
    batches.clear();
    for (FlatSource* source : FlatSource::All())
        source->CollectBatches(camera, batches);
    std::erase_if(batches, [](const FlatBatch& batch) { return batch.quads.empty(); });
    // The sort must be stable: batches of equal order rely on their back to front sequence.
    std::stable_sort(batches.begin(), batches.end(), [](auto& a, auto& b) { return a.order < b.order; });

    const AnyRef self(&camera);
    for (Renderer* renderer : Stage::Current().renderers) {
        // A model held by a widget belongs to one interface camera. Others of that kind skip it,
        // while a model without a flatCamera is open to all that see its layer.
        const bool othersWidgets = camera.interface && renderer->flatCamera && !(renderer->flatCamera == self);
        if (camera.Sees(renderer->Object().Layer()) && !othersWidgets)
            renderer->Collect(list);
    }
}

void Painter::DrawWorld(const Camera& camera, const View& view, const Surface& surface, Vec2 pixelScale, bool cleared)
{
    const std::span items(list.items);
    // Sort puts the solid items first and returns how many there are, which splits the list for
    // the two draws below.
    const std::size_t solid = gpu::SurfacePass::Sort(items, list.eye);
    surfaces.Draw(view, list, items.first(solid), cleared ? &surface : nullptr, &camera);
    if (camera.clear == Camera::Clear::Sky)
        DrawSky(view, surface);
    // Transparent items blend with what is already there, so the solid ones and the sky must come
    // first.
    surfaces.Draw(view, list, items.subspan(solid));
    flats.Draw(batches, view.viewProjection, surface, pixelScale);
}

void Painter::DrawInterface(const Camera& camera, const View& view, const Surface& surface)
{
    if (camera.clear == Camera::Clear::Sky)
        DrawSky(view, surface);
    // Models and batches are both sorted by order and then merged. With batches of order 0, 1 and
    // 3 and a model of order 1, the first two batches are drawn, then the model, then the last
    // batch.
    const auto orderOf = [](const DrawItem& item) { return item.renderer->flatOrder; };
    std::stable_sort(list.items.begin(), list.items.end(), [&](auto& a, auto& b) { return orderOf(a) < orderOf(b); });

    auto batch = batches.begin();
    for (auto item = list.items.begin(); item != list.items.end();) {
        const int order = orderOf(*item);
        const auto batchEnd = std::find_if(batch, batches.end(), [&](auto& later) { return later.order > order; });
        const auto itemEnd = std::find_if(item, list.items.end(), [&](auto& later) { return orderOf(later) > order; });
        flats.Draw({batch, batchEnd}, view.viewProjection, surface, {1, 1});
        // Each group starts with fresh depth, so models never cut into those of a lower order.
        // This also turns depth writing back on after the flat pass. The scissor test must be off
        // here, or only part would be cleared.
        Clear(surface, std::nullopt);
        // The models of one place among the widgets share its clip, such as that of a scroll view.
        if (const std::optional<Rect>& clip = item->renderer->flatClip) {
            // The group's first item speaks for all of it. OpenGL refuses a negative size, so such
            // a clip becomes empty and hides the group.
            const glm::ivec4 box(glm::round(Vec4(clip->x, clip->y, clip->width, clip->height)));
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x, box.y, std::max(box.z, 0), std::max(box.w, 0));
        }
        // Sorting only within the group keeps the order between groups intact.
        gpu::SurfacePass::Sort({item, itemEnd}, list.eye);
        surfaces.Draw(view, list, {item, itemEnd});
        glDisable(GL_SCISSOR_TEST);
        batch = batchEnd;
        item = itemEnd;
    }
    // Batches above the last model's order remain, or all of them when there are no models.
    flats.Draw({batch, batches.end()}, view.viewProjection, surface, {1, 1});
}

void Painter::DrawSky(const View& view, const Surface& surface)
{
    const Environment& environment = Environment::Current();
    // A scene without a sky or stars still gets a default style, with white stars as strong as
    // that style says.
    const SkyStyle style = environment.sky ? environment.sky->sky : SkyStyle();
    const Color stars = environment.stars ? environment.stars->color : Colors::white.WithAlpha(style.stars);
    sky.Draw(view, style, gpu::Rgb(stars) * stars.a, surface.Aspect());
}

// Null while drawing is off, which is what IsOn and the other functions test.
std::unique_ptr<Painter> painter;

} // namespace

void Drawing::Start(bool offscreen)
{
    glDisable(GL_DITHER);
    painter = std::make_unique<Painter>(offscreen);
}

void Drawing::Stop()
{
    // The painter goes first, while its objects still count as belonging to the current context
    // and are really deleted. After that, copies held by textures and meshes become stale and are
    // made anew when next used.
    painter.reset();
    gpu::ForgetContext();
}

bool Drawing::IsOn() { return painter != nullptr; }

void Drawing::DrawFrame()
{
    if (painter)
        painter->DrawFrame();
}

std::shared_ptr<Texture> Drawing::Screenshot()
{
    if (!painter)
        throw std::logic_error("a screenshot needs drawing to be on");
    const Surface screen = painter->DrawFrame();
    std::vector<Pixel> pixels = screen.Read();
    // Blending leaves varying alpha behind, which would make parts of the saved image see-through.
    for (Pixel& pixel : pixels)
        pixel.a = 255;
    return std::make_shared<Texture>(screen.width, screen.height, pixels);
}

void Drawing::DrawToPicture(Camera& camera, Texture& picture)
{
    if (painter)
        painter->DrawToPicture(camera, picture);
    else
        picture.Fill(camera.background);
}

FrameStats Drawing::LastFrame() { return gpu::Stats(); }
