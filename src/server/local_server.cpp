#include "server/local_server.h"

#include "game/data_layer/crypt_rc4.h"
#include "platform/base/date_time.h"
#include "platform/base/numbers.h"
#include "platform/web/http.h"

bool ServerAnswers(const std::string& hostAndPort)
{
    HttpRequest request = HttpRequest::Get("http://" + hostAndPort + "/timed");
    request.timeoutSeconds = 5;
    const HttpResponse response = SendBlocking(request);
    if (!response.Succeeded())
        return false;

    try {
        if (DateTime::TryParse(Transport::CryptRC4::Decrypt(response.body)))
            return true;
    } catch (const FormatError&) {
        return false; // Some other program has the port.
    }
    throw ServerStartError("the server at " + hostAndPort + " has another cipherKey setting than this game");
}

std::unique_ptr<GameServer> StartLocalServerIfAbsent(const std::string& dataFolder, int port)
{
    // Starting comes first: of two games that are launched together, the one that loses the port finds the other.
    try {
        return std::make_unique<GameServer>(dataFolder, "127.0.0.1", port);
    } catch (const ServerStartError&) {
        if (!ServerAnswers("127.0.0.1:" + std::to_string(port)))
            throw;
        return nullptr;
    }
}
