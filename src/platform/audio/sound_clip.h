#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A sound or a piece of music from content/sounds (docs/sound.md). A cheap handle; an empty one plays nothing.
class SoundClip {
public:
    static constexpr int sampleRate = 44100;

    SoundClip() = default;

    /// Empty when there is none. Throws ContentError for a mistake in it.
    static SoundClip Find(std::string_view name);
    /// Throws std::invalid_argument when there is none.
    static SoundClip Get(std::string_view name);

    explicit operator bool() const { return data; }
    bool operator==(const SoundClip&) const = default;

    std::string Name() const;
    /// Seconds; 0 for an empty handle.
    float Length() const;
    /// By how much each one-shot's pitch may differ, so that repeats do not sound mechanical: 0.05 is 5 %.
    float PitchVariation() const;
    /// Mono, -1..1. Synthesised at the first call.
    const std::vector<float>& Samples() const;

private:
    struct Data;
    Data* data = nullptr;
};

/// A sound's name, or "none".
void ParseValue(std::string_view name, SoundClip& clip);
