/*
 * Slides a banner in from `startPos`, holds it, slides it back and hides it, all under one routine
 * whose handle `started` also tells whether a message is running. `instance` and `panelsShown`
 * belong to the class, so a panel can shift the banner's rest without knowing the banner.
 */
#include "game/ui/messages/global_message.h"

#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"

#include <algorithm>

void GlobalMessage::Describe(Fields& fields)
{
    fields.Add("startPos", startPos);
    fields.Add("finishPos", finishPos);
    fields.Add("canvas", canvas);
    fields.Add("frame", frame);
    fields.Add("texLabel", texLabel);
}

void GlobalMessage::KeepOffPanel(bool keep)
{
    // Stops at zero, so that after one release too many the next `true` still gives 1.
    panelsShown = std::max(0, panelsShown + (keep ? 1 : -1));
    // A message already showing moves aside at once.
    if (instance && instance->IsLive() && instance->canvas->IsActive() && instance->started) {
        TweenPosition::Begin(instance->frame, timeMove, instance->ShownPos(), Ease::Out);
        TweenScale::Begin(instance->frame, timeMove, instance->ShownScale(), Ease::Out);
    }
}

Vec3 GlobalMessage::ShownPos() const
{
    return panelsShown > 0 ? Vec3{finishPos.x, aboveTitleY, finishPos.z} : finishPos;
}

Vec3 GlobalMessage::ShownScale() const { return Vec3(panelsShown > 0 ? slimScale : 1.f); }

void GlobalMessage::OnDisable()
{
    // A banner that was already replaced must not take `instance` from its successor.
    if (instance != this)
        return;
    instance = {};
    for (const Ref<GlobalMessage>& other : SceneObject::FindComponents<GlobalMessage>()) {
        if (other.Pointer() != this && other->IsLive())
            instance = other;
    }
}

void GlobalMessage::OnStart()
{
    if (!started)
        Hide();
}

void GlobalMessage::ShowMessage(std::string text, float time)
{
    // The earlier message's routine would otherwise hide this one when its own time ran out.
    started.Stop();
    texLabel->SetText(std::move(text));
    canvas->SetActive(true);
    frame->SetLocalPosition(startPos);
    frame->SetLocalScale(ShownScale());
    TweenPosition::Begin(frame, timeMove, ShownPos(), Ease::Out);
    started = Run(SlideOutAfter(time));
}

Routine GlobalMessage::SlideOutAfter(float time)
{
    // The wait includes the slide in: a `time` of 8 leaves about 7.7 seconds at rest.
    co_await RealSeconds(time);
    TweenPosition::Begin(frame, timeMove, startPos, Ease::In);
    co_await Seconds(timeMove);
    Hide();
}

void GlobalMessage::Hide()
{
    canvas->SetActive(false);
    frame->SetLocalPosition(startPos);
}
