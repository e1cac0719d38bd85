#pragma once

#include "platform/scene/action_list.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

enum class Ease { Linear, In, Out, InOut, Back, Bounce };

/// Maps 0..1 to 0..1; `Ease::Back` overshoots on the way.
float Eased(Ease ease, float t);

/// Changes something from one value to another. It plays while it is enabled, and disables itself at the end. Tweens
/// work on any object, not only in the interface.
class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;

    /// These go on from where the tween stands.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forwards);
    /// Shows `from`, and turns the direction forwards. It neither starts nor stops the tween.
    void ResetToStart();
    /// Plays forwards from the start.
    void Restart();

    /// 0..1, before easing.
    float Progress() const { return progress; }
    bool IsPlaying() const { return Enabled() && !resting; }

    float duration = 1, delay = 0; ///< Seconds.
    Ease ease = Ease::Linear;
    Style style = Style::Once;
    bool realTime = true; ///< Goes on while the game is paused.
    bool replay = false; ///< Starts again whenever the object becomes active.
    ActionList onFinished;

protected:
    /// `t` is eased, and may leave 0..1.
    virtual void Apply(float t) = 0;

private:
    void Finish();

    float progress = 0, waited = 0;
    bool forward = true, resting = false;
};

/// A tween of one value. `Begin` on the classes below restarts the object's tween of that kind, adding one if need be,
/// from the present value.
template <class Self, class Value>
class TweenOf : public Tween {
public:
    void Describe(Fields& fields) override
    {
        Tween::Describe(fields);
        fields.Add("from", from);
        fields.Add("to", to);
    }

    static Ref<Self> Begin(Ref<SceneObject> object, float seconds, Value goal, Ease easing = Ease::Linear)
    {
        const Ref<Self> tween = object->GetOrAdd<Self>();
        tween->from = tween->Current();
        tween->to = goal;
        tween->duration = seconds;
        tween->delay = 0;
        tween->ease = easing;
        tween->style = Style::Once;
        tween->Restart();
        return tween;
    }

    Value from{}, to{};
};

/// Of the local position.
class TweenPosition final : public TweenOf<TweenPosition, Vec3> {
public:
    Vec3 Current() const { return Object().LocalPosition(); }
    void Apply(float t) override;
};

class TweenScale final : public TweenOf<TweenScale, Vec3> {
public:
    TweenScale() { from = to = Vec3(1); }
    Vec3 Current() const { return Object().LocalScale(); }
    void Apply(float t) override;
};

/// Of the local Euler angles, each by itself, so that 0 to 360 is a full turn.
class TweenRotation final : public TweenOf<TweenRotation, Vec3> {
public:
    Vec3 Current() const { return Object().LocalEuler(); }
    void Apply(float t) override;
};

/// Of the object's widget or panel.
class TweenAlpha final : public TweenOf<TweenAlpha, float> {
public:
    TweenAlpha() { to = 1; }
    float Current() const;
    void Apply(float t) override;
};

/// Of the object's widget.
class TweenColor final : public TweenOf<TweenColor, Color> {
public:
    Color Current() const;
    void Apply(float t) override;
};

/// Of a number, for whoever listens.
class TweenValue final : public TweenOf<TweenValue, float> {
public:
    float Current() const { return value; }
    void Apply(float t) override;

    Event<float> onValue;

private:
    float value = 0;
};

/// Jitters the local rotation, less and less, and then puts it back. In game time.
class RotationShake final : public Component {
public:
    void OnUpdate() override;
    void OnDisable() override;

    /// `amplitude` is in degrees about each axis.
    static void Begin(Ref<SceneObject> object, Vec3 amplitude, float seconds);

private:
    std::optional<Quat> rest;
    Vec3 amplitude;
    float duration = 0, left = 0;
};

/// Makes its object's widget or panel spring into view whenever it is enabled. Only the picture moves, so the buttons
/// in it can be hit at once.
class PopIn final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override { Show(1); }
    void OnUpdate() override;

private:
    void Show(float t) const;

    float from = 0.8f; ///< The scale at first; 1 only fades in.
    float duration = 0.22f, delay = 0, elapsed = 0; ///< Real seconds.
};
