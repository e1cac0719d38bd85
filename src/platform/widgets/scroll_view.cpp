/*
 * Scrolls a panel's content along one axis by a single number, the place, which is read back from
 * the panel's clip offset rather than stored. Drags move it directly; the wheel, `Reveal` and
 * leftover speed leave a goal or a velocity that the late update turns into motion. An enabled
 * `SpringMover` on the same object takes precedence over that coasting, and a new drag disables
 * it. The scroll bar is brought into step last, after the content has moved.
 */
#include "platform/widgets/scroll_view.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/root.h"

#include <algorithm>

namespace {

constexpr float unitsPerNotch = 110;
// Per second, as exponents.
constexpr float friction = 4, glide = 16;
/// Past its end the content follows a drag this much.
constexpr float rubber = 0.35f;
constexpr float restingSpeed = 8;

// The share of the remaining distance to cover this frame. The exponential makes two half frames
// equal one whole frame: a rate of 16 over 1/60 second covers about 23 percent.
float Approach(float rate) { return 1 - std::exp(-rate * Time::RealDelta()); }

} // namespace

void ScrollView::Describe(Fields& fields)
{
    fields.Add("direction", direction);
    fields.Add("padding", padding);
    fields.Add("centered", centered);
    fields.Add("bar", bar);
    fields.Action("ResetPosition", &ScrollView::ResetPosition);
}

void ScrollView::OnEnable()
{
    Object().GetOrAdd<HitBox>();
    Halt();
}

Vec2 ScrollView::Offset() const { return -Get<Panel>()->ClipOffset(); }

Vec2 ScrollView::ViewSize() const { return Get<Panel>()->Size(); }

// The place grows as content moves up or to the left, hence the opposite signs here and in
// `MoveTo`.
float ScrollView::Place() const { return direction == Direction::Horizontal ? -Offset().x : Offset().y; }

void ScrollView::MoveTo(float place)
{
    const float step = place - Place();
    if (step != 0)
        Get<Panel>()->MoveContent(direction == Direction::Horizontal ? Vec2(-step, 0) : Vec2(0, step));
}

ScrollView::Range ScrollView::Span(const Rect& area) const
{
    const Rect view = Get<Panel>()->LocalRect();
    // For a view from y -50 to 50 and content from -250 to 50 without padding, the vertical case
    // gives first 0 and last 200: the 300 units of content less the 100 in view.
    if (direction == Direction::Horizontal)
        return {area.x - padding - view.x, area.Max().x + padding - view.Max().x};
    return {view.Max().y - area.Max().y - padding, view.y - area.y + padding};
}

ScrollView::Range ScrollView::Travel() const
{
    const std::optional<Rect> content = ContentBounds(Object());
    const Range span = content ? Span(*content) : Range{};
    if (span.last > span.first + 0.5f)
        return span;
    // Content that fits would end before it starts, so the range shrinks to one place. `Drag` and
    // `Coast` recognise this by the two ends being equal.
    const float rest = centered ? (span.first + span.last) / 2 : span.first;
    return {rest, rest};
}

float ScrollView::Progress() const
{
    const Range travel = Travel();
    return InverseLerp(travel.first, travel.last, Place());
}

void ScrollView::LayOutContent() const
{
    for (const Ref<WidgetRect>& rect : Object().GetAllInChildren<WidgetRect>())
        rect->KeepAnchors();
    const std::vector<Ref<ChildLayout>> layouts = Object().GetAllInChildren<ChildLayout>();
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if ((*layout)->Enabled())
            (*layout)->Reposition();
    }
}

void ScrollView::SetProgress(float progress)
{
    Halt();
    // `Travel` measures the content, so the layout has to be current before it is called.
    LayOutContent();
    const Range travel = Travel();
    MoveTo(Lerp(travel.first, travel.last, progress));
}

void ScrollView::Reveal(Ref<SceneObject> item)
{
    LayOutContent();
    const Ref<WidgetRect> rect = item->Get<WidgetRect>();
    const Vec3 low = Object().ToLocal(rect ? rect->WorldCorners()[0] : item->Position());
    const Vec3 high = Object().ToLocal(rect ? rect->WorldCorners()[2] : item->Position());
    const Range span = Span({low.x, low.y, high.x - low.x, high.y - low.y});
    Halt();
    // Takes the nearest place that shows the whole item: with first 200 and last 140, place 0
    // glides to 140 while 180 stays. An item larger than the view has last above first, and its
    // start wins. `Halt` has to come earlier because it clears the goal.
    goal = std::min(span.first, std::max(span.last, Place()));
}

void ScrollView::Halt()
{
    velocity = draggedThisFrame = 0;
    dragging = false;
    goal.reset();
}

