#pragma once

#include "platform/scene/routine.h"

class Json;

/// What the server has on record about items that the player has tried out.
class TestItemsByCategory {
public:
    static Routine DownloadData();
    static const Json& Data();
};
