#pragma once

#include "server/game_server.h"

/// Whether a server answers at "HOST:PORT" within a few seconds. Throws ServerStartError when one does but has another
/// cipher key, since the game could never log in there.
bool ServerAnswers(const std::string& hostAndPort);

/// Starts a server on loopback, inside this process, unless one already answers on that port; then it gives null.
/// Throws ServerStartError.
std::unique_ptr<GameServer> StartLocalServerIfAbsent(const std::string& dataFolder, int port = GameServer::defaultPort);
