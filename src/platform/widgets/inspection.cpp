/*
 * Lets tests and tools look at the running scene as a player would: find objects by path, tell
 * what they show, find a point where they can be pressed, and list labels that are hard to read.
 * Objects are looked up first, with active ones ahead; the other calls then work on an object.
 * Nothing here changes the scene. What is described comes from the components present, while
 * pressing is judged by the same `Pointers::HitTest` that is asked for the object at a point on
 * the screen.
 */
#include "platform/widgets/inspection.h"

#include "platform/animation/animator.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/lines.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/widgets/button.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/ui_input1.h"
#include "platform/widgets/widget_tree.h"

#include <algorithm>

namespace {

/// In interface units; smaller text is hard to read on a small screen.
constexpr float leastFontSize = 13;
// How far one rectangle may stick out of another and still count as inside it.
constexpr float slackPixels = 2;
/// Larger pictures, such as the block tiles, are not fingerprinted in `Details`: it would slow a tree down.
constexpr int largestFingerprinted = 512 * 512;

// A box further down is preferred to one further up. The latter serves a label inside a button,
// which has no box itself but is pressed through its parent's.
Ref<HitBox> NearestHitBox(const SceneObject& object)
{
    const Ref<HitBox> below = object.GetInChildren<HitBox>();
    return below ? below : object.GetInParents<HitBox>();
}

/// The material, when the renderer has one of its own or a shared one, and the picture that it shows.
std::string RendererDetails(const Renderer& renderer)
{
    std::vector<std::string> words;
    std::shared_ptr<Texture> texture = renderer.material ? renderer.material->texture : nullptr;
    if (renderer.material && !renderer.material->name.empty())
        words.push_back("material=" + renderer.material->name);
    // The material's picture comes first; the one of the mesh is used only where the material
    // gives none.
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer); !texture && mesh && mesh->mesh)
        texture = mesh->mesh->texture;
    if (!texture)
        return Join(words, " ");
    words.push_back(fmt::format(
        "texture={}{}x{}", texture->name.empty() ? "" : texture->name + ":", texture->Width(), texture->Height()));
    // The limit is on the area: 512x512 is still hashed, 1024x512 is not.
    if (texture->Width() * texture->Height() <= largestFingerprinted)
        words.push_back("#" + Inspection::Fingerprint(*texture));
    return Join(words, " ");
}

// Compares all four sides, so an inner rectangle from 0 to 102 still fits an outer one from 0 to
// 100, and one to 103 does not.
bool Holds(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x - slackPixels && inner.y >= outer.y - slackPixels
        && inner.Max().x <= outer.Max().x + slackPixels && inner.Max().y <= outer.Max().y + slackPixels;
}