bool ScrollView::Drag(Vec2 delta)
{
    const Ref<InterfaceRoot> root = Get<Panel>()->Root();
    const Range travel = Travel();
    if (!root || travel.last == travel.first)
        return false;
    if (const Ref<SpringMover> spring = Get<SpringMover>())
        spring->SetEnabled(false);

    // Converting two points and subtracting cancels the origin, which leaves a pure displacement
    // in the object's space.
    const Vec3 moved = Object().ToLocal(root->ScreenToWorld(delta)) - Object().ToLocal(root->ScreenToWorld({}));
    const bool pastEnd = Place() < travel.first || Place() > travel.last;
    const float step = (direction == Direction::Horizontal ? -moved.x : moved.y) * (pastEnd ? rubber : 1);
    MoveTo(Place() + step);
    draggedThisFrame += step;
    dragging = true;
    goal.reset();
    return true;
}

void ScrollView::Release() { dragging = false; }

void ScrollView::Scroll(float notches)
{
    velocity = 0;
    // Notches add to a goal still pending, so quick turns accumulate: two notches of -1 from place
    // 0 aim at 220, which `Coast` then limits to the travel.
    goal = goal.value_or(Place()) - notches * unitsPerNotch;
}

void ScrollView::OnLateUpdate()
{
    const Range travel = Travel();
    const Ref<SpringMover> spring = Get<SpringMover>();
    const float dragged = std::exchange(draggedThisFrame, 0);
    if (dragging && Time::RealDelta() > 0)
        velocity = Lerp(velocity, dragged / Time::RealDelta(), Approach(glide * 2));
    else if (spring && spring->Enabled())
        Halt();
    else
        Coast(travel);
    if (bar)
        ShowOnBar(travel);
}

void ScrollView::Coast(Range travel)
{
    const float place = Place();
    // Nothing to scroll: the content stays in the middle as the view changes size.
    if (centered && travel.first == travel.last) {
        Halt();
        MoveTo(travel.first);
        return;
    }
    // Past an end, speed is dropped and a goal is set; clamping it below turns it into the nearest
    // end, so the content glides back.
    if (place < travel.first || place > travel.last) {
        velocity = 0;
        goal = goal.value_or(place);
    }
    if (goal) {
        const float end = Clamp(*goal, travel.first, travel.last);
        const bool arrived = std::abs(end - place) < 0.5f;
        MoveTo(arrived ? end : Lerp(place, end, Approach(glide)));
        goal = arrived ? std::nullopt : std::optional(end);
    } else if (std::abs(velocity) > restingSpeed) {
        MoveTo(place + velocity * Time::RealDelta());
        velocity *= 1 - Approach(friction);
    }
}

void ScrollView::ShowOnBar(Range travel)
{
    // A value other than the one last written here means that the bar was moved from elsewhere, so
    // the content follows it.
    if (bar->Value() != shownOnBar) {
        Halt();
        MoveTo(Lerp(travel.first, travel.last, bar->Value()));
    }
    const float view = std::max(ViewSize()[AxisIndex()], 1.f);
    // A view of 100 with 200 units of travel gives a bar of one third.
    bar->barSize = view / (view + travel.last - travel.first);
    bar->SetValue(InverseLerp(travel.first, travel.last, Place()));
    shownOnBar = bar->Value();
    bar->Get<WidgetRect>()->SetAlpha(travel.last > travel.first ? 1 : 0);
}

void SpringMover::Describe(Fields& fields)
{
    fields.Add("target", target);
    fields.Add("strength", strength);
    fields.Add("onFinished", onFinished);
}

Ref<SpringMover> SpringMover::Begin(Ref<SceneObject> object, Vec3 target, float strength)
{
    const Ref<SpringMover> mover = object->GetOrAdd<SpringMover>();
    mover->target = target;
    mover->strength = strength;
    mover->SetEnabled(true);
    return mover;
}

void SpringMover::OnUpdate()
{
    const Vec3 from = Object().LocalPosition();
    const bool arrived = Distance(from, target) < 0.1f;
    const Vec3 to = arrived ? target : Lerp(from, target, Approach(strength));
    Object().SetLocalPosition(to);
    // The clip offset is in the object's own space, so the step is divided by the scale before
    // being taken off.
    if (const Ref<Panel> panel = Get<Panel>(); panel && panel->clip)
        panel->SetClipOffset(panel->ClipOffset() - Vec2(to - from) / Vec2(Object().LocalScale()));
    if (arrived) {
        // Disabling comes first, so that an action which calls `Begin` again leaves the mover
        // enabled.
        SetEnabled(false);
        onFinished.Invoke();
    }
}
