/*
 * Keeps flat lists of the active interface, which layout, hit tests and WidgetDrawing read.
 * Enlist, Invalidate and Dismiss merely leave a note, and the next call of Surfaces rebuilds the
 * lists if that is due. Rebuild starts a surface at each top, and Collect fills it depth first, so
 * a parent's index is always lower than its children's. Sort then puts the widgets in drawing
 * order and the hit boxes in the reverse.
 */
#include "platform/widgets/widget_tree.h"

#include "platform/render/camera.h"
#include "platform/widgets/pointer_router.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/widget_drawing.h"

#include <algorithm>

namespace {

bool IsTop(const WidgetRect& rect)
{
    // A root is a top even below another rectangle. Of several other rectangles on one object only
    // the one that Get returns counts, so they share a surface.
    return dynamic_cast<const InterfaceRoot*>(&rect)
        || (!WidgetTree::Outer(rect) && rect.Get<WidgetRect>().Pointer() == &rect);
}

int CameraDepth(const WidgetTree::Surface& surface)
{
    return surface.root && surface.root->GetCamera() ? surface.root->GetCamera()->depth : 0;
}

void Sort(WidgetTree::Surface& surface)
{
    const auto behind = [&](int a, int b) {
        const WidgetTree::Node &first = surface.nodes[a], &second = surface.nodes[b];
        return std::tie(first.panelDepth, first.depth) < std::tie(second.panelDepth, second.depth);
    };
    std::stable_sort(surface.drawOrder.begin(), surface.drawOrder.end(), behind);
    std::stable_sort(surface.hitBoxes.begin(), surface.hitBoxes.end(),
        [&](const auto& a, const auto& b) { return behind(a.second, b.second); });
    // The sorts are stable, so equals keep their tree order; turned round, the frontmost box is
    // tried first.
    std::reverse(surface.hitBoxes.begin(), surface.hitBoxes.end());
}

bool Covers(const SceneObject& object, const Rect& area, Vec3 point)
{
    const Vec3 scale = object.Scale();
    return scale.x != 0 && scale.y != 0 && area.Contains(object.ToLocal({point.x, point.y, object.Position().z}));
}

bool IsReachable(const WidgetTree::Surface& surface, int node, Vec3 point)
{
    for (; node >= 0; node = surface.nodes[node].parent) {
        const Panel* panel = surface.nodes[node].panel;
        if (surface.nodes[node].rect->Alpha() <= 0
            || (panel && panel->clip && !Covers(panel->Object(), panel->ViewRect(), point)))
            return false;
    }
    return true;
}

} // namespace

void WidgetTree::Invalidate() { World::Use<WidgetTree>().stale = true; }

void WidgetTree::Enlist(WidgetRect& rect)
{
    WidgetTree& tree = World::Use<WidgetTree>();
    tree.stale = true;
    const Ref<WidgetRect> candidate = &rect;
    if (IsTop(rect) && std::find(tree.tops.begin(), tree.tops.end(), candidate) == tree.tops.end()) {
        tree.tops.push_back(candidate);
        World::Use<PointerRouter>();
        World::Use<WidgetDrawing>();
    }
}

// Nodes hold plain pointers, so the lists must be rebuilt once the rectangle is gone. Surfaces
// notices that by the reference turning null.
void WidgetTree::Dismiss(WidgetRect& rect) { World::Use<WidgetTree>().leaving.emplace_back(&rect); }

WidgetRect* WidgetTree::Outer(const WidgetRect& rect)
{
    const Ref<SceneObject> parent = rect.Object().Parent();
    return parent ? parent->GetInParents<WidgetRect>().Pointer() : nullptr;
}

void WidgetTree::OnPhase(Phase phase)
{
    if (phase == Phase::Layout)
        FollowAnchors();
}

const std::vector<WidgetTree::Surface>& WidgetTree::Surfaces()
{
    // The erase stands first so that it also runs when stale is set; entries left behind would
    // force a second rebuild.
    if (std::erase(leaving, nullptr) > 0 || stale)
        Rebuild();
    return surfaces;
}

void WidgetTree::FollowAnchors()
{
    for (const Surface& surface : Surfaces()) {
        // Outer rectangles come first, so inner ones follow their new values. Rebuild must not run
        // inside this loop, as it clears the lists being walked.
        for (const Node& node : surface.nodes)
            node.rect->FollowAnchors(node.outer < 0 ? nullptr : surface.nodes[node.outer].rect);
    }
}

Ref<SceneObject> WidgetTree::HitTest(Vec2 screenPosition)
{
    const std::vector<Surface>& all = Surfaces();
    for (auto surface = all.rbegin(); surface != all.rend(); ++surface) {
        if (!surface->root || (surface->root->GetCamera() && !surface->root->GetCamera()->IsLive()))
            continue;
        const Vec3 point = surface->root->ScreenToWorld(screenPosition);
        for (const auto& [box, node] : surface->hitBoxes) {
            if (Covers(box->Object(), box->Area(), point) && IsReachable(*surface, node, point))
                return &box->Object();
        }
    }
    return {};
}

void WidgetTree::Rebuild()
{
    stale = false;
    surfaces.clear();
    // A top dropped here returns through Enlist when it is enabled or moved in the hierarchy.
    std::erase_if(tops, [](const Ref<WidgetRect>& top) { return !top || !top->Object().IsActive() || !IsTop(*top); });
    for (const Ref<WidgetRect>& top : tops) {
        Surface& surface = surfaces.emplace_back();
        surface.root = top.As<InterfaceRoot>().Pointer();
        Collect(top->Object(), -1, -1, surface);
        Sort(surface);
    }
    std::stable_sort(surfaces.begin(), surfaces.end(),
        [](const Surface& a, const Surface& b) { return CameraDepth(a) < CameraDepth(b); });
}

void WidgetTree::Collect(const SceneObject& object, int parent, int outer, Surface& surface)
{
    const int first = static_cast<int>(surface.nodes.size());
    for (const Ref<WidgetRect>& rect : object.GetAll<WidgetRect>()) {
        // A root further down has a surface of its own, so its branch is left out here.
        if (first > 0 && rect.As<InterfaceRoot>())
            return;
        Node node{rect.Pointer(), rect.As<Widget>().Pointer(), rect.As<Panel>().Pointer(), parent, outer};
        node.holdsModels = static_cast<bool>(rect.As<ModelWidget>());
        if (parent >= 0) {
            node.panelDepth = surface.nodes[parent].panelDepth;
            node.depth = surface.nodes[parent].depth;
        }
        // A panel of depth 3 in one of depth 5 counts as 5, while a widget of depth 2 in one of
        // depth 4 gets 6. A panel at the top keeps its own depth, even below 0.
        if (node.panel)
            node.panelDepth = parent >= 0 ? std::max(node.panelDepth, rect->Depth()) : rect->Depth();
        else
            node.depth += rect->Depth();

        parent = static_cast<int>(surface.nodes.size());
        surface.nodes.push_back(node);
        if (node.widget && node.widget->IsLive() && (node.widget->Draws() || node.holdsModels))
            surface.drawOrder.push_back(parent);
    }
    if (const Ref<HitBox> box = object.Get<HitBox>(); box && box->IsLive())
        surface.hitBoxes.emplace_back(box.Pointer(), parent);

    // parent reaches first only if this object has added a node; the first of them then serves as
    // outer for the objects below.
    if (parent >= first)
        outer = first;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (const Ref<SceneObject> child = object.Child(i); child && child->IsActive())
            Collect(*child, parent, outer, surface);
    }
}
