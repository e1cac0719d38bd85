#include "game/story/garage/training_in_garage.h"
#include "game/story/mission/aiming_turret.h"
#include "game/story/presentation/cinematic_eyes.h"

void RegisterStoryComponents(ComponentRegistry& registry)
{
    registry.Add<AimingTurret>();
    registry.Add<CinematicEyes, StoryMessage, ControlHint>();
    registry.Add<TrainingInGarage, PanelGarageTraining, ButtonForTraining, TutorialHider>();
}
