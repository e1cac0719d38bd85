#include "game/battle_royale/match/disconnect_afk_battle_royale.h"

#include "game/battle_royale/match/battle_royale_controller.h"
#include "game/builder/sectors/sector_controller.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/messages.h"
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
    if (!inWarmUp)
        lostTimeWatchDogInBattle -= WatchDog::timeOfWorking();
    WatchDog::Stop();
}

void DisconnectAFKBattleRoyale::OnDisconnected()
{
    Log::Info("Lost Connection. Disconnect");
    if (!disconnectedBySelf)
        PropManager::SendGlobalMessage(Texts::Get("0135"), 3);
    Events::OnMyPlayerDisconnected();
    InterfaceSoundController::StopLoopSound();
    if (BattleRoyaleController::instance)
        BattleRoyaleController::instance->FinishBattle();
    Events::BattleRoyalEnd();
    if (SectorController::instance)
        SectorController::instance->StopAllRoutines();
}
