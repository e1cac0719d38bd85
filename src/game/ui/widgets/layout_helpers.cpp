/*
 * Layout helpers that work at run time: tables whose columns share a width, an endless horizontal
 * row, a panel that scrolls up and down by itself, and repairs after the screen or the app's state
 * changes. The tables set widths before they place children, since placing depends on widths. The
 * row and the scroller move things each frame and keep their place between frames.
 */
#include "game/ui/widgets/layout_helpers.h"

#include "game/ui/sound/interface_sound_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/screen.h"
#include "platform/sdk/device.h"
#include "platform/widgets/panel.h"

#include <algorithm>

namespace {

/// Gives each active child of the table an equal whole share of the width, less `gap`.
void ShareWidth(const SceneObject& table, float width, float gap)
{
    std::vector<Ref<SceneObject>> children = table.Children();
    std::erase_if(children, [](const Ref<SceneObject>& child) { return !child->IsActiveSelf(); });
    for (const Ref<SceneObject>& child : children) {
        // Rounded down to whole units: a width of 100 among three children with a gap of 1 gives
        // 33 - 1 = 32 each. An active child without a widget still takes up a share. With no
        // active child the loop is skipped, so nothing is divided by zero.
        if (const Ref<Widget> widget = child->Get<Widget>())
            widget->SetWidth(std::trunc(width / static_cast<float>(children.size())) - gap);
    }
}

} // namespace

void UITableExtension::RepositionInScene()
{
    if (Get<Table>())
        OnUpdate();
    Reposition();
}

void UITableExtension::OnUpdate()
{
    // Measured against no active child at all, which is how far the table ever remembers.
    const auto children = Object().Children();
    // Runs every frame, so children that are switched on or off get new widths without anyone
    // calling Reposition.
    if (std::ranges::any_of(children, [](const Ref<SceneObject>& child) { return child->IsActiveSelf(); }))
        Reposition();
}

void UITableExtension::Reposition()
{
    ShareWidth(Object(), _container->Width(), 0);
    Get<Table>()->Reposition();
}

void UITableExtension::Describe(Fields& fields)
{
    fields.Add("_container", _container);
    fields.Action("Reposition", &UITableExtension::Reposition);
    fields.Action("RepositionInScene", &UITableExtension::RepositionInScene);
}

void UITableFitter::Fit()
{
    const Ref<Widget> container = _container ? _container : Get<Widget>();
    if (!container)
        return;
    // ShareWidth leaves inactive children out of the sum, so the table must not keep places for
    // them either.
    hideInactive = true;
    ShareWidth(Object(), container->Width(), 1);
    // An empty list stands for all widgets below the table, inactive ones included.
    for (const Ref<Widget>& widget : _widgets.empty() ? Object().GetAllInChildren<Widget>(Inactive::Include) : _widgets)
        widget->KeepAnchors();
}

void UITableFitter::Reposition()
{
    Fit();
    Table::Reposition();
}

void UITableFitter::Describe(Fields& fields)
{
    Table::Describe(fields);
    fields.Add("_container", _container);
    fields.Add("_widgets", _widgets);
}

void UIObjectsResizer::ResizeObjects()
{
    // Works on the present scale, so calls add up: a multiplier of 2 applied twice gives four
    // times the size.
    for (const Ref<SceneObject>& object : uiObjects)
        object->SetLocalScale(object->LocalScale() * multiplier);
}

void UIObjectsResizer::Describe(Fields& fields)
{
    fields.Add("uiObjects", uiObjects);
    fields.Add("multiplier", multiplier);
    fields.Action("ResizeObjects", &UIObjectsResizer::ResizeObjects);
}

void InfiniteScrollAnchors::Describe(Fields& fields)
{
    fields.Add("modelBorderLeft", modelBorderLeft);
    fields.Add("modelBorderRight", modelBorderRight);
    fields.Add("leftBorder", leftBorder);
    fields.Add("rightBorder", rightBorder);
}

void InfiniteScrollItem::Describe(Fields& fields)
{
    fields.Add("cellSize", cellSize);
    fields.Add("tickSound", tickSound);
    fields.Add("model", model);
    fields.Add("skin", skin);
    fields.Add("type", type);
}

