#pragma once

#include "platform/scene/routine.h"

/// The items that the player is trying out.
// TODO(shop): everything; the start-up load waits for `DownloadData`.
class TestItemsByCategory {
public:
    static Routine DownloadData() { return {}; }
};
