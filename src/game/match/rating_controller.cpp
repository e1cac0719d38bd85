/*
 * Keeps the player's rating and judges which rooms lie near it. During a rated battle the expected
 * score is recalculated as players come, go or change, and is stored in the preferences; the
 * result is later compared with it to move the rating. The stored value also marks a battle as
 * unsettled, so StartRatingBattle and the constructor first try to settle a leftover one as a
 * loss. Room searches use the squad's strongest rating in place of the player's own when he is in
 * a squad.
 */
#include "game/match/rating_controller.h"

#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/core/mode_controller.h"
#include "game/core/util/net_properties.h"
#include "game/match/battle_controller.h"
#include "game/match/photon_keys.h"
#include "game/player_data/exchange_w_db.h"
#include "game/social/squads/group_controller.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/realtime/room_client.h"
#include "platform/storage/preferences.h"

#include <algorithm>

using namespace PhotonKeys;
using GroupSystem::GroupController;
using GroupSystem::GroupState;

namespace {

// The rating's key both in the preferences and in the player's database record; another value
// would lose sight of ratings already saved.
constexpr char ratingField[] = "profile_id";
// Pairs with VALUES_FIDE by position: the smallest rating gap of a step and the stronger side's
// expected score. Both need the same length, and the first bound has to be 0.
constexpr int RANGES_FIDE[] = {0, 25, 50, 100, 150, 200, 250, 300, 350, 400};
constexpr float VALUES_FIDE[] = {0.5f, 0.53f, 0.57f, 0.64f, 0.70f, 0.76f, 0.81f, 0.85f, 0.89f, 0.92f};
constexpr float pointsAtStake = 25;
constexpr int defaultMaxRange = 150;

/// Empty when the key is missing or holds anything but integers.
std::vector<int> ConfigList(std::string_view key)
{
    std::vector<int> values;
    for (const std::string& item : Split(PropManager::GetConfigurationStringByPlatform(key), ',')) {
        // One bad item rejects the whole list, since skipping it would shift the later entries to
        // other tiers.
        const std::optional<int> value = TryParseInt(item);
        if (!value)
            return {};
        values.push_back(*value);
    }
    return values;
}

// Tiers start at 1, so the subtraction cannot wrap below 0.
std::size_t MyTierIndex() { return RatingController::GetRatingTier(Preferences::GetInt("Level")) - 1; }

/// Peers publish their own ratings, so a difference may not fit an int.
int Difference(int a, int b) { return TruncateToInt(static_cast<double>(a) - b); }
// Widened to 64 bits, as the gap between two ints may not fit one.
std::int64_t Gap(int a, int b) { return std::abs(std::int64_t{a} - b); }

} // namespace

RatingController::RatingController() : _playerRating(Preferences::GetInt(ratingField))
{
    Events::onPlayerConnected.Subscribe(this, [this] { RecalculatePlaningRating(); });
    Events::onPlayerDisonnected.Subscribe(this, [this] { RecalculatePlaningRating(); });
    Events::onPlayerPropertiesChange.Subscribe(this, [this] { RecalculatePlaningRating(); });
    // 0 means that no rating is stored yet. The start value goes by tier, or is 1 when the list is
    // too short.
    if (_playerRating == 0) {
        const std::vector<int> startRatings = ConfigList("Start_rating_Values");
        _playerRating = MyTierIndex() < startRatings.size() ? startRatings[MyTierIndex()] : 1;
        SaveRating();
    }
    FinishRatingBattle(MatchResult::Lose);
}

int RatingController::GetRatingTier(int level)
{
    // With bounds 1, 10, 20, level 5 is tier 1, level 10 is tier 2 and level 25 is tier 3. A
    // missing list gives tier 1.
    const std::vector<int> bounds = ConfigList("RatingTierList");
    for (std::size_t tier = 1; tier < bounds.size(); ++tier) {
        if (bounds[tier - 1] <= level && level < bounds[tier])
            return static_cast<int>(tier);
    }
    return std::max(static_cast<int>(bounds.size()), 1);
}

float RatingController::GetFIDEValue(int delta)
{
    // A gap of 120 finds the bound 150 and steps back to 100, so the value is 0.64, or 0.36 for
    // the weaker side. Gaps of 400 and more share 0.92.
    const auto beyond = std::ranges::upper_bound(RANGES_FIDE, Gap(delta, 0));
    const float value = VALUES_FIDE[beyond - std::begin(RANGES_FIDE) - 1];
    return delta >= 0 ? value : 1 - value;
}

bool RatingController::CheckMode()
{
    const GameMode mode = ModeController::Mode();
    return ModeController::isOnline && mode != GameMode::BattleRoyale && mode != GameMode::ZuridivInvasion
        && mode != GameMode::BuilderMode;
}

int RatingController::GetRoomRating()
{
    const std::vector<RoomPlayerPtr> players = RoomClient::Players();
    // Ratings come from other clients, so the sum is 64 bits wide.
    std::int64_t sum = 0;
    for (const RoomPlayerPtr& player : players)
        sum += PropManager::GetPlayerInt(player, PLAYER_RATING);
    return players.empty() ? 0 : static_cast<int>(sum / std::ssize(players));
}

void RatingController::UpdateRoomRating()
{
    if (ModeController::isOnline && !ModeController::isBattleRoyale)
        PropManager::SetRoomInt(ROOM_RATING, GetRoomRating());
}

Routine RatingController::LoadRating() { return DataTransfer::ExchangeWDb::GetPrefsFromDbWait({}, {ratingField}); }

int RatingController::MatchmakingRating() const
{
    GroupController& squad = GroupController::Instance();
    return squad.GetMyState() == GroupState::SOLO ? _playerRating : squad.GetStrongestPlayerRating();
}

