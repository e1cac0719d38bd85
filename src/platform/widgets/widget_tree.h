#pragma once

#include "platform/scene/world.h"
#include "platform/widgets/root.h"

/// The active widgets, flattened so that a frame need not walk the scene. The lists are built again only after
/// something was switched, moved in the hierarchy or given another depth.
class WidgetTree final : public System {
public:
    struct Node {
        WidgetRect* rect = nullptr;
        Widget* widget = nullptr; ///< Null for a panel.
        Panel* panel = nullptr;
        int parent = -1; ///< The node that fades and clips this one.
        int outer = -1; ///< The node that its anchor holds on to.
        int panelDepth = 0, depth = 0;
        bool holdsModels = false;
    };

    /// A root, or a panel that stands in the world, with everything below it. Good until the scene next changes.
    struct Surface {
        InterfaceRoot* root = nullptr;
        std::vector<Node> nodes; ///< In tree order; the first is the top.
        std::vector<int> drawOrder; ///< Back to front.
        std::vector<std::pair<HitBox*, int>> hitBoxes; ///< Front to back, each with its node.
    };

    /// Takes note that a widget, panel or hit box changed its place in the lists.
    static void Invalidate();
    static void Enlist(WidgetRect& rect);
    static void Dismiss(WidgetRect& rect);
    /// The first rectangle on the nearest object above that has one.
    static WidgetRect* Outer(const WidgetRect& rect);

    void OnPhase(Phase phase) override;

    /// Roots by the depth of their cameras.
    const std::vector<Surface>& Surfaces();
    void FollowAnchors();
    Ref<SceneObject> HitTest(Vec2 screenPosition);

private:
    void Rebuild();
    void Collect(const SceneObject& object, int parent, int outer, Surface& surface);

    std::vector<Ref<WidgetRect>> tops;
    /// Being destroyed. A later hook may still have them listed, so the lists are built again once they are gone.
    std::vector<Ref<WidgetRect>> leaving;
    std::vector<Surface> surfaces;
    bool stale = false;
};
