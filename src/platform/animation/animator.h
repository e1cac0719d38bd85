#pragma once

#include "platform/animation/clip_player.h"

struct AnimatorGraph;

/// The states and transitions of a file in content/animators. A cheap handle; it may be empty.
struct AnimatorStates {
    const AnimatorGraph* graph = nullptr;

    /// Throws std::invalid_argument when there is none, and ContentError for a mistake in it.
    static AnimatorStates Get(std::string_view resource);
    explicit operator bool() const { return graph; }
};

void ParseValue(std::string_view resource, AnimatorStates& states);

/// Layers of states, switched by parameters or by name. A higher layer wins on the bones that its clip moves.
///
/// Parameters need no declaration and start at 0. A state or layer that does not exist is ignored. When its object is
/// deactivated, the layers go back to their first states; the parameters stay.
class Animator final : public Animated {
public:
    static constexpr int anyLayer = -1; ///< The first layer that has the state.

    Animator();
    ~Animator() override;
    void Describe(Fields& fields) override;

    AnimatorStates States() const { return states; }
    void SetStates(AnimatorStates value);

    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.f : 0.f); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    /// True until a transition uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    int GetInteger(std::string_view name) const { return RoundToInt(GetFloat(name)); }
    float GetFloat(std::string_view name) const;

    bool HasState(std::string_view state, int layer = anyLayer) const;
    /// Cuts to the state, at `progress` (0..1) of its length; also when it is in it already.
    void Play(std::string_view state, int layer = anyLayer, float progress = 0);
    /// Fades to the state over `share` of the length of the state that it leaves. Nothing when it is in it already.
    void CrossFade(std::string_view state, float share, int layer = anyLayer);
    void CrossFadeSeconds(std::string_view state, float seconds, int layer = anyLayer);

    int LayerCount() const;
    std::string CurrentState(int layer = 0) const;
    /// Empty while the layer's state has no clip.
    Clip CurrentClip(int layer = 0) const;
    /// How many times the layer's state has run through: 0.5 halfway, 2 after two loops.
    float Progress(int layer = 0) const;
    /// Seconds at speed 1; 0 when there is no such state.
    float StateLength(std::string_view state, int layer = anyLayer) const;

    /// Plays `replacement` wherever a state has a clip of that `Clip::Name`; an empty one undoes this.
    void OverrideClip(std::string_view clipName, Clip replacement);

    void Advance(float seconds) override;
    void OnDisable() override;

    float speed = 1;

private:
    struct Runtime;

    Runtime& Running() const;
    void PlayByName(std::string_view state) { Play(state); }
    void SetTrue(std::string_view name) { SetBool(name, true); }

    AnimatorStates states;
    mutable std::unique_ptr<Runtime> runtime;
};
