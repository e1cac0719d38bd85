/*
 * Drives the gauges of the match display and a label that counts up. HPBar stores no values and
 * redraws from GlobalVariables when told to, whereas ValueBar remembers its last value and
 * maximum, from which changes and animations start. ValueBar and LabelCountAnimator animate in
 * routines, and a new animation first stops the running one.
 */
#include "game/ui/hud/bars.h"

#include "game/core/global_variables.h"
#include "game/core/util/scene_helpers.h"
#include "platform/base/numbers.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace {

// A bar without a positive maximum counts as empty, which also avoids dividing by zero.
float Ratio(float current, float max) { return max > 0 ? current / max : 0; }

} // namespace

void HPBar::UpdateHPBar()
{
    if (instance)
        instance->Redraw();
}

void HPBar::Describe(Fields& fields)
{
    fields.Add("armorSprite", armorSprite);
    fields.Add("lowHP", lowHP);
    fields.Add("amount", amount);
    fields.Add("health_icon", health_icon);
}

void HPBar::OnCreate()
{
    instance = this;
    mySprite = Get<Sprite>();
    lowMySprite = lowHP->Get<Sprite>();
    // Creating the bar also sets the player's health to the maximum, ahead of the first drawing.
    // The sprites are fetched earlier because Redraw needs them.
    GlobalVariables::SetPlayerHealth(GlobalVariables::maxPlayerHealth);
    Redraw();
}

void HPBar::Redraw()
{
    using namespace GlobalVariables;
    constexpr float usualMaxArmor = 60, lowShare = 0.2f;
    const float health = maxPlayerHealth > 0 ? playerHealth() / maxPlayerHealth : 0;
    armorSprite->Object().SetActive(playerArmor() > 0);
    // Without a known maximum the armour is measured against 60, so 30 fills half the bar.
    armorSprite->SetFill(playerArmor() / (maxPlayerArmor > 0 ? maxPlayerArmor : usualMaxArmor));
    mySprite->SetFill(health);
    lowMySprite->SetFill(health);
    // The warning starts strictly below a fifth: of 100 health, 19 shows it and 20 does not.
    lowHP->SetActive(health < lowShare);
    health_icon->SetActive(playerArmor() <= 0);
    // Rounded up, so that 0.3 health still reads 1 and not 0; a negative value reads 0.
    if (amount)
        amount->SetText(ToText(std::max(CeilToInt(playerHealth()), 0)));
}

void ValueBar::CreateInCenterOfScreen(Ref<SceneObject> sight)
{
    if (const Ref<SceneObject> bar = PropManager::InstantiateGO(PATH, sight, {0, -23, 0})) {
        InCenterOfScreen = bar->Get<ValueBar>();
        InCenterOfScreen->SetVisible(false);
    }
}

void ValueBar::AnimateAndHideInCenterOfScreen(float value, float maxValue, float addValue)
{
    if (InCenterOfScreen)
        InCenterOfScreen->AnimateAndHide(value, maxValue, addValue);
}

// Hides through alpha and leaves the object active, because SetValue animates only on an active
// object.
void ValueBar::SetVisible(bool visible) { _rootWidget->SetAlpha(visible ? 1 : 0); }

void ValueBar::SetValue(float newCurrent, float newMax, bool animate, Callback<> afterAnimation)
{
    if (_text)
        _text->SetText(ToText(TruncateToInt(newCurrent)) + "/" + ToText(TruncateToInt(newMax)));
    if (!animate) {
        SetFills(Ratio(newCurrent, newMax));
    } else if (_imageFillBack && Object().IsActive()) {
        // Stopping the old animation also drops its callback, so a bar that is due to hide after
        // an earlier change stays visible until the latest one ends.
        StopAllRoutines();
        Run(Animate(Ratio(_valueCurrent, _valueMax), Ratio(newCurrent, newMax), std::move(afterAnimation)));
    }
    // Stored last, since the animation above takes its starting ratio from the old value and
    // maximum.
    _valueCurrent = newCurrent;
    _valueMax = newMax;
}

