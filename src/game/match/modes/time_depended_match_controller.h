#pragma once

#include "game/match/base_match_controller.h"

class BaseTimer;

/// A match that ends when its time runs out, and that may begin with a warm-up.
class TimeDependedMatchController : public BaseMatchController {
public:
    /// Players may still join.
    static bool IsConnectionTime();

    void Init(
        Ref<SceneObject> noPlayersObject, Ref<SceneObject> panelContainer, Ref<::RespawnPanel> respawnPanel) override;
    void CheckPlayerCount() override;
    void ForceCompleteMatch() override;
    bool IsBonusRewardAvailable() const override;

    Ref<::BaseTimer> BaseTimer;

protected:
    virtual Ref<Label> GetTimerLabel() const = 0;

    void StartMatch() override;
    void OnRealPlayerConnected(const RoomPlayerPtr& player) override;
    void OnRealPlayerDisconnected(const RoomPlayerPtr& player) override;
    void OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon) override;
    void IncrementDeaths() override;
    void AddListeners() override;
    void RemoveListeners() override;

    /// In a room, with the room's clock.
    bool IsNetworked() const;
    /// Hands the result to the finish panel of the team modes and the death match.
    void ShowTeamFinishPanel(MatchResult result) const;

private:
    void ReadKillExperience();
    void EndWarmUp();
    void OnRoomChanged();

    bool inWarmUp = false; ///< Here; another client may end it in the room first.
};
