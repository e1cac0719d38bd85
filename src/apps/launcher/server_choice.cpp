/*
 * Settles which server the game talks to. `ChooseServer` parses the address, tells the room
 * client, and then either starts the local server or writes the named one into the settings.
 */
#include "apps/launcher/server_choice.h"

#include "platform/base/settings.h"
#include "platform/realtime/room_client.h"
#include "platform/web/web_address.h"
#include "server/local_server.h"

#include <charconv>

namespace {

int PortOf(const WebAddress& address)
{
    if (address.port.empty())
        return GameServer::defaultPort;
    uint16_t port = 0;
    const char* end = address.port.data() + address.port.size();
    // The number must use up the whole text: "80a" stops at the letter. 70000 does not fit, so
    // `port` stays 0 and is refused too.
    if (std::from_chars(address.port.data(), end, port).ptr != end || port == 0)
        throw SettingError("the server's port must be from 1 to 65535, not " + address.port);
    return port;
}

} // namespace

std::unique_ptr<GameServer> ChooseServer(const std::string& hostAndPort, const std::string& serverDataFolder)
{
    const bool isNamed = !hostAndPort.empty();
    const WebAddress address = WebAddress::Parse(isNamed ? hostAndPort : AppSettings::Get("configServer"));
    // A named server must be its bare authority, so an added path is refused.
    if (address.host.empty() || (isNamed && address.authority != hostAndPort))
        throw SettingError("the server must be given as HOST:PORT");
    const int port = PortOf(address);
    RoomClient::SetServer({address.host, port});

    if (!isNamed)
        return address.IsLoopback() ? StartLocalServerIfAbsent(serverDataFolder, port) : nullptr;

    // A host without a port gets the default one, so both settings name it outright.
    const std::string authority = address.port.empty() ? hostAndPort + ":" + std::to_string(port) : hostAndPort;
    AppSettings::Set("configServer", "http://" + authority + "/");
    AppSettings::Set("updateServer", "http://" + authority + "/");
    ServerAnswers(authority); // Only for its check of the key: the game itself waits for a server that is down.
    return nullptr;
}
