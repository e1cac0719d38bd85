/*
 * Follows touches from press to release and reports them to the listeners of the object first
 * pressed, wherever the pointer goes next. In the `Receive` phase, open contacts move and end
 * before new ones begin, and the mouse's hover and wheel come last. `current` is set before a
 * touch's listeners are called, so `Pointers::Current` describes the event being handled. Drags
 * and wheel turns can also move a live scroll view above the object.
 */
#include "platform/widgets/pointer_router.h"

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget_tree.h"

#include <algorithm>

namespace {

// Shares of the screen's height.
constexpr float dragStart = 0.012f, clickReach = 0.06f;

// An absent object is skipped, so callers need not check. The argument types are deduced twice and
// must agree exactly: an int for a float hook does not compile.
template <class... Arguments>
void Tell(Ref<SceneObject> object, void (PointerListener::*hook)(Arguments...), Arguments... arguments)
{
    if (object)
        object->Notify<PointerListener>([&](PointerListener& listener) { (listener.*hook)(arguments...); });
}

Ref<ScrollView> ScrollViewOver(Ref<SceneObject> object)
{
    const Ref<ScrollView> view = object ? object->GetInParents<ScrollView>() : nullptr;
    return view && view->IsLive() ? view : nullptr;
}

bool KeepsDrag(const SceneObject& object)
{
    bool kept = false;
    object.Notify<PointerListener>([&](PointerListener& listener) { kept = kept || listener.KeepsDrag(); });
    return kept;
}

} // namespace

void PointerRouter::OnPhase(Phase phase)
{
    // One phase after the input, whichever of the two systems was made first.
    if (phase != Phase::Receive)
        return;
    const std::vector<Touch> touches = Input::Touches();
    for (auto entry = contacts.begin(); entry != contacts.end();) {
        const auto touch = std::ranges::find(touches, entry->first, &Touch::id);
        // An id that begins again without having ended counts as a new touch: the old contact ends
        // without a click, and `Begin` opens another below.
        const bool lost = touch == touches.end() || touch->phase == TouchPhase::Began;
        if (!lost)
            Move(entry->second, touch->position);
        if (lost || touch->IsOver()) {
            End(entry->second, !lost && touch->phase == TouchPhase::Ended);
            entry = contacts.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began)
            Begin(touch);
    }
    FollowMouse();
    if (selected && !selected->IsActive())
        selected = nullptr;
}

void PointerRouter::Begin(const Touch& touch)
{
    const Ref<SceneObject> object = Pointers::HitTest(touch.position);
    current = {touch.id, touch.position, {}, touch.position, object};
    // The scroll view is chosen once, at the press; when it is absent, the whole gesture scrolls
    // nothing.
    const Ref<ScrollView> view = object && !KeepsDrag(*object) ? ScrollViewOver(object) : nullptr;
    contacts[touch.id] = {current, view};
    if (view)
        view->Halt();
    Select(object);
    Pointers::SendPress(object, true);
}

void PointerRouter::Move(Contact& contact, Vec2 position)
{
    PointerTouch& touch = contact.touch;
    if (position == touch.position)
        return;
    const float travel = Distance(position, touch.start) / Screen::Size().y;
    // The first delta reaches back to the press, so movement below the threshold is not lost:
    // going from 100 by 110 to 115 on a screen 1000 pixels high, the first drag is 15.
    touch.delta = position - (contact.dragging ? touch.position : touch.start);
    touch.position = position;
    current = touch;
    if (!contact.dragging && travel < dragStart)
        return;

    if (!std::exchange(contact.dragging, true))
        Tell(touch.pressed, &PointerListener::OnDragStart);
    Tell(touch.pressed, &PointerListener::OnDrag, touch.delta);
    const bool scrolled = contact.scrollView && contact.scrollView->IsLive() && contact.scrollView->Drag(touch.delta);
    // Scrolling rules out a click at once; other drags may still end in one if they stay within 60
    // pixels of the press on a screen 1000 high.
    if (scrolled || travel > clickReach)
        contact.mayClick = false;
}

void PointerRouter::End(const Contact& contact, bool lifted)
{
    current = contact.touch;
    const Ref<SceneObject> object = current.pressed;
    // Decided before the listeners below run, so nothing they move or hide changes the outcome.
    const bool clicked = lifted && contact.mayClick && Pointers::HitTest(current.position) == object;
    if (contact.scrollView)
        contact.scrollView->Release();
    if (contact.dragging)
        Tell(object, &PointerListener::OnDragEnd);
    Pointers::SendPress(object, false);
    if (clicked)
        Pointers::SendClick(object);
}

void PointerRouter::FollowMouse()
{
    // A locked cursor is over nothing: the old object hears that the hover ended, and the wheel
    // reaches no listener.
    const Ref<SceneObject> under = Cursor::IsLocked() ? nullptr : Pointers::HitTest(Input::MousePosition());
    if (under != hovered) {
        Tell(std::exchange(hovered, under), &PointerListener::OnHover, false);
        Tell(under, &PointerListener::OnHover, true);
    }
    if (Input::Wheel() == 0)
        return;
    Tell(under, &PointerListener::OnScroll, Input::Wheel());
    if (const Ref<ScrollView> view = ScrollViewOver(under))
        view->Scroll(Input::Wheel());
}

void PointerRouter::Select(Ref<SceneObject> object)
{
    if (object == selected)
        return;
    Tell(std::exchange(selected, object), &PointerListener::OnSelect, false);
    // A listener told of its deselection may select something else; this object is then no longer
    // the selected one and must not be told that it is.
    if (selected == object)
        Tell(object, &PointerListener::OnSelect, true);
}

const PointerTouch& Pointers::Current() { return World::Use<PointerRouter>().current; }

Ref<SceneObject> Pointers::HitTest(Vec2 screenPosition) { return World::Use<WidgetTree>().HitTest(screenPosition); }

Ref<SceneObject> Pointers::Hovered() { return World::Use<PointerRouter>().hovered; }

Ref<SceneObject> Pointers::Selected() { return World::Use<PointerRouter>().selected; }

void Pointers::Select(Ref<SceneObject> object) { World::Use<PointerRouter>().Select(object); }

void Pointers::SendPress(Ref<SceneObject> object, bool pressed) { Tell(object, &PointerListener::OnPress, pressed); }

void Pointers::SendClick(Ref<SceneObject> object) { Tell(object, &PointerListener::OnClick); }
