/*
 * Shows the result of a story mission, pays for its stars and sends them to the server.
 * `SetupPanel` drives it all: the counters are written, the rows are reset to failed, and a win
 * then marks the earned rows and pays coins. The order matters, because showing the counters fixes
 * the run's time that the stars are judged by, and the rows' flags are what gets sent. The figures
 * come from the mission controller's static fields, and the earlier record from the mission menu.
 */
#include "game/story/mission/story_mode_finish.h"

#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/data_layer/legacy/legacy_api.h"
#include "game/match/panels/pause_controller.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/services/adverts/after_match_ads_controller.h"
#include "game/shop/add_to_player.h"
#include "game/shop/shop_purchase_manager.h"
#include "game/story/mission/mission_panels.h"
#include "game/story/mission/zuridiv_invasion_controller.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

#include <algorithm>

using Mission = StoryMode::ZuridivInvasionController;

void StoryModeFinish::TaskBlock::Describe(Fields& fields)
{
    fields.Add("obj", obj);
    fields.Add("star", star);
    fields.Add("label", label);
}

// Name, colour and flag change together; the flag is what `SendResultToServer` reads.
void StoryModeFinish::TaskBlock::Mark(bool done)
{
    obj->SetName(done ? "a" : "z");
    star->SetColor(done ? Colors::white : Colors::black);
    complete = done;
}

void StoryModeFinish::ZuridivInvasionStuff::Describe(Fields& fields)
{
    fields.Add("labelSaved", labelSaved);
    fields.Add("labelKidnapped", labelKidnapped);
    fields.Add("labelKills", labelKills);
    fields.Add("labelCards", labelCards);
    fields.Add("labelTime", labelTime);
    fields.Add("minutesToWin", minutesToWin);
    fields.Add("taskLocs", taskLocs);
}

void StoryModeFinish::Describe(Fields& fields)
{
    fields.Add("titleLabel", titleLabel);
    fields.Add("rewardLabel", rewardLabel);
    fields.Add("taskBlocks", taskBlocks);
    fields.Add("zuridivInvasion", zuridivInvasion);
    fields.Action("RestartMission", &StoryModeFinish::RestartMission);
}

// Needs `OnCreate` to have stored the instance.
void StoryModeFinish::SetupPanel(MissionType)
{
    instance->SetupZuridivInvasion();
    SetAllActive({SceneObject::Find("PauseButton")}, false);
    using enum SoftTasks::SoftTask::Type;
    // Completing the mode is reported after a loss too; the two reports below need a win.
    SoftTasks::Report(CompleteEveryMode, ModeController::ModeGame());
    if (Mission::currentResult == MatchResult::Win) {
        SoftTasks::Report(Win);
        SoftTasks::Report(WinInMode, ModeController::ModeGame());
    }
}

void StoryModeFinish::SetupZuridivInvasion()
{
    CinematicEyes::Instance()->storyMessage->Deactivate();
    ShowCounters();
    for (std::size_t i = 0; i < taskBlocks.size(); ++i) {
        // Each row needs its own text, since `at` throws when there are fewer texts than rows. A
        // "$$" in the text becomes the number of minutes, 5 by default.
        const std::string task = Texts::Get(zuridivInvasion.taskLocs.at(i));
        taskBlocks[i].label->SetText(Replace(task, "$$", std::to_string(zuridivInvasion.minutesToWin)));
        taskBlocks[i].SetFail();
    }
    const bool won = Mission::currentResult == MatchResult::Win;
    titleLabel->SetKey(won ? "0566" : "0565");
    // A loss, or a run without a result, leaves the rows failed and pays nothing, yet it is still
    // sent.
    if (won)
        Pay(AwardStars());
    Run(SendResultToServer());
}

void StoryModeFinish::ShowCounters() const
{
    zuridivInvasion.labelSaved->SetText(std::to_string(Mission::allSaved));
    zuridivInvasion.labelKidnapped->SetText(std::to_string(Mission::allKidnapped));
    zuridivInvasion.labelCards->SetText(std::to_string(Mission::allCards));
    zuridivInvasion.labelKills->SetText(std::to_string(Mission::allKills));
    // This call also stops the clock and stores `timeOfMatch`, which `AwardStars` and
    // `SendResultToServer` read later.
    zuridivInvasion.labelTime->SetText(Mission::instance->GetTimeOfRound());
}

