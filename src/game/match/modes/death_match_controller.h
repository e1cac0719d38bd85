/*
 * Declares a match without teams, and its panel, as overrides of the time-limited controller.
 * GetPanel stores the panel found on the given object, and the kill display and timer label then
 * go through that reference. The offline class changes how a match starts, handles death and
 * completes, but inherits the rule that picks the winner.
 */
#pragma once

#include "game/match/modes/time_depended_match_controller.h"

class DeathmatchPanel final : public Component {
public:
    // Replaces the number shown, so callers pass the total and not an increase.
    void SetKills(int kills);
    Ref<Label> GetTimer() const { return _timer; }

    void Describe(Fields& fields) override;

private:
    Ref<Label> _kills, _timer;
};

/// Everybody fights everybody, and only the first in the ranking wins.
class DeathMatchController : public TimeDependedMatchController {
protected:
    std::string PanelPath() const override { return "UI/Battle/DeathmatchUI"; }
    std::string FinishPanelPath() const override { return "UI/Battle/Finish/PanelFinish"; }
    MatchResult GetMatchResult() override;
    void GetPanel(Ref<SceneObject> obj) override { Panel = obj->Get<DeathmatchPanel>(); }
    void ShowFinishPanel(MatchResult result) override { ShowTeamFinishPanel(result); }
    // Returns null until GetPanel has stored a panel, so callers must allow for that.
    Ref<Label> GetTimerLabel() const override { return Panel ? Panel->GetTimer() : nullptr; }
    void ResetMatch() override;
    void OnRealPlayerDisconnected(const RoomPlayerPtr& player) override;
    void OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon) override;

    void ShowKills(int kills) const;

    Ref<DeathmatchPanel> Panel;
};

/// The death match against bots, which is also the first battle of the training.
class OfflineDeathMatchController final : public DeathMatchController {
public:
    // Bots fill an offline match, so no players are counted and the notice is just hidden.
    void CheckPlayerCount() override { NoPlayersObject->SetActive(false); }
    float GetPlayerHappines() const override;

protected:
    void ShowFinishPanel(MatchResult result) override;
    void StartMatch() override;
    void OnMatchComplete() override;
    void OnKill(const VirtualPlayerPtr& killer, const VirtualPlayerPtr& target, const std::string& weapon) override;
    void OnDeath() override;

private:
    Routine AddParticipants();
    void ReportTrainingBattle(MatchResult result) const;
};
