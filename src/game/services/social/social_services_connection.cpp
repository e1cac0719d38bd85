#include "game/services/social/social_services_connection.h"

#include "game/character/player/player_name_generator.h"
#include "game/services/publisher/sorvani.h"
#include "game/services/social/game_center_connection.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/text.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"

Event<> SocialServicesConnection::onConnectSuccess;
Event<> SocialServicesConnection::onConnectFailed;

namespace {

std::unique_ptr<SocialServicesConnection> connection;

} // namespace

SocialServicesConnection& SocialServicesConnection::instance()
{
    if (!connection && Device::CurrentPlatform() == Device::Platform::Ios)
        connection = std::make_unique<GameCenterSocialServiceConnection>();
    if (!connection)
        connection = std::make_unique<China::SorvaniSocialServicesConnection>();
    return *connection;
}

bool SocialServicesConnection::isInstanceConnected() { return connection && connection->isConnected(); }

void SocialServicesConnection::AutoConnect()
{
    if (Preferences::GetBool(prefConnectDeny))
        onConnectSuccess.Raise();
    else
        instance().Connect();
}

void SocialServicesConnection::SetDenyConnection(bool value)
{
    Preferences::SetBool(prefConnectDeny, value);
    if (value)
        MenuEvents::CloseMenuEvent(MenuType::Stats);
}

std::string DefaultSocialServicesConnection::GetId() { return Device::UniqueId(); }

std::string DefaultSocialServicesConnection::GetName()
{
    std::string name = Preferences::GetString("myName");
    if (name.empty() || EqualsIgnoreCase(name, DEFAULT_DB_NAME)) {
        name = PlayerNameGenerator::GetName();
        Preferences::SetString("myName", name);
    }
    return name;
}
