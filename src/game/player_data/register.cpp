/*
 * Hands the components of the player data, among them the retry store, the connectivity watcher
 * and the session socket, to the caller's registry.
 */
#include "game/player_data/account_relink.h"
#include "game/player_data/exchange_w_db.h"
#include "game/player_data/postpone_controller.h"
#include "game/player_data/session/ping_controller.h"
#include "game/player_data/session/session_controller.h"

void RegisterPlayerDataComponents(ComponentRegistry& registry)
{
    using namespace DataTransfer;
    registry.Add<Assets::Scripts::Outers::AccountRelinkWindowHandler, FastSyncParams, PingController,
        Postpone::PostponeController, SessionController>();
}
