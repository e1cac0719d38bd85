#pragma once

#include <cstdint>

/// The numbers travel in rooms and configuration keys. The negative modes are played offline.
enum class GameMode : std::int16_t {
    None = -10,
    BuilderMode = -6,
    ZuridivInvasion = -5,
    BotDeathMatch = -3,
    Arena = -2,
    TeamBattle = 4,
    DeathMatch = 5,
    CapturePoint = 6,
    BattleRoyale = 7,
    Tutorial = 50,
};

namespace storage {

/// The games of the family whose players can meet in a room.
enum class Game : std::uint8_t { GORVASH = 2, GORVASH_BATTLE_ROYALE = 3 };

} // namespace storage
