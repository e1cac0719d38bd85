/*
 * Small helpers for actors that shoot, fly and drop bombs; they keep no state, so each caller
 * holds its own countdown and attacker number.
 */
#include "game/story/mission/actors.h"

#include "game/combat/projectiles/whizzbang.h"
#include "platform/base/random.h"

namespace StoryMode {

bool ShotIsDue(float& rapidCurrent, float rapidDefault)
{
    // Time below zero is dropped: with a default of 0.25 and frames of 0.1, a shot falls due every
    // fourth frame, 0.4 seconds apart.
    const bool due = rapidCurrent <= 0;
    rapidCurrent = due ? rapidDefault : rapidCurrent - Time::Delta();
    return due;
}

float ApproachSpeed(float speed, float distance, float distToSlowdown)
{
    // At 3 units of a slowdown distance of 10, the share 0.3 is raised to 0.5.
    return speed * Clamp(distance / distToSlowdown, 0.5f, 1);
}

int BecomeAttacker(SceneObject& object)
{
    // 0 marks a bomb as nobody's, and 1 is the player's own number.
    const int nameId = Random::Range(2, 1000);
    object.SetParent({});
    object.SetName(fmt::format("Player{}", nameId));
    return nameId;
}

void ArmBomb(SceneObject& bomb, float damage, int nameId)
{
    const Ref<Whizzbang> projectile = bomb.Get<Whizzbang>();
    projectile->layerzToHit = LayerMask::Of("Player");
    projectile->nameWeapon.clear();
    projectile->damage = damage;
    projectile->myPhotonID = nameId;
}

} // namespace StoryMode
