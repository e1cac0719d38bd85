/*
 * Runs the survival mode: it spawns waves of bots, keeps the score and offers revivals until the
 * match completes. StartMatch launches the first wave; each wave starts a timed spawner, and
 * OnBotDie launches the next wave once no bot is left in ActivePlayerList. That list holds the
 * player as well, which BotCount subtracts. ArenaPanel shows the numbers and reports the answer to
 * the revival offer, either by broadcasting "Replay" or by completing the match.
 */
#include "game/match/modes/arena_controller.h"

#include "game/character/bots/bot_controller.h"
#include "game/character/bots/bot_panel.h"
#include "game/combat/hud/killing_info.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/match/finish/finish_panels.h"
#include "game/progression/quests/soft_task_controller.h"
#include "game/services/adverts/advertising_viewer.h"
#include "game/ui/cursor_controller.h"
#include "platform/base/random.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"

namespace {

// Later waves reuse this one's bots: wave 12 asks BotPanel for the list of wave 9.
constexpr int lastListedWave = 9;
constexpr int fewBots = 3;

std::string WaveText(int wave) { return Texts::Get("0604") + " " + ToText(wave); }

} // namespace

void ArenaPanel::Describe(Fields& fields)
{
    fields.Add("scoreLabel", _scoreLabel);
    fields.Add("enemyLabel", _enemyLabel);
    fields.Add("wavesLabel", _wavesLabel);
    fields.Add("currentWaveLabel", _currentWaveLabel);
    fields.Add("adsOffer", _adsOffer);
    fields.Add("infoLabel", _infoLabels);
    fields.Action("OnADSButton", &ArenaPanel::OnADSButton);
    fields.Action("OnADSOfferClose", &ArenaPanel::OnADSOfferClose);
}

// The panel keeps the wave and the respawn numbers, so that ShowWords can write them again when
// the texts change.
void ArenaPanel::OnCreate() { Texts::Changed().Subscribe(this, &ArenaPanel::ShowWords); }

void ArenaPanel::SetScore(int score) { _scoreLabel->SetText(ToText(score)); }
void ArenaPanel::SetEnemy(int count) { _enemyLabel->SetText(ToText(count)); }

void ArenaPanel::SetWaves(int shown)
{
    wave = shown;
    ShowWords();
}

void ArenaPanel::SetCurrentWave(int shown)
{
    wave = shown;
    ShowWords();
    // Being shown anew replays the label's entrance.
    _currentWaveLabel->Object().SetActive(false);
    _currentWaveLabel->Object().SetActive(true);
}

void ArenaPanel::ShowOurRespawns(int left, int max)
{
    respawnsLeft = left;
    respawnsMax = max;
    _adsOffer->SetActive(true);
    ShowWords();
}

void ArenaPanel::ShowWords()
{
    _wavesLabel->SetText(WaveText(wave));
    _currentWaveLabel->SetText(WaveText(wave) + "!");
    _infoLabels->SetText(Texts::Format("1210", respawnsLeft, respawnsMax));
}

void ArenaPanel::OnADSButton()
{
    using namespace Scripts::Advertising;
    // Revive is handed over as a callback, so pressing the button alone neither revives the player
    // nor closes the offer.
    AdvertisingViewer::Singleton()->PrepareToShow(AdViewCategory::ARENA_RESPAWN, {this, &ArenaPanel::Revive});
}

void ArenaPanel::Revive()
{
    Events::BroadcastString("Replay");
    _adsOffer->SetActive(false);
    CursorController::PlayerRespawned();
}

void ArenaPanel::OnADSOfferClose() { Events::MatchCompleted(); }

void ArenaController::ResetMatch()
{
    KillingInfo::ResetKillingRange();
    _currentWave = _score = _kills = 0;
}

void ArenaController::StartMatch()
{
    BaseMatchController::StartMatch();
    // BotCount relies on the list starting with exactly this one entry that isn't a bot.
    ActivePlayerList = {MakeOfflinePlayer(1)};
    // A setting that can't be parsed as a number leaves the current limit in place, which is 3 by
    // default.
    _maxRespawns =
        TryParseInt(PropManager::GetConfigurationStringByPlatform(MAX_ARENA_RESPAWNS)).value_or(_maxRespawns);
    _panel->SetScore(_score);
    NoPlayersObject->SetActive(false);
    Run(StartNewWave(0));
}

