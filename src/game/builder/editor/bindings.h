#pragma once

#include "game/builder/editor/build_element.h"
#include "platform/scene/component.h"

/// The magnets of one element. While the element is dragged, a magnet that lines up with a matching magnet of another
/// element pulls it into place. In-match building uses the same magnets in the state `BuildInGame`.
class BindingsOnElement final : public Component {
public:
    enum class State { MapBuilder, BuildInGame };

    void Describe(Fields& fields) override;
    /// Registers the magnets, once.
    void OnEnable() override;

    /// Moves the element onto the nearest magnet that fits, if the place is free.
    void FindingNearBindings();
    /// Whether the element may move by `offset`: always while building in a match.
    bool CheckAccess(Vec3 offset) const;
    void LinkToBinding(Vec3 offset);

    std::vector<Bindings> myBindings;
    State state = State::MapBuilder;
    float maxDistance = 1;
    Ref<BuildElement> buildElement;

private:
    bool registered = false;
};

/// Switches magnets on and off for the whole process.
class MagneteButton final : public Component {
public:
    static inline bool MagneteActive = true;

    void Describe(Fields& fields) override;
    void OnEnable() override;

    void OnClick();
    void SetState(bool on);

    Ref<SceneObject> diactivate; ///< Shown while magnets are off.
};

/// The little control over the element open in edit mode: a quarter turn either way, and removal. Tapping something
/// else closes it, which sets the element, or removes it when it may not stand.
class ControlElement final : public Component {
public:
    static inline Ref<ControlElement> instance;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;

    void RotateLeft();
    void RotateRight();
    void DestroyElement();
    void CloseList();
    void ChangeElement(Ref<BuildElement> element);
    void SetOff();
    Routine RotateElement(float angle);

    Ref<BuildElement> currentElement;
    bool inRotate = false;
};
