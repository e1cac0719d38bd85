#pragma once

#include "platform/scene/event.h"
#include "platform/scene/world.h"

#include <string>

/// Stands in for an offer wall: one placard, whose offer pays when it is accepted. It contacts nobody, and answers in
/// a later frame.
class OfferWall final : public System {
public:
    static OfferWall& Instance() { return World::Use<OfferWall>(); }

    void Connect(const std::string& key) { connectDue = true; }
    bool IsConnected() const { return connected; }
    void RequestContent() { requestDue = true; }
    void ShowContent();

    void OnPhase(Phase phase) override;

    Event<> onConnected;
    Event<bool> onContent; ///< Whether there is any to show.
    Event<const std::string&, int> onEarned; ///< A currency's name, and the amount.

    std::string userId;
    bool hasContent = true; ///< For tests.

private:
    bool connected = false, connectDue = false, requestDue = false;
};
