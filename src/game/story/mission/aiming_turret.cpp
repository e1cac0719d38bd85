/*
 * Turns a gun in two stages: the pointer glides to the target, or home without one, and the
 * barrels and base then turn toward the pointer. The gun therefore trails a moving target. Both
 * update hooks call Aim, and workIn lets one of them through.
 */
#include "game/story/mission/aiming_turret.h"

#include "game/story/presentation/scenery.h"
#include "platform/physics/body.h"

void AimingTurret::Describe(Fields& fields)
{
    fields.Add("workIn", workIn);
    fields.Add("gunAxis", gunAxis);
    fields.Add("speedHor", speedHor);
    fields.Add("speedVer", speedVer);
    fields.Add("pointer", pointer);
    fields.Add("baseRigidbody", baseRigidbody);
    fields.Add("turretStuff", turretStuff);
    fields.Add("rotateBase", rotateBase);
    fields.Add("rotateBarrel", rotateBarrel);
}

void AimingTurret::Aim(WorkIn step)
{
    constexpr float closeEnough = 0.1f;
    if (step != workIn)
        return;
    const float glide = speedVer * Time::Delta();
    if (target && Distance(pointer->Position(), target->Position()) > closeEnough)
        pointer->SetPosition(Lerp(pointer->Position(), target->Position(), glide));
    if (!target && Distance(pointer->LocalPosition(), pointerStartPos) > closeEnough)
        pointer->SetLocalPosition(SlerpVector(pointer->LocalPosition(), pointerStartPos, glide));

    // Serves the base when the barrels do not tilt; otherwise the base follows the last barrel's
    // direction.
    Vec3 direction = pointer->Position() - turretStuff.at(0)->Position();
    if (rotateBarrel) {
        for (const Ref<SceneObject>& barrel : turretStuff) {
            direction = pointer->Position() - barrel->Position();
            Vec3 angles = barrel->LocalEuler();
            // A level direction is 90 degrees from up and gives 0; straight up gives -90.
            angles[static_cast<int>(gunAxis)] = Angle(direction, Axis::up) - 90;
            barrel->SetLocalEuler(angles);
        }
    }
    if (rotateBase && baseRigidbody)
        TurnToward(baseRigidbody->Object(), direction, speedHor * Time::Delta());
}
