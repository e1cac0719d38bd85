/*
 * Keeps a list of voices, one for each sound in progress, and times them on real time whether or
 * not a device is open. `Sound::Play`, `Sound::PlayAt` and the `SoundSource` methods that begin a
 * sound all end in `SoundSystem::Start`, which records the sound and, where it may be heard, asks
 * for a device channel. In the sound phase the voices move on, their channels get new settings and
 * ended voices are dropped. `IsPlaying` and `Position` are answered from the voices, not from the
 * device.
 */
#include "platform/audio/sound.h"

#include "platform/audio/speakers.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <deque>

namespace {

// Stands in for `SoundSource::range` where a sound has a point but no source.
constexpr float pointRange = 60;
/// Within this many metres a sound is at full volume, and within the second it has no direction.
constexpr float nearDistance = 5, ownDistance = 2;
// A one-shot no louder than this when it begins gets no channel, and `Recent` reports its gain as
// 0.
constexpr float audibleGain = 0.005f;
/// How long the sounds that began are remembered, for `Sound::Recent`.
constexpr double rememberedSeconds = 30;

/// One sound that is playing, heard or not.
struct Voice {
    SoundClip clip;
    Ref<SoundSource> source{};
    // `isSourceClip` tells a source's own clip from the one-shots played over it. Only the former
    // can loop.
    bool isSourceClip = false, spatial = false;
    Vec3 point{};
    float volume = 1, pitch = 1, time = 0;
    // 0 for none: the voice is then silent, but still timed.
    Speakers::Channel channel = 0;

    bool Loops() const { return isSourceClip && source && source->loop; }
    float Pitch() const { return Clamp(pitch * (source ? source->pitch : 1), 0.05f, 8); }
};

class SoundSystem final : public System {
public:
    bool Open(Speakers::Output output)
    {
        // These channels belong to the old device and must be forgotten with it. Voices already
        // running stay silent on the new one, since only `Start` hands out channels.
        for (Voice& voice : voices)
            voice.channel = 0;
        endingChannels.clear();
        // The old device goes before the new one opens, because its destructor clears the current
        // OpenAL context and would otherwise clear the new one's.
        speakers.reset();
        speakers = Speakers::Open(output);
        return speakers != nullptr;
    }

    void Start(Voice voice)
    {
        if (!voice.clip)
            return;
        // With a variation of 0.05, a one-shot's pitch lands between 0.95 and 1.05. A source's own
        // clip keeps its exact pitch.
        if (!voice.isSourceClip)
            voice.pitch += voice.clip.PitchVariation() * detuning.Range(-1.f, 1.f);
        const Ref<Camera> listener = Camera::Main();
        const Speakers::Setting setting = SettingOf(voice, listener);
        // A source's clip asks for a channel even when out of earshot, as it may come nearer while
        // it plays. A one-shot that begins too faint stays silent to its end.
        if (speakers && (voice.isSourceClip || setting.gain > audibleGain))
            voice.channel = speakers->Start(voice.clip, setting);
        Remember(voice, listener, setting.gain);
        voices.push_back(voice);
    }

    std::vector<Sound::Heard> Recent(float seconds) const
    {
        std::vector<Sound::Heard> recent;
        std::ranges::copy_if(heard, std::back_inserter(recent),
            [&](const Sound::Heard& sound) { return sound.when >= Time::Real() - seconds; });
        return recent;
    }

    void Stop(Ref<SoundSource> source, bool oneShotsToo)
    {
        std::erase_if(voices, [&](const Voice& voice) {
            const bool stops = voice.source == source && (oneShotsToo || voice.isSourceClip);
            // A channel other than 0 implies an open device, because `Open` clears them all, so
            // `speakers` is not checked here.
            if (stops && voice.channel != 0)
                speakers->Release(voice.channel);
            return stops;
        });
    }

    // The result points into `voices`, so it holds only until a voice is next added or removed.
    const Voice* Find(const SoundSource* source, bool oneShotsToo) const
    {
        for (const Voice& voice : voices) {
            if (voice.source && voice.source.Pointer() == source && (oneShotsToo || voice.isSourceClip))
                return &voice;
        }
        return nullptr;
    }

    void OnPhase(Phase phase) override
    {
        if (phase != Phase::Sound)
            return;
        const Ref<Camera> listener = speakers ? Camera::Main() : Ref<Camera>();
        for (Voice& voice : voices) {
            // At pitch 2, a clip of one second is over after half a second of real time.
            voice.time += Time::RealDelta() * voice.Pitch();
            if (voice.Loops())
                voice.time = Repeat(voice.time, voice.clip.Length());
            if (voice.channel != 0)
                speakers->Adjust(voice.channel, SettingOf(voice, listener));
        }
        RetireEndedVoices();
    }

    std::unique_ptr<Speakers> speakers;
    float volume = 1;

private:
    Speakers::Setting SettingOf(const Voice& voice, Ref<Camera> listener) const
    {
        const Ref<SoundSource> source = voice.source;
        const float sourceVolume = !source ? 1 : source->mute ? 0 : source->volume;
        // The master volume is applied after the clamp, so a voice with a volume above 1 cannot
        // make up for a low master volume.
        Speakers::Setting setting{Clamp01(voice.volume * sourceVolume) * volume, voice.Pitch(), {}, voice.Loops()};
        if (!listener || !(source ? source->spatial : voice.spatial))
            return setting;

        const SceneObject& ear = listener->Object();
        const Vec3 offset = (source ? source->Object().Position() : voice.point) - ear.Position();
        const float distance = Length(offset), range = source ? source->range : pointRange;
        const float share = InverseLerp(0, range, distance);
        // With a range of 60, at 20 metres the root gives sqrt(5 / 20) = 0.5 and the fade (1 -
        // 1/3)^2 = 0.44, so the gain is multiplied by 0.22. Up to 5 metres the root stays 1; at
        // the range the fade reaches 0.
        setting.gain *= std::sqrt(nearDistance / std::max(distance, nearDistance)) * (1 - share) * (1 - share);
        // The offset is turned into the camera's own axes. At distance 0 there would be no
        // direction to normalise.
        if (distance > ownDistance)
            setting.direction = Normalized(ear.Rotation().Inverse() * offset);
        return setting;
    }

