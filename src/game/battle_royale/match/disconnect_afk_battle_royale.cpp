/*
 * Limits how long a player may be away and closes the match for them when the connection goes.
 * OnPause starts and stops the watchdog, and OnDisconnected picks the message and the way out.
 * Both turn on whether the player is still in the warm-up.
 */
#include "game/battle_royale/match/disconnect_afk_battle_royale.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/builder/sectors/sector_controller.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/base/log.h"
#include "platform/storage/texts.h"

using BattleRoyale::BattleRoyaleController;
using BattleRoyale::StartPlayerState;

void DisconnectAFKBattleRoyale::OnPause(bool paused)
{
    if (!ModeController::isOnline)
        return;
    const bool inWarmUp = BattleRoyaleController::startPlayerState == StartPlayerState::WARM_UP;
    if (paused) {
        WatchDog::Start(inWarmUp ? warmUpWatchDogSeconds : lostTimeWatchDogInBattle);
        return;
    }
    // Time away in battle is spent from one budget: 10 seconds less an absence of 4 leaves 6 for
    // the next pause. Warm-up pauses get a fixed 20 each and do not touch it.
    if (!inWarmUp)
        lostTimeWatchDogInBattle -= WatchDog::timeOfWorking();
    WatchDog::Stop();
}

// Without players counted at an idle kick the general text is used. A count of 1 before the start
// means that nobody else came; any other count gives the idle-kick text.
std::string DisconnectAFKBattleRoyale::EndMessageKey(bool neverStarted) const
{
    if (playersAtIdleKick == 0)
        return "0135";
    return neverStarted && playersAtIdleKick == 1 ? "br.nobodyCame" : "br.idleKick";
}

void DisconnectAFKBattleRoyale::OnDisconnected()
{
    Log::Info("Lost Connection. Disconnect");
    // A match that never started has no place to give: the player goes back to the garage with nothing booked.
    const bool neverStarted = BattleRoyaleController::startPlayerState == StartPlayerState::WARM_UP;
    if (!disconnectedBySelf)
        PropManager::SendGlobalMessage(Texts::Get(EndMessageKey(neverStarted)), neverStarted ? 6 : 3);
    Events::OnMyPlayerDisconnected();
    InterfaceSoundController::StopLoopSound();
    // FinishBattle would book a result, so a connection lost in the warm-up takes the garage route
    // instead.
    if (neverStarted && !disconnectedBySelf)
        Run(ReturnToGarageAfterMessage());
    else if (BattleRoyaleController::instance)
        BattleRoyaleController::instance->FinishBattle();
    Events::BattleRoyalEnd();
    if (SectorController::instance)
        SectorController::instance->StopAllRoutines();
}

Routine DisconnectAFKBattleRoyale::ReturnToGarageAfterMessage()
{
    // The character has gone with the room: the loading screen covers the empty view while the message is read.
    UI::LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    co_await Seconds(readingSeconds);
    ReturnToGarage();
}
