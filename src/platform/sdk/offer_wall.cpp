/*
 * Records requests and answers them in the Receive phase, in the order connection, balances,
 * content, so a Connect and a content request made in the same frame succeed together unless
 * `connectFails` is set. Content can be shown once a request has found some, and accepting its
 * Placard pays into `balances`.
 */
#include "platform/sdk/offer_wall.h"

#include "platform/sdk/placard.h"

namespace {

constexpr char paidCurrency[] = "Gems";
constexpr int offerAmount = 10;

} // namespace

void OfferWall::Connect(const std::string& key) { connectDue = true; }

// One request is held at a time: a second before the next Receive replaces the first.
void OfferWall::RequestContent(const std::string& placement) { requested = placement; }

bool OfferWall::IsContentAvailable(const std::string& placement) const
{
    const auto found = contents.find(placement);
    return found != contents.end() && found->second;
}

void OfferWall::ShowContent(const std::string& placement)
{
    if (!IsContentAvailable(placement))
        return;
    const auto settle = [this, placement](bool completed) {
        if (completed) {
            balances[paidCurrency] += offerAmount;
            onEarnedCurrency.Raise(paidCurrency, offerAmount);
        }
        onContentDismiss.Raise(placement);
    };
    onContentShow.Raise(placement);
    Placard::Show("Sdk/OfferWall", {}, {this, settle});
}

void OfferWall::OnPhase(Phase phase)
{
    if (phase != Phase::Receive)
        return;
    if (std::exchange(connectDue, false)) {
        connected = !connectFails;
        if (connected)
            onConnectSuccess.Raise();
        else
            onConnectFailure.Raise("the offer wall refused the connection");
    }
    if (std::exchange(balanceDue, false)) {
        if (!connected)
            onCurrencyBalanceFailure.Raise("not connected");
        // The conditional yields a copy, so a listener may change `balances` during the loop.
        for (const auto& [currency, balance] : connected ? balances : std::map<std::string, int>())
            onCurrencyBalance.Raise(currency, balance);
    }
    if (const std::string placement = std::exchange(requested, {}); !placement.empty()) {
        if (!connected)
            return onRequestFailure.Raise(placement, "not connected");
        // Stored before the events, so a listener can call ShowContent at once.
        contents[placement] = hasContent;
        onRequestSuccess.Raise(placement);
        if (hasContent)
            onContentReady.Raise(placement);
    }
}
