/*
 * Declares the connection used on iOS; its `Disconnect` is empty, so a signed-in player stays
 * signed in after that call.
 */
#pragma once

#include "game/services/social/social_services_connection.h"

/// Signs in through the phone's game services.
class GameCenterSocialServiceConnection final : public SocialServicesConnection {
public:
    GameCenterSocialServiceConnection();

    void Connect() override;
    bool isConnected() override;
    void Disconnect() override {}
    std::string GetId() override;
    std::string GetName() override;
};
