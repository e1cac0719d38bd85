/*
 * Turns presses on two on-screen buttons into play: one raises a global fire flag, the other makes
 * the local character jump. The fire button also shows one of several icons, chosen from the
 * weapon's name and its configured slot.
 */
#include "game/character/input/action_buttons.h"

#include "game/character/player_manager_2.h"
#include "game/core/config/game_data_readers.h"
#include "game/core/global_variables.h"
#include "game/story/training.h"
#include "game/story/training_scene/training_scene_panel.h"
#include "platform/base/enum_names.h"

void FireButton::Describe(Fields& fields) { fields.Add("icons", icons); }

void FireButton::OnStart()
{
    instance = this;
    const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager();
    // The weapon in hand is the first child of the right-hand object. With no player, hand or
    // child yet, the icon is that of "Weapon_1".
    const Ref<SceneObject> inHand = player && player->wpn_right() ? player->wpn_right()->Child(0) : nullptr;
    SwitchFireIcon(inHand ? inHand->Name() : "Weapon_1");
}

// Lowers the flag too, so a button disabled while held does not leave the character firing.
void FireButton::OnDisable() { GlobalVariables::isFire = false; }
void FireButton::OnPress(bool pressed) { GlobalVariables::isFire = pressed; }

FireButton::TypeFireIcon FireButton::GetType(const std::string& weapon)
{
    if (weapon == "Weapon_100")
        return TypeFireIcon::Build;
    return PropManager::GDEGetInt(weapon, "Slot") == 2 ? TypeFireIcon::Melee : TypeFireIcon::Bullet;
}

void FireButton::SwitchFireIcon(const std::string& weapon)
{
    if (!icons)
        return;
    // Icons are matched by the enum's own names: slot 2 gives "Melee", so the child called "Melee"
    // is shown and its siblings are hidden. Renaming a kind or a child breaks the match.
    const std::string kind = EnumName(GetType(weapon));
    for (const Ref<SceneObject>& icon : icons->Children())
        icon->SetActive(icon->Name() == kind);
}

void JumpButton::OnPress(bool pressed)
{
    if (pressed)
        StartJump();
}

void JumpButton::StartJump()
{
    if (Training::BasicTrainingInProgress())
        TrainingScenePanel::buttonPressChecker = false;
    if (const Ref<PlayerManager_2> player = GlobalVariables::myPlayerManager())
        player->Jump();
}
