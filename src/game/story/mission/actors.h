#pragma once

#include "platform/scene/component.h"

// What the mission's actors have in common.
namespace StoryMode {

/// Runs a shot countdown by one frame. True when a shot is due, which starts the countdown again.
bool ShotIsDue(float& rapidCurrent, float rapidDefault);
/// Full speed from afar; from `distToSlowdown` on slower, down to half.
float ApproachSpeed(float speed, float distance, float distToSlowdown);
/// Makes the object a root named "Player" and a random number, which it returns. A hurt player looks for the attacker
/// by that name.
int BecomeAttacker(SceneObject& object);
/// Makes an enemy's bomb hurt the player, in that enemy's name.
void ArmBomb(SceneObject& bomb, float damage, int nameId);

} // namespace StoryMode
