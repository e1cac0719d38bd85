#pragma once

#include "platform/scene/routine.h"

// TODO(shop): everything; the start-up load waits for these two routines.

/// A special offer.
class Offer {
public:
    static Routine LoadData() { return {}; }
};

/// The offers of the crystal marathon.
class OfferCrystal {
public:
    static Routine LoadHistoryData() { return {}; }
};
