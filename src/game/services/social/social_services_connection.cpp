/*
 * Keeps the one connection to a sign-in service, chosen by platform, together with the two events
 * that connections report through. `instance` makes the connection when needed, while
 * `isInstanceConnected` merely looks at it; `AutoConnect` first consults the refusal saved by
 * `SetDenyConnection`. The default connection's id and name come from the device and the
 * preferences.
 */
#include "game/services/social/social_services_connection.h"

#include "game/character/player/player_name_generator.h"
#include "game/services/publisher/sorvani.h"
#include "game/services/social/game_center_connection.h"
#include "game/ui/menus/menu_events.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "platform/sdk/device.h"
#include "platform/storage/preferences.h"

Event<> SocialServicesConnection::onConnectSuccess;
Event<> SocialServicesConnection::onConnectFailed;

namespace {

/// Made for the platform of the run, at the first use, and gone with the world.
std::unique_ptr<SocialServicesConnection>& Connection()
{
    struct Held final : System {
        std::unique_ptr<SocialServicesConnection> connection;
    };
    return World::Use<Held>().connection;
}

} // namespace

SocialServicesConnection& SocialServicesConnection::instance()
{
    std::unique_ptr<SocialServicesConnection>& connection = Connection();
    if (!connection && Device::CurrentPlatform() == Device::Platform::Ios)
        connection = std::make_unique<GameCenterSocialServiceConnection>();
    // Acts as the "else" of the platform test: on iOS the pointer is already set by now, so the
    // dereference below always has an object.
    if (!connection)
        connection = std::make_unique<China::SorvaniSocialServicesConnection>();
    return *connection;
}

bool SocialServicesConnection::isInstanceConnected() { return Connection() && Connection()->isConnected(); }

void SocialServicesConnection::AutoConnect()
{
    // Success is raised here with nobody signed in, so a listener that needs a real connection
    // must still ask `isInstanceConnected`.
    if (Preferences::GetBool(prefConnectDeny))
        onConnectSuccess.Raise();
    else
        instance().Connect();
}

void SocialServicesConnection::SetDenyConnection(bool value)
{
    // Only the choice is saved: an existing connection is not ended by true, nor a new one started
    // by false.
    Preferences::SetBool(prefConnectDeny, value);
    if (value)
        MenuEvents::CloseMenuEvent(MenuType::Stats);
}

std::string DefaultSocialServicesConnection::GetId() { return Device::UniqueId(); }

std::string DefaultSocialServicesConnection::GetName()
{
    std::string name = Preferences::GetString("myName");
    // The placeholder counts as no name in any letter case, so "some name" is replaced too. The
    // generated name is stored, and later calls return the same one.
    if (name.empty() || EqualsIgnoreCase(name, DEFAULT_DB_NAME)) {
        name = PlayerNameGenerator::GetName();
        Preferences::SetString("myName", name);
    }
    return name;
}
