#include "server/local_server.h"

#include "game/data_layer/crypt_rc4.h"
#include "platform/base/date_time.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/web/http.h"

#include <algorithm>

namespace {

/// A date enciphered with another key: as long as one, and no text. Anything else that is not a date is the server's
/// own matter, which the game's clock reports and tries again.
bool IsOtherKey(std::string_view body, std::string_view deciphered)
{
    constexpr std::size_t enciphered = 28; // Base64 of the 19 characters of "yyyy-MM-dd HH:mm:ss"
    return Trim(body).size() == enciphered
        && std::ranges::any_of(deciphered, [](char c) { return c < ' ' || c > '~'; });
}

} // namespace

bool ServerAnswers(const std::string& hostAndPort)
{
    HttpRequest request = HttpRequest::Get("http://" + hostAndPort + "/timed");
    request.timeoutSeconds = 5;
    const HttpResponse response = SendBlocking(request);
    if (!response.Succeeded())
        return false;

    std::string clock;
    try {
        clock = Transport::CryptRC4::Decrypt(response.body);
    } catch (const FormatError&) {
        return false; // Some other program has the port.
    }
    if (!DateTime::TryParse(clock) && IsOtherKey(response.body, clock))
        throw ServerStartError("the server at " + hostAndPort + " has another cipherKey setting than this game");
    return true;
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
