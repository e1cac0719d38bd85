/*
 * Counts the day's online wins in a server record and pays a chest for each configured number of
 * wins reached. WinNow raises the waiting count, and a single routine lowers it again, one chest
 * at a time, once the garage is free. Load starts the same routine for chests left from earlier.
 * The progress line redraws itself on onChestUpdate, which both winning and paying raise.
 */
#include "game/rewards/chests/battle_chest.h"

#include "game/core/config/config_readers.h"
#include "game/core/mode_controller.h"
#include "game/core/time/date_manager.h"
#include "game/core/time/server_date_time.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/rewards/prize_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_controller.h"
#include "game/ui/popups/popup_windows_controller.h"
#include "platform/base/random.h"
#include "platform/base/record.h"
#include "platform/base/text.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

namespace BattleChest {
namespace {

constexpr char waitingKey[] = "Chests";

/// Wins are stored under their day, so a new day starts from none by itself.
std::string TodayKey() { return GetServerDateTime::dtm.ToString("yyyy-MM-dd"); }

std::vector<Prize> PossiblePrizes()
{
    std::vector<Prize> prizes;
    ReadJson(Json::ParseOrNull(PropManager::GetConfigurationStringByPlatform("BattleChestPrizes")), prizes);
    return prizes;
}

} // namespace

std::string BattleChestController::OpenEvent(const Prize& prize)
{
    return prize.type == PrizeType::OFFER_GUN ? "ChestBattleOpen2" : "ChestBattleOpen3";
}

BattleChestController& BattleChestController::Instance() { return World::Use<BattleChestController>(); }

std::vector<int> BattleChestController::Targets()
{
    std::vector<int> targets;
    for (const std::string& number :
        SplitNonEmpty(PropManager::GetConfigurationStringByPlatform("BattleChestWins"), ','))
        targets.push_back(TryParseInt(number).value_or(0));
    return targets;
}

int BattleChestController::WinsToday() const { return record.data[TodayKey()].AsInt(); }
int BattleChestController::WaitingChests() const { return record.data[waitingKey].AsInt(); }

Routine BattleChestController::Load()
{
    co_await record.Load();
    if (WaitingChests() > 0)
        PayInGarage();
}

void BattleChestController::WinNow()
{
    if (!ModeController::isOnline)
        return;
    const int wins = WinsToday() + 1;
    const bool earned = std::ranges::count(Targets(), wins) > 0;
    // The record is rebuilt with just these two keys, which drops the wins of earlier days but
    // carries the waiting chests over. With targets 1, 3 and 5, the third win stores 3 for today
    // and one more waiting chest.
    record.data = Json::Object({{TodayKey(), wins}, {waitingKey, WaitingChests() + (earned ? 1 : 0)}});
    record.Save();
    if (earned) {
        SoftTasks::Report(SoftTasks::SoftTask::Type::GetBattleChest);
        AnalyticsManager::Event("BATTLE_CHEST_GET");
        PayInGarage();
    }
    onChestUpdate.Raise();
}

void BattleChestController::PayInGarage()
{
    // One routine is enough, as it reads the count anew on each pass. It checks the count before
    // its wait and pays after it, so two of them could both pay the last chest.
    if (!paying)
        paying = DateManager::Instance()->Run(PayWaitingChests());
}

Routine BattleChestController::PayWaitingChests()
{
    const std::vector<Prize> prizes = PossiblePrizes();
    // With no prizes configured the routine ends and the chests stay waiting.
    while (WaitingChests() > 0 && !prizes.empty()) {
        // The wait comes first so that each `continue` below also passes through it; otherwise the
        // loop would spin without giving way to the game.
        co_await RealSeconds(1);
        // Not over a popup either, such as the level-up that the same win may have brought.
        if (Scenes::ActiveName() != "GaragePlayer" || MenuController::OpenedMenuCount() > 0
            || Scripts::UI::PopupWindowsController::AnyPopupOpened() || Training::BasicTrainingInProgress())
            continue;
        const Prize& prize = Random::Element(prizes);
        // A prize that could not be given leaves the chest waiting, and the next pass draws again.
        if (!prize.ApplyReward(CurrencyLogCategory::BATTLE_CHEST))
            continue;
        AnalyticsManager::Event(OpenEvent(prize));
        record.SaveCount(waitingKey, WaitingChests() - 1);
        PrizeManager::Show(prize, Texts::Get("chest.battle"));
        onChestUpdate.Raise();
    }
}

void BattleChestDotLine::Describe(Fields& fields)
{
    fields.Add("fill", fill);
    fields.Add("label", label);
}

void BattleChestDotLine::OnStart()
{
    BattleChestController::Instance().onChestUpdate.Subscribe(this, &BattleChestDotLine::Init);
    Texts::Changed().Subscribe(this, &BattleChestDotLine::Init);
    Init();
}

// The first target above the wins is the nearest one only because the targets rise. With 1, 3 and
// 5 after one win it is 3, and the line is a third full. The target exceeds the wins, so the
// divisor is not zero. Without targets the line shows as finished.
void BattleChestDotLine::Init()
{
    const int wins = BattleChestController::Instance().WinsToday();
    const std::vector<int> targets = BattleChestController::Targets();
    const auto next = std::ranges::find_if(targets, [&](int target) { return target > wins; });
    const bool finished = next == targets.end();
    fill->SetFill(finished ? 1 : static_cast<float>(wins) / static_cast<float>(*next));
    label->SetText(finished ? Texts::Get("chest.battle.done") : Texts::Format("chest.battle.wins", wins, *next));
}

} // namespace BattleChest
