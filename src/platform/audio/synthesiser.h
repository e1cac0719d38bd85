#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/base/math.h"

/// One oscillator with its envelope and filters. Lists glide from value to value over the tone's length.
struct Tone {
    enum class Wave { Sine, Triangle, Square, Pulse, Saw, Noise, Bell };

    Wave wave = Wave::Sine;
    std::vector<float> pitch, lowpass, highpass; ///< Hertz.
    float length = 0, attack = 0, decay = 0, resonance = 0, detune = 0, drive = 0;
    Vec2 vibrato{}, tremolo{}; ///< Rate and depth.

    bool operator==(const Tone&) const = default;
};

/// A sound as timed parts, each a tone or another sound.
struct SoundRecipe {
    struct Part {
        float at = 0, volume = 1;
        Tone tone{};
        SoundClip sound{};
        float speed = 1;

        float Length() const { return sound ? sound.Length() / speed : tone.length; }
    };

    std::vector<Part> parts;
    float length = 0, volume = 1, vary = 0;
    Vec2 echo{}; ///< Delay in seconds and feedback.
    bool loop = false;
};

std::vector<float> Synthesise(const SoundRecipe& recipe);
