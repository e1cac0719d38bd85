#pragma once

#include "platform/scene/world.h"

#include "game/match/virtual_player.h"
#include "platform/realtime/room.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

/// The player's matchmaking rating, and the rating windows by which rooms are picked.
class RatingController : public System {
public:
    /// The preference with the expected score of a rated battle that is not settled yet.
    static constexpr char E_RESULT[] = "planing_chances_to win";
    static constexpr float WIN_KOEFF = 1, DRAW_KOEFF = 0.5f, LOSE_KOEFF = 0.3f;

    static RatingController& Instance() { return World::Use<RatingController>(); }

    RatingController();
    /// From 1. A level under the first bound is in the top tier.
    static int GetRatingTier(int level);
    /// The expected score against somebody who is rated `delta` lower.
    static float GetFIDEValue(int delta);
    /// The current mode is rated.
    static bool CheckMode();
    /// The average of the room's players.
    static int GetRoomRating();
    static void UpdateRoomRating();
    /// Downloads the stored rating again.
    static Routine LoadRating();

    int PlayerRating() const { return _playerRating; }
    void SetPlayerRating(int value) { _playerRating = value < 1 ? 0 : value; }
    /// The player's own, or in a squad its strongest member's.
    int MatchmakingRating() const;
    void SetRatingDebug(int value);
    void SaveRating();

    /// A battle that is still pending counts as lost.
    void StartRatingBattle();
    void FinishRatingBattle(MatchResult result);
    void RecalculatePlaningRating();
    void CheckNotRecalculateByTime(std::int64_t secondsLeft);

    int GetMaxPlayerRange();
    bool IsInPlayerMaxRange(int roomRating);
    /// The window widens as the wait cycles pass.
    bool IsRoomInRange(int roomRating, int waitCycles);
    /// Closest first.
    std::vector<RoomInfo> SortRoomsByRating(std::vector<RoomInfo> rooms) const;

    bool NotReculculate = false; ///< The expected score is frozen.

private:
    void CalculateNewRating(float k);

    std::vector<int> _max_rating_values, room_range_values;
    int _playerRating = 0;
    float Eresult = 0;
};
