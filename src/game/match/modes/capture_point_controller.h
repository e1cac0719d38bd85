#pragma once

#include "game/match/modes/team_battle_controller.h"

class Sprite;
class UIRunningLight;

namespace CapturePointMode {
struct SyncData;
}

/// Shows the point from the local player's side, and pays the reward for holding it.
class CapturePointPanel final : public Component {
public:
    struct TeamBlock {
        Ref<Sprite> spriteProgress;
        Ref<UIRunningLight> animatedProgress; ///< The capture bar.

        void Describe(Fields& fields);
    };

    static inline Ref<CapturePointPanel> instance;

    Ref<Label> GetTimer() const { return _timer; }

    void Describe(Fields& fields) override;
    void OnStart() override { instance = this; }
    void OnUpdate() override;

private:
    /// Where a team's values go: a block, and the colour set of its bar.
    struct Side {
        std::size_t block;
        int colors;
    };
    struct Sides {
        Side blue, red; ///< Team 1's and team 2's.
    };

    static Sides SidesOf(int myTeam);
    void ShowFree();
    void ShowTaken(const CapturePointMode::SyncData& point, int myTeam);
    void CheckPersonalReward();

    Ref<Label> _timer, _getPointLabel;
    Ref<SceneObject> _getPointObject;
    std::vector<TeamBlock> teamBlocks; ///< The local team's, then the other's.
    float PrivateCaptureCounter = 0; ///< Seconds spent at the own team's point.
};

/// A team battle that is won by holding a point, and not by kills.
class CapturePointController final : public TeamBattleController {
public:
    static inline Ref<CapturePointController> instance;

    void AddExpForCapture();

    void CheckPlayerCount() override;
    void ForceCompleteMatch() override;
    void OnStart() override;

protected:
    std::string PanelPath() const override { return "UI/Battle/CapturePointUI"; }
    MatchResult GetMatchResult() override;
    void GetPanel(Ref<SceneObject> obj) override { _panel = obj->Get<CapturePointPanel>(); }
    void ShowFinishPanel(MatchResult result) override;
    Ref<Label> GetTimerLabel() const override { return _panel->GetTimer(); }
    void StartMatch() override;
    void OnPointsChange() override {}
    bool IsEnding() const override;

private:
    Routine ActivateAfterWarmUp();

    Ref<CapturePointPanel> _panel;
};
