#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/anchor.h"

#include <array>

class InterfaceRoot;
class Panel;
class QuadList;
struct WidgetPicture;

/// What panels and widgets share: a rectangle in interface units round the object's origin, y up.
class WidgetRect : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnHierarchyChanged() override;

    Vec2 Size() const { return size; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    void SetSize(Vec2 value);
    void SetWidth(float width) { SetSize({width, size.y}); }
    void SetHeight(float height) { SetSize({size.x, height}); }

    /// The point of the rectangle that lies at the object's origin.
    Pivot GetPivot() const { return pivot; }
    /// Moves the object so that the rectangle stays where it is.
    void SetPivot(Pivot value);

    /// In the object's own space.
    Rect LocalRect() const;
    /// The same, but for a panel moved by its clip offset.
    virtual Rect ViewRect() const { return LocalRect(); }
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The pixels that the rectangle spans; empty outside an `InterfaceRoot`.
    Rect ScreenRect() const;

    /// Higher is drawn later and hit first; equals go by tree order. A widget's depth adds to that of the widgets above
    /// it. A panel's depth outranks every widget depth, and counts as at least that of the panel above it.
    int Depth() const { return depth; }
    void SetDepth(int value);

    /// Also fades everything below this object.
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = Clamp01(alpha); }
    /// With the alpha of every panel and widget above.
    float InheritedAlpha() const;

    /// Without a target, the anchor holds on to the nearest panel or widget above.
    void SetAnchor(const Anchor& value, Ref<WidgetRect> target = {});
    const Anchor& GetAnchor() const { return anchor; }
    /// Anchors act by themselves whenever their result changes, and leave the object to code and tweens in between.
    /// This applies them now in any case.
    void UpdateAnchors();
    /// Does now what the end of the frame would: applies them if their result has changed.
    void KeepAnchors();

    Ref<InterfaceRoot> Root() const;

    /// A passing look that layout and hit tests ignore: scale and alpha reach everything below, the tint only this.
    struct Flourish {
        float scale = 1, alpha = 1;
        Color tint;
    };
    Flourish flourish;

protected:
    /// `outer` is the nearest rectangle on an object above, or null.
    virtual void FollowAnchors(const WidgetRect* outer);
    /// How far the object's origin has been scrolled from where the anchor puts it.
    virtual Vec2 ScrollShift() const { return {}; }
    virtual void OnResized() {}
    /// Has the picture built again before it is next drawn.
    void MarkChanged() { ++revision; }

    Vec2 size{100, 100};
    Color color;

private:
    friend class WidgetTree;
    friend class WidgetDrawing;

    Rect AnchorTarget(const WidgetRect& outer) const;

    Pivot pivot = Pivot::Center;
    int depth = 0;
    Anchor anchor;
    Ref<WidgetRect> anchorTo;
    std::optional<Rect> anchoredAt;
    unsigned revision = 0;
    std::shared_ptr<WidgetPicture> picture;
};

/// A coloured rectangle of the interface. By itself it draws nothing, and serves as a frame for anchors and fading.
class Widget : public WidgetRect {
public:
    void Describe(Fields& fields) override;

    Color GetColor() const { return color; }
    /// The alpha is the widget's `Alpha`; the rest tints this widget only.
    void SetColor(Color value) { color = value; }

    /// Adds the picture, in the object's own space.
    virtual void Paint(QuadList& quads) {}
    virtual bool Draws() const { return false; }
};

/// Makes its object receive pointer events, and keeps them from whatever lies behind. A disabled one lets them through,
/// as does one that is clipped or faded to nothing.
class HitBox final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;

    /// In the object's own space.
    Rect Area() const;
    /// Fixes the area at what it is now, or lets it follow the object's widget or panel again.
    void SetFollowsWidget(bool follows);

    Vec2 size; ///< While 0, the area is that of the object's widget or panel.
    Vec2 center;
    float padding = 0; ///< Added on every side.
};
