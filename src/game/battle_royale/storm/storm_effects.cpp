/*
 * Switches the look of the storm on and off around the local player. OnEffects shows the effect
 * objects, places the hole, swaps light, fog and sky and starts the flicker; OffEffect hides the
 * objects, stops the flicker and puts the kept sky back. The flag `on` tells whether `reserveSky`
 * holds the sky to restore, so both methods and OnDestroy depend on it. StormFollowEffects
 * separately moves its own object with the player.
 */
#include "game/battle_royale/storm/storm_effects.h"

#include "game/battle_royale/storm/storm_controller.h"
#include "game/core/global_variables.h"
#include "game/ui/scenery/day_night_controller.h"
#include "platform/base/random.h"
#include "platform/render/lighting.h"
#include "platform/scene/time.h"

#include <algorithm>

void StormEffectController::Describe(Fields& fields)
{
    fields.Add("hole", hole);
    fields.Add("activateGO", activateGO);
    fields.Add("ambientColor", ambientColor);
    fields.Add("fogColor", fogColor);
    fields.Add("quazzleSky", quazzleSky);
}

void StormEffectController::OnCreate()
{
    instance = this;
    ActivateEffects(false);
}

void StormEffectController::OnDestroy()
{
    // The environment is not part of this component, so a sky still swapped has to be put back
    // here.
    if (on && reserveSky)
        Environment::Current().sky = reserveSky;
    // Another controller may have taken `instance` by now, and its registration must stay.
    if (instance.Pointer() == this)
        instance = nullptr;
}

void StormEffectController::ActivateEffects(bool state)
{
    if (hole)
        hole->SetActive(state);
    for (const Ref<SceneObject>& effect : activateGO) {
        if (effect)
            effect->SetActive(state);
    }
}

void StormEffectController::OnEffects()
{
    ActivateEffects(true);
    const Ref<SceneObject> player = GlobalVariables::currentPlayer;
    const Ref<BattleRoyale::StormController> storm = BattleRoyale::StormController::instance;
    if (hole && player) {
        Vec3 away = player->Position();
        // The hole goes on the far side of the player from the storm's centre. With the centre at
        // the origin and the player at (300, 0, 400) the direction is (0.6, 0, 0.8), so the hole
        // stands 150 and 200 further out and 200 up.
        if (storm && storm->StormEdge())
            away -= storm->StormEdge()->Position();
        away.y = 0;
        const float length = Length(away);
        // At the very centre there is no direction to normalise, so the hole goes straight above
        // the player.
        const Vec3 direction = length > 0.00001f ? away / length : Vec3{};
        hole->SetPosition(player->Position() + holeDistance * direction + Vec3{0, holeHeight, 0});
        hole->LookAt(player->Position());
        // LookAt also tilts the hole down towards the player; only the turn about the vertical is
        // kept.
        hole->SetEuler({0, hole->Euler().y, 0});
    }
    if (DayNightController::instance)
        DayNightController::instance->Object().SetActive(false);
    Environment& air = Environment::Current();
    air.ambientColor = ambientColor;
    air.fogColor = fogColor;
    // A second call while the effects are on would otherwise keep the storm's own sky as the one
    // to restore.
    if (!on)
        reserveSky = air.sky;
    if (quazzleSky)
        air.sky = quazzleSky;
    on = true;
    // Two flickers at once would both write the ambient colour.
    flicker.Stop();
    flicker = Run(Flicker(), "Flicker");
}

void StormEffectController::OffEffect()
{
    ActivateEffects(false);
    if (DayNightController::instance)
        DayNightController::instance->Object().SetActive(true);
    if (on && reserveSky)
        Environment::Current().sky = reserveSky;
    on = false;
    flicker.Stop();
}

Routine StormEffectController::Flicker()
{
    while (true) {
        const float length = Random::Range(0.1f, 0.2f);
        const float offset = Random::Range(-flickerOffset, flickerOffset);
        float timer = 0;
        // `timer` goes from 0 to 1 in `length` seconds, so at 0.1 s and frames of 0.02 s a ramp
        // takes about five frames. All three channels move by the same offset, and each ramp
        // starts again from `ambientColor`.
        while (timer < 1) {
            const float t = std::clamp(timer, 0.f, 1.f);
            const Color base = ambientColor;
            Environment::Current().ambientColor = {std::lerp(base.r, base.r + offset, t),
                std::lerp(base.g, base.g + offset, t), std::lerp(base.b, base.b + offset, t), 1};
            timer += Time::Delta() / length;
            co_await EndOfFrame();
        }
    }
}

void StormFollowEffects::Describe(Fields& fields) { fields.Add("offset", offset); }

void StormFollowEffects::OnLateUpdate()
{
    if (GlobalVariables::currentPlayer)
        Object().SetPosition(GlobalVariables::currentPlayer->Position() + offset);
}
