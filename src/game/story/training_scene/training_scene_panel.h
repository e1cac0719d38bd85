#pragma once

#include "game/core/util/veko.h"

class TrainingSceneController;
class TweenAlpha;
class UIInput1;

/// The screen side of the training scene: waking up, the cut-scenes, the name and the skip.
class TrainingScenePanel final : public Component {
public:
    static inline Ref<TrainingScenePanel> instance;
    /// True while a lesson waits for the jump or the grenade button, which clear it.
    static inline bool buttonPressChecker = false;

    void Describe(Fields& fields) override;
    void OnStart() override;

    void WakeMe();
    /// Accepts the name in the field, unless it is empty or rude.
    void SetName();
    void SetGender(int newGender);
    void SwitchSkip(bool state);
    void SkipTraining();
    void AnalyticsEventsForSkip() const;

    Routine FeedCat1();
    Routine FeedCat2();
    Routine BlackHoleCutScene();

    Ref<SceneObject> lessonLook, whiteFader;
    Ref<TweenAlpha> whiteFaderTweener;
    /// What a desktop shows in place of the joystick and the fire, grenade and jump buttons.
    Ref<SceneObject> HintMove, hintShoot, hintGrenade, hintJump;

private:
    Routine WakeUp();
    /// From and to the upper and the lower lid's offsets.
    Routine MoveLids(Vec2 from, Vec2 to, float rate);
    void PrepareLook(Ref<SceneObject> target) const;
    Routine LookAt(Ref<SceneObject> target, float rate = 1);
    Routine WalkToFreezer();
    Routine OpenFreezer();
    Routine LoseTheCat();
    Routine ZoomTo(float fieldOfView, float rate);
    Routine FallIntoYard();
    void BringYardToLife() const;
    Routine AskForName();

    Ref<SceneObject> buttonWake, buttonSkip, panelSkip, panelName, wrongName;
    Ref<UIInput1> nameField;
    std::vector<Ref<SceneObject>> genderLighters;
    Veko veko_up, veko_down;
    Ref<TrainingSceneController> controller;
    bool playerSetName = false;
};
