#pragma once

#include "platform/scene/component.h"

class Animator;
class BlackHole;
class CameraController;
class Pickups;
class PlayerManager_2;
class TomCat;
class TransformShaker;
class Widget;

/// The director of the scene "Training": it makes the player, holds the step of the script, and switches the controls
/// and the lessons. The cut-scenes are `TrainingScenePanel`'s.
class TrainingSceneController final : public Component {
public:
    enum class Steps {
        START,
        WALKING,
        FEEDING_CAT_1,
        FEEDING_CAT_2,
        TELEPORTED_TO_YARD,
        MEETS_SARGE,
        SHOOTING_DONE,
        MEETS_FAIRY,
        GRENADES_DONE,
        DOORS_OPENED,
        JUMP_DONE,
    };

    struct Kitchen {
        Ref<SceneObject> arrowFood, arrowBottle, triggerFood, triggerBottle, objFood, objBottle;

        void Describe(Fields& fields);
    };

    static inline Ref<TrainingSceneController> instance;

    /// `cinematicEyes` also moves the letterbox and `switchJoy` the joystick. With `correctAngles` the look control
    /// takes over the view as a cut-scene left it.
    static void SetPlayerControls(bool toState, bool cinematicEyes, bool switchJoy, bool correctAngles);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Gets the player out of bed, and teaches looking and walking.
    Routine CameraWake();
    void MeetSarge();
    void MeetFairy();
    void OpenGates();
    void TargetDestroyed(bool sarge);
    void BlinkJumpButton();
    void BlinkZuridivButton();
    Routine GoToGarage();
    Routine Horse();
    Routine CrazyHorse();

    /// The object of the first-person camera.
    SceneObject& Eyes() const;

    Steps CurrentStep = Steps::START;
    Ref<SceneObject> player;
    Ref<PlayerManager_2> playerManager;
    Ref<TransformShaker> camShaker;

    Ref<TomCat> cat;
    Kitchen kitchen;
    Ref<BlackHole> blackHole;
    Ref<CameraController> camControl;
    Ref<SceneObject> autoAimProxy, butttonJump;
    Ref<SceneObject> freezerLookObj, pointFreezer, pointScene2, triggerFreezer, arrowFreezer, arrowSarge;
    Ref<SceneObject> sargeSparkles;
    std::vector<Ref<SceneObject>> roomStuffToOff;
    Ref<Animator> animSarge, animFairy, animFreezer, animCat;

private:
    void HideControls();
    void CreatePlayer();
    Routine LookLesson();
    Routine WalkLesson();
    Routine WaitJump();
    Routine WaitGrenade();
    void FinishShooting();
    void FinishGrenades();

    Ref<SceneObject> cameraBed, joystick, crossHire, butttonZuridiv, panelPlayerHUD;
    std::vector<Ref<SceneObject>> weaponsButtons, settedToMustOff;
    std::vector<Ref<Component>> scriptsToOff;
    std::vector<Ref<Widget>> joystickTextures;
    Ref<SceneObject> sargeWeaponDummy, fairyWeaponDummy, triggerFairy, triggerGate, arrowFairy, arrowGate;
    Ref<Pickups> ammoSarge, ammoFairy;
    Ref<Animator> bigDoor, animHorse, animCrazyHorse;
    std::vector<Ref<SceneObject>> targetsSargeArrows, targetsFairyArrows;
    int targetsSarge = 0, targetsFairy = 0; ///< Destroyed so far.
};
