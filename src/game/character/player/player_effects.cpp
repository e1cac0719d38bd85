/*
 * Chooses the sound the local player hears when hurt, times the laugh of a player who keeps
 * firing, and slows the local player during a freeze. Damage picks a list of clips by weapon name
 * and plays a random one. The laugh timer advances with each update of its controller, and the
 * freeze is a speed modifier that a routine sets and later removes. That modifier lives in
 * PlayerSpeedController, not in the component, so ending the routine does not lift it.
 */
#include "game/character/player/player_effects.h"

#include "game/character/player/player_speed_controller.h"
#include "game/character/player_manager_2.h"
#include "game/core/config/game_data_readers.h"
#include "game/story/training.h"
#include "game/ui/sound/interface_sound_controller.h"
#include "platform/audio/sound.h"
#include "platform/base/random.h"
#include "platform/scene/time.h"

namespace {

constexpr int meleeSlot = 2;
constexpr float secondsOfFireToLaugh = 6;

} // namespace

void SoundEffectsOnPlayer::Describe(Fields& fields)
{
    fields.Add("bulletHits", bulletHits);
    fields.Add("meleeHits", meleeHits);
    fields.Add("stormHits", stormHits);
    fields.Add("waterHits", waterHits);
}

const std::vector<std::string>& SoundEffectsOnPlayer::SoundsFor(const std::string& nameWeapon) const
{
    // These names are handled before the slot lookup, which is left for ordinary weapons.
    if (nameWeapon == "Storm" || nameWeapon == "Stupidity")
        return stormHits;
    if (nameWeapon == "Water")
        return waterHits;
    return PropManager::GDEGetInt(nameWeapon, "Slot") == meleeSlot ? meleeHits : bulletHits;
}

void SoundEffectsOnPlayer::Damage(const std::string& nameWeapon)
{
    if (const std::vector<std::string>& sounds = SoundsFor(nameWeapon); !sounds.empty())
        InterfaceSoundController::PlaySound(Random::Element(sounds));
}

void SpecialPhrasesLught::CheckLaugh(const PlayerManager_2& player)
{
    // Any update without shooting starts the count again. Steady fire passes 6 seconds, rolls once
    // with a 0.2 chance, and then needs another 6 seconds for the next roll.
    laughTimer = player.isShoot ? laughTimer + Time::Delta() : 0;
    if (laughTimer <= secondsOfFireToLaugh)
        return;
    laughTimer = 0;
    StartLaugh(player);
}

void SpecialPhrasesLught::StartLaugh(const PlayerManager_2& player) const
{
    if (Random::Value() <= chance)
        SpeechController::PlaySpeech("laugh", player.Get<SoundSource>());
}

void SpecialPhrasesController::OnCreate()
{
    playeManager = Get<PlayerManager_2>();
    // Training removes the component altogether, while a remote copy keeps it without updates, so
    // only the local player's firing is timed.
    if (Training::BasicTrainingInProgress())
        DestroyComponent();
    else if (!playeManager->isMine())
        SetEnabled(false);
}

void SpecialPhrasesController::OnUpdate() { laughController.CheckLaugh(*playeManager); }

void SpecialWeaponEffectOnPlayer::Describe(Fields& fields)
{
    using Self = SpecialWeaponEffectOnPlayer;
    // The cast selects the overload without arguments, since the name alone is ambiguous.
    fields.Action("StartFreeze", static_cast<void (Self::*)()>(&Self::StartFreeze));
    fields.Action("StopFreeze", &Self::StopFreeze);
    fields.Action("StopAllEffects", &Self::StopAllEffects);
}

void SpecialWeaponEffectOnPlayer::StartFreeze() { Run(StartFreeze(1, 3)); }

Routine SpecialWeaponEffectOnPlayer::StartFreeze(float, float time)
{
    PlayerSpeedController::SetMod(SpeedMods::FREEZE, 0.5f);
    co_await RealSeconds(time);
    StopFreeze();
}

void SpecialWeaponEffectOnPlayer::StopFreeze() { PlayerSpeedController::RemoveMod(SpeedMods::FREEZE); }
