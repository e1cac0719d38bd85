/*
 * Carries a quest from a report of progress to its payment. AddProgress works out the new value,
 * and SetProgress stores it, cuts it to the target and tells the player if the quest is finished;
 * GetReward then grants the prize and clears activated, which marks the quest as paid. The place
 * and the title both follow from the type. Nothing here saves, so a caller that changes a quest
 * has to store it.
 */
#include "game/progression/quests/soft_task.h"

#include "game/core/util/messages.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/currency.h"
#include "platform/base/record.h"
#include "platform/storage/texts.h"

#include <algorithm>

namespace SoftTasks {

void SoftTask::Describe(RecordFields& fields)
{
    fields.Add("id", id).Add("level", level).Add("progressCurrent", progressCurrent).Add("progressWin", progressWin);
    fields.Add("rewardCount", rewardCount).Add("prizeType", prizeType).Add("localization", localization);
    fields.Add("activated", activated).Add("replaced", replaced).Add("compareResult", compareResult);
    fields.Add("type", type).Add("prizeId", prizeId);
}

void SoftTask::AddProgress(int value, const Extras&)
{
    // The sum is made in 64 bits, so a huge report cannot overflow before the cap. At 8 of 10, a
    // report of 5 gives 13 and is cut to 10; with compareResult it gives 5, so the progress can
    // also fall.
    const int64_t progress = int64_t{value} + (compareResult ? 0 : progressCurrent);
    SetProgress(static_cast<int>(std::min<int64_t>(progress, progressWin)));
}

void SoftTask::SetProgress(int progress)
{
    progressCurrent = progress;
    // Sent on each call that leaves the quest finished, not just on the first; ProgressTask avoids
    // repeats by passing on only unfinished quests.
    if (CheckProgressDone())
        PropManager::SendGlobalMessage(Texts::Get("1014") + ": " + GetLocalizedTitle(), 5);
}

bool SoftTask::CheckProgressDone()
{
    progressCurrent = std::min(progressCurrent, progressWin);
    return IsReady();
}

bool SoftTask::GetReward(bool showPrizePanel)
{
    // The grant comes first: if it fails, activated stays true and the reward can be claimed
    // again. Whether the quest is due is for the caller to settle.
    if (!PrizeManager::GetReward(prizeType, prizeId, rewardCount, CurrencyLogCategory::PRIZE_MANAGER))
        return false;
    activated = false;
    if (showPrizePanel)
        PrizeManager::Show(GetPrize());
    return true;
}

void SoftTask::SetPrize(const Prize& prize)
{
    prizeType = prize.type;
    prizeId = prize.prizeId;
    rewardCount = prize.count;
}

std::shared_ptr<Texture> SoftTask::GetTexture() const { return PrizeManager::GetTexture(prizeType, prizeId); }

QuestPlace SoftTask::GetPadType() const
{
    using enum Type;
    switch (type) {
    case ReachLevel:
    case CompleteEveryMode:
    case KillEnemies:
    case KillEnemiesWithPistol:
    case KillEnemiesWithMelee:
    case KillEnemiesWithAuto:
    case KillEnemiesWithRifle:
    case KillEnemiesWithHeavy:
    case UseHealthPack:
    case UseArmorPack:
    case GetBattleChest:
    case GetScoreForBattle:
    case KillEnemiesWithGrenade:
    case KillEnemiesWithShortGun: return QuestPlace::Battle;
    case ConnectGooglePlay: return QuestPlace::Setting;
    case OpenChest:
    case SpendKeys: return QuestPlace::Chest;
    case GoToWeb: return QuestPlace::Web;
    case PlaySomeBattles:
    case Win:
    case WinInARow:
    case WinInMode: return QuestPlace::OnlineBattle;
    case CreateMap:
    case PlaceObjectsOnMap: return QuestPlace::MapEditor;
    case CraftMapObject: return QuestPlace::Craft;
    case WinArenaWave: return QuestPlace::BattleArena;
    case BattleRoyale_GetPlaceinMode: return QuestPlace::BattleRoyale;
    case BattleRoyale_UpgradeBluePrint:
    case BattleRoyale_GetAllGuns:
    case BattleRoyale_GetAllArmor: return QuestPlace::BattleRoyaleShop;
    default:
        // Relies on the order of Type, where the eight kinds from
        // BattleRoyale_GetBlueprintAfterBattle to BattleRoyale_WearGun lie side by side. Other
        // kinds without a case, such as BuyWeapon, lead to the shop.
        return type >= BattleRoyale_GetBlueprintAfterBattle && type <= BattleRoyale_WearGun ? QuestPlace::BattleRoyale
                                                                                            : QuestPlace::Shop;
    }
}

std::string SoftTask::GetLocalizedTitle() const
{
    using enum Type;
    switch (type) {
    case ReachLevel:
    case SpendCoins:
    case SpendGems:
    case OpenChest:
    case PlaceObjectsOnMap:
    case CraftMapObject:
    case WinInARow:
    case WinInMode: return Fill(Text(progressWin), progressWin);
    case PlaySomeBattles:
    case Win:
    case KillEnemies:
    case KillEnemiesWithPistol:
    case KillEnemiesWithMelee:
    case KillEnemiesWithAuto:
    case KillEnemiesWithRifle:
    case KillEnemiesWithHeavy:
    case ThrowZuridiv:
    case ThrowGrenade:
    case GetBattleChest:
    case GetScoreForBattle:
    case KillEnemiesWithGrenade:
    case RepairOurArmore:
    // Serves both ways of marking the number in a text: FormatText fills "{0}", then Fill replaces
    // "$$".
    case KillEnemiesWithShortGun: return MarkOnline(Fill(FormatText(Text(progressWin), progressWin), progressWin));
    case UseHealthPack:
    case UseArmorPack:
    case SpendKeys: return FormatText(Text(progressWin), progressWin);
    default: return Text();
    }
}

std::string SoftTask::Text() const { return Texts::Get(localization); }

std::string SoftTask::Text(int count) const
{
    const std::string singular = localization + "_One";
    // A count of 1 takes the "_One" text only if there is one, and otherwise falls back to the
    // plain title.
    return count == 1 && Texts::Has(singular) ? Texts::Get(singular) : Text();
}

std::string SoftTask::Fill(std::string_view text, int number) { return Replace(text, "$$", ToText(number)); }

std::string SoftTask::MarkOnline(std::string_view text) { return FormatText("{0} ({1})", text, Texts::Get("0003")); }

std::string SoftTask::MarkRoyale(std::string_view text) { return FormatText("{0} ({1})", text, Texts::Get("1038")); }

} // namespace SoftTasks
