#include "platform/sdk/offer_wall.h"

#include "platform/sdk/placard.h"

void OfferWall::ShowContent()
{
    const auto settle = [this](bool completed) {
        if (completed)
            onEarned.Raise("Gems", 10);
    };
    Placard::Show("Sdk/OfferWall", {}, {this, settle});
}

void OfferWall::OnPhase(Phase phase)
{
    if (phase != Phase::Receive)
        return;
    if (std::exchange(connectDue, false)) {
        connected = true;
        onConnected.Raise();
    }
    if (std::exchange(requestDue, false))
        onContent.Raise(connected && hasContent);
}
