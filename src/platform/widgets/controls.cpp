/*
 * Gives the toggle, the slider with its scroll bar, and the drop-down a common course: input
 * becomes a wanted value, `SetValue` stores it, and `onChange` runs if it differs from the old
 * one. A toggle shows its value at once by switching objects on and off, a slider places its thumb
 * and fill in the late update, and a drop-down builds its list when clicked and destroys it on
 * closing. Drawing a slider and reading the pointer both go through `FitThumb`, so they agree on
 * how far the thumb can travel.
 */
#include "platform/widgets/controls.h"

#include "platform/widgets/button.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/root.h"
#include "platform/widgets/scroll_view.h"

#include <algorithm>

namespace {

constexpr float leastThumbLength = 36;
/// Round a drop-down's items, and between the list and its button or the screen's edge.
constexpr float listPadding = 10, listGap = 4;

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active)
{
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            object->SetActive(active);
    }
}

/// Below the button, or above it where that has more room and the room below is too little.
void PlaceList(WidgetRect& list, const WidgetRect& button, float wantedHeight)
{
    // Corners 0 and 2 are opposite ones, lower left and upper right. In the root's space the
    // screen's edges lie at plus and minus half the root's height.
    const InterfaceRoot& root = *button.Root();
    const Vec3 low = root.Object().ToLocal(button.WorldCorners()[0]);
    const Vec3 high = root.Object().ToLocal(button.WorldCorners()[2]);
    // Two gaps go off, one at the button and one at the screen's edge. With a root 720 high and a
    // button from y = -300 to -260, there are 52 units below and 612 above.
    const float below = low.y + root.Height() / 2 - 2 * listGap, above = root.Height() / 2 - high.y - 2 * listGap;
    // A wanted height of 200 then opens upwards, since 52 < min(200, 612). Where neither side has
    // enough, the roomier one wins and the list is cut to it.
    const bool opensDown = below >= std::min(wantedHeight, above);
    list.SetSize({high.x - low.x, std::min(wantedHeight, opensDown ? below : above)});
    const float reach = listGap + list.Height() / 2;
    list.Object().SetLocalPosition({(low.x + high.x) / 2, opensDown ? low.y - reach : high.y + reach, 0});
}

} // namespace

void Toggle::Describe(Fields& fields)
{
    fields.Add("value", value);
    fields.Add("radio", radio);
    fields.Add("shownOn", shownOn);
    fields.Add("shownOff", shownOff);
    fields.Add("shows", page);
    fields.Add("onChange", onChange);
    fields.Add("onChosen", onChosen);
    fields.Action("SetValue", &Toggle::SetValue);
}

void Toggle::OnEnable()
{
    Object().GetOrAdd<HitBox>();
    Show();
}

void Toggle::OnClick()
{
    // A button on the same object can switch the toggle off too. A click on a radio toggle asks
    // for "on", so one that is on already stays on.
    const Ref<Button> button = Get<Button>();
    if (IsLive() && (!button || button->IsInteractable()))
        SetValue(radio || !value);
}

void Toggle::SetValue(bool on)
{
    if (std::exchange(value, on) == on)
        return;
    // The others go off first, so when this toggle's `onChange` runs, its group is already
    // settled. Their own `onChange` runs before it. The recursion ends there, because switching
    // off does not touch siblings.
    if (on && radio && Object().Parent()) {
        for (const Ref<SceneObject>& sibling : Object().Parent()->Children()) {
            const Ref<Toggle> other = sibling ? sibling->Get<Toggle>() : nullptr;
            if (other && other->radio && other.Pointer() != this)
                other->SetValue(false);
        }
    }
    Show();
    onChange.Invoke();
    if (on)
        onChosen.Invoke();
}

void Toggle::Show() const
{
    SetAllActive(shownOn, value);
    SetAllActive(shownOff, !value);
    SetAllActive({page}, value);
}

void Slider::Describe(Fields& fields)
{
    fields.Add("value", value);
    fields.Add("steps", steps);
    fields.Add("vertical", vertical);
    fields.Add("fill", fill);
    fields.Add("thumb", thumb);
    fields.Add("onChange", onChange);
}

void Slider::OnEnable() { Object().GetOrAdd<HitBox>(); }

void Slider::OnLateUpdate()
{
    const Ref<WidgetRect> track = Get<WidgetRect>();
    const float length = std::max(Along(track->Size()), 1.f);
    const float thumbLength = FitThumb(length);
    // Measured from the middle of the track, over the way that the thumb can travel. On a track of
    // 200 with a thumb of 40, a value of 0.75 gives 0.25 * 160 = 40.
    const float offset = (value - 0.5f) * (length - thumbLength);
    // The fill ends under the middle of the thumb: 0.5 + 40 / 200 = 0.7 in that example, not 0.75.
    if (fill)
        fill->SetFill(0.5f + offset / length);
    if (thumb) {
        const Vec3 place(track->LocalRect().Center() + (vertical ? Vec2(0, -offset) : Vec2(offset, 0)), 0);
        if (thumb->Object().LocalPosition() != place)
            thumb->Object().SetLocalPosition(place);
    }
}

