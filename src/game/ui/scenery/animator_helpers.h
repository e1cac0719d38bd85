#pragma once

#include "platform/animation/clip.h"
#include "platform/scene/component.h"

class Animator;

/// Now and then plays one of some states on the animator beside it.
class AnimationRandomaiser final : public Component {
public:
    /// A new draw at every call.
    bool IsAnimationPlayProced() const;

    void Describe(Fields& fields) override;
    void OnStart() override { Run(PlayNowAndThen()); }

private:
    Routine PlayNowAndThen();

    float delayBetweenAnimations = 0, chanceToPlayAnimation = 0;
    std::vector<std::string> animationsNames;
};

struct AnimationClipOverride {
    void Describe(Fields& fields);

    std::string clipNamed;
    Clip overrideWith;
};

class AnimationClipOverrides final : public Component {
public:
    void Init(Animator& animator) const;
    void Describe(Fields& fields) override;

private:
    std::vector<AnimationClipOverride> clipOverrides;
};

/// Passes an animation's event on to its object and all above it, as the action `call_1`.
class AnimatorEventHelper final : public Component {
public:
    void Call1() { Object().SendUpwards(call_1); }
    void Describe(Fields& fields) override;

private:
    std::string call_1;
};
