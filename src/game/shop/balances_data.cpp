/*
 * Holds the shard and royale tag balances as two server records and offers plain functions over
 * them. `Load` fetches a record, `Amount` reads the copy held here, and `SetAmount` saves through
 * the record.
 */
#include "game/shop/balances_data.h"

#include "game/shop/server_record.h"
#include "platform/scene/world.h"

namespace {

/// As the server last gave them: they go with the world.
struct Records final : System {
    ServerRecord shards{"GetShards", "SetShards"};
    ServerRecord tags{"GetRoyaleTags", "SetRoyaleTags"};
};

ServerRecord& ShardRecord() { return World::Use<Records>().shards; }
ServerRecord& TagRecord() { return World::Use<Records>().tags; }

} // namespace

Routine Shards::Data::Load() { return ShardRecord().Load(); }
// Reads without a request, so `Load` has to have finished before the number means anything.
int Shards::Data::Amount(std::string_view itemId) { return ShardRecord().data[itemId].AsInt(); }
void Shards::Data::SetAmount(std::string_view itemId, int amount) { ShardRecord().SaveCount(itemId, amount); }

Routine RoyaleTagsData::Load() { return TagRecord().Load(); }
// Tags have a single balance under this fixed key, where shards have one for each item id.
int RoyaleTagsData::Amount() { return TagRecord().data["Amount"].AsInt(); }
void RoyaleTagsData::SetAmount(int amount) { TagRecord().SaveCount("Amount", amount); }