    /// The device runs a little behind the frames, so a channel is only taken back once it has fallen silent.
    void RetireEndedVoices()
    {
        // The voice goes at once, which ends it for `IsPlaying`, while its channel waits in
        // `endingChannels` and gets no more adjustments.
        std::erase_if(voices, [&](const Voice& voice) {
            const bool ended = !voice.Loops() && voice.time >= voice.clip.Length();
            if (ended && voice.channel != 0)
                endingChannels.push_back(voice.channel);
            return ended;
        });
        std::erase_if(endingChannels, [&](Speakers::Channel channel) {
            const bool silent = !speakers->IsSounding(channel);
            if (silent)
                speakers->Release(channel);
            return silent;
        });
    }

    void Remember(const Voice& voice, Ref<Camera> listener, float gain)
    {
        const Vec3 point = voice.source ? voice.source->Object().Position()
            : voice.spatial             ? voice.point
            : listener                  ? listener->Object().Position()
                                        : Vec3{};
        heard.push_back({voice.clip.Name(), Time::Real(), gain > audibleGain ? gain : 0, point});
        // The entry just added is recent, so it ends the loop before the deque can run empty.
        while (heard.front().when < Time::Real() - rememberedSeconds)
            heard.pop_front();
    }

    std::vector<Voice> voices;
    std::deque<Sound::Heard> heard;
    std::vector<Speakers::Channel> endingChannels;
    RandomGenerator detuning{1}; ///< Its own, so that sound never changes what the game draws.
};

SoundSystem& Sounds() { return World::Use<SoundSystem>(); }

} // namespace

bool Sound::OpenDevice() { return Sounds().Open(Speakers::Output::Device); }
bool Sound::OpenCapture() { return Sounds().Open(Speakers::Output::Memory); }

std::vector<float> Sound::Capture(float seconds)
{
    // Half a second is 22050 frames, so 44100 numbers. The result is empty with no device, and
    // with one that does not mix into memory.
    return Sounds().speakers ? Sounds().speakers->Mix(RoundToInt(seconds * SoundClip::sampleRate))
                             : std::vector<float>();
}

float Sound::Volume() { return Sounds().volume; }
void Sound::SetVolume(float volume) { Sounds().volume = Clamp01(volume); }
std::vector<Sound::Heard> Sound::Recent(float seconds) { return Sounds().Recent(seconds); }
void Sound::Play(SoundClip clip, float volume) { Sounds().Start({.clip = clip, .volume = volume}); }

void Sound::PlayAt(SoundClip clip, Vec3 point, float volume)
{
    Sounds().Start({.clip = clip, .spatial = true, .point = point, .volume = volume});
}

void SoundSource::Describe(Fields& fields)
{
    fields.Add("clip", clip);
    fields.Add("volume", volume);
    fields.Add("pitch", pitch);
    fields.Add("loop", loop);
    fields.Add("mute", mute);
    fields.Add("playOnEnable", playOnEnable);
    fields.Add("spatial", spatial);
    fields.Add("range", range);
    fields.Action("Play", &SoundSource::Play);
    fields.Action("Stop", &SoundSource::Stop);
    // A member pointer carries no default argument, so the action goes through `PlayOnce`, which
    // takes the clip alone and plays it at scale 1.
    fields.Action("PlayOneShot", &SoundSource::PlayOnce);
}

void SoundSource::Play()
{
    if (!IsLive())
        return;
    // Restarts the source's clip instead of layering it; one-shots play on.
    Sounds().Stop(this, false);
    Sounds().Start({.clip = clip, .source = this, .isSourceClip = true});
}

void SoundSource::PlayOneShot(SoundClip oneShot, float volumeScale)
{
    if (IsLive())
        Sounds().Start({.clip = oneShot, .source = this, .volume = volumeScale});
}

void SoundSource::Stop() { Sounds().Stop(this, true); }
bool SoundSource::IsPlaying() const { return Sounds().Find(this, true); }

float SoundSource::Position() const
{
    const Voice* voice = Sounds().Find(this, false);
    return voice ? voice->time : 0;
}

std::vector<float> SoundSource::SamplesAhead(int count) const
{
    std::vector<float> ahead(static_cast<std::size_t>(std::max(0, count)));
    if (const Voice* voice = Sounds().Find(this, false)) {
        // Taken from the voice, because the `clip` field may have been changed since `Play`.
        const std::vector<float>& samples = voice->clip.Samples();
        // Half a second in is sample 22050. Capping at the size keeps the count below from
        // wrapping round when the play position is past the end.
        const std::size_t start =
            std::min(samples.size(), static_cast<std::size_t>(voice->time * SoundClip::sampleRate));
        // What is not filled stays 0. A looping clip is not continued from its beginning here.
        std::copy_n(samples.data() + start, std::min(ahead.size(), samples.size() - start), ahead.begin());
    }
    return ahead;
}

void SoundSource::OnEnable()
{
    if (playOnEnable)
        Play();
}

void SoundSource::OnDisable() { Stop(); }
