/*
 * Adds the component classes of the story, the tutorials and the cut-scene overlay to the registry
 * it is given. They are named as types, so a renamed or removed class fails to compile here.
 */
#include "game/story/garage/training_in_garage.h"
#include "game/story/mission/aiming_turret.h"
#include "game/story/mission/allies.h"
#include "game/story/mission/boss.h"
#include "game/story/mission/drone.h"
#include "game/story/mission/mission_panels.h"
#include "game/story/mission/story_mode_finish.h"
#include "game/story/mission/zuridivs.h"
#include "game/story/presentation/cinematic_eyes.h"
#include "game/story/presentation/scenery.h"
#include "game/story/training_scene/tom_cat.h"
#include "game/story/training_scene/training_props.h"
#include "game/story/training_scene/training_scene_controller.h"
#include "game/story/training_scene/training_scene_panel.h"

void RegisterStoryComponents(ComponentRegistry& registry)
{
    using namespace StoryMode;

    registry.Add<CinematicEyes, StoryMessage, ControlHint, CubeTrigger, LookAtTarget, ConstantRotation>();
    registry.Add<TrainingInGarage, PanelGarageTraining, ButtonForTraining, TutorialHider>();
    registry
        .Add<TrainingSceneController, TrainingScenePanel, AV_TrainingTrigger, AVT_DamageGetter, BlackHole, TomCat>();
    // ParaZuridiv belongs to StoryMode and ZuridivController to the global namespace; the using
    // directive above lets both stand here unqualified.
    registry.Add<ZuridivInvasionController, Boss, Drone, Soldier, Hostage, Turret, ZuridivController, ParaZuridiv,
        ZuridivCharacter>();
    registry.Add<ZuridivInvasionPanel, SelectMissionPanel, StoryModeFinish, AimingTurret>();
}