Rect PrintedScreenRect(const Label& label, const InterfaceRoot& root)
{
    // The alignment shares out the room that the text leaves free. In a label 200 wide with 80 of
    // text, the text starts at 0 when aligned left, at 60 when centred and at 120 when aligned
    // right.
    const Vec2 corner = label.LocalRect().Min() + (label.Size() - label.PrintedSize()) * PivotPoint(label.Alignment());
    // The letters take less height than their lines.
    const Vec2 spare(0, label.PrintedFontSize() * 0.2f);
    // Both corners go through the world to the screen, so scaling by the label's parents is
    // included.
    const Vec2 low = root.WorldToScreen(label.Object().ToWorld({corner + spare, 0}));
    const Vec2 high = root.WorldToScreen(label.Object().ToWorld({corner + label.PrintedSize() - spare, 0}));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Starts at the node itself and climbs until the parent is negative. Text in a clipping panel may
// be scrolled out of sight, which is why `ProblemOf` does not call it off screen.
bool IsClipped(const WidgetTree::Surface& surface, int node)
{
    for (; node >= 0; node = surface.nodes[node].parent) {
        if (surface.nodes[node].panel && surface.nodes[node].panel->clip)
            return true;
    }
    return false;
}

// Gives the first problem that applies, or an empty text, so a label is reported once at most.
std::string_view ProblemOf(const Label& label, const WidgetTree::Surface& surface, int node)
{
    // An input field may hold more text than it has room for, so a cut there is no mistake.
    if (label.IsCut() && !label.Object().GetInParents<UIInput1>())
        return "cut";
    if (label.PrintedFontSize() < leastFontSize)
        return "tiny";
    const Rect printed = PrintedScreenRect(label, *surface.root);
    if (!IsClipped(surface, node) && !Holds({0, 0, Screen::Size().x, Screen::Size().y}, printed))
        return "off screen";
    // A caption may stand beside its picture, but not across the picture's edge.
    const int outer = surface.nodes[node].outer;
    // The nearest surrounding widget matters only if it draws something, as there is no visible
    // edge to cross otherwise.
    if (const Widget* ground = outer >= 0 ? surface.nodes[outer].widget : nullptr; ground && ground->Draws()) {
        const Rect area = ground->ScreenRect();
        // The middle decides whether the text belongs to the picture: one centred outside is a
        // caption beside it and passes, one centred inside has to fit.
        if (area.Contains(printed.Center()) && !Holds(area, printed))
            return "overflows";
    }
    return {};
}

/// How much of the path's start names the object, "(Clone)" left out or not; 0 when it does not. A name may hold a
/// "/" itself.
std::size_t NamedLength(const SceneObject& object, std::string_view path)
{
    // An object "Item1(Clone)" fits the path "Item1/Label" in the second round, with a length of
    // 5. The name must end where the path ends or at a "/", so "Item" does not fit "Item1/Label".
    std::string_view own = object.Name();
    for (int form = 0; form < 2; ++form) {
        if (!own.empty() && path.starts_with(own) && (path.size() == own.size() || path[own.size()] == '/'))
            return own.size();
        if (!own.ends_with("(Clone)"))
            break;
        own.remove_suffix(std::string_view("(Clone)").size());
    }
    return 0;
}

// Goes down depth first, a parent ahead of its children. A leading "/" binds just the first name
// to the objects given; the rest is passed on without it, so "/Menu/Play" finds a "Play" at any
// depth below a root "Menu".
void Collect(const std::vector<Ref<SceneObject>>& objects, std::string_view path, std::vector<Ref<SceneObject>>& found)
{
    const bool rootsOnly = path.starts_with('/');
    // Takes off one character if there is a leading "/", and none otherwise.
    path.remove_prefix(rootsOnly);
    for (const Ref<SceneObject>& object : objects) {
        const std::size_t named = NamedLength(*object, path);
        if (named > 0 && named == path.size())
            found.push_back(object);
        // The object used up a part of the path, so its children are searched for the remainder.
        // Otherwise they are searched for the whole path, also below an object that was itself a
        // match.
        if (named > 0 && named < path.size())
            Collect(object->Children(), path.substr(named + 1), found);
        else if (!rootsOnly)
            Collect(object->Children(), path, found);
    }
}

} // namespace

// Something faded out completely counts as hidden although it is active. Objects outside the
// interface have no alpha and need only be active.
bool Inspection::IsShown(const SceneObject& object)
{
    const Ref<WidgetRect> rect = object.GetInParents<WidgetRect>();
    return object.IsActive() && (!rect || rect->InheritedAlpha() > 0);
}

// Tries points of the hit box until one really hits it, and gives that point in screen pixels. The
// checks run from the plainest reason to the subtlest, so the error names the first thing in the
// way.
Vec2 Inspection::PressPoint(Ref<SceneObject> object)
{
    const auto fail = [&](const std::string& why) { return std::runtime_error(object->Path() + " " + why); };
    if (!IsShown(*object))
        throw fail("is not shown");
    const Ref<HitBox> box = NearestHitBox(*object);
    const Ref<InterfaceRoot> root = object->GetInParents<InterfaceRoot>();
    if (!box || !root)
        throw fail("has no hit box");
    if (!box->IsLive())
        throw fail("has its hit box switched off");

    // The middle first; a shade or a card shows only round what lies on it.
    const Rect area = box->Area();
    Ref<SceneObject> cover;
    // Up to 25 points, row by row. In a box of 200 by 100 the first is (100, 50), the next (50,
    // 50), and the outermost keep 5 percent off the edges.
    for (const float y : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
        for (const float x : {0.5f, 0.25f, 0.75f, 0.05f, 0.95f}) {
            const Vec2 local = area.Min() + Vec2(x * area.width, y * area.height);
            const Vec2 point = root->WorldToScreen(box->Object().ToWorld({local, 0}));
            // Points off the screen are passed over before the hit test, so they never name a
            // cover.
            if (!Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains(point))
                continue;
            const Ref<SceneObject> hit = Pointers::HitTest(point);
            // Compared with the object of the box, not the one asked for, as the box may belong to
            // a parent or a child.
            if (hit.Pointer() == &box->Object())
                return point;
            // The first object found in the way is kept, which is the one nearest to the middle in
            // the order of trying. If there was none, the message says out of view.
            cover = cover ? cover : hit;
        }
    }
    throw fail(cover ? "is covered by " + cover->Path() : "is out of view");
}

