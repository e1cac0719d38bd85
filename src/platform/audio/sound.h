#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

/// The world's sound. The listener is the main camera. Sounds run on real time, and are timed alike with no device.
namespace Sound {

/// Makes the current world audible. False, and silence, when there is no device.
bool OpenDevice();
/// Mixes into memory instead, for `Capture`.
bool OpenCapture();
/// The next `seconds` of the mix: left and right samples in turn.
std::vector<float> Capture(float seconds);

/// The master volume, 0..1.
float Volume();
void SetVolume(float volume);

/// Once, from no direction.
void Play(SoundClip clip, float volume = 1);
/// Once, from a point in the world.
void PlayAt(SoundClip clip, Vec3 point, float volume = 1);

/// A sound as the listener heard it when it began.
struct Heard {
    std::string clip;
    double when = 0; ///< Real time.
    float gain = 0; ///< With the master volume; 0 when it was too faint to hear, 1 at full volume and nearby.
    Vec3 point{}; ///< Where it came from; the listener's place for a sound from no direction.
};
/// The sounds that began in the last `seconds` of real time, oldest first, also those too far away to hear.
std::vector<Heard> Recent(float seconds);

} // namespace Sound

/// Plays its clip, and any number of one-shots over it, from its object's place. All of it stops when this stops being
/// live, and nothing starts while it is not.
class SoundSource final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts `clip` from its beginning.
    void Play();
    void PlayOneShot(SoundClip oneShot, float volumeScale = 1);
    /// Ends the one-shots too.
    void Stop();
    /// The clip or a one-shot.
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Position() const;
    /// The clip's next `count` samples from the play position, padded with silence.
    std::vector<float> SamplesAhead(int count) const;

    void OnEnable() override;
    void OnDisable() override;

    SoundClip clip; ///< A change takes effect at the next `Play`; the other fields at once.
    float volume = 1, pitch = 1;
    bool loop = false, mute = false, playOnEnable = false;
    bool spatial = true; ///< False for music and the interface.
    float range = 60; ///< Metres at which a spatial sound has faded away.

private:
    void PlayOnce(SoundClip oneShot) { PlayOneShot(oneShot); }
};