// All items take their height from the first child, and OnUpdate pins them to it, so the row stays
// level.
void InfiniteScrollItem::OnStart() { constY = Object().Parent()->Child(0)->Position().y; }

void InfiniteScrollItem::OnUpdate()
{
    const InfiniteScrollAnchors& anchors = *InfiniteScrollAnchors::Instance;
    float x = Object().Position().x;
    // Past the right border an item jumps to one cell left of its next sibling. In a row of five,
    // item 4 finds item 0, the leftmost, and lands before it; the left border mirrors this.
    // Sibling order stays as it is, so it must match the order on screen from the start.
    if (x > anchors.rightBorder->Position().x)
        x = NeighbourX(1) - cellSize;
    else if (x < anchors.leftBorder->Position().x)
        x = NeighbourX(-1) + cellSize;
    Object().SetPosition({x, constY, Object().Position().z});
    if (type != Type::NO_MODELS)
        (type == Type::SKIN ? skin : model)
            ->SetActive(x >= anchors.modelBorderLeft->Position().x && x <= anchors.modelBorderRight->Position().x);
}

void InfiniteScrollItem::OnTriggerEnter(Collider& other)
{
    if (other.Name() != "Arrow")
        return;
    InterfaceSoundController::PlaySound(tickSound);
    Device::HapticPulse();
}

float InfiniteScrollItem::NeighbourX(int step) const
{
    const SceneObject& row = *Object().Parent();
    // Adding the child count keeps the remainder from going negative: item 0 with step -1 in a row
    // of five gives 4.
    return row.Child((Object().SiblingIndex() + step + row.ChildCount()) % row.ChildCount())->Position().x;
}

void Index::Describe(Fields& fields) { fields.Add("index", index); }

void AutoScroll::Describe(Fields& fields)
{
    fields.Add("scrollViewPanel", scrollViewPanel);
    fields.Add("offset", offset);
    fields.Add("maxPos", maxPos);
}

void AutoScroll::OnEnable()
{
    direct = false;
    // Moves the content back by what it has travelled, so each showing starts from the same place.
    scrollViewPanel->MoveContent({0, -std::exchange(travelled, 0)});
}

void AutoScroll::OnUpdate()
{
    // The direction changes only outside the range: past `maxPos` it turns back, below 0 forward.
    // In between it stays, so the content swings to and fro, overshooting by up to a frame's step.
    if (travelled > maxPos || travelled < 0)
        direct = travelled > 0;
    const float step = (direct ? -offset : offset) * Time::RealDelta();
    travelled += step;
    scrollViewPanel->MoveContent({0, step});
}

void AutoAdjust::Describe(Fields& fields) { fields.Add("label", label); }

void AutoAdjust::OnStart() { screenWidth = Screen::Width(); }

void AutoAdjust::OnUpdate()
{
    if (std::exchange(screenWidth, Screen::Width()) != Screen::Width())
        Run(Refit());
}

Routine AutoAdjust::Refit()
{
    Log::Error("Auto adjust");
    // Following is off until the next frame and then on again, so the hit box takes up the
    // widget's new size.
    label->Get<HitBox>()->SetFollowsWidget(false);
    co_await NextFrame();
    label->Get<HitBox>()->SetFollowsWidget(true);
}

void RestoringAnchors::OnPause(bool paused)
{
    if (paused)
        return;
    // The rects are looked up when the delay ends, not on resuming, so those created meanwhile are
    // included.
    CallAfter(1, [] {
        for (const Ref<WidgetRect>& rect : SceneObject::FindComponents<WidgetRect>()) {
            Log::Info("ResetAchors");
            rect->UpdateAnchors();
        }
    });
}

ScreenInsets GetOffsetUI()
{
    // A screen of 2400 by 1080 has an aspect of about 2.22 and gets side margins; 1920 by 1080,
    // about 1.78, gets none.
    return Screen::Aspect() >= 2 ? ScreenInsets{.left = 0.05f, .right = 0.05f} : ScreenInsets{};
}

Rect SetCanvasBounds::GetSafeArea() { return {0, 0, Screen::Size().x, Screen::Size().y}; }
