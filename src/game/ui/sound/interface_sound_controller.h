#pragma once

#include "platform/audio/sound.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

/// The scene's player of interface sounds. Without one the calls do nothing, and so does an empty clip.
class InterfaceSoundController final : public Component {
public:
    static inline Ref<InterfaceSoundController> instance;

    /// Over whatever is playing.
    static void PlaySound(SoundClip clip);
    static void PlaySound(std::string_view name);
    static void PlayButtonClickSound();
    /// Replaces everything that is playing. The volume stays after the loop.
    static void StartLoopSound(SoundClip clip, float volumeCoef);
    static void StopLoopSound();
    /// Down to silence over `fadeSpeed` seconds.
    static void StopLoopSoundWithFade(float fadeSpeed);

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Routine FadeOut(float fadeSpeed);

    SoundClip _soundButtonClick;
    Ref<SoundSource> primaryAudio;
    RoutineHandle fading;
};

struct MusicTrack {
    void Describe(Fields& fields);

    std::string trackName;
    SoundClip clip;
};

/// The scene's background music. Without one the calls do nothing.
class MusicContainer final : public Component {
public:
    using Track = MusicTrack;

    static inline Ref<MusicContainer> instance;

    /// A name that is not listed stops the music. While music is off the track only gets ready.
    static void PlayTrack(std::string_view nameOfTrack);
    static void StopMusic() { SetMusicEnabled(false); }
    static void SetMusicEnabled(bool state);
    static SoundClip GetMusic(std::string_view name);

    void Describe(Fields& fields) override;
    void OnCreate() override { instance = this; }

private:
    std::vector<Track> tracks;
};

/// Starts the track that is named after the scene.
class AddMusic final : public Component {
public:
    /// After the container beside it, which comes first on the object.
    void OnCreate() override;
};

/// Plays a sound when something happens to its widget. The pointer's events need a `Button` beside it.
class UIPlaySoundButton final : public Component, public PointerListener {
public:
    enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom, OnEnable, OnDisable };

    void Play();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;
    void OnHover(bool over) override;
    void OnPress(bool pressed) override;
    void OnSelect(bool selected) override;

    SoundClip audioClip;
    Trigger trigger = Trigger::OnClick;

private:
    bool Listens() const;
    void PlayOn(Trigger event);
    void Switch(bool on, Trigger whenOn, Trigger whenOff);

    bool mIsOver = false;
};

/// A talking face: while a voice clip is loud, `testObject` takes the place of the object's own picture.
class AudioClipLoudness final : public Component {
public:
    void Play();

    void Describe(Fields& fields) override;
    void OnCreate() override { audioSource = Object().GetOrAdd<SoundSource>(); }
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool playOnEnable = false;
    Ref<SceneObject> testObject;
    std::vector<SoundClip> clipsForPlay;
    float updateStep = 0.1f; ///< Seconds between two measurements.
    int sampleDataLength = 1024;
    float lowerLimit = 2.5f; ///< Ten times the mean amplitude.
    Ref<SoundSource> audioSource;
    float currentUpdateTime = 0, clipLoudness = 0;
};
