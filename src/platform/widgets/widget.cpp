/*
 * Works out the size and place of interface rectangles, from plain frames to clipping panels and
 * the root that fits itself to the screen. Size and pivot are stored here, while the position is
 * the scene object's own. Anchors take effect in FollowAnchors, which UpdateAnchors and
 * KeepAnchors call at once and WidgetTree calls in its layout phase, outer rectangles before inner
 * ones. A change of depth, activity or hierarchy makes the tree stale; a new size or pivot only
 * marks the picture.
 */
#include "platform/widgets/widget.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/widgets/widget_tree.h"

#include <algorithm>

void WidgetRect::Describe(Fields& fields)
{
    fields.Add("size", size);
    fields.Add("pivot", pivot);
    fields.Add("depth", depth);
    fields.Add("alpha", color.a);
    fields.Add("anchor", anchor);
    fields.Add("anchorTo", anchorTo);
}

void WidgetRect::OnCreate()
{
    WidgetTree::Enlist(*this);
    UpdateAnchors();
}

void WidgetRect::OnEnable()
{
    // Rebuild drops tops whose object is inactive, so the rectangle is entered again here.
    // KeepAnchors leaves a position set by code alone unless the anchor's result has changed.
    WidgetTree::Enlist(*this);
    KeepAnchors();
}

void WidgetRect::OnDisable() { WidgetTree::Invalidate(); }

void WidgetRect::OnDestroy() { WidgetTree::Dismiss(*this); }

// A new parent can turn an inner rectangle into a top, which Invalidate alone would not enter.
void WidgetRect::OnHierarchyChanged() { WidgetTree::Enlist(*this); }

void WidgetRect::SetSize(Vec2 value)
{
    value = {std::max(0.f, value.x), std::max(0.f, value.y)};
    if (value == size)
        return;
    size = value;
    MarkChanged();
    OnResized();
}

void WidgetRect::SetPivot(Pivot value)
{
    // The origin's shift, still to be scaled and turned into the parent's space. With size 100 by
    // 40, going from pivot point (0.5, 0.5) to (0, 0) gives (-50, -20), where the corner was.
    const Vec3 shift((PivotPoint(value) - PivotPoint(pivot)) * size, 0);
    Object().SetLocalPosition(Object().LocalPosition() + Object().LocalRotation() * (shift * Object().LocalScale()));
    pivot = value;
    MarkChanged();
}

Rect WidgetRect::LocalRect() const
{
    const Vec2 corner = -PivotPoint(pivot) * size;
    return {corner.x, corner.y, size.x, size.y};
}

std::array<Vec3, 4> WidgetRect::WorldCorners() const
{
    const Vec2 low = ViewRect().Min(), high = ViewRect().Max();
    const SceneObject& object = Object();
    return {object.ToWorld({low, 0}), object.ToWorld({low.x, high.y, 0}), object.ToWorld({high, 0}),
        object.ToWorld({high.x, low.y, 0})};
}

Rect WidgetRect::ScreenRect() const
{
    const Ref<InterfaceRoot> root = Root();
    if (!root)
        return {};
    Bounds bounds{Vec3(infinity), Vec3(-infinity)};
    for (const Vec3& corner : WorldCorners())
        bounds.Include({root->WorldToScreen(corner), 0});
    return {bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y};
}

void WidgetRect::SetDepth(int value)
{
    if (std::exchange(depth, value) != value)
        WidgetTree::Invalidate();
}

float WidgetRect::InheritedAlpha() const
{
    const WidgetRect* outer = WidgetTree::Outer(*this);
    return Alpha() * (outer ? outer->InheritedAlpha() : 1);
}

void WidgetRect::SetAnchor(const Anchor& value, Ref<WidgetRect> target)
{
    anchor = value;
    anchorTo = target;
    UpdateAnchors();
}

void WidgetRect::UpdateAnchors()
{
    // Without a remembered result the comparison in FollowAnchors cannot match, so position and
    // size are set again.
    anchoredAt.reset();
    KeepAnchors();
}

void WidgetRect::KeepAnchors() { FollowAnchors(WidgetTree::Outer(*this)); }

Ref<InterfaceRoot> WidgetRect::Root() const { return Object().GetInParents<InterfaceRoot>(); }

Rect WidgetRect::AnchorTarget(const WidgetRect& outer) const
{
    const Ref<WidgetRect> target = anchor.toScreen ? Root() : anchorTo;
    if (!target)
        return outer.LocalRect();
    const SceneObject& parent = *Object().Parent();
    const std::array<Vec3, 4> corners = target->WorldCorners();
    const Vec3 low = parent.ToLocal(corners[0]), high = parent.ToLocal(corners[2]);
    return IsFinite(low) && IsFinite(high) ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
}

void WidgetRect::FollowAnchors(const WidgetRect* outer)
{
    if (!outer || !anchor.IsSet())
        return;
    const Rect wanted = anchor.Place(AnchorTarget(*outer), size);
    // Compares with the last result, not with the object, so a tween is not undone while the
    // result stays the same.
    if (anchoredAt == wanted)
        return;
    anchoredAt = wanted;

    const Vec2 wantedSize(wanted.width, wanted.height);
    // With x 10, width 200 and a pivot point of 0.5, the origin goes to 10 + 0.5 * 200 = 110, plus
    // any scrolling.
    const Vec2 origin = wanted.Min() + PivotPoint(pivot) * wantedSize + ScrollShift();
    Vec3 position = Object().LocalPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (anchor.axes[axis].IsSet())
            position[axis] = origin[axis];
    }
    Object().SetLocalPosition(position);
    SetSize(wantedSize);
}

