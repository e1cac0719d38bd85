#pragma once

#include "platform/animation/clip.h"
#include "platform/scene/component.h"

class Rig;

/// A component that poses the objects below it in the frame's animation phase, while it is live. Code may turn the
/// bones further in `OnLateUpdate`.
class Animated : public Component {
public:
    Animated();
    ~Animated() override;

    /// Moves on by that much time and poses the bones at once. The frame does this by itself.
    virtual void Advance(float seconds) = 0;

    void OnEnable() override;
    void OnDisable() override;

    bool realTime = false; ///< Goes on while game time stands still.

protected:
    Rig& Bones();

private:
    std::unique_ptr<Rig> rig;
};

/// Plays one of its named clips at a time. When a clip that does not loop ends, its last pose stays.
/// A name that it does not have plays nothing, and has length 0.
class ClipPlayer final : public Animated {
public:
    void Describe(Fields& fields) override;

    /// In the order in which they were listed.
    std::vector<std::string> ClipNames() const;
    bool Has(std::string_view name) const;
    /// Adds a clip under that name, or replaces the one that has it.
    void AddClip(std::string name, Clip clip);
    /// Seconds at speed 1. Here and below an empty name means the default clip: `play`, else the first.
    float Length(std::string_view name = {}) const;
    float Speed(std::string_view name) const;
    /// A negative speed plays from the end backwards.
    void SetSpeed(std::string_view name, float speed);
    void SetLoop(std::string_view name, bool loop);

    /// Starts the clip unless it is playing already, and empties the queue. False when there is no such clip.
    bool Play(std::string_view name = {});
    /// Starts it even then.
    bool Restart(std::string_view name = {});
    bool CrossFade(std::string_view name, float seconds = 0.3f);
    /// Plays it when the clips before it have ended; at once when none is playing.
    void PlayQueued(std::string_view name);
    /// The bones stay as they are.
    void Stop();

    /// With no name: whether any clip is.
    bool IsPlaying(std::string_view name = {}) const;
    /// The name of the clip that is playing; empty when none is.
    std::string Playing() const;
    /// Seconds into the clip that is playing.
    float Position() const { return current.time; }
    void SetPosition(float seconds) { current.time = seconds; }

    void Advance(float seconds) override;
    void OnEnable() override;
    void OnDisable() override;

    std::string play; ///< The clip that starts whenever this becomes live.

private:
    struct Entry {
        std::string name;
        Clip clip;
        float speed = 1;
        bool loop = false;
    };

    struct Entries {
        std::vector<Entry> list;
    };
    friend void ParseValue(std::string_view text, Entries& entries);

    struct Playback {
        int index = -1;
        float time = 0;
    };

    int IndexOf(std::string_view name) const;
    void Start(int index, float fade);

    Entries clips;
    Playback current, fading;
    float fadeSeconds = 0, faded = 0;
    std::vector<int> queue;
};