Routine ArenaController::StartNewWave(float delay)
{
    co_await Seconds(delay);
    // The panel counts the whole wave down from 15, including bots that aren't placed yet.
    _displayedBotCount = BOTS_PER_WAVE;
    // Cleared before the spawner starts; otherwise the first kills of the new wave could already
    // set its few bots hunting.
    _lastBots = false;
    ++_currentWave;
    _panel->SetCurrentWave(_currentWave);
    _panel->SetWaves(_currentWave);
    _panel->SetEnemy(_displayedBotCount);
    _possibleBots = BotPanel::GetBotsByWave(std::min(_currentWave, lastListedWave));
    ExpPerKill = 0;
    Run(TimedSpawner());
}

Routine ArenaController::TimedSpawner()
{
    for (int placed = 0; placed < FIRST_BOTS; ++placed)
        PlaceBot();
    // The count is read once, so later deaths don't alter how many follow. With the first 4
    // counted, 11 remain, one every 5 seconds, and _lastBots is set after the eighth of them, when
    // 3 are still to come.
    for (int remaining = BOTS_PER_WAVE - BotCount(); remaining > 0;) {
        PlaceBot();
        if (--remaining <= fewBots)
            _lastBots = true;
        co_await Seconds(SPAWN_TIME);
    }
}

void ArenaController::PlaceBot() { AddBot(Random::Element(_possibleBots), true, 1, false); }

void ArenaController::OnBotDie(const VirtualPlayerPtr& bot)
{
    const VirtualPlayerPtr listed = FindActivePlayer(bot->Id);
    // A bot that was removed before, or that dies while the match isn't active, changes neither
    // the counter nor the wave.
    if (!listed || !IsActive)
        return;
    // Must precede the checks below, as BotCount is taken from this list.
    std::erase(ActivePlayerList, listed);
    _displayedBotCount = std::max(_displayedBotCount - 1, 0);
    _panel->SetEnemy(_displayedBotCount);
    // The last few bots stop losing sight of the player. Without _lastBots this would also hit the
    // start of a wave, when few have been placed.
    if (BotCount() <= fewBots && _lastBots) {
        for (const Ref<BotController>& hunter : BotPanel::Bots())
            hunter->alwaysSeePlayer = true;
    }
    if (BotCount() == 0) {
        TotalExp += PropManager::GetConfigInt("ExpForWave");
        Run(StartNewWave(SPAWN_TIME));
    }
}

void ArenaController::OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon)
{
    BaseMatchController::OnKill(killer, target, weapon);
    // A kill is worth more in later waves: 120 points in the first, 200 in the fifth.
    _score += 100 + 20 * _currentWave;
    ++_kills;
    _panel->SetScore(_score);
}

void ArenaController::OnDeath()
{
    // With a limit of 3, the first three deaths offer 3, 2 and 1 revivals left, and the fourth
    // ends the match. A limit of 0 ends it at the first death.
    if (_numRespawns >= _maxRespawns)
        return Events::MatchCompleted();
    CursorController::PlayerDead();
    _panel->ShowOurRespawns(_maxRespawns - _numRespawns, _maxRespawns);
    // Counted when the offer is made, and after the panel was told the number, which therefore
    // includes the revival on offer.
    ++_numRespawns;
}

void ArenaController::ShowFinishPanel(MatchResult result)
{
    const Ref<FinishPanelArena> panel = FinishPanelObject->Get<FinishPanelArena>();
    if (!panel)
        return;
    // The wave in progress doesn't count: a match that ends in wave 4 has 3 completed, and one
    // that ends before any wave has 0.
    const int wavesCompleted = std::max(_currentWave - 1, 0);
    SoftTasks::SoftTaskController::Instance().ProgressTask(SoftTasks::SoftTask::Type::WinArenaWave, wavesCompleted);
    panel->FinishMenu(result, TotalExp);
    panel->ShowArenaResults(wavesCompleted, _kills, _score);
}

float ArenaController::GetPlayerHappines() const
{
    // The cast keeps the fraction, and Clamp01 holds the value at 1 once TotalExp passes the
    // maximum.
    return Clamp01(static_cast<float>(TotalExp) / MAX_HAPPY_EXP_OFFLINE);
}
