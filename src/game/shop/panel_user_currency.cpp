/*
 * Shows the player's balances and lets each counter run from the old amount to the new one. Events
 * call Refresh, which only sets the start and the target; OnUpdate then moves the label a little
 * each frame.
 */
#include "game/shop/panel_user_currency.h"

#include "game/core/events.h"
#include "game/shop/bank/bank_panel.h"
#include "platform/base/numbers.h"
#include "platform/widgets/label.h"
#include "platform/widgets/panel.h"

Ref<PanelUserCurrency> PanelUserCurrency::Add(Ref<SceneObject> parent, int depth, bool showVipPoints)
{
    const Ref<PanelUserCurrency> panel = Instantiate(LoadTemplate("UserCurrency"), parent)->Get<PanelUserCurrency>();
    panel->Get<Panel>()->SetDepth(depth);
    panel->vipPoints->SetActive(showVipPoints);
    return panel;
}

void CurrencyCounter::Describe(Fields& fields)
{
    fields.Add("currency", currency);
    fields.Add("label", label);
    fields.Add("icon", icon);
    fields.Action("OpenBank", &CurrencyCounter::OpenBank);
}

void CurrencyCounter::OnEnable()
{
    // Unsubscribing first keeps one subscription per event however often the counter is enabled.
    for (EventBase* event : std::initializer_list<EventBase*>{&Events::onCurrencyChange, &Events::OnRefreshCurrency})
        event->Unsubscribe(this);
    Events::onCurrencyChange.Subscribe(this, [this] { Refresh(); });
    Events::OnRefreshCurrency.Subscribe(this, &CurrencyCounter::Refresh);
    // A counter that is enabled shows the balance at once, without counting up from 0.
    from = to = Balance();
    progress = 1;
    label->SetText(ToText(to));
}

void CurrencyCounter::Refresh()
{
    if (Balance() == to)
        return;
    // The exchange stores the new target and hands back the old one as the start.
    from = std::exchange(to, Balance());
    progress = 0;
}

void CurrencyCounter::OnUpdate()
{
    constexpr float countSeconds = 0.5f;
    if (progress >= 1)
        return;
    // From 100 to 200, after 0.25 seconds progress is 0.5, the label reads 150 and the icon has
    // its largest scale, 1.4. The cap at 1 makes the count end exactly on the target and the icon
    // at scale 1.
    progress = std::min(progress + Time::RealDelta() / countSeconds, 1.f);
    label->SetText(ToText(TruncateToInt(from + (static_cast<double>(to) - from) * progress)));
    icon->SetLocalScale(Vec3(1 + 1.6f * progress * (1 - progress)));
}

void CurrencyCounter::OpenBank() { BankPanel::Open(currency); }
