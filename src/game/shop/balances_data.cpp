#include "game/shop/balances_data.h"

#include "game/shop/server_record.h"

namespace {

ServerRecord& ShardRecord()
{
    static ServerRecord record("GetShards", "SetShards");
    return record;
}

ServerRecord& TagRecord()
{
    static ServerRecord record("GetRoyaleTags", "SetRoyaleTags");
    return record;
}

} // namespace

Routine Shards::Data::Load() { return ShardRecord().Load(); }
int Shards::Data::Amount(std::string_view itemId) { return ShardRecord().data[itemId].AsInt(); }
void Shards::Data::SetAmount(std::string_view itemId, int amount) { ShardRecord().SaveCount(itemId, amount); }

Routine RoyaleTagsData::Load() { return TagRecord().Load(); }
int RoyaleTagsData::Amount() { return TagRecord().data["Amount"].AsInt(); }
void RoyaleTagsData::SetAmount(int amount) { TagRecord().SaveCount("Amount", amount); }
