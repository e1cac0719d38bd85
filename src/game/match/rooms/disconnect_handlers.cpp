/*
 * Handles a battle's lost connection, and the cases in which the client drops it on purpose. A
 * disconnect during an active online battle starts Reconnect; the lobby and room callbacks then
 * rejoin the same room, send the saved properties and reload the scene, while a cancel or a failed
 * join books a loss and loads the garage. The static flags reconnecting and rejoined carry this
 * through the callbacks and across the reload. Beside it, a watchdog thread ends a connection left
 * in the background, and WaitDisconnect polls its flag from the scene's update.
 */
#include "game/match/rooms/disconnect_handlers.h"

#include "game/battle_royale/match/disconnect_afk_battle_royale.h"
#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/core/mode_controller.h"
#include "game/core/start/game_start_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/battle_controller.h"
#include "game/match/photon_controller.h"
#include "game/match/photon_keys.h"
#include "game/match/rating_controller.h"
#include "game/player_data/user.h"
#include "game/progression/tournament/storage_controller.h"
#include "game/ui/loading/loading_menu_controller.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/base/log.h"
#include "platform/realtime/room_client.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"

#include <atomic>
#include <condition_variable>
#include <thread>

using UI::LoadingMenuController;

namespace {

constexpr float backgroundSeconds = 120;

/// The room client also calls itself connected when it is offline.
bool IsLinked() { return RoomClient::IsConnected() && !RoomClient::IsOfflineMode(); }

} // namespace

void DisconnectAFKAbstract::LoadGarage()
{
    Log::Info("TO GARAGE");
    LeaveForGarage(true);
}

void DisconnectAFKAbstract::ReturnToGarage() { LeaveForGarage(false); }

void DisconnectAFKAbstract::LeaveForGarage(bool lost)
{
    // Cleared before the disconnect, so that a lobby or room callback still to come does not carry
    // on with the rejoin.
    DisconnectAFKCommon::CancelReconnecting();
    Logic::PhotonController::Instance()->DisconnectFromPhoton();
    LoadingMenuController::SetLoadingBetweenScenes(true, true, false);
    if (lost) {
        StorageController::LoseNow();
        RatingController::Instance().FinishRatingBattle(MatchResult::Lose);
    }
    Scenes::Load("GaragePlayer");
}

void DisconnectAFKController::OnStart()
{
    PropManager::AddToPhotonMessageList(&Object());
    if (ModeController::Mode() == GameMode::BattleRoyale)
        disconnectAfk = Object().Add<DisconnectAFKBattleRoyale>();
    else
        disconnectAfk = Object().Add<DisconnectAFKCommon>();
}

void DisconnectAFKCommon::OnStart()
{
    if (const RoomInfo* room = RoomClient::CurrentRoom())
        roomName = room->name;
    // rejoined is left alone: OnJoinedRoom sets it just before the reload, and the new scene still
    // has to read it through TakeRejoined.
    reconnecting = isQuit = false;
    RememberProperties();
}

void DisconnectAFKCommon::OnDisable()
{
    Events::cancelButton.Unsubscribe(this);
    reconnecting = false;
    WatchDog::Stop();
}

void DisconnectAFKCommon::OnFocus(bool focused)
{
    if (focused)
        WatchDog::Stop();
    else if (ModeController::isOnline)
        WatchDog::Start(backgroundSeconds);
}

void DisconnectAFKCommon::OnDisconnected()
{
    Log::Info("The connection to the room has ended");
    if (BattleController::IsBattleActive() && ModeController::isOnline && !attempt)
        attempt = Run(Reconnect());
}

Routine DisconnectAFKCommon::Reconnect()
{
    Log::Info("Reconnect");
    co_await Until([] { return MenuController::OpenedMenuCount() == 0; });
    // The player may have chosen to leave while the wait for closed menus went on.
    if (isQuit)
        co_return CancelReconnecting();
    LoadingMenuController::SetLoadingReconnect(true, true);
    Events::cancelButton.Unsubscribe(this);
    Events::cancelButton.Subscribe(this, &DisconnectAFKCommon::OnCancel);
    co_await Seconds(1);
    // From here OnJoinedLobby and OnJoinedRoom take over; without the flag both would ignore the
    // new connection.
    reconnecting = true;
    RoomClient::Connect(ToText(DataTransfer::User::GetCurrentUserId()), GameStartStep::GameStartController::PhotonId);
}

void DisconnectAFKCommon::OnCancel()
{
    Log::Info("CancelButtonEvent");
    // Stops a routine that is still in its one-second wait, which would otherwise connect after
    // the player has left.
    attempt.Stop();
    Events::cancelButton.Unsubscribe(this);
    LoadGarage();
}

void DisconnectAFKCommon::OnJoinedLobby()
{
    if (!reconnecting || isQuit)
        return;
    Log::Info("Rejoining {}", roomName);
    RoomClient::JoinRoom(roomName, {.password = RoomClient::LastRoomPassword()});
}

void DisconnectAFKCommon::OnJoinedRoom()
{
    if (!reconnecting || !BattleController::IsBattleActive())
        return Log::Info("Joined a room while no battle is active");
    Log::Info("Rejoined {}", roomName);
    Events::cancelButton.Unsubscribe(this);
    rejoined = true;
    StorageController::DrawNow();
    RoomClient::SetPlayerProperties(RoomClient::LocalPlayer(), NetProperties(myProperties));
    Scenes::Reload();
}

