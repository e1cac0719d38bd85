#pragma once

/// How far the player has come through the tutorials.
enum class TrainingState {
    NONE,
    STARTED, ///< The only state in which a start opens the training scene.
    GO_BATTLE,
    GO_UPGRADE_N_BANK,
    BASICS_DONE,
    CRAFT_DONE,
    CRAFT_IN_BATTLE_DONE,
};

namespace Training {

inline constexpr char fieldNameBasics[] = "TrainingState";

TrainingState BasicsState();
/// Also sends it to the server.
void SetBasicsState(TrainingState state);
/// Below BASICS_DONE, and while the garage's tutorial overlay is up.
bool BasicTrainingInProgress();

} // namespace Training
