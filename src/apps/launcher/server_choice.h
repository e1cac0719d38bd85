#pragma once

#include "server/game_server.h"

/// Points the game's downloads, rooms and chat at its server. Call it on the main thread once the settings are final.
///
/// `hostAndPort` is the option "--server". When it is empty the server is the one that the setting "configServer"
/// names; if that is on this machine and nobody answers there, it is started inside this process with its data in
/// `serverDataFolder`, and returned. Keep it until the world is gone, since the game still sends while it quits.
/// Throws SettingError for a malformed address, and ServerStartError.
[[nodiscard]] std::unique_ptr<GameServer> ChooseServer(
    const std::string& hostAndPort, const std::string& serverDataFolder);
