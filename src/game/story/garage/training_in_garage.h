#pragma once

#include "game/story/garage/button_for_training.h"

/// Leads a new player, by lifted buttons on a dark shade, to the first battle, through an upgrade to the bank, and
/// later through the craft screen. It lives in the garage scene and resumes at the stored training state.
class TrainingInGarage final : public Component {
public:
    static constexpr char CONFIG_START_BUILD_MODULES[] = "StartBuildModules_";

    /// Does nothing outside the garage, or a second time in one visit to it.
    static void StartCraftTraining();

    void OnStart() override;

    void TrainingDone();
    void SpawnTrainingPanel();

private:
    Routine TrainingBattle();
    Routine TrainingShop();
    Routine TrainingForCraft();
    Routine BlinkAllBuildElements(std::string locKey);

    static inline Ref<TrainingInGarage> _instance;

    Ref<PanelGarageTraining> panel;
    Color shadeColor; ///< At rest.
    bool craftStarted = false;
};
