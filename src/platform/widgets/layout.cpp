/*
 * Measures the children of an object and puts them in rows and columns. `Place` takes the children
 * from `Items`, measures each with `ExtentOf`, lets the subclass's `Arrange` find the centres, and
 * turns these into local positions. `placed` remembers what was last given out, so the pass in
 * each late update moves only what has a new place. `ContentBounds` measures a whole subtree
 * instead, and `Table` uses it for children without a widget rectangle.
 */
#include "platform/widgets/layout.h"

#include "platform/widgets/panel.h"

#include <algorithm>

namespace {

// Goes down through children without a rectangle too. Below a widget that draws or a panel that
// clips it stops, as that one's own corners are already counted.
void IncludeContent(const SceneObject& object, const SceneObject& space, Bounds& bounds)
{
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Ref<SceneObject> child = object.Child(i);
        if (!child || !child->IsActiveSelf())
            continue;
        const Ref<WidgetRect> rect = child->Get<WidgetRect>();
        if (rect) {
            for (const Vec3& corner : rect->WorldCorners())
                bounds.Include(space.ToLocal(corner));
        }
        const Ref<Widget> widget = rect.As<Widget>();
        const Ref<Panel> panel = rect.As<Panel>();
        if (!(widget && widget->Draws()) && !(panel && panel->clip))
            IncludeContent(*child, space, bounds);
    }
}

// A child without a rectangle counts as a point at its own origin.
Rect Extent(const SceneObject& child)
{
    const Ref<WidgetRect> rect = child.Get<WidgetRect>();
    return rect ? rect->LocalRect() : Rect{};
}

} // namespace

std::optional<Rect> ContentBounds(const SceneObject& object)
{
    // Starts inside out, so that the first corner sets both ends. If no corner comes, the size
    // stays infinite and the result is empty.
    Bounds bounds{Vec3(infinity), Vec3(-infinity)};
    IncludeContent(object, object, bounds);
    if (!IsFinite(bounds.Size()))
        return std::nullopt;
    return Rect{bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y};
}

void ChildLayout::Describe(Fields& fields)
{
    fields.Add("columns", columns);
    fields.Add("sorted", sorted);
    fields.Add("hideInactive", hideInactive);
    fields.Add("align", align);
    fields.Action("Reposition", &ChildLayout::Reposition);
}

void ChildLayout::OnLateUpdate() { Place(false); }

void ChildLayout::Reposition() { Place(true); }

// Names are compared as plain strings, so "Item10" comes before "Item2". Children with equal names
// keep their order.
std::vector<Ref<SceneObject>> ChildLayout::Items() const
{
    std::vector<Ref<SceneObject>> items = Object().Children();
    std::erase_if(items, [&](const Ref<SceneObject>& item) { return hideInactive && !item->IsActiveSelf(); });
    if (sorted)
        std::stable_sort(
            items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    return items;
}

void ChildLayout::Place(bool always)
{
    const std::vector<Ref<SceneObject>> items = Items();
    std::vector<Rect> extents;
    for (const Ref<SceneObject>& item : items)
        extents.push_back(ExtentOf(*item));
    const Rect room = Extent(Object());
    const Vec2 roomSize(room.width, room.height);
    const Arrangement arrangement = Arrange(extents, roomSize);
    // Without a widget the room is an empty rectangle at the origin: at pivot 0.5, a block 300
    // wide then starts at -150. A block larger than its room sticks out by the same shares.
    const Vec2 corner = room.Min() + (roomSize - arrangement.size) * PivotPoint(align);
    block = {corner.x, corner.y, arrangement.size.x, arrangement.size.y};

    // New entries hold no object, so they differ from any item and their items are moved.
    placed.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Arrangements count y downwards from the block's top, local space upwards.
        const Vec2 center(block.x + arrangement.centers[i].x, block.Max().y - arrangement.centers[i].y);
        // An item's origin need not be its middle. If its rectangle spans 0 to 100 and its centre
        // belongs at 200, the origin goes to 150.
        const std::pair place(items[i], center - extents[i].Center());
        // The exchange stands before `always`, so that the record is kept up in a forced pass too.
        // A child that other code has moved stays there until its computed place changes or
        // `Reposition` is called.
        if (std::exchange(placed[i], place) != place || always)
            items[i]->SetLocalPosition({place.second, items[i]->LocalPosition().z});
    }
}

Rect ChildLayout::ExtentOf(const SceneObject& item) const { return Extent(item); }

void Grid::Describe(Fields& fields)
{
    ChildLayout::Describe(fields);
    fields.Add("cell", cell);
    fields.Add("rows", rows);
    fields.Add("wrap", wrap);
}

// Uses only the number of the extents, not their sizes. `rows` goes before `wrap`, and `wrap`
// before `columns`. With 2 rows, item 3 gets slot (1, 1), whose centre is (150, 150) for cells of
// 100.
ChildLayout::Arrangement Grid::Arrange(const std::vector<Rect>& extents, Vec2 room) const
{
    const int count = static_cast<int>(extents.size());
    // The small addition keeps a column that rounding would lose, as when 3 comes out as 2.9999. A
    // room narrower than a cell still gets one column.
    const int across = wrap ? std::max(1, FloorToInt(room.x / cell.x + 0.001f)) : columns > 0 ? columns : count;
    Arrangement arrangement;
    for (int i = 0; i < count; ++i) {
        const Vec2 slot = rows > 0 ? Vec2(i / rows, i % rows) : Vec2(i % across, i / across);
        const Vec2 farCorner = (slot + 1.f) * cell;
        arrangement.centers.push_back(farCorner - cell / 2);
        arrangement.size = {std::max(arrangement.size.x, farCorner.x), std::max(arrangement.size.y, farCorner.y)};
    }
    return arrangement;
}

void Table::Describe(Fields& fields)
{
    ChildLayout::Describe(fields);
    fields.Add("spacing", spacing);
}

Rect Table::ExtentOf(const SceneObject& item) const
{
    return item.Get<WidgetRect>() ? Extent(item) : ContentBounds(item).value_or(Rect{});
}

ChildLayout::Arrangement Table::Arrange(const std::vector<Rect>& extents, Vec2) const
{
    // With no items `across` would be 0, and the row count below divides by it.
    if (extents.empty())
        return {};
    // Columns beyond the number of items are dropped, or their gaps would widen the block. The
    // rows are rounded up: 7 items in 3 columns make 3 rows.
    const std::size_t across = columns > 0 ? std::min<std::size_t>(columns, extents.size()) : extents.size();
    std::vector<float> widths(across), heights((extents.size() + across - 1) / across);
    for (std::size_t i = 0; i < extents.size(); ++i) {
        widths[i % across] = std::max(widths[i % across], extents[i].width);
        heights[i / across] = std::max(heights[i / across], extents[i].height);
    }

    // Turns each length into the place of its middle, and gives the total.
    const auto stack = [](std::vector<float>& lengths, float gap) {
        // Lengths 40 and 60 with a gap of 8 become the middles 20 and 78, and the total is 108:
        // the gap after the last one is taken off again.
        float next = 0;
        for (float& entry : lengths) {
            const float length = entry;
            entry = next + length / 2;
            next += length + gap;
        }
        return next - gap;
    };
    // Must come before the loop, which reads `widths` and `heights` as middles.
    Arrangement arrangement{.size = {stack(widths, spacing.x), stack(heights, spacing.y)}};
    for (std::size_t i = 0; i < extents.size(); ++i)
        arrangement.centers.emplace_back(widths[i % across], heights[i / across]);
    return arrangement;
}