std::string Inspection::TextOf(const SceneObject& object)
{
    // An input field answers with its value, ahead of whatever label it has.
    if (const Ref<UIInput1> input = object.Get<UIInput1>())
        return input->Value();
    // The object's own label goes before one further down.
    const Ref<Label> label = object.Get<Label>() ? object.Get<Label>() : object.GetInChildren<Label>();
    if (!label)
        throw std::runtime_error(object.Path() + " has no label");
    return label->Text();
}

// Builds one line of words, in a fixed order so that two descriptions can be compared. Most parts
// appear only when they depart from the usual, such as a fill below 1 or an alpha below 1, which
// keeps a tree of many objects readable.
std::string Inspection::Details(const SceneObject& object)
{
    std::vector<std::string> words;
    if (const Ref<Label> label = object.Get<Label>()) {
        // Line breaks are written as "\n" and the text ends after 80 characters, so the
        // description stays on one line.
        words.push_back("\"" + Replace(Substring(label->Text(), 0, 80), "\n", "\\n") + "\"");
        // Text that wraps or shrinks to fit: cards of one set should agree.
        if (label->LineCount() > 1)
            words.push_back(fmt::format("lines={}", label->LineCount()));
        // The printed size is below the set one only when the text was shrunk to fit.
        if (label->PrintedFontSize() < label->FontSize())
            words.push_back(fmt::format("font={:.0f}", label->PrintedFontSize()));
        if (label->Highlighted())
            words.emplace_back("highlighted");
    }
    if (const Ref<Sprite> sprite = object.Get<Sprite>()) {
        words.push_back("sprite=" + sprite->GetSprite());
        // A tint is how some screens mark a state, as a star that is not yet earned.
        if (const Color tint = sprite->GetColor(); tint.WithAlpha(1) != Colors::white)
            words.push_back(fmt::format("color=#{:02x}{:02x}{:02x}", RoundToInt(tint.r * 255), RoundToInt(tint.g * 255),
                RoundToInt(tint.b * 255)));
    }
    // Which of several pictures a card shows, as the looks that a choice gives.
    if (const Ref<TextureWidget> picture = object.Get<TextureWidget>();
        picture && picture->GetTexture() && !picture->GetTexture()->name.empty())
        words.push_back("picture=" + picture->GetTexture()->name);
    if (const Ref<FilledWidget> filled = object.Get<FilledWidget>(); filled && filled->Fill() < 1)
        words.push_back(fmt::format("fill={:.2f}", filled->Fill()));
    if (const Ref<Button> button = object.Get<Button>(); button && button->GetState() == Button::State::Disabled)
        words.emplace_back("disabled");
    if (const Ref<Toggle> toggle = object.Get<Toggle>())
        words.emplace_back(toggle->Value() ? "on" : "off");
    if (const Ref<Slider> slider = object.Get<Slider>())
        words.push_back(fmt::format("value={:.2f}", slider->Value()));
    // An inactive object gets no place or size.
    if (const Ref<WidgetRect> rect = object.Get<WidgetRect>(); rect && object.IsActive()) {
        const Rect area = rect->ScreenRect();
        words.push_back(fmt::format("at={:.0f},{:.0f} size={:.0f}x{:.0f}", area.x, area.y, area.width, area.height));
        if (rect->Alpha() < 1)
            words.push_back(fmt::format("alpha={:.2f}", rect->Alpha()));
    }
    // What the quality settings change in the picture.
    if (const Ref<Camera> camera = object.Get<Camera>())
        words.push_back(fmt::format("far={:.0f}", camera->farClip));
    if (const Ref<PostEffects> effects = object.Get<PostEffects>(); effects && effects->Enabled() && effects->bloom)
        words.emplace_back("bloom");
    if (const Ref<Light> light = object.Get<Light>(); light && light->shadows != Light::Shadows::None)
        words.emplace_back("shadows");
    // What a body or a gun is doing, as another player sees it: reloading, shooting, waving.
    if (const Ref<Animator> animator = object.Get<Animator>(); animator && animator->Enabled()) {
        std::vector<std::string> states;
        // One state for each layer, in the order of the layers, so the position in the list tells
        // which layer it is.
        for (int layer = 0; layer < animator->LayerCount(); ++layer)
            states.push_back(animator->CurrentState(layer));
        if (!states.empty())
            words.push_back("states=" + Join(states, ","));
    }
    if (const Ref<ClipPlayer> clips = object.Get<ClipPlayer>(); clips && clips->Enabled() && clips->IsPlaying())
        words.push_back("clip=" + clips->Playing());
    if (const Ref<Renderer> renderer = object.Get<Renderer>(); renderer && renderer->Enabled())
        if (std::string drawn = RendererDetails(*renderer); !drawn.empty())
            words.push_back(std::move(drawn));
    // A beam or a flame: where it reaches, and whether it burns.
    if (const Ref<LineRenderer> line = object.Get<LineRenderer>();
        line && line->Enabled() && line->points.size() >= 2) {
        // Points kept in the object's own space are converted, so the two ends are always given in
        // world coordinates.
        const auto world = [&](Vec3 point) { return line->worldSpace ? point : object.ToWorld(point); };
        const Vec3 from = world(line->points.front()), to = world(line->points.back());
        words.push_back(
            fmt::format("line={:.1f},{:.1f},{:.1f}>{:.1f},{:.1f},{:.1f}", from.x, from.y, from.z, to.x, to.y, to.z));
    }
    if (const Ref<ParticleEmitter> emitter = object.Get<ParticleEmitter>(); emitter && emitter->Enabled()) {
        // Two separate facts: particles can still be in the air after the emitter has stopped.
        if (emitter->IsPlaying())
            words.emplace_back("emitting");
        if (emitter->ParticleCount() > 0)
            words.push_back(fmt::format("particles={}", emitter->ParticleCount()));
    }
    return Join(words, " ");
}

