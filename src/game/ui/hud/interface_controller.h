#pragma once

#include "platform/scene/component.h"

class Label;
class Sprite;
class Widget;

/// The battle's overlay. It has no logic of its own: the character, the weapons and the match drive it.
class InterfaceController final : public Component {
public:
    /// Absent outside a battle.
    static Ref<InterfaceController> instance();
    static inline bool meleeIndicator = false; ///< The sight stands off the centre.

    void activeScopeButton(bool state);
    void SwitchAmmoDisplay(bool state);
    /// An empty text hides the read-out.
    void SetAmmoDisplay(const std::string& newText, bool needWarning);
    void ActivateInventory(bool activate);
    void ActivatePanelPlayer(bool state);
    void ActivateMinimap(bool state);
    void ActivateAllRightButtons(bool state);
    /// The fire, jump, reload and scope buttons, which do nothing while the player falls to the battle royale's island.
    void ActivateActionButtons(bool state);
    /// The overlay looks the same under the killer camera.
    void ActivateKillerCameraMode(bool state) {}

    void HitIndicator();
    void KillIndicator();
    void SetSightPos(bool isCenter);
    /// 0 or less hides the gauge.
    void SniperRifleLoading(float progress);

    /// Shakes the view and flashes the corners.
    void hitCamera(bool isDestroy = false);
    /// The corners of damage, or those of healing.
    void ShowSpecialAngles(bool isBlood);
    void CorrectFpsCam();
    /// `mode` is the camera mode to leave: 2 selects first person, 1 third person, 0 the other one.
    void ChangeCamera(int mode);
    void ShowStartMessage();
    void SetKillerEquipOnRespawnPanel(Ref<SceneObject> killer);

    /// Leaves only what the editor's test walk needs.
    void SetOnBuilderMode();
    /// Spares the named objects with all below them, and the direct children of the player panel.
    void SetActiveRecursive(Ref<SceneObject> object, bool state, const std::vector<std::string>& excludeNames);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    Ref<SceneObject> uiRoot, PlayerPanel, mainPanel, minimap, sight, scopeButton;
    Ref<SceneObject> autobalanceLabel, BuildButton, standartPauseButton, actionButtons;

private:
    static constexpr char JKEY_VALUE_BAR[] = "BreakingValueBar_";
    static constexpr float _ammoScalingSpeed = 10, _ammoScalingSinCoef = 0.15f, _ammoScalingDefScale = 1.1f;
    static inline Ref<InterfaceController> _instance;

    void OfferBuilding();
    void HideControls();
    Routine PulseAmmo();
    Routine FlashDamage();
    Routine PulseHealing();

    Ref<SceneObject> hitIndicator, killIndicator, startMessage;
    Ref<SceneObject> pad_ammo, _anchorTopRight, _hPBarBack;
    Ref<Widget> bloodyAngles, healthAngles;
    Ref<Sprite> sniperRifleLoading;
    Ref<Label> txt_ammo;
    std::string hitSound;
    RoutineHandle shake, _scaling, healing;
};
