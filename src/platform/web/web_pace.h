#pragma once

#include "platform/scene/world.h"
#include "platform/web/in_flight.h"

/// Holds simulated time while any thread waits for the network. A host that simulates time makes it once, with
/// `World::Use<WebPace>()`.
class WebPace final : public System {
public:
    Pace WantedPace() const override { return InFlight::Any() ? Pace::Hold : Pace::Free; }
};