// A 32-bit FNV-1a hash as eight hexadecimal digits. Different fingerprints prove different
// pictures; equal ones make equal pictures likely, not certain.
std::string Inspection::Fingerprint(const Texture& texture)
{
    std::uint32_t hash = 2166136261u;
    const auto mix = [&](std::uint8_t byte) { hash = (hash ^ byte) * 16777619u; };
    // The sides go in first, lowest byte first, so a 2x8 and a 4x4 picture with the same bytes
    // differ, and the result does not depend on the machine's byte order.
    for (const int side : {texture.Width(), texture.Height()})
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<std::uint8_t>(side >> shift));
    for (const std::uint8_t byte : texture.Bytes())
        mix(byte);
    return fmt::format("{:08x}", hash);
}

// Goes through the surfaces in drawing order and reports labels that have text and are shown. A
// line starts with the kind of problem, followed by the path and the details.
std::vector<std::string> Inspection::LayoutProblems()
{
    std::vector<std::string> problems;
    for (const WidgetTree::Surface& surface : World::Use<WidgetTree>().Surfaces()) {
        for (const int node : surface.drawOrder) {
            const auto* label = dynamic_cast<const Label*>(surface.nodes[node].widget);
            if (!surface.root || !label || label->Text().empty() || !IsShown(label->Object()))
                continue;
            if (const std::string_view problem = ProblemOf(*label, surface, node); !problem.empty())
                problems.push_back(fmt::format("{}: {} {}", problem, label->Object().Path(), Details(label->Object())));
        }
    }
    return problems;
}

// Active objects come first, then inactive ones, and both groups keep the order of the search.
std::vector<Ref<SceneObject>> Inspection::FindAll(std::string_view path)
{
    std::vector<Ref<SceneObject>> found, inactive;
    Collect(SceneObject::Roots(), path, found);
    const auto isInactive = [](const Ref<SceneObject>& object) { return !object->IsActive(); };
    // The inactive ones must be copied before the next line erases them from `found`.
    std::ranges::copy_if(found, std::back_inserter(inactive), isInactive);
    std::erase_if(found, isInactive);
    found.insert(found.end(), inactive.begin(), inactive.end());
    return found;
}

// Takes the first match, so an inactive object is returned only when no active one fits the path.
Ref<SceneObject> Inspection::Find(std::string_view path)
{
    const std::vector<Ref<SceneObject>> found = FindAll(path);
    if (found.empty())
        throw std::invalid_argument(fmt::format("there is no {}", path));
    return found.front();
}
