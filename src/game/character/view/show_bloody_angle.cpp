/*
 * Shows the mark turned by the attacker's direction, then clears it after a set time.
 */
#include "game/character/view/show_bloody_angle.h"

#include "game/core/global_variables.h"
#include "platform/widgets/widget.h"

void ShowBloodyAngle::Describe(Fields& fields) { fields.Add("seconds", seconds); }

void ShowBloodyAngle::StartBlood(Ref<SceneObject> enemy)
{
    if (!enemy || !GlobalVariables::myPlayer || enemy == GlobalVariables::myPlayer)
        return;
    // The former timer must end first, or it would clear the new mark too early.
    StopAll();
    Run(BloodTimer(enemy));
}

void ShowBloodyAngle::StopAll()
{
    StopAllRoutines();
    Get<Widget>()->SetColor(Colors::clear);
    Object().SetLocalRotation({});
}

Routine ShowBloodyAngle::BloodTimer(Ref<SceneObject> killer)
{
    const SceneObject& me = *GlobalVariables::myPlayer;
    const Vec3 away = ProjectOnPlane(me.Position() - killer->Position(), Axis::up);
    const float angle = Angle(me.Forward(), away);
    Get<Widget>()->SetColor(Colors::black);
    // Angle has no sign, so the right side decides. An attacker ahead gives 180, one on the right
    // 90, one on the left 270.
    Object().SetLocalEuler({0, 0, Angle(me.Right(), away) < 90 ? 360 - angle : angle});
    co_await Seconds(seconds);
    StopAll();
}
