#pragma once

#include "game/core/singleton.h"
#include "game/core/start/game_step.h"

class Label;

namespace GameStartStep {

/// Prepares the process, and runs the start's steps one after another, one change of state a frame.
class GameStartController final : public DesignPatterns::SingletonMonoBehavior<GameStartController> {
public:
    static inline std::string PhotonId; ///< Only players with the same text meet in rooms.
    static inline bool LocalBlocksParams = false; ///< The game uses its own game data in place of the server's.

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    /// Runs the failed step again.
    void Retry();

private:
    template <class Step, class... Arguments>
    void AddStep(int number, std::string_view textKey, Arguments... arguments);
    /// Makes the transfer controller the data layer's transport and logger.
    void AddComponents();
    void AddSteps();
    void Drive(GameStep& step);
    void ShowTrouble(const GameStep& step);

    Ref<SceneObject> _loadingLabelGO, _noInternetGO, _blockVersionGO;
    Ref<SceneObject> failurePanel;
    Ref<Label> failureLabel;
    Ref<SceneObject> slowNotice; ///< Shown while a step keeps trying.

    std::vector<std::unique_ptr<GameStep>> _steps;
    std::size_t _currentStepIndex = 0;
    float secondsInStep = 0;
};

} // namespace GameStartStep
