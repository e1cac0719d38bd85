#pragma once

#include "platform/audio/sound_clip.h"
#include "platform/base/math.h"

#include <map>
#include <memory>

struct ALCcontext_struct;
struct ALCdevice_struct;

/// An OpenAL device with a fixed number of channels, each of which plays one clip.
class Speakers {
public:
    enum class Output { Device, Memory };
    using Channel = unsigned; ///< 0 is none.

    struct Setting {
        float gain = 1, pitch = 1;
        Vec3 direction{}; ///< As the listener sees it; zero for none.
        bool loop = false;
    };

    /// Null when there is no such output.
    static std::unique_ptr<Speakers> Open(Output output);
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;
    ~Speakers();

    /// 0 when every channel is busy.
    Channel Start(SoundClip clip, const Setting& setting);
    void Adjust(Channel channel, const Setting& setting);
    bool IsSounding(Channel channel) const;
    void Release(Channel channel);
    /// Nothing unless the output is memory.
    std::vector<float> Mix(int frames);

private:
    explicit Speakers(Output output) : output(output) {}
    unsigned BufferOf(SoundClip clip);

    Output output;
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    std::vector<Channel> channels, idle;
    std::map<const float*, unsigned> buffers;
};
