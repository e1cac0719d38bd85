/*
 * Animates interface and scene objects with moves, shakes, pulses, fades, running lights, banners
 * and flip-books. Most effects are routines that do a step, wait for a frame or a time and go on,
 * while the shaker and `SpriteFall` work in a frame callback. `WizTween` clears its earlier
 * routines before a restart; the running light and the pulse hold a handle and ignore a second
 * start. Some effects count game time and others real time, so a changed time scale does not touch
 * them alike.
 */
#include "game/ui/widgets/animated.h"

#include "game/combat/effects/blocks_container.h"
#include "platform/base/random.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"

// Clearing comes first, because it would also cancel what is started below. It lets `Init` run
// twice, as when both `onStart` and `onEnable` are set, and leaves a single `Move` at work.
void WizTween::Init()
{
    OnDisable();
    if (moveMe != Vec3(0) || rotateMe != Vec3(0))
        Run(Move());
    if (destroyAfter > 0)
        Object().Destroy(destroyAfter);
    if (disableAfter > 0)
        CallAfter(disableAfter, [this] { DisableObject(); });
    if (returnToPoolAfter > 0)
        CallAfter(returnToPoolAfter, [this] { ReturnToPool(); });
}

// Stops the motion and the pending calls before the object goes back, so that they do not act on
// it in the pool.
void WizTween::ReturnToPool()
{
    OnDisable();
    BlocksContainer::GiveBack(Object());
}

void WizTween::Describe(Fields& fields)
{
    fields.Add("onStart", onStart);
    fields.Add("onEnable", onEnable);
    fields.Add("destroyAfter", destroyAfter);
    fields.Add("disableAfter", disableAfter);
    fields.Add("returnToPoolAfter", returnToPoolAfter);
    fields.Add("rotateMe", rotateMe);
    fields.Add("moveMe", moveMe);
    fields.Action("Init", &WizTween::Init);
    fields.Action("DisableObject", &WizTween::DisableObject);
    fields.Action("ReturnToPool", &WizTween::ReturnToPool);
}

void WizTween::OnStart()
{
    if (onStart)
        Init();
}

void WizTween::OnEnable()
{
    if (onEnable)
        Init();
}

void WizTween::OnDisable()
{
    StopAllRoutines();
    CancelAllCalls();
}

Routine WizTween::Move()
{
    for (;; co_await NextFrame()) {
        Object().Translate(moveMe * Time::Delta());
        Object().Rotate(rotateMe * Time::Delta());
    }
}

namespace WizTools {

void MonoEvent::Describe(Fields& fields)
{
    fields.Add("onAwake", onAwake);
    fields.Add("onStart", onStart);
    fields.Add("onEnable", onEnable);
    fields.Add("onDisable", onDisable);
    fields.Add("onDestroy", onDestroy);
}

} // namespace WizTools

// The resting place is taken only when no shake is under way. A second call in mid-shake resets
// the time but does not mistake a jittered position for the start.
void TransformShaker::StartShake(float time)
{
    shake = time;
    if (!startPosition)
        startPosition = Object().LocalPosition();
}

void TransformShaker::Describe(Fields& fields)
{
    fields.Add("onStart", onStart);
    fields.Add("shakeAmount", shakeAmount);
    fields.Action("StartShake", &TransformShaker::StartShake);
}

void TransformShaker::OnCreate()
{
    if (onStart)
        StartShake(100000);
}

// Each offset is taken from `startPosition`, not from the last place, so the jitter does not
// drift: with an amount of 0.05 the object stays within 0.05 of it. When the time is up the place
// is restored once and forgotten.
void TransformShaker::OnLateUpdate()
{
    if (!startPosition)
        return;
    if (shake <= 0)
        return Object().SetLocalPosition(*std::exchange(startPosition, {}));
    Object().SetLocalPosition(*startPosition + Random::InsideUnitSphere() * shakeAmount);
    shake -= Time::Delta();
}

// Any other number leaves no colours, and `Paint` then changes nothing.
void UIRunningLight::SelectColorSet(int number)
{
    colors = number == 1 ? colorSet1 : number == 2 ? colorSet2 : number == 3 ? colorSet3 : std::vector<Color>();
}

void UIRunningLight::StartRunningAnimation()
{
    if (!running)
        running = Run(Cycle());
}

void UIRunningLight::StopAnimation()
{
    if (running)
        Rest();
}

