#pragma once

#include "platform/scene/action_list.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pointer.h"

// A control runs `onChange` whenever its value really changes, by the player or by code, and never merely for starting.

/// A switch, a check box or a tab.
class Toggle : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnClick() override;

    bool Value() const { return value; }
    void SetValue(bool on);

    ActionList onChange;
    ActionList onChosen; ///< Only when it is switched on.

private:
    void Show() const;

    bool value = false;
    bool radio = false; ///< Of the radio toggles under one parent, one is on.
    std::vector<Ref<SceneObject>> shownOn, shownOff;
    Ref<SceneObject> page; ///< Of a tab: shown like `shownOn`, which its template uses itself.
};

/// A value from 0 to 1, dragged along the object's widget.
class Slider : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    bool KeepsDrag() const override { return true; }

    float Value() const { return value; }
    void SetValue(float wanted);
    /// How many values there are, both ends included; below 2, any value.
    int Steps() const { return steps; }
    void SetSteps(int count);

    ActionList onChange;

protected:
    /// The thumb's length as it travels along a track of that length.
    virtual float FitThumb(float trackLength);
    float Along(Vec2 vector) const { return vertical ? vector.y : vector.x; }

    Ref<Widget> thumb;
    bool vertical = false; ///< Then 0 is at the top.

private:
    float ValueUnderPointer();

    float value = 0;
    int steps = 0;
    Ref<FilledWidget> fill;
    float grip = 0; ///< How far from its middle the thumb was taken hold of, as a value.
};

/// A slider whose thumb shows how much of something is in view.
class ScrollBar final : public Slider {
public:
    void Describe(Fields& fields) override;

    float barSize = 0.25f; ///< The thumb's share of the track.

protected:
    float FitThumb(float trackLength) override;
};

/// Shows one of some texts, and on a click the list to choose from.
class DropDown final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override { Close(); }
    void OnClick() override;

    const std::string& Value() const { return value; }
    /// Need not be one of the items.
    void SetValue(std::string text);
    /// -1 when the value is not one of the items.
    int Index() const;
    void Close();

    std::vector<std::string> items;
    ActionList onChange;

private:
    std::string value;
    Ref<Label> label;
    Ref<SceneObject> list;
};
