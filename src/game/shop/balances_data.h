#pragma once

#include "platform/scene/routine.h"

// The balances that the server keeps as records of their own.
// TODO(shop): everything; the start-up load waits for the two `Load` routines.

namespace Shards::Data {
inline Routine Load() { return {}; }
} // namespace Shards::Data

namespace RoyaleTagsData {
inline Routine Load() { return {}; }
} // namespace RoyaleTagsData
