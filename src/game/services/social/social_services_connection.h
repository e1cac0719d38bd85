#pragma once

#include "platform/scene/event.h"

#include <string>

/// The game's link to a sign-in service, which gives the account its outer id.
class SocialServicesConnection {
public:
    static constexpr char prefConnectDeny[] = "isDenySocialServicesConnect";

    /// One of the two ends every attempt to connect.
    static Event<> onConnectSuccess;
    static Event<> onConnectFailed;

    /// Made at the first call.
    static SocialServicesConnection& instance();
    /// False, without making a connection, when there is none yet.
    static bool isInstanceConnected();
    /// Connects, unless the player has declined to: that is reported as a success.
    static void AutoConnect();
    static void SetDenyConnection(bool value);

    virtual ~SocialServicesConnection() = default;
    virtual void Connect() = 0;
    virtual bool isConnected() = 0;
    virtual void Disconnect() = 0;
    /// Empty until the player is signed in.
    virtual std::string GetId() = 0;
    virtual std::string GetName() = 0;
};

/// For an edition without a sign-in service: never connected, and the device is the account.
class DefaultSocialServicesConnection final : public SocialServicesConnection {
public:
    static constexpr char DEFAULT_DB_NAME[] = "Some Name"; ///< Counts as no name.

    DefaultSocialServicesConnection() { onConnectSuccess.Raise(); }
    void Connect() override {}
    bool isConnected() override { return false; }
    void Disconnect() override {}
    std::string GetId() override;
    std::string GetName() override;
};
