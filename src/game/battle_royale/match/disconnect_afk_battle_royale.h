#pragma once

#include "game/match/rooms/disconnect_handlers.h"

/// A battle-royale match has no way back: time away from the game is limited for the rest of the match, and a lost
/// connection ends the match for this player.
class DisconnectAFKBattleRoyale final : public DisconnectAFKAbstract {
public:
    static constexpr float warmUpWatchDogSeconds = 20;

    void OnPause(bool paused) override;
    void OnDisconnected() override;

    float lostTimeWatchDogInBattle = 10; ///< Seconds away that the rest of the match allows.

private:
    /// Long enough to read why, before the loading screen covers it.
    static constexpr float readingSeconds = 3;

    Routine ReturnToGarageAfterMessage();
    /// What the player is told of the end: the idle kick that came while nobody else was there is told as such.
    std::string EndMessageKey(bool neverStarted) const;
};
