/*
 * Turns the sign-in of the phone's game services into the success and failure events of the base
 * class. The constructor makes the links; `Connect` then either reports success at once or starts
 * a sign-in whose end comes back through them.
 */
#include "game/services/social/game_center_connection.h"

#include "platform/base/log.h"
#include "platform/sdk/device.h"
#include "platform/sdk/game_services.h"

GameCenterSocialServiceConnection::GameCenterSocialServiceConnection()
{
    GameServices& services = GameServices::Instance();
    // Error 0 raises success, any other value failure. The handlers capture nothing, so they do
    // not depend on this object.
    services.onSignInFinished.Subscribe(
        &services, [](int error) { (error == 0 ? onConnectSuccess : onConnectFailed).Raise(); });
    services.onViewDismissed.Subscribe(&services, [] { onConnectFailed.Raise(); });
}

void GameCenterSocialServiceConnection::Connect()
{
    Log::Info("//!! GameCenterSocialServiceConnection connect");
    // Here the event is raised before `Connect` returns, so a listener must have subscribed before
    // calling.
    if (isConnected())
        return onConnectSuccess.Raise();
    Log::Info("//!! GameCenterSocialServiceConnection !isConnect");
    GameServices::Instance().SignIn();
}

bool GameCenterSocialServiceConnection::isConnected() { return GameServices::Instance().IsSignedIn(); }

std::string GameCenterSocialServiceConnection::GetId() { return isConnected() ? "phone-" + Device::UniqueId() : ""; }

std::string GameCenterSocialServiceConnection::GetName() { return isConnected() ? "Player" : ""; }