void RatingController::SetRatingDebug(int value)
{
    SetPlayerRating(value);
    SaveRating();
}

void RatingController::SaveRating()
{
    // Kept at 1 or more, because the constructor takes 0 for a rating that was never set.
    _playerRating = std::max(_playerRating, 1);
    Preferences::SetInt(ratingField, _playerRating);
    DataTransfer::ExchangeWDb::SendPrefsUserToDB({ratingField});
}

void RatingController::StartRatingBattle()
{
    // Settles an unfinished battle before its stored expectation is overwritten.
    FinishRatingBattle(MatchResult::Lose);
    NotReculculate = false;
    if (!CheckMode())
        return;
    RecalculatePlaningRating();
    // Stored even if the recalculation returned early, so the battle is marked from its start.
    Preferences::SetFloat(E_RESULT, Eresult);
}

void RatingController::FinishRatingBattle(MatchResult result)
{
    if (!Preferences::HasKey(E_RESULT) || !CheckMode())
        return;
    // Read from the preferences, since after a restart the member no longer holds the value. Leave
    // then removes the mark without moving the rating.
    Eresult = Preferences::GetFloat(E_RESULT);
    if (result != MatchResult::Leave)
        CalculateNewRating(result == MatchResult::Win ? WIN_KOEFF
                : result == MatchResult::Draw         ? DRAW_KOEFF
                                                      : LOSE_KOEFF);
    SaveRating();
    Preferences::DeleteKey(E_RESULT);
    NotReculculate = false;
    Eresult = 0;
}

void RatingController::CalculateNewRating(float k)
{
    const float change = (k - Eresult) * pointsAtStake;
    // Fractions are cut towards zero: a score 0.5 above or below the expectation moves the rating
    // by 12 and not 12.5.
    _playerRating = std::max(_playerRating + TruncateToInt(change), 1);
    if (BattleController::IsBattleActive())
        PropManager::SetPlayerInt(RoomClient::LocalPlayer(), PLAYER_RATING, _playerRating);
}

void RatingController::RecalculatePlaningRating()
{
    if (!BattleController::IsBattleActive() || NotReculculate || !CheckMode())
        return;
    // In a death match nobody shares a side, so ownSide stays 1 and no empty places are filled
    // below.
    const bool everybodyIsAnOpponent = ModeController::Mode() == GameMode::DeathMatch;
    const int myTeam = PropManager::GetPlayerInt(RoomClient::LocalPlayer(), PLAYER_TEAM);
    int ownSide = 1, opponents = 0;
    float sum = 0;
    for (const RoomPlayerPtr& player : RoomClient::OtherPlayers()) {
        if (!everybodyIsAnOpponent && PropManager::GetPlayerInt(player, PLAYER_TEAM) == myTeam) {
            ++ownSide;
        } else {
            sum += GetFIDEValue(Difference(_playerRating, PropManager::GetPlayerInt(player, PLAYER_RATING)));
            ++opponents;
        }
    }
    if (opponents == 0) {
        // With this expectation a loss would change nothing. The value already in the preferences
        // is left as it was.
        Eresult = LOSE_KOEFF;
        return;
    }
    // Each place that the other side leaves empty counts as an opponent rated 0.
    for (; opponents < ownSide; ++opponents)
        sum += GetFIDEValue(_playerRating);
    // With a rating of 1000, one team mate and one equal opponent, the sum is 0.5 + 0.92 and the
    // result 0.71, so an outnumbered enemy is worth less.
    Eresult = sum / static_cast<float>(opponents);
    Preferences::SetFloat(E_RESULT, Eresult);
}

void RatingController::CheckNotRecalculateByTime(std::int64_t secondsLeft)
{
    // Freezes the expectation for the last second, so players who leave at the end no longer
    // change it.
    if (secondsLeft <= 1)
        NotReculculate = true;
}

int RatingController::GetMaxPlayerRange()
{
    // Read once and then kept; while the list is missing it is asked for again on each call. Tiers
    // beyond its end use the last entry.
    if (_max_rating_values.empty())
        _max_rating_values = ConfigList("Max_rating_range_values");
    if (_max_rating_values.empty())
        return defaultMaxRange;
    return _max_rating_values[std::min(MyTierIndex(), _max_rating_values.size() - 1)];
}

bool RatingController::IsInPlayerMaxRange(int roomRating)
{
    return Gap(roomRating, MatchmakingRating()) < GetMaxPlayerRange();
}

bool RatingController::IsRoomInRange(int roomRating, int waitCycles)
{
    if (room_range_values.empty())
        room_range_values = ConfigList("Room_Search_Rating_Ranges");
    // Cycles 0 and 1 use the first range, cycle 2 the second, and later ones the player's maximum.
    // A list that is too short goes to the maximum sooner.
    const std::size_t window = std::max(waitCycles - 1, 0);
    if (window >= 2 || window >= room_range_values.size())
        return IsInPlayerMaxRange(roomRating);
    return Gap(roomRating, MatchmakingRating()) < room_range_values[window];
}

std::vector<RoomInfo> RatingController::SortRoomsByRating(std::vector<RoomInfo> rooms) const
{
    const bool leads = GroupController::Instance().GetMyState() == GroupState::GROUP_LEADER;
    const int mine = leads ? MatchmakingRating() : _playerRating;
    // Nearest rating first; rooms equally far away keep their order.
    std::ranges::stable_sort(
        rooms, {}, [mine](const RoomInfo& room) { return Gap(PropManager::GetRoomInt(ROOM_RATING, &room), mine); });
    return rooms;
}
