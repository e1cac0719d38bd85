#pragma once

#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

/// The scene's player of interface sounds, by their names in content/sounds. Without one the calls do nothing.
class InterfaceSoundController final : public Component {
public:
    static inline Ref<InterfaceSoundController> instance;

    /// Over whatever is playing. The empty name plays nothing.
    static void PlaySound(std::string_view clip);
    static void PlayButtonClickSound() {}
    /// Replaces everything that is playing. The volume stays after the loop.
    static void StartLoopSound(std::string_view clip, float volumeCoef) {}
    static void StopLoopSound() {}
    static void StopLoopSoundWithFade(float seconds) {}
};

/// The scene's background music. Without one the calls do nothing.
class MusicContainer final : public Component {
public:
    static inline Ref<MusicContainer> instance;

    /// A name that is not listed stops the music.
    static void PlayTrack(std::string_view nameOfTrack) {}
    static void StopMusic() {}
    static void SetMusicEnabled(bool state) {}
};

class UIPlaySoundButton final : public Component, public PointerListener {};
