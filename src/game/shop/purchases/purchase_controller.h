#pragma once

#include "platform/scene/routine.h"

/// Purchases for real money.
// TODO(shop): everything; the start-up load waits for `LoadPurchases`.
class PurchaseController {
public:
    static Routine LoadPurchases() { return {}; }
};