void DisconnectAFKCommon::OnJoinRoomFailed(RoomError code, const std::string& message)
{
    if (!BattleController::IsBattleActive())
        return;
    Log::Info("Rejoining failed: {}", message);
    LoadGarage();
}

void DisconnectAFKCommon::OnPlayerPropertiesChanged(const RoomPlayerPtr& player, const NetProperties& changes)
{
    // While reconnecting, the saved copy is frozen, so what the new connection reports cannot
    // replace the properties that OnJoinedRoom sends back.
    if (player->isLocal && !reconnecting)
        RememberProperties();
}

void DisconnectAFKCommon::RememberProperties()
{
    myProperties = RoomClient::LocalPlayer()->properties;
    // The copy is what a rejoin sends, so a player who dropped out while dead does not come back
    // marked as dead.
    myProperties.Set(PhotonKeys::PLAYER_IS_DEAD, false);
}

namespace WatchDog {
namespace {

std::atomic<bool> fired = false;
std::atomic<float> counted = 0;
// Stays joinable after Watch has returned, so even a watchdog that has fired blocks Start until
// Stop is called.
std::jthread WatchDogThread;

void Watch(std::stop_token stop, float timeWatch)
{
    std::mutex mutex;
    std::condition_variable_any sleep;
    std::unique_lock lock(mutex);
    while (counted < timeWatch) {
        // Raised before the wait, so timeOfWorking() already reads 1 during the first second.
        counted += 1;
        // The predicate is never true, so a spurious wake-up goes back to waiting; the end of the
        // second or a stop request ends the wait.
        sleep.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
        if (stop.stop_requested())
            return;
    }
    Log::Info("WatchDog finished");
    fired = true;
    Disconnect();
}

} // namespace

void Start(float seconds)
{
    if (!IsLinked() || WatchDogThread.joinable())
        return;
    // Must precede the new thread: a count left at the limit would end its loop at once and
    // disconnect.
    counted = 0;
    WatchDogThread = std::jthread(Watch, seconds);
    Log::Info("WatchDog started");
}

void Stop()
{
    if (!WatchDogThread.joinable())
        return;
    // Assigning an empty jthread requests a stop and joins, so this blocks until Watch has
    // returned, without sitting out the rest of its second.
    WatchDogThread = {};
    Log::Info("WatchDog stopped");
}

void Disconnect() { RoomClient::Disconnect(); }
bool isDisconnect() { return fired; }
void ClearDisconnect() { fired = false; }
float timeOfWorking() { return counted; }

} // namespace WatchDog

void WaitDisconnect::Describe(Fields& fields)
{
    fields.Add("loading", loading);
    fields.Add("level", level);
}

void WaitDisconnect::OnUpdate()
{
    // The flag stays set from frame to frame; the exchange lets Leave start only once.
    if (WatchDog::isDisconnect() && !std::exchange(leaving, true))
        Run(Leave());
}

Routine WaitDisconnect::Leave()
{
    if (loading)
        loading->SetActive(true);
    co_await Seconds(2);
    Log::Info("GlobalVariables.listDestroy.Count = {}", GlobalVariables::listDestroy.size());
    // The global list is emptied first, so the loop runs over its own copy even if destroying an
    // object changes the list.
    for (const Ref<SceneObject>& object : std::exchange(GlobalVariables::listDestroy, {})) {
        if (object)
            object->Destroy();
    }
    Scenes::Load(level);
}

void KickDisactive::Describe(Fields& fields) { fields.Add("timeToKick", timeToKick); }

void KickDisactive::OnUpdate()
{
    timeToUpdate += Time::Delta();
    if (timeToUpdate <= 1 || !IsLinked() || !View())
        return;
    timeToUpdate = 0;
    if (!IsMine() && View()->Owner() != RoomClient::Master())
        return;

    // A squared length: a change of 0.00001 or more between two checks counts as movement.
    constexpr float stillSquared = 1e-10f;
    const Vec3 rotation = Object().Euler(), position = Object().Position();
    if (LengthSquared(rotation - lastRot) >= stillSquared || LengthSquared(position - lastPos) >= stillSquared)
        timer = 0;
    lastRot = rotation;
    lastPos = position;
    // With timeToKick at 120, a check that sees movement leaves timer at 1, and the 120th still
    // check after it makes 121 and acts.
    if (++timer <= timeToKick)
        return;
    timer = 0;
    if (IsMine()) {
        if (DisconnectAFKController::disconnectAfk)
            DisconnectAFKController::disconnectAfk->playersAtIdleKick = static_cast<int>(RoomClient::Players().size());
        return RoomClient::Disconnect();
    }
    // Reached on another client's copy of the idle master's character. Once the role has moved,
    // the owner check above stops further attempts.
    RoomClient::SetMaster(RoomClient::LocalPlayer());
    Log::Info("Change Master Client to Player_{}", RoomClient::LocalPlayer()->number);
}

void DisconnectController::OnPause(bool paused)
{
    if (paused && IsLinked())
        RoomClient::Disconnect();
}
