#pragma once

#include "platform/widgets/overlay.h"
#include "platform/widgets/paint/quad_list.h"
#include "platform/widgets/widget_tree.h"

struct SurfaceSpace;

/// Turns the widgets into as few batches as their order allows.
class WidgetDrawing final : public System, public FlatSource {
public:
    /// Something of `Overlay`, which paints in pixels.
    struct OverlayItem {
        std::function<void(QuadList&)> paint;
        Overlay::Drawn drawn;
    };

    void OnPhase(Phase phase) override;
    void CollectBatches(const Camera& camera, std::vector<FlatBatch>& batches) override;

    std::vector<OverlayItem> overlay;

private:
    /// The vertices that one camera sees.
    struct Sheet {
        struct Run {
            std::size_t end;
            FlatBatch batch;
        };

        void Append(std::span<const FlatVertex> quads, FlatBatch style);

        std::vector<FlatVertex> vertices;
        std::vector<Run> runs;
        int order = 0;
    };

    /// What a node passes on to those below it, in the surface's pixels.
    struct Inherited {
        float alpha = 1;
        float scale = 1; ///< With `shift`, the flourishes.
        Vec2 shift;
        Rect clip;
    };

    void Fill(const Camera& camera, Sheet& sheet);
    void AddOverlay(Sheet& sheet) const;
    void AddSurface(const WidgetTree::Surface& surface, Sheet& sheet);
    void Refresh(Widget& widget, const SurfaceSpace& space, const Inherited& state) const;

    std::vector<std::pair<Ref<Camera>, std::unique_ptr<Sheet>>> sheets;
    std::vector<Inherited> inherited;
};
