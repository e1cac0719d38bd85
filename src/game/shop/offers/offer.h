#pragma once

#include "platform/scene/routine.h"

/// Special offers. The server's record lists them under "Items", each with its "End".
class Offer {
public:
    static Routine LoadData();
    static bool HaveActiveOffers();
};

/// The offers of the crystal marathon.
class OfferCrystal {
public:
    static Routine LoadHistoryData();
};
