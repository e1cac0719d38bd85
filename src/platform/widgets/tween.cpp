/*
 * Moves values over time: tweens step a progress of 0..1, bend it through an easing curve and hand
 * it to `Apply`, which each kind of tween writes to its own target. `ResetToStart` rewinds, `Play`
 * enables and sets the direction, and `OnUpdate` does the stepping until `Finish` disables the
 * tween or lets it rest. The rotation shake and the pop-in are separate components with clocks of
 * their own.
 */
#include "platform/widgets/tween.h"

#include "platform/base/random.h"
#include "platform/widgets/widget.h"

namespace {

template <class Value>
Value Unclamped(Value from, Value to, float t)
{
    return from * (1 - t) + to * t;
}

/// A ball dropped from 0 onto 1: each bounce is a parabola half as wide and a quarter as high as the one before.
float Bounced(float t)
{
    // The four arcs are 1, 1, 0.5 and 0.25 wide in `x`, which adds up to 2.75. At t = 0.5, `x` is
    // 1.375, in the second arc around 1.5, and the result is 1 - 0.25 + 0.0156, about 0.77.
    float x = t * 2.75f, halfWidth = 1, middle = 0;
    while (x > middle + halfWidth && halfWidth > 0.2f) {
        middle += halfWidth * 1.5f;
        halfWidth /= 2;
    }
    x -= middle;
    return 1 - halfWidth * halfWidth + x * x;
}

} // namespace

float Eased(Ease ease, float t)
{
    if (t <= 0 || t >= 1)
        return Clamp01(t);
    const float left = 1 - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - left * left;
    case Ease::InOut: return t * t * (3 - 2 * t);
    // Passes 1 once `left` falls below 1.7 / 2.7, and peaks near 1.1 at about t = 0.58.
    case Ease::Back: return 1 - left * left * (2.7f * left - 1.7f);
    case Ease::Bounce: return Bounced(t);
    }
    return t;
}

void Tween::Describe(Fields& fields)
{
    fields.Add("duration", duration);
    fields.Add("delay", delay);
    fields.Add("ease", ease);
    fields.Add("style", style);
    fields.Add("realTime", realTime);
    fields.Add("replay", replay);
    fields.Add("onFinished", onFinished);
    fields.Action("PlayForward", &Tween::PlayForward);
    fields.Action("PlayReverse", &Tween::PlayReverse);
    fields.Action("ResetToStart", &Tween::ResetToStart);
    fields.Action("Restart", &Tween::Restart);
}

void Tween::OnEnable()
{
    if (replay)
        ResetToStart();
}

void Tween::Play(bool forwards)
{
    // Enabling comes first: `OnEnable` of a replaying tween turns the direction forwards, so the
    // wanted one is written afterwards.
    SetEnabled(true);
    forward = forwards;
    resting = false;
}

void Tween::ResetToStart()
{
    progress = waited = 0;
    forward = true;
    resting = false;
    Apply(0);
}

void Tween::Restart()
{
    ResetToStart();
    Play(true);
}

void Tween::OnUpdate()
{
    if (resting)
        return;
    const float seconds = realTime ? Time::RealDelta() : Time::Delta();
    // The present value is applied on every waiting frame too. The frame that completes the delay
    // makes no progress yet.
    if (waited < delay) {
        waited += seconds;
        return Apply(Eased(ease, progress));
    }

    // With no duration, one step covers the whole range.
    progress += (duration > 0 ? seconds / duration : 1) * (forward ? 1 : -1);
    const bool atEnd = forward ? progress >= 1 : progress <= 0;
    if (atEnd && style == Style::Loop) {
        progress = Repeat(progress, 1);
    } else if (atEnd && style == Style::PingPong) {
        // The overshoot is folded back rather than lost: 1.1 goes on from 0.9, and -0.1 from 0.1.
        progress = PingPong(std::abs(progress), 1);
        forward = !forward;
    }
    progress = Clamp01(progress);
    Apply(Eased(ease, progress));
    if (atEnd && style == Style::Once)
        Finish();
}

void Tween::Finish()
{
    // One that replays must stay enabled to hear of the next activation.
    if (replay)
        resting = true;
    else
        SetEnabled(false);
    // Comes last, so that a listener may restart the tween without having it disabled again
    // afterwards.
    onFinished.Invoke();
}

void TweenPosition::Apply(float t) { Object().SetLocalPosition(Unclamped(from, to, t)); }

void TweenScale::Apply(float t) { Object().SetLocalScale(Unclamped(from, to, t)); }

void TweenRotation::Apply(float t) { Object().SetLocalEuler(Unclamped(from, to, t)); }

float TweenAlpha::Current() const { return Get<WidgetRect>()->Alpha(); }

void TweenAlpha::Apply(float t) { Get<WidgetRect>()->SetAlpha(Unclamped(from, to, t)); }

Color TweenColor::Current() const { return Get<Widget>()->GetColor(); }

void TweenColor::Apply(float t) { Get<Widget>()->SetColor(Lerp(from, to, t)); }

void TweenValue::Apply(float t)
{
    // Stored before listeners hear of it; the next `Begin` starts from this value.
    value = Unclamped(from, to, t);
    onValue.Raise(value);
}

void RotationShake::Begin(Ref<SceneObject> object, Vec3 amplitude, float seconds)
{
    const Ref<RotationShake> shake = object->GetOrAdd<RotationShake>();
    shake->amplitude = amplitude;
    shake->duration = shake->left = seconds;
    shake->SetEnabled(true);
}

void RotationShake::OnUpdate()
{
    left -= Time::Delta();
    // Past this point `left` is above 0, and so is `duration`, by which it is divided below.
    if (left <= 0)
        return SetEnabled(false);
    if (Time::Delta() == 0)
        return;
    // Taken once per shake. A `Begin` during a shake keeps it, so the object returns to its true
    // pose and not to a jolted one.
    if (!rest)
        rest = Object().LocalRotation();
    const Vec3 jolt(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f));
    // Each jolt starts from `rest`, so jolts do not add up. Halfway through, an amplitude of 10
    // degrees gives at most 5.
    Object().SetLocalRotation(*rest * Quat::Euler(amplitude * jolt * (left / duration)));
}

void RotationShake::OnDisable()
{
    if (rest)
        Object().SetLocalRotation(*rest);
    rest.reset();
}

void PopIn::Describe(Fields& fields)
{
    fields.Add("from", from);
    fields.Add("duration", duration);
    fields.Add("delay", delay);
}

void PopIn::OnEnable()
{
    elapsed = 0;
    Show(0);
}

void PopIn::OnUpdate()
{
    // Lets through the frame that first passes the end, so that `Show(1)` is reached before the
    // updates stop.
    if (elapsed > delay + duration)
        return;
    elapsed += Time::RealDelta();
    Show(duration > 0 ? Clamp01((elapsed - delay) / duration) : 1);
}

void PopIn::Show(float t) const
{
    if (const Ref<WidgetRect> rect = Get<WidgetRect>()) {
        // The easing overshoots: from 0.8, the scale peaks near 1.02 before it settles at 1. The
        // alpha is already full halfway.
        rect->flourish.scale = from == 1 ? 1 : Unclamped(from, 1.f, Eased(Ease::Back, t));
        rect->flourish.alpha = Clamp01(t * 2);
    }
}
