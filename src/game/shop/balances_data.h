#pragma once

#include "platform/scene/routine.h"

#include <string_view>

// The balances that the server keeps as records of their own. Setting one sends it.

namespace Shards::Data {

Routine Load();
int Amount(std::string_view itemId);
void SetAmount(std::string_view itemId, int amount);

} // namespace Shards::Data

namespace RoyaleTagsData {

Routine Load();
int Amount();
void SetAmount(int amount);

} // namespace RoyaleTagsData
