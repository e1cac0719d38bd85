#pragma once

#include "platform/scene/component.h"

class Label;
class ParticleEmitter;

/// One balance of the currency panel.
class UserCurrencyFrame final : public Component {
public:
    void UpdateValue(int value);
    void ChangeCurrency(int change);
    void AtivatePurchaseButton(bool state);
    void Describe(Fields& fields) override;

private:
    Ref<Label> _valueLabel, _changeLabel;
    Ref<SceneObject> _purchaseButton;
};

/// Keeps its label at the player's nickname.
class PlayerNameLabel final : public Component {
public:
    void OnStart() override;
};

/// The effects that the main screen's animation fires.
class MainMenuAnimationController final : public Component {
public:
    void ShakeCamera(float shakeAmount);
    void StartLaserFlash();
    void ShootShotgun();

    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<SceneObject> cameraParent;
    float shakeTime = 0.3f;
    Ref<ParticleEmitter> laserFlash, shootParticles;
};

/// The side menu's message about reporting a bug.
class RightMenuController final : public Component {
public:
    void ActiveBugMessage();
    void CancelBugButton();

    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Ref<SceneObject> _bugMessage;
};

class DeactivateWhenMenuOpen final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    bool isActiv = false;
    Ref<SceneObject> forDeactivate;
};

/// Shows the edition's title picture.
class TitleImageController final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<SceneObject> chinieseTitle;
};
