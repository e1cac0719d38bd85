/*
 * Renders a SoundRecipe into one run of float samples. Tones are played by oscillators, filters
 * and an envelope, while parts that hold a finished clip are only resampled. The parts are added
 * together at their start times, then come the echo, the cut to the recipe's length and the
 * scaling. That order matters: the echo's tail must exist before a loop can fold it back to its
 * start, and only the finished mix shows the peak to scale by.
 */
#include "platform/audio/synthesiser.h"

#include "platform/base/random.h"

#include <algorithm>

namespace {

using Samples = std::vector<float>;
constexpr float rate = SoundClip::sampleRate;
/// Glides and envelopes are worked out once for this many samples.
constexpr std::size_t blockSize = 16;
constexpr float releaseSeconds = 0.006f;

std::size_t Count(float seconds) { return static_cast<std::size_t>(std::max(0, RoundToInt(seconds * rate))); }

/// Even in octaves, as the ear hears it.
float Glide(const std::vector<float>& values, float share)
{
    if (values.size() < 2)
        return values.empty() ? 0 : values.front();
    // With values 200, 400 and 100 and a share of 0.75, place is 1.5 and the result is 400 *
    // 0.25^0.5 = 200. The ratio needs values above zero.
    const float place = share * static_cast<float>(values.size() - 1);
    // At a share of 1 the last pair is still used, so index + 1 stays inside the list.
    const std::size_t index = std::min(static_cast<std::size_t>(place), values.size() - 2);
    return values[index] * std::pow(values[index + 1] / values[index], place - static_cast<float>(index));
}

class Oscillator {
public:
    // The step is the part of a cycle that one sample covers: hertz divided by the sample rate.
    float Next(Tone::Wave wave, float step)
    {
        phase += step;
        phase -= std::floor(phase);
        switch (wave) {
        case Tone::Wave::Sine: return std::sin(2 * pi * phase);
        case Tone::Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
        // Two saws half a cycle apart differ by a constant between jumps: at phase 0.75 they are
        // 0.5 and -0.5, which gives 0.7, and at phase 0.25 the result is -0.7.
        case Tone::Wave::Square: return (Saw(phase, step) - Saw(Repeat(phase + 0.5f, 1), step)) * 0.7f;
        case Tone::Wave::Pulse: return (Saw(phase, step) - Saw(Repeat(phase + 0.25f, 1), step)) * 0.7f;
        case Tone::Wave::Saw: return Saw(phase, step);
        case Tone::Wave::Noise: return noise.Range(-1.f, 1.f);
        case Tone::Wave::Bell: break;
        }
        // The overtones fade with each sample, so the bell ends close to a plain sine; brightness
        // halves about every 3,465 samples.
        brightness *= 0.9998f;
        return std::sin(2 * pi * phase + 1.6f * brightness * std::sin(8 * pi * phase));
    }

private:
    /// The jump is rounded off, which keeps high notes free of aliasing.
    static float Saw(float at, float step)
    {
        // Only samples within one step of the jump are bent, so that both sides meet at 0. The
        // step must be above zero.
        const float after = std::max(0.f, 1 - at / step), before = std::max(0.f, 1 - (1 - at) / step);
        return 2 * at - 1 + after * after - before * before;
    }

    float phase = 0, brightness = 1;
    RandomGenerator noise{7};
};

/// A two-pole state-variable filter, stable at any cut-off.
class Filter {
public:
    void Tune(float hertz, float resonance)
    {
        // At half the sample rate the tangent has no finite value, so the cut-off stops short of
        // it. The filter's state is left alone, which lets Render retune it in mid-tone.
        gain = std::tan(pi * Clamp(hertz, 10, rate * 0.45f) / rate);
        damping = 1.4f * (1 - Clamp(resonance, 0, 0.95f));
    }

    void Feed(float input)
    {
        high = (input - (damping + gain) * bandState - lowState) / (1 + gain * (damping + gain));
        const float band = gain * high + bandState;
        low = gain * band + lowState;
        bandState = gain * high + band;
        lowState = gain * band + low;
    }

