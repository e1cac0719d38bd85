#pragma once

#include "game/match/modes/time_depended_match_controller.h"

/// The local team is always the blue one here.
class TeamBattlePanel final : public Component {
public:
    void SetMyPoints(int points);
    void SetEnemyPoints(int points);
    Ref<Label> GetTimer() const { return _timer; }

    void Describe(Fields& fields) override;

private:
    Ref<Label> _bluePoints, _redPoints, _timer;
};

/// Two teams score a point for each kill. The points live in the room, and each client ends the match for itself.
class TeamBattleController : public TimeDependedMatchController {
public:
    void CheckPlayerCount() override;

protected:
    std::string PanelPath() const override { return "UI/Battle/TeamBattleUI"; }
    std::string FinishPanelPath() const override;
    MatchResult GetMatchResult() override;
    void GetPanel(Ref<SceneObject> obj) override { _panel = obj->Get<TeamBattlePanel>(); }
    void ShowFinishPanel(MatchResult result) override { ShowTeamFinishPanel(result); }
    Ref<Label> GetTimerLabel() const override { return _panel ? _panel->GetTimer() : nullptr; }
    void AddListeners() override;
    void StartMatch() override;
    void ResetMatch() override;
    void OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon) override;
    bool HavePlayersForStart() const override;

    virtual void OnPointsChange();
    /// The match is decided and clients are leaving it one by one, which is no forfeit.
    virtual bool IsEnding() const;

    bool _forcedWin = false; ///< By forfeit.

private:
    void ShowWaiting(std::string key, bool shown) const;

    Ref<TeamBattlePanel> _panel;
    std::string _myPointsKey, _enemyPoinsKey;
};

/// A barrier that only one team can pass, and that is not there outside the online team modes.
class ActivateTeamCollider final : public Component {
public:
    enum class Team { Blue, Red };

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDisable() override;

private:
    void ApplyRule();
    void SetSolid(bool solid) const;

    Team colliderTeam = Team::Blue;
};
