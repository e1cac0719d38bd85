#pragma once

#include "platform/scene/routine.h"

/// The record of win rates and streaks.
// TODO(services): everything; the start-up load waits for `Load`.
class AnalyticsData {
public:
    static Routine Load() { return {}; }
};