int StoryModeFinish::AwardStars()
{
    // The limit is strict: 305.9 seconds earn the star and 306 do not. The minutes in the row's
    // text are a separate field, so a change here does not reach the text.
    constexpr float fastRunSeconds = 306;
    // The order must match the rows in `taskBlocks`. With 3 cards, 9 of 10 hostages and 290
    // seconds, the first and third rows are marked and the result is 2.
    const bool earned[] = {Mission::allCards == 3, Mission::allSaved == Mission::allHostagesOnStart,
        Mission::timeOfMatch < fastRunSeconds};
    for (std::size_t i = 0; i < std::size(earned); ++i) {
        if (earned[i])
            taskBlocks.at(i).SetDone();
    }
    return static_cast<int>(std::ranges::count(earned, true));
}

int StoryModeFinish::RewardFor(int stars, int record) const
{
    // Stars up to the old record pay the small rate and those beyond it the big one. With the
    // default rates, 3 stars against a record of 1 give 2 * 5 + 1 * 1 = 11, and 1 star against a
    // record of 2 gives 1.
    const int repeated = std::min(stars, record);
    return (stars - repeated) * _rewardBig + repeated * _rewardSmall;
}

void StoryModeFinish::Pay(int stars) const
{
    // Worked out before the record is raised; the other way round, new stars would count as
    // repeated. The raised record also holds for a restart: 3 stars pay 11 coins over a record of
    // 1, then 3 coins on the next run.
    const int reward = RewardFor(stars, SelectMissionPanel::lastRecord);
    SelectMissionPanel::lastRecord = std::max(SelectMissionPanel::lastRecord, stars);
    AddToPlayer::AddScore(2 * reward);
    // If the coins are refused, nothing is logged and the label shows 0, though the score has
    // already been added.
    const bool granted = AddToPlayer::AddCoins(reward, true);
    if (granted)
        LogCurrency::Write(reward, CurrencyLogCategory::BATTLE_REWARD, Currency::Coins);
    rewardLabel->SetText(std::to_string(granted ? reward : 0));
}

Routine StoryModeFinish::SendResultToServer()
{
    // The number is absent when the request at the start has failed or not yet been answered. It
    // is asked for once more, and without it the result is not sent. The test is for presence, so
    // a session numbered 0 counts.
    if (!Mission::sessionNumber)
        co_await Mission::instance->SendStartSessionToServer();
    if (!Mission::sessionNumber)
        co_return;

    // Reads the first three rows, so `taskBlocks` must hold at least three.
    const std::array stars{taskBlocks.at(0).complete, taskBlocks.at(1).complete, taskBlocks.at(2).complete};
    Log::Info("======= QUEST RESULT SENDING: Session {} Stars {} {} {}", *Mission::sessionNumber, stars[0], stars[1],
        stars[2]);
    const auto call = DAL::Gorvash::Legacy::UserAPI::SetStatQuestEnd(
        *Mission::sessionNumber, TruncateToInt(Mission::timeOfMatch), stars);
    co_await call;
    if (call.Succeeded())
        Log::Info("============== QUEST RESULT SENDED:  SUCESS");
    else if (call.Data())
        Log::Info("============== QUEST RESULT SENDED:  FAIL Error {}", EnumName(call.Data()->error));
}

void StoryModeFinish::RestartMission(bool quitInstead)
{
    const std::string nextSceneName = quitInstead ? "GaragePlayer" : Scenes::ActiveName();
    PauseController::UnPause();
    if (GlobalVariables::myPlayer)
        RoomClient::Destroy(GlobalVariables::myPlayer);
    UI::LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    // The scene is loaded only from this callback. The name is captured by value because the
    // callback can outlive this function's locals.
    AfterMatchAdsController::Singleton().Show({this, [nextSceneName] { Scenes::Load(nextSceneName); }});
}