float Slider::FitThumb(float) { return thumb ? Along(thumb->Size()) : 0; }

// The reverse of the placing in `OnLateUpdate`: 40 units past the middle give 0.5 + 40 / 160 =
// 0.75. The lower limit of 1 avoids a division by zero when the thumb fills its track. The result
// may lie outside 0 to 1; `SetValue` clamps it.
float Slider::ValueUnderPointer()
{
    const Ref<WidgetRect> track = Get<WidgetRect>();
    const Vec2 point = Object().ToLocal(track->Root()->ScreenToWorld(Pointers::Current().position));
    const float length = Along(track->Size());
    const float offset = Along(point - track->LocalRect().Center()) * (vertical ? -1 : 1);
    return 0.5f + offset / std::max(length - FitThumb(length), 1.f);
}

void Slider::OnPress(bool pressed)
{
    if (!pressed || !IsLive())
        return;
    // A thumb taken off its middle keeps that distance as `grip`, so it does not jump when the
    // drag starts. A press beside the thumb brings it under the pointer at once.
    const bool onThumb = thumb && thumb->ScreenRect().Contains(Pointers::Current().position);
    grip = onThumb ? ValueUnderPointer() - value : 0;
    if (!onThumb)
        SetValue(ValueUnderPointer());
}

void Slider::OnDrag(Vec2)
{
    if (IsLive())
        SetValue(ValueUnderPointer() - grip);
}

void Slider::SetValue(float wanted)
{
    // NaN must not be stored: it differs from itself, so setting it again would count as a change.
    wanted = std::isnan(wanted) ? 0 : Clamp01(wanted);
    // With 5 steps the values lie 0.25 apart: 0.6 becomes round(2.4) / 4 = 0.5.
    if (steps > 1)
        wanted = std::round(wanted * (steps - 1)) / (steps - 1);
    if (std::exchange(value, wanted) != wanted)
        onChange.Invoke();
}

void Slider::SetSteps(int count)
{
    // Setting the value again moves it to the nearest new step, which may run `onChange`.
    steps = count;
    SetValue(value);
}

void ScrollBar::Describe(Fields& fields)
{
    Slider::Describe(fields);
    fields.Add("barSize", barSize);
}

// Also sizes the thumb, so the length that is returned is the one that is shown. On a track of
// 200, a `barSize` of 0.25 gives 50, while 0.1 would give 20 and is raised to 36.
float ScrollBar::FitThumb(float trackLength)
{
    const float length = Clamp(trackLength * barSize, leastThumbLength, trackLength);
    if (thumb)
        thumb->SetSize(vertical ? Vec2(thumb->Width(), length) : Vec2(length, thumb->Height()));
    return length;
}

void DropDown::Describe(Fields& fields)
{
    fields.Add("items", items);
    fields.Add("value", value);
    fields.Add("label", label);
    fields.Add("onChange", onChange);
    fields.Action("Close", &DropDown::Close);
}

void DropDown::OnEnable()
{
    Object().GetOrAdd<HitBox>();
    // The label is set directly, since starting is not a change and must not go through
    // `onChange`. With an empty value it keeps the text it has.
    if (label && !value.empty())
        label->SetText(value);
}

void DropDown::SetValue(std::string text)
{
    if (label)
        label->SetText(text);
    if (std::exchange(value, text) != text)
        onChange.Invoke();
}

int DropDown::Index() const
{
    // Of equal items, the first one counts.
    const auto found = std::ranges::find(items, value);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void DropDown::OnClick()
{
    const Ref<WidgetRect> button = Get<WidgetRect>();
    // `list` doubles as the mark of an open list, so a second click builds no second one.
    if (!IsLive() || list || items.empty())
        return;
    // Under the root, where no panel clips it.
    list = Instantiate(LoadTemplate("Skin/DropDownList"), &button->Root()->Object());
    list->SetName("DropDownList");
    list->Get<Button>()->onClick.Add(this, [this] { Close(); });

    const Ref<Grid> rows = list->GetInChildren<Grid>();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Ref<SceneObject> row = Instantiate(LoadTemplate("Skin/DropDownItem"), &rows->Object());
        row->SetName(fmt::format("Item{}", i));
        row->GetInChildren<Label>()->SetText(items[i]);
        row->Get<Sprite>()->SetSprite(items[i] == value ? "button_blue" : "row");
        // The row keeps a copy of its text, so changing `items` while the list is open does not
        // alter what it chooses. Closing comes first, so `onChange` finds no open list and may
        // open another.
        row->Get<Button>()->onClick.Add(this, [this, item = items[i]] {
            Close();
            SetValue(item);
        });
    }
    // The height that shows all rows at once: 8 rows of 40 want 8 * 40 + 2 * 10 = 340. `PlaceList`
    // may give less.
    PlaceList(*list->GetInChildren<Sprite>(), *button, rows->cell.y * items.size() + 2 * listPadding);
    list->GetInChildren<ScrollView>()->ResetPosition();
}

void DropDown::Close()
{
    // `list` is emptied before the object is destroyed, so a further `Close` finds nothing to do.
    if (list)
        std::exchange(list, {})->Destroy();
}
