/*
 * Adds the character component classes to the registry that the caller passes in, batched by
 * theme: bots, the player, teams and emotions, sounds, damage, death, input, cameras, name tags
 * and armour. The classes are template arguments, so a misspelled name fails to compile. A class
 * left out of the lists raises no error here, so a new component has to be added by hand.
 */
#include "game/character/armor/armor_on_player.h"
#include "game/character/bots/bot_controller.h"
#include "game/character/bots/bot_panel.h"
#include "game/character/bots/bot_weapon.h"
#include "game/character/damage/damage_effects.h"
#include "game/character/damage/damage_getter.h"
#include "game/character/damage/dead_controller.h"
#include "game/character/damage/is_hit.h"
#include "game/character/emotions/emotions.h"
#include "game/character/input/action_buttons.h"
#include "game/character/input/key_input_keeper.h"
#include "game/character/input/move_controller.h"
#include "game/character/player/player_animator.h"
#include "game/character/player/player_effects.h"
#include "game/character/player/player_init.h"
#include "game/character/player/player_suit.h"
#include "game/character/player/player_team.h"
#include "game/character/player_manager_2.h"
#include "game/character/view/camera_controller.h"
#include "game/character/view/first_person_hands.h"
#include "game/character/view/follow_killer.h"
#include "game/character/view/name_tags.h"
#include "game/character/view/show_bloody_angle.h"
#include "game/character/view/third_person_cameras.h"

// PlayerSpeedController is not listed: it is a System, reached through World::Use, and not a
// Component.
void RegisterCharacterComponents(ComponentRegistry& registry)
{
    registry.Add<BotController, BotEyes, BotNode, BotPanel, BotWeapon>();
    // PlayerManagerRefsFinder is an editing tool, yet it is registered together with the classes
    // used in play.
    registry.Add<PlayerManager_2, PlayerInit, PlayerSuit, PlayerManagerRefsFinder, PlayerAnimator>();
    // PlayerKeyboardInput is attached at run time, by PlayerManager_2 on the owner's copy.
    registry.Add<PlayerTeam, PlayerTrigger, PlayerKeyboardInput, PlayerEmotionController, EmotionController>();
    registry.Add<SoundEffectsOnPlayer, SpeechController, SpecialPhrasesController, SpecialWeaponEffectOnPlayer>();
    registry.Add<DamageGetter, SpecialDamageGetter, DamageCollider, DamageTimer, isHit>();
    registry.Add<DamageEffects::DamageEffectsController, DamageEffects::DamageEffectsOnBot>();
    registry.Add<DeadController, CompareUnderground>();
    registry.Add<KeyInputKeeper, KeyInputButton, CommandKey, FireButton, JumpButton, CrossPlatformMoveController>();
    registry.Add<CameraController, CameraTPS, CameraCollision, FirstPersonHands, FollowKiller>();
    registry.Add<ChangeCameraNames, NameController, ShowBloodyAngle>();
    registry.Add<ArmorOnCabine, ArmorOnPlayer, TempArmorOnPlayer, SuitOnPlayer>();
}
