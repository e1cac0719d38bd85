/*
 * Plays clips through OpenAL, on the default device or into memory for `Mix`. `Open` makes a fixed
 * pool of sources, whose names serve as channels; `Start` takes one from `idle` and `Release` puts
 * it back. The caller must release each channel once, also after its sound has ended by itself.
 */
#include "platform/audio/speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace {

constexpr int channelCount = 64;
// Pairs of name and value, ended by 0. `Mix` relies on the two channels of floats.
constexpr ALCint memoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
    ALC_FREQUENCY, SoundClip::sampleRate, 0};

} // namespace

std::unique_ptr<Speakers> Speakers::Open(Output output)
{
    // Owned from the start, so that a failure below closes whatever was opened.
    std::unique_ptr<Speakers> speakers(new Speakers(output));
    const bool toMemory = output == Output::Memory;
    speakers->device = toMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (speakers->device)
        speakers->context = alcCreateContext(speakers->device, toMemory ? memoryFormat : nullptr);
    if (!speakers->context || !alcMakeContextCurrent(speakers->context))
        return nullptr;
    // The gain passed in already allows for distance, so OpenAL must not weaken it again.
    alDistanceModel(AL_NONE);
    speakers->channels.resize(channelCount);
    alGenSources(channelCount, speakers->channels.data());
    speakers->idle = speakers->channels;
    return speakers;
}

Speakers::~Speakers()
{
    // OpenAL refuses to delete a buffer that a source still uses, or to close a device that still
    // has a context, so the order matters.
    if (context) {
        alDeleteSources(static_cast<ALsizei>(channels.size()), channels.data());
        for (const auto& [samples, buffer] : buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
}

unsigned Speakers::BufferOf(SoundClip clip)
{
    const std::vector<float>& samples = clip.Samples();
    // A sound heard before finds its buffer by the address of its samples; a new entry starts at 0
    // and is filled below.
    unsigned& buffer = buffers[samples.data()];
    if (buffer == 0) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(),
            static_cast<ALsizei>(samples.size() * sizeof(float)), SoundClip::sampleRate);
    }
    return buffer;
}

Speakers::Channel Speakers::Start(SoundClip clip, const Setting& setting)
{
    // With all 64 channels taken, the new sound goes without rather than cutting off another.
    if (idle.empty())
        return 0;
    const Channel channel = idle.back();
    idle.pop_back();
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    // Set before playing, so that the first moment does not sound with the settings of the
    // channel's last user.
    Adjust(channel, setting);
    alSourcePlay(channel);
    return channel;
}

void Speakers::Adjust(Channel channel, const Setting& setting)
{
    alSourcef(channel, AL_GAIN, setting.gain);
    alSourcef(channel, AL_PITCH, setting.pitch);
    alSourcei(channel, AL_LOOPING, setting.loop);
    // OpenAL's listener looks along -z.
    alSource3f(channel, AL_POSITION, setting.direction.x, setting.direction.y, -setting.direction.z);
}

bool Speakers::IsSounding(Channel channel) const
{
    // Counts as silent if the query fails.
    ALint state = AL_STOPPED;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Speakers::Release(Channel channel)
{
    // The stop is needed even for reuse: OpenAL does not let the buffer of a playing source be
    // changed.
    alSourceStop(channel);
    idle.push_back(channel);
}

std::vector<float> Speakers::Mix(int frames)
{
    if (output != Output::Memory || frames <= 0)
        return {};
    // Two numbers for each frame, left and right.
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(device, samples.data(), frames);
    return samples;
}
