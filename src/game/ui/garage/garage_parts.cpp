/*
 * Small independent parts of the main menu: currency balances, the name label, animation effects,
 * the bug message, and objects shown or hidden to suit the state of the menu. Some are driven by
 * calls from outside, others look after themselves on start, on an event or in every update.
 */
#include "game/ui/garage/garage_parts.h"

#include "game/core/events.h"
#include "game/core/global_variables.h"
#include "game/story/training.h"
#include "game/ui/menus/menu_controller.h"
#include "platform/base/numbers.h"
#include "platform/input/input.h"
#include "platform/render/particles.h"
#include "platform/widgets/label.h"
#include "platform/widgets/tween.h"

namespace {

// Stopping first makes an effect that is still playing begin again.
void Restart(ParticleEmitter& effect)
{
    effect.Stop();
    effect.Play();
}

} // namespace

void UserCurrencyFrame::UpdateValue(int value) { _valueLabel->SetText(ToText(value)); }

// Shows the difference only; the balance itself is set through `UpdateValue`. The plus is added by
// hand, as a negative number brings its own sign: 50 gives "+50" and -50 gives "-50".
void UserCurrencyFrame::ChangeCurrency(int change)
{
    if (change == 0)
        return;
    _changeLabel->SetText((change > 0 ? "+" : "") + ToText(change));
    // Switching the label off and on enables it afresh even if it is still showing the last
    // change, so whatever starts on enabling runs again.
    _changeLabel->Object().SetActive(false);
    _changeLabel->Object().SetActive(true);
}

void UserCurrencyFrame::AtivatePurchaseButton(bool state)
{
    // The button is optional; a frame without one ignores the call.
    if (_purchaseButton)
        _purchaseButton->SetActive(state);
}

void UserCurrencyFrame::Describe(Fields& fields)
{
    fields.Add("_valueLabel", _valueLabel);
    fields.Add("_changeLabel", _changeLabel);
    fields.Add("_purchaseButton", _purchaseButton);
}

void PlayerNameLabel::OnStart()
{
    // An account that has no name yet is shown the one it will play under.
    const auto show = [this] { Get<Label>()->SetText(GlobalVariables::myNameOrNew()); };
    Events::onNameChanged.Subscribe(this, show);
    // The event reports later changes only, so the first text has to be set here.
    show();
}

void MainMenuAnimationController::ShakeCamera(float shakeAmount)
{
    // The shake turns the camera's parent about the x axis alone, by `shakeAmount`, for
    // `shakeTime`.
    RotationShake::Begin(cameraParent, {shakeAmount, 0, 0}, shakeTime);
}

void MainMenuAnimationController::StartLaserFlash() { Restart(*laserFlash); }

void MainMenuAnimationController::ShootShotgun() { Restart(*shootParticles); }

void MainMenuAnimationController::Describe(Fields& fields)
{
    fields.Add("cameraParent", cameraParent);
    fields.Add("shakeTime", shakeTime);
    fields.Add("laserFlash", laserFlash);
    fields.Add("shootParticles", shootParticles);
    fields.Action("ShakeCamera", &MainMenuAnimationController::ShakeCamera);
    fields.Action("StartLaserFlash", &MainMenuAnimationController::StartLaserFlash);
    fields.Action("ShootShotgun", &MainMenuAnimationController::ShootShotgun);
}

void MainMenuAnimationController::OnStart()
{
    // Keeps both effects still until the animation fires them.
    laserFlash->Stop();
    shootParticles->Stop();
}

void RightMenuController::ActiveBugMessage() { _bugMessage->SetActive(true); }

void RightMenuController::CancelBugButton() { _bugMessage->SetActive(false); }

void RightMenuController::Describe(Fields& fields)
{
    fields.Add("_bugMessage", _bugMessage);
    fields.Action("ActiveBugMessage", &RightMenuController::ActiveBugMessage);
    fields.Action("CancelBugButton", &RightMenuController::CancelBugButton);
}

void RightMenuController::OnUpdate()
{
    // Reacts to the release of the key. During basic training Escape leaves the message open.
    if (Input::KeyUp(KeyCode::Escape) && !Training::BasicTrainingInProgress())
        CancelBugButton();
}

void DeactivateWhenMenuOpen::Describe(Fields& fields)
{
    fields.Add("isActiv", isActiv);
    fields.Add("forDeactivate", forDeactivate);
}

// Without a target the component disables itself and so ends its updates. While `isActiv` is false
// the target keeps the state it last had; otherwise it is shown exactly when no menu is open.
void DeactivateWhenMenuOpen::OnUpdate()
{
    if (!forDeactivate)
        SetEnabled(false);
    else if (isActiv)
        forDeactivate->SetActive(MenuController::OpenedMenuCount() == 0);
}

void TitleImageController::Describe(Fields& fields) { fields.Add("chinieseTitle", chinieseTitle); }

void TitleImageController::OnStart()
{
    // The picture is optional, and without one nothing happens.
    if (chinieseTitle)
        chinieseTitle->SetActive(true);
}
