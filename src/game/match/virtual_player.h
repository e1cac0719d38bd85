#pragma once

#include "game/core/game_mode.h"

#include <memory>
#include <string>

enum class PlayerType { Player, Bot };
enum class MatchResult { Win = 1, Lose, Draw, Leave };

/// A participant of a match, player or bot. The match's lists share one record, so hold it in a VirtualPlayerPtr.
struct VirtualPlayer {
    std::string Id; ///< The player's number in the room, in decimal; a bot gets one from the match.
    std::string Nickname;
    int Kills = 0;
    int Deaths = 0;
    int Team = 0;
    bool IsDead = false;
    int Vip = 0;
    int Exp = 0; ///< Earned in this match.
    int Rating = 0;
    std::string userId; ///< Of the account.
    ::PlayerType PlayerType = ::PlayerType::Player;
    storage::Game GameName{};

    bool IsMyPlayer() const;
};

using VirtualPlayerPtr = std::shared_ptr<VirtualPlayer>;
