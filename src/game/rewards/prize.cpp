/*
 * Lists the members of a prize for records and for scene fields, and passes grants on to
 * PrizeManager, where `forcedTexture` plays no part because it concerns the picture alone.
 */
#include "game/rewards/prize.h"

#include "game/rewards/prize_manager.h"
#include "platform/base/record.h"
#include "platform/scene/fields.h"

void Prize::Describe(RecordFields& fields)
{
    fields.Add("type", type).Add("prizeId", prizeId).Add("forcedTexture", forcedTexture).Add("count", count);
}

void Prize::Describe(Fields& fields)
{
    fields.Add("type", type);
    fields.Add("prizeId", prizeId);
    fields.Add("forcedTexture", forcedTexture);
    fields.Add("count", count);
}

bool Prize::ApplyReward(CurrencyLogCategory category) const
{
    return PrizeManager::GetReward(type, prizeId, count, category, true);
}