// A section is lit once the counter reaches its upper end. With four sections and 0.5 the ends are
// 0.25, 0.5, 0.75 and 1, so two are lit. The light is stopped first, or its next step would paint
// over the level.
void UIRunningLight::SetLoadingState(float counter)
{
    running.Stop();
    for (std::size_t i = 0; i < sections.size(); ++i)
        Paint(i, counter >= static_cast<float>(i + 1) / static_cast<float>(sections.size()) ? 1 : 3);
}

void UIRunningLight::Describe(Fields& fields)
{
    fields.Add("sectionsParent", sectionsParent);
    fields.Add("period", period);
    fields.Add("colorSet1", colorSet1);
    fields.Add("colorSet2", colorSet2);
    fields.Add("colorSet3", colorSet3);
    fields.Action("StartRunningAnimation", &UIRunningLight::StartRunningAnimation);
    fields.Action("StopAnimation", &UIRunningLight::StopAnimation);
}

void UIRunningLight::OnCreate()
{
    sections = sectionsParent->GetAllInChildren<Widget>();
    std::erase(sections, Get<Widget>());
    Rest();
}

void UIRunningLight::Rest()
{
    running.Stop();
    SelectColorSet(1);
    PaintAll(0);
}

// The colour index wraps, so a short set still works: index 3 in a set of three gives colour 0.
void UIRunningLight::Paint(std::size_t section, std::size_t color) const
{
    if (!colors.empty())
        sections[section]->SetColor(colors[color % colors.size()]);
}

void UIRunningLight::PaintAll(std::size_t color) const
{
    for (std::size_t i = 0; i < sections.size(); ++i)
        Paint(i, color);
}

Routine UIRunningLight::Cycle()
{
    for (; !sections.empty(); co_await RealSeconds(period)) {
        const std::size_t count = sections.size();
        // Paints from the head backwards. With five sections and the head at 2, sections 2, 1, 0
        // and 4 get colours 1 to 4; section 3, the next head, is left as it is. Adding `count`
        // keeps the unsigned index from going below zero.
        for (std::size_t behind = 0; behind + 1 < count; ++behind)
            Paint((_curIndex + count - behind) % count, behind + 1);
        _curIndex = (_curIndex + 1) % count;
    }
}

void ScaleForwardBack::StartScale()
{
    if (!pulse)
        pulse = Run(Pulse());
}

void ScaleForwardBack::Describe(Fields& fields)
{
    fields.Add("scaleTo", scaleTo);
    fields.Add("time", time);
    fields.Action("StartScale", &ScaleForwardBack::StartScale);
}

// The scale at the start is the one to return to, so pulses must not overlap: a second one would
// take a half-changed scale as its rest. The handle in `StartScale` prevents that.
Routine ScaleForwardBack::Pulse()
{
    const Vec3 rest = Object().LocalScale();
    for (const Vec3& goal : {scaleTo, rest}) {
        TweenScale::Begin(&Object(), time, goal, Ease::Out);
        co_await Seconds(time);
    }
    Object().SetLocalScale(rest);
}

void InterfaceAnimationOnEnable::Describe(Fields& fields)
{
    fields.Add("typeAnimation", typeAnimation);
    fields.Add("firstSpeed", firstSpeed);
    fields.Add("secondSpeed", secondSpeed);
}

void InterfaceAnimationOnEnable::OnEnable()
{
    if (Scenes::ActiveName() == "GaragePlayer")
        Run(PopIn());
}

// At speeds of 5 and 7 the phases last 0.2 and about 0.14 real seconds. Alpha rises in the first
// phase only and just waits through the second.
Routine InterfaceAnimationOnEnable::PopIn()
{
    constexpr float overshoot = 1.1f;
    for (float timer = 0; timer < 1; timer += Time::RealDelta() * firstSpeed) {
        Show(overshoot * timer, timer);
        co_await NextFrame();
    }
    // Only the scale settles back from its overshoot.
    for (float timer = 0; timer < 1; timer += Time::RealDelta() * secondSpeed) {
        if (typeAnimation == TypeAnimation::Scale)
            Object().SetLocalScale(Vec3(Lerp(overshoot, 1, timer)));
        co_await NextFrame();
    }
    // The loops end before they show their last value, so the final state is set here.
    Object().SetLocalScale(Vec3(1));
    Show(1, 1);
}