    float low = 0, high = 0;

private:
    float gain = 0, damping = 1, bandState = 0, lowState = 0;
};

float Envelope(const Tone& tone, float time)
{
    if (time < tone.attack)
        return time / tone.attack;
    const float left = 1 - InverseLerp(tone.attack, tone.length, time);
    const float wobble = 1 - tone.tremolo.y * (0.5f - 0.5f * std::cos(2 * pi * tone.tremolo.x * time));
    return std::pow(left, tone.decay) * Clamp01((tone.length - time) / releaseSeconds) * wobble;
}

Samples Render(const Tone& tone)
{
    Samples samples(Count(tone.length));
    Oscillator first, second;
    Filter lowpass, highpass;
    for (std::size_t start = 0; start < samples.size(); start += blockSize) {
        const float time = static_cast<float>(start) / rate, share = time / tone.length;
        const float bend = 1 + tone.vibrato.y * std::sin(2 * pi * tone.vibrato.x * time);
        // Kept below half a cycle a sample, and above zero for the division in Saw.
        const float step = Clamp(Glide(tone.pitch, share) * bend / rate, 1e-6f, 0.45f);
        // Each block ends at the level where the next begins, so the loudness has no steps.
        const float level = Envelope(tone, time), nextLevel = Envelope(tone, time + blockSize / rate);
        lowpass.Tune(Glide(tone.lowpass, share), tone.resonance);
        highpass.Tune(Glide(tone.highpass, share), 0);
        for (std::size_t i = start; i < std::min(start + blockSize, samples.size()); ++i) {
            float value = first.Next(tone.wave, step);
            if (tone.detune != 0)
                value = (value + second.Next(tone.wave, step * (1 + tone.detune))) * 0.6f;
            if (!tone.lowpass.empty()) {
                lowpass.Feed(value);
                value = lowpass.low;
            }
            if (!tone.highpass.empty()) {
                highpass.Feed(value);
                value = highpass.high;
            }
            if (tone.drive > 0)
                value = std::tanh(value * (1 + tone.drive));
            samples[i] = value * Lerp(level, nextLevel, static_cast<float>(i - start) / blockSize);
        }
    }
    return samples;
}

Samples Resampled(const Samples& source, float speed)
{
    Samples samples(static_cast<std::size_t>(static_cast<double>(source.size()) / speed));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double place = static_cast<double>(i) * speed;
        const std::size_t index = std::min(static_cast<std::size_t>(place), source.size() - 1);
        samples[i] = Lerp(source[index], source[std::min(index + 1, source.size() - 1)],
            static_cast<float>(place - static_cast<double>(index)));
    }
    return samples;
}

void MixInto(Samples& mix, std::size_t at, const Samples& part, float volume)
{
    mix.resize(std::max(mix.size(), at + part.size()));
    for (std::size_t i = 0; i < part.size(); ++i)
        mix[at + i] += part[i] * volume;
}

Samples MixParts(const SoundRecipe& recipe)
{
    Samples mix(Count(recipe.length));
    std::vector<std::pair<const Tone*, Samples>> rendered; // Music repeats its notes.
    for (const SoundRecipe::Part& part : recipe.parts) {
        if (part.sound) {
            MixInto(mix, Count(part.at), Resampled(part.sound.Samples(), part.speed), part.volume);
            continue;
        }
        // A note is matched by its whole tone; start and volume lie outside it, so repeats at
        // other times share one rendering. The pointers lead into the recipe, which stays
        // unchanged meanwhile.
        auto found = std::find_if(rendered.begin(), rendered.end(), [&](auto& old) { return *old.first == part.tone; });
        if (found == rendered.end())
            found = rendered.emplace(found, &part.tone, Render(part.tone));
        MixInto(mix, Count(part.at), found->second, part.volume);
    }
    return mix;
}

/// Each repeat is duller than the last, as in a room.
void AddEcho(Samples& mix, Vec2 echo)
{
    const std::size_t delay = Count(echo.x);
    if (delay == 0)
        return;
    mix.resize(mix.size() + delay * 4);
    float dulled = 0;
    // Reading samples that already carry echo is what makes the repeats go on, each dulled once
    // more; the loop must therefore run forwards.
    for (std::size_t i = delay; i < mix.size(); ++i) {
        dulled += (mix[i - delay] - dulled) * 0.35f;
        mix[i] += dulled * echo.y;
    }
}

void CutToLength(Samples& mix, std::size_t count, bool loop)
{
    // With a count of 100, sample 130 is added to sample 30, so the tail sounds across the seam.
    // The count must not be zero.
    for (std::size_t i = count; loop && i < mix.size(); ++i)
        mix[i % count] += mix[i];
    mix.resize(count);
    const std::size_t fade = loop ? 0 : std::min(count, Count(releaseSeconds));
    for (std::size_t i = 0; i < fade; ++i)
        mix[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

} // namespace

std::vector<float> Synthesise(const SoundRecipe& recipe)
{
    Samples mix = MixParts(recipe);
    AddEcho(mix, recipe.echo);
    CutToLength(mix, std::max<std::size_t>(1, Count(recipe.length)), recipe.loop);
    // The small start value keeps silence from dividing by zero. The recipe's volume becomes the
    // peak: a mix that peaks at 2 with a volume of 0.5 is scaled by 0.25.
    float peak = 1e-6f;
    for (float sample : mix)
        peak = std::max(peak, std::abs(sample));
    for (float& sample : mix)
        sample *= recipe.volume / peak;
    return mix;
}
