#pragma once

#include "platform/scene/component.h"

class SoundSource;
class PlayerManager_2;

/// What the local player hears on being hurt.
class SoundEffectsOnPlayer final : public Component {
public:
    void Describe(Fields& fields) override;
    void Damage(const std::string& nameWeapon);
    const std::vector<std::string>& SoundsFor(const std::string& nameWeapon) const;

    std::vector<std::string> bulletHits, meleeHits, stormHits, waterHits;
};

/// The voice of a character. This edition has no recorded speech, so it is silent.
class SpeechController final : public Component {
public:
    static void PlaySpeech(std::string_view nameClip, Ref<SoundSource> aSource) {}
};

/// Now and then makes a player who keeps firing laugh.
struct SpecialPhrasesLught {
    void CheckLaugh(const PlayerManager_2& player);
    void StartLaugh(const PlayerManager_2& player) const;

    float laughTimer = 0;
    float chance = 0.2f;
};

class SpecialPhrasesController final : public Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    SpecialPhrasesLught laughController;

private:
    Ref<PlayerManager_2> playeManager;
};

/// The freeze, which halves the local player's speed.
class SpecialWeaponEffectOnPlayer final : public Component {
public:
    void Describe(Fields& fields) override;

    void StartFreeze();
    /// `time` is real time. The power makes no difference.
    Routine StartFreeze(float power, float time);
    void StopFreeze();
    /// A freeze that is stopped this way lasts until `StopFreeze`.
    void StopAllEffects() { StopAllRoutines(); }
    void GetedDamage(std::string_view weaponName) {}
};
