#pragma once

#include "server/game_server.h"

/// Whether a server answers at "HOST:PORT" within a few seconds. Throws ServerStartError when one does but has another
/// cipher key, since the game could never log in there. A clock answer that is no date, and yet no date of another key,
/// counts as an answer: the game's own clock step says what it was and tries again.
bool ServerAnswers(const std::string& hostAndPort);

/// Starts a server on loopback, inside this process, unless one already answers on that port; then it gives null.
/// Throws ServerStartError.
std::unique_ptr<GameServer> StartLocalServerIfAbsent(const std::string& dataFolder, int port = GameServer::defaultPort);