void InterfaceAnimationOnEnable::Show(float scale, float alpha) const
{
    if (typeAnimation == TypeAnimation::Scale)
        Object().SetLocalScale(Vec3(scale));
    else
        Get<WidgetRect>()->SetAlpha(Clamp01(alpha));
}

void DeactivateOnEnableInTime::Describe(Fields& fields) { fields.Add("time", time); }

Routine DeactivateOnEnableInTime::HideLater()
{
    co_await Seconds(time);
    Object().SetActive(false);
}

void AnimBannerController::Describe(Fields& fields)
{
    fields.Add("banner", banner);
    fields.Add("second_banner", second_banner);
    fields.Add("timeFirstDisabled", timeFirstDisabled);
    fields.Add("timeDisabled", timeDisabled);
    fields.Add("timeEnabled", timeEnabled);
}

// `firstWait` is used for the first hidden spell only. With 2 and the default times, the banner is
// hidden for 2 seconds, shown for 8, then hidden for 60.
Routine AnimBannerController::Cycle(float firstWait)
{
    for (float wait = firstWait;; wait = timeDisabled) {
        Show(false);
        co_await Seconds(wait);
        Show(true);
        co_await Seconds(timeEnabled);
    }
}

void AnimBannerController::Show(bool shown) const
{
    banner->SetActive(shown);
    if (second_banner)
        second_banner->SetActive(shown);
}

void SpriteFall::Describe(Fields& fields)
{
    fields.Add("direction", direction);
    fields.Add("speed", speed);
    fields.Add("start", start);
    fields.Add("finish", finish);
}

void SpriteFall::OnUpdate()
{
    const int axis = direction == Direction::UP || direction == Direction::DOWN ? 1 : 0;
    Vec3 heading{0};
    heading[axis] = direction == Direction::UP || direction == Direction::RIGHT ? 1 : -1;
    // The product is the distance left along the heading: going up with the finish at 300, a
    // height of 305 gives -5, and the object jumps back. Only the axis of travel is taken from
    // `start`; the other coordinates stay as they were at creation.
    if (Dot(finish->LocalPosition() - Object().LocalPosition(), heading) <= 0) {
        home[axis] = start->LocalPosition()[axis];
        Object().SetLocalPosition(home);
    }
    Object().Translate(heading * (speed * Time::RealDelta()));
}

void Wiz_Spritefall::Describe(Fields& fields)
{
    fields.Add("falldir", falldir);
    fields.Add("speed", speed);
    fields.Add("time_min", time_min);
    fields.Add("time_max", time_max);
    fields.Add("left", left);
    fields.Add("right", right);
}

Routine Wiz_Spritefall::Prepare()
{
    home = Object().Position();
    co_await Seconds(0.4);
    home = Object().Position();
    co_await Seconds(Random::Range(time_min, time_max));
    co_await Fall();
}

// A coin gets a random x at the height of `left` and sinks to that of `right`. An arrow moves
// along its own negative x axis, so it has to be turned until that points up, or it never reaches
// the height that ends its flight.
Routine Wiz_Spritefall::Fall()
{
    SceneObject& sprite = Object();
    for (const bool coins = falldir == Falldir::coins;; sprite.SetPosition(home)) {
        co_await Seconds(Random::Range(0.1f, 1.f));
        if (coins)
            sprite.SetPosition({Random::Range(left->Position().x, right->Position().x), left->Position().y, home.z});
        while (coins ? sprite.Position().y > right->Position().y : sprite.Position().y < right->Position().y) {
            sprite.Translate((coins ? Axis::up : Axis::right) * (-speed * Time::Delta()));
            co_await NextFrame();
        }
    }
}

void NGuiTextureAnimator::Describe(Fields& fields)
{
    fields.Add("framerate", framerate);
    fields.Add("countFrames", countFrames);
}

void NGuiTextureAnimator::OnEnable()
{
    if (countFrames == 0 || !Get<TextureWidget>())
        return SetEnabled(false);
    Run(Flip());
}

// At a rate of 1.25 a frame stays for 0.8 seconds, and with four frames each shift is 0.25. The
// offset keeps growing past 1, so the texture has to repeat.
Routine NGuiTextureAnimator::Flip()
{
    for (const Ref<TextureWidget> texture = Get<TextureWidget>();;) {
        co_await Seconds(1 / framerate);
        Rect frame = texture->UvRect();
        frame.x += 1 / static_cast<float>(countFrames);
        texture->SetUvRect(frame);
    }
}
