#pragma once

#include "platform/scene/event.h"

/// One weapon of the slot bar.
// TODO(combat): everything.
class InventorySlot {
public:
    static inline Event<int> onSelect; ///< Selects the slot of that index.
};