void ValueBar::ChangeValue(float addValue, bool animate, Callback<> afterAnimation)
{
    SetValue(_valueCurrent + addValue, _valueMax, animate, std::move(afterAnimation));
}

void ValueBar::AnimateAndHide(float value, float maxValue, float addValue)
{
    SetVisible(true);
    SetValue(value, maxValue);
    // The value passed in is the one before the change. With 100 of 100 and -30 the bar appears
    // full, slides to 70 and then hides.
    ChangeValue(addValue, true, {this, [this] { SetVisible(false); }});
}

void ValueBar::Describe(Fields& fields)
{
    fields.Add("_backSpeed", _backSpeed);
    fields.Add("_rootWidget", _rootWidget);
    fields.Add("_text", _text);
    fields.Add("_imageFill", _imageFill);
    fields.Add("_imageFillBack", _imageFillBack);
}

void ValueBar::SetFills(float ratio)
{
    _imageFill->SetFill(ratio);
    if (_imageFillBack)
        _imageFillBack->SetFill(ratio);
}

Routine ValueBar::Animate(float from, float to, Callback<> afterAnimation)
{
    // One fill jumps to the target and the other follows. Falling from 1 to 0.7, the front drops
    // at once and the back trails down; rising, the back leaps ahead and the front catches up.
    const bool falling = to < from;
    (falling ? _imageFill : _imageFillBack)->SetFill(to);
    for (float t = 0; t <= 1; t += Time::Delta() * _backSpeed) {
        (falling ? _imageFillBack : _imageFill)->SetFill(Lerp(from, to, t));
        co_await NextFrame();
    }
    // The steps depend on the frame time, so the last one may stop short of the target; this sets
    // both fills to it exactly.
    SetFills(to);
    afterAnimation();
}

void PowerIndicator::SetFill(float amount) { Get<Sprite>()->SetFill(amount); }

void PowerIndicator::OnCreate()
{
    instance = this;
    SetFill(0);
}

void HideFinishPanel::Switch()
{
    const bool wasShown = finish->IsActiveSelf();
    finish->SetActive(!wasShown);
    Object().Child(0)->SetLocalEuler({0, 0, wasShown ? -90 : 90});
}

void HideFinishPanel::Describe(Fields& fields)
{
    fields.Add("finish", finish);
    fields.Add("timer", timer);
    fields.Action("Switch", &HideFinishPanel::Switch);
}

void HideFinishPanel::OnStart() { timer->SetActive(false); }

void LabelCountAnimator::StartAnimation(int from, int to)
{
    StopAllRoutines();
    Run(Count(from, to));
}

void LabelCountAnimator::StartAnimation(int add)
{
    if (const std::optional<int> shown = TryParseInt(Counter().Text()))
        StartAnimation(*shown, *shown + add);
}

void LabelCountAnimator::Describe(Fields& fields)
{
    fields.Add("time", time);
    fields.Add("maxSize", maxSize);
    fields.Add("_labelCounter", _labelCounter);
}

Routine LabelCountAnimator::Count(int from, int to)
{
    // Counting from 5 to 8 takes three steps, shows 6, 7 and 8, and with a maxSize of 1.3 grows to
    // 1.1, 1.2 and 1.3. When the target is not above the start, the loop is skipped, so the
    // division by steps never meets a zero.
    const float steps = static_cast<float>(to - from);
    for (int value = from + 1; value <= to; ++value) {
        co_await Seconds(time / steps);
        Counter().SetText(ToText(value));
        Counter().Object().SetLocalScale(Vec3(Lerp(1, maxSize, static_cast<float>(value - from) / steps)));
        // The colour changes one number before the last, so a count of a single step does not turn
        // yellow.
        if (value == to - 1)
            Counter().SetColor(Colors::yellow);
    }
    co_await Seconds(0.5);
    Counter().SetColor(Colors::white);
    Counter().Object().SetLocalScale(Vec3(1));
}

Label& LabelCountAnimator::Counter() const { return *(_labelCounter ? _labelCounter : Get<Label>()); }
