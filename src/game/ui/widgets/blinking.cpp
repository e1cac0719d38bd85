/*
 * Blinks groups of widgets until a caller's condition holds, and gives sprites two endless kinds
 * of blinking. Blink puts one component on the first object, which keeps the state of the whole
 * group; Alternate polls the goal and paints, and Stop undoes it all. The goal doubles as the
 * running mark: Running looks for it, and OnEnable starts nothing without it.
 */
#include "game/ui/widgets/blinking.h"

#include "game/core/util/scene_helpers.h"
#include "platform/base/random.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/sprite.h"

void BlinkWhileAction::Blink(const std::vector<Ref<SceneObject>>& objects, BlinkWhile goal, float duration,
    ArrowType arrow, Ref<SceneObject> arrowRect)
{
    if (objects.empty() || !objects[0] || Running(objects[0]))
        return;
    const Ref<BlinkWhileAction> blink = objects[0]->Add<BlinkWhileAction>();
    for (const Ref<SceneObject>& object : objects) {
        for (const Ref<Widget>& widget : object->GetAllInChildren<Widget>(Inactive::Include))
            blink->_widgets.push_back({widget, widget->GetColor()});
        // The old state is noted before the object is switched on, or Stop could not hide it
        // again.
        blink->_objectStatuses.emplace_back(object, object->IsActiveSelf());
        object->SetActive(true);
        if (!arrowRect && object->Get<Widget>())
            arrowRect = object;
    }
    if (arrow != ArrowType::None)
        blink->CreateArrow(arrow, arrowRect);
    blink->goal = std::move(goal);
    blink->duration = duration;
    // An OnEnable during Add would find no goal and start nothing, so a live component is started
    // by hand here.
    if (blink->IsLive())
        blink->OnEnable();
}

void BlinkWhileAction::Blink(
    Ref<SceneObject> object, BlinkWhile goal, float duration, ArrowType arrow, Ref<SceneObject> arrowRect)
{
    Blink(std::vector{object}, std::move(goal), duration, arrow, arrowRect);
}

void BlinkWhileAction::Stop(const std::vector<Ref<SceneObject>>& objects)
{
    for (const Ref<SceneObject>& object : objects) {
        if (const Ref<BlinkWhileAction> blink = object ? Running(object) : nullptr)
            blink->Stop();
    }
}

void BlinkWhileAction::Stop()
{
    // Emptying the goal first makes a second call return at once and hides this component from
    // Running.
    if (!std::exchange(goal, {}))
        return;
    SetEnabled(false);
    for (const auto& [object, wasActive] : _objectStatuses) {
        if (object)
            object->SetActive(wasActive);
    }
    DestroyComponent();
}

void BlinkWhileAction::OnEnable()
{
    if (goal)
        Run(Alternate());
}

void BlinkWhileAction::OnDisable()
{
    StopAllRoutines();
    Paint(false);
    if (_arrow)
        _arrow->SetActive(false);
}

void BlinkWhileAction::OnDestroy()
{
    if (_arrow)
        _arrow->Destroy();
}

Ref<BlinkWhileAction> BlinkWhileAction::Running(Ref<SceneObject> object)
{
    for (const Ref<BlinkWhileAction>& blink : object->GetAll<BlinkWhileAction>()) {
        if (blink->goal)
            return blink;
    }
    return {};
}

void BlinkWhileAction::CreateArrow(ArrowType arrowType, Ref<SceneObject> arrowCorners)
{
    const Ref<Panel> panel = Object().GetInParents<Panel>();
    _arrow = PropManager::InstantiateGO("TutorialArrow", panel ? &panel->Object() : &Object());
    if (const Ref<Widget> marked = arrowCorners ? arrowCorners->Get<Widget>() : nullptr) {
        // Entries follow ArrowType without None: TopRight is 3, so corner 2 and a roll of -135.
        // Blink keeps None out, which would wrap below zero.
        constexpr float rolls[] = {45, -45, -135, 135};
        const auto corner = static_cast<std::size_t>(arrowType) - 1;
        _arrow->SetPosition(marked->WorldCorners()[corner]);
        _arrow->SetLocalEuler({0, 0, rolls[corner]});
    }
    _widgets.push_back({_arrow->GetInChildren<Widget>(Inactive::Include), {}});
}

Routine BlinkWhileAction::Alternate()
{
    if (_arrow)
        _arrow->SetActive(true);
    // Read afresh at each start, which also fills in the arrow's blank colour. OnDisable restores
    // the normal alpha, so a restart does not take a faded one for normal.
    for (auto& [widget, normal] : _widgets) {
        if (widget)
            normal = widget->GetColor();
    }
    // Each phase lasts `duration`, so 0.2 makes a cycle of 0.4 seconds. A goal already met at the
    // start means no fade at all.
    for (bool faded = true; !goal(); faded = !faded) {
        Paint(faded);
        co_await Seconds(duration);
    }
    Stop();
}

void BlinkWhileAction::Paint(bool faded) const
{
    for (const auto& [widget, normal] : _widgets) {
        // A widget's alpha reaches all below it, so only the outermost ones fade.
        if (widget)
            widget->SetAlpha(faded && !LiesInAnother(*widget) ? 0.2f : normal.a);
    }
}

bool BlinkWhileAction::LiesInAnother(const Widget& widget) const
{
    // With a button and its label both listed, the label finds the button above it and keeps its
    // own alpha.
    for (const Blinker& other : _widgets) {
        if (other.widget && other.widget.Pointer() != &widget && widget.Object().IsUnder(&other.widget->Object()))
            return true;
    }
    return false;
}

void BlinkingSprite::Describe(Fields& fields)
{
    fields.Add("delayTime", delayTime);
    fields.Add("blinkTime", blinkTime);
}

Routine BlinkingSprite::FlashNowAndThen()
{
    for (const Ref<Sprite> visual = Get<Sprite>();;) {
        // Switches the sprite alone, not its object, so this routine keeps running while nothing
        // shows.
        visual->SetEnabled(false);
        co_await Seconds(Random::Range(delayTime.x, delayTime.y));
        visual->SetEnabled(true);
        co_await Seconds(blinkTime);
    }
}

void SmoothBlinkinSprite::Describe(Fields& fields)
{
    fields.Add("speed", speed);
    fields.Add("continuously", continuously);
}

void SmoothBlinkinSprite::OnUpdate()
{
    // At speed 2 the sine takes about 3.14 seconds a turn; its absolute value pulses twice in that
    // time.
    const float wave = static_cast<float>(std::sin(Time::Now() * speed));
    Get<Widget>()->SetAlpha(continuously ? std::abs(wave) : wave);
}
