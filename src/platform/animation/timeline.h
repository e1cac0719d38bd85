#pragma once

#include "platform/animation/clip_player.h"
#include "platform/scene/action_list.h"

/// A cut-scene: one clip that moves cameras and actors below this object, and cues that call bindings on time.
class Timeline final : public Animated {
public:
    struct Cue {
        float at = 0; ///< Seconds from the start.
        ActionList actions;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;

    /// From the start.
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    float Position() const { return time; }
    /// To the end of the clip or the last cue, whichever is later.
    float Length() const;

    void Advance(float seconds) override;
    void OnEnable() override;

    Clip clip;
    std::vector<Cue> cues;
    bool playOnEnable = true;
    ActionList onFinished;

private:
    float time = 0;
    bool playing = false;
};
