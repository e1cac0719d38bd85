#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

class Label;
class Sprite;
class Widget;

/// The local player's health and armour.
class HPBar final : public Component {
public:
    static inline Ref<HPBar> instance;

    /// Does nothing without a bar.
    static void UpdateHPBar();

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void Redraw();

    Ref<Sprite> mySprite, armorSprite, lowMySprite;
    Ref<SceneObject> lowHP, health_icon;
    Ref<Label> amount; ///< Optional.
};

/// A bar whose second fill trails behind a change.
class ValueBar final : public Component {
public:
    static inline Ref<ValueBar> InCenterOfScreen; ///< Under the sight, where the configuration asks for it.

    static void CreateInCenterOfScreen(Ref<SceneObject> sight);
    static void AnimateAndHideInCenterOfScreen(float value, float maxValue, float addValue);

    void SetVisible(bool visible);
    /// Only an active bar with a back fill animates; any other keeps its fills when asked to.
    void SetValue(float newCurrent, float newMax, bool animate = false, Callback<> afterAnimation = {});
    void ChangeValue(float addValue, bool animate = false, Callback<> afterAnimation = {});
    void AnimateAndHide(float value, float maxValue, float addValue);

    void Describe(Fields& fields) override;

private:
    static constexpr char PATH[] = "UI/ValueBar";

    void SetFills(float ratio);
    Routine Animate(float from, float to, Callback<> afterAnimation);

    float _backSpeed = 1; ///< Whole animations a second.
    Ref<Widget> _rootWidget;
    Ref<Label> _text;
    Ref<Sprite> _imageFill, _imageFillBack;
    float _valueCurrent = 0, _valueMax = 100;
};

class PowerIndicator final : public Component {
public:
    static inline Ref<PowerIndicator> instance;

    void SetFill(float amount);
    void OnCreate() override;
};

/// The button that folds the finish panel away. Its first child is the arrow.
class HideFinishPanel final : public Component {
public:
    void Switch();

    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<SceneObject> finish, timer;
};

/// Counts a label up, one by one, while it grows.
class LabelCountAnimator final : public Component {
public:
    void StartAnimation(int from, int to);
    /// From the number that the label shows; nothing when it shows none.
    void StartAnimation(int add);

    void Describe(Fields& fields) override;

    float time = 0.7f; ///< Seconds for the whole count, though a step takes at least a frame.
    float maxSize = 1.3f;

private:
    Label& Counter() const;
    Routine Count(int from, int to);

    Ref<Label> _labelCounter;
};
