/*
 * Shows the speech box and the cut-scene bars around it. Say picks the text and hands it to the
 * overlay, which Instance makes on demand; ShowMessage then runs Display, which raises the static
 * messageSkipped flag when the message is over, and UntilEnded waits for that flag. The bars move
 * through Slide, between the opened, letterbox and closed offsets. Slides share one timer, so one
 * should end before the next begins.
 */
#include "game/story/presentation/cinematic_eyes.h"

#include "game/core/events.h"
#include "game/core/util/interface_helpers.h"
#include "game/core/util/scene_helpers.h"
#include "game/match/panels/pause_controller.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/root.h"

namespace {

constexpr float slideRate = 3, blinkRate = 0.5f; ///< Whole movements a second.

} // namespace

void StoryMessage::Say(std::string_view key, float seconds, int portrait)
{
    // The key may come to point into this string, so it has to live until the text is fetched.
    const std::string desktopKey = std::string(key) + "_Desktop";
    if (!PropManager::IsMobilePlatform() && Texts::Has(desktopKey))
        key = desktopKey;
    if (const Ref<CinematicEyes> eyes = CinematicEyes::Instance())
        eyes->storyMessage->ShowMessage(Texts::Get(key), seconds, portrait);
}

Wait StoryMessage::UntilEnded()
{
    // The flag stays set after a message has ended and is cleared by the next ShowMessage, so wait
    // after Say, not before.
    return Until([] { return messageSkipped; });
}

void StoryMessage::Describe(Fields& fields)
{
    fields.Add("message", message);
    fields.Add("belowHud", belowHud);
    fields.Add("messageText", messageText);
    fields.Add("portraits", portraits);
    fields.Action("SkipMessage", &StoryMessage::SkipMessage);
}

void StoryMessage::OnCreate()
{
    Events::OnMatchCompleted.Subscribe(this, &StoryMessage::Deactivate);
    Events::onMyPlayerDeath.Subscribe(this, &StoryMessage::Deactivate);
}

// The flag is static and would otherwise carry over to the next box.
void StoryMessage::OnDestroy() { messageSkipped = false; }

void StoryMessage::ShowMessage(std::string text, float seconds, int portrait)
{
    // Stops the earlier Display first; left running, it would hide the new message and raise the
    // flag for it.
    SetOff();
    if (_hideAllMessages)
        return;
    messageSkipped = false;
    messageText->SetText(std::move(text));
    message->SetActive(true);
    if (portrait >= 0)
        portraits.at(static_cast<std::size_t>(portrait))->SetActive(true);
    Run(Display(seconds));
}

void StoryMessage::PlaceBelowHud()
{
    if (belowHud)
        message->Get<WidgetRect>()->SetAnchor(belowHud->Get<WidgetRect>()->GetAnchor());
}

Routine StoryMessage::Display(float seconds)
{
    for (float remaining = seconds; !messageSkipped && remaining > 0; remaining -= Time::Delta())
        co_await NextFrame();
    // A skip is announced like a time-out, after the pause.
    messageSkipped = false;
    Hide();
    co_await Seconds(0.5);
    messageSkipped = true;
}

void StoryMessage::Hide() const
{
    message->SetActive(false);
    for (const Ref<SceneObject>& portrait : portraits)
        portrait->SetActive(false);
}

void StoryMessage::SetOff()
{
    StopAllRoutines();
    Hide();
}

void StoryMessage::Deactivate()
{
    _hideAllMessages = true;
    SetOff();
}

void PlaceBars(const Veko& upper, float anchorUp, const Veko& lower, float anchorDown)
{
    Anchor anchor = upper.rect->GetAnchor();
    // Only the inner edge is replaced, in whole units: 120.7 becomes 120, and the lower bar's
    // -120.7 becomes 120 through the changed sign.
    anchor.axes[1].low = Anchor::Distance{0.5f, std::trunc(anchorUp)};
    upper.rect->SetAnchor(anchor);
    anchor = lower.rect->GetAnchor();
    anchor.axes[1].high = Anchor::Distance{0.5f, -std::trunc(anchorDown)};
    lower.rect->SetAnchor(anchor);
}

Ref<CinematicEyes> CinematicEyes::Instance()
{
    if (!_instance) {
        // Without an interface root the result is empty, and the next call tries again.
        if (const Ref<InterfaceRoot> root = InterfaceRoot::Current())
            _instance = PropManager::InstantiateGO("CinematicEyes", &root->Object())->Get<CinematicEyes>();
    }
    return _instance;
}

void CinematicEyes::Describe(Fields& fields)
{
    fields.Add("veko_up", veko_up);
    fields.Add("veko_down", veko_down);
    fields.Add("storyMessage", storyMessage);
}

void CinematicEyes::OnUpdate()
{
    // The pause window lies beneath the letterbox: while the game is paused, the bars and the story's box stand aside.
    if (const Ref<WidgetRect> rect = Get<WidgetRect>())
        rect->SetAlpha(PauseController::IsPaused ? 0 : 1);
}

// Either way takes about a third of a second; switching off hides the bars only after they have
// slid out.
void CinematicEyes::SetState(bool on)
{
    if (on) {
        Object().SetActive(true);
        ShowBars(true);
        Run(Slide(Opened(), Letterbox(), slideRate));
    } else {
        Run(Slide(Letterbox(), Opened(), slideRate, true));
    }
}

void CinematicEyes::CloseEyes()
{
    ShowBars(true);
    Run(Slide(Letterbox(), Closed(), blinkRate));
}

// Ends in the letterbox with the bars still shown; SetState(false) takes them away.
void CinematicEyes::OpenEyes()
{
    ShowBars(true);
    Run(Slide(Closed(), Letterbox(), blinkRate));
}

Routine CinematicEyes::Slide(Vec2 from, Vec2 to, float rate, bool hideAtEnd)
{
    // The last placement comes when timer reaches or passes 1: at rate 3 and frames of 0.1 seconds
    // it runs 0.3, 0.6, 0.9, 1.2.
    for (timer = 0; timer < 1;) {
        timer += Time::Delta() * rate;
        const Vec2 place = Lerp(from, to, timer);
        PlaceBars(veko_up, place.x, veko_down, place.y);
        co_await NextFrame();
    }
    if (hideAtEnd)
        ShowBars(false);
}

void CinematicEyes::ShowBars(bool shown) const
{
    veko_up.rect->Object().SetActive(shown);
    veko_down.rect->Object().SetActive(shown);
}

void ControlHint::OnEnable()
{
    // Checked at each enabling, so a hint for the other kind of platform turns itself off again if
    // it is switched on later.
    if (mobile != PropManager::IsMobilePlatform())
        Object().SetActive(false);
}