void Widget::Describe(Fields& fields)
{
    WidgetRect::Describe(fields);
    fields.Add("color", color);
}

void HitBox::Describe(Fields& fields)
{
    fields.Add("size", size);
    fields.Add("center", center);
    fields.Add("padding", padding);
}

void HitBox::OnEnable() { WidgetTree::Invalidate(); }

void HitBox::OnDisable() { WidgetTree::Invalidate(); }

void HitBox::OnHierarchyChanged() { WidgetTree::Invalidate(); }

Rect HitBox::Area() const
{
    const Ref<WidgetRect> rect = size == Vec2() ? Get<WidgetRect>() : nullptr;
    const Rect area = rect ? rect->ViewRect() : Rect{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    return {area.x - padding, area.y - padding, area.width + 2 * padding, area.height + 2 * padding};
}

void HitBox::SetFollowsWidget(bool follows)
{
    const Rect area = Area();
    center = area.Center();
    // Area adds the padding again, so it comes off here: 110 by 50 with padding 5 is stored as 100
    // by 40.
    size = follows ? Vec2() : Vec2(area.width, area.height) - 2 * padding;
}

void Panel::Describe(Fields& fields)
{
    WidgetRect::Describe(fields);
    fields.Add("clip", clip);
    fields.Add("clipOffset", clipOffset);
}

void Panel::OnCreate()
{
    // A size of 0 counts as borrowed, so FollowAnchors fills in the outer rectangle's. This must
    // come first, as the base's OnCreate already runs the anchors.
    if (size == Vec2())
        borrowedSize = size;
    WidgetRect::OnCreate();
}

Rect Panel::ViewRect() const
{
    const Vec2 corner = LocalRect().Min() + clipOffset;
    return {corner.x, corner.y, size.x, size.y};
}

void Panel::SetClipRect(Vec2 center, Vec2 newSize)
{
    clipOffset = center;
    borrowedSize.reset();
    SetSize(newSize);
}

void Panel::MoveContent(Vec2 offset)
{
    // The object moves one way and the window the other, so the view of an unturned panel stays
    // put while its content slides. An offset of (0, 30) lowers clipOffset.y by 30.
    Object().SetLocalPosition(Object().LocalPosition() + Vec3(offset, 0) * Object().LocalScale());
    clipOffset -= offset;
}

Vec2 Panel::WindowSize() const
{
    const Ref<InterfaceRoot> root = Root();
    return root ? root->ScreenSize() : Screen::Size();
}

void Panel::FollowAnchors(const WidgetRect* outer)
{
    // A size that code has set since is the panel's own.
    if (outer && borrowedSize == size && !GetAnchor().IsSet()) {
        SetSize(outer->Size());
        borrowedSize = size;
    }
    WidgetRect::FollowAnchors(outer);
}

// After MoveContent by (0, 30) from an unscrolled start this is (0, 30) times the scale, so
// applying the anchor again keeps the scrolling.
Vec2 Panel::ScrollShift() const { return -clipOffset * Vec2(Object().LocalScale()); }

void InterfaceRoot::Describe(Fields& fields)
{
    Panel::Describe(fields);
    fields.Add("manualHeight", manualHeight);
    fields.Add("leastWidth", leastWidth);
    fields.Add("camera", camera);
}

Ref<InterfaceRoot> InterfaceRoot::Current()
{
    const std::vector<WidgetTree::Surface>& surfaces = World::Use<WidgetTree>().Surfaces();
    const auto found = std::find_if(surfaces.begin(), surfaces.end(), [](const auto& surface) { return surface.root; });
    return found == surfaces.end() ? SceneObject::FindComponent<InterfaceRoot>() : found->root;
}

float InterfaceRoot::PixelsPerUnit() const
{
    // The smaller ratio lets both minimums fit. On 1080 by 1920 pixels, with manualHeight and
    // leastWidth both 720, it is min(2.67, 1.5) = 1.5, and ScreenSize becomes 720 by 1280 units.
    return std::min(Screen::Size().y / std::max(manualHeight, 1.f), Screen::Size().x / std::max(leastWidth, 1.f));
}

Vec2 InterfaceRoot::ScreenSize() const { return Screen::Size() / PixelsPerUnit(); }

Vec2 InterfaceRoot::WorldToScreen(Vec3 world) const
{
    return Vec2(Object().ToLocal(world)) * PixelsPerUnit() + Screen::Size() / 2;
}

Vec3 InterfaceRoot::ScreenToWorld(Vec2 screen) const
{
    return Object().ToWorld({(screen - Screen::Size() / 2) / PixelsPerUnit(), 0});
}

Vec2 InterfaceRoot::WorldToViewport(Vec3 world) const { return WorldToScreen(world) / Screen::Size(); }

Vec3 InterfaceRoot::ViewportToWorld(Vec2 viewport) const { return ScreenToWorld(viewport * Screen::Size()); }

void InterfaceRoot::FollowAnchors(const WidgetRect*)
{
    SetSize(ScreenSize());
    // The camera gets half the root's height in world units: 720 units at a scale of 0.01 give
    // 3.6.
    if (camera)
        camera->orthographicSize = size.y / 2 * Object().Scale().y;
}

Ref<Camera> CameraForLayer(int layer)
{
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->Sees(layer))
            return camera;
    }
    return {};
}
