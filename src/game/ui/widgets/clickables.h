#pragma once

#include "platform/input/input.h"
#include "platform/scene/action_list.h"
#include "platform/scene/component.h"
#include "platform/widgets/pointer.h"

class Camera;

/// An object of the world, on the layer "Default", that reacts to touches on its collider.
class ClickableObject final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    ActionList onPressDown, onPressUp, onClick;

private:
    /// By the first touch that is in that phase.
    bool IsTouched(TouchPhase phase) const;

    bool onlyIfAllWindowsClosed = true;
    float onClickPeriod = 0.3f; ///< A longer press is no click.
    float clickTimeLeft = 0;
};

/// A widget whose press drives the animator beside it.
class ClickableByNGUI final : public Component, public PointerListener {
public:
    void Describe(Fields& fields) override;
    void OnPress(bool pressed) override;

private:
    std::string animTrigger = "None";
    bool animOpened = true;
    ActionList eventToCall;
};

/// Shrinks an object to nothing as it passes a line near the left or right edge of the screen.
class HideObjectShop final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { myScale = Object().LocalScale().x; }
    void OnLateUpdate() override;

private:
    /// The camera that every item converts its place with: the first item's `defaultCamera`, or the main camera.
    static inline Ref<Camera> cameraConvert;

    Ref<Camera> defaultCamera;
    float leftEdge = 0, rightEdge = 1; ///< Shares of the width of a square screen.
    float myScale = 1;
};

/// Makes a template its child.
class PrefabInstantiator final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    std::string PrefabPath = "UI/Menu/KillingSpree";
};

/// Has its object destroyed when the player leaves the battle.
class AddToListDestroy final : public Component {
public:
    void OnStart() override;
};

class ClearToListDestroy final : public Component {
public:
    void OnStart() override;
};

class GetLineFromString final : public Component {
public:
    /// -1 is the last line. For a line that is not there, the last one found comes back.
    const std::string& DoGetLineFromString(const std::optional<std::string>& theString, int index);
    void Describe(Fields& fields) override;

    std::string storeString;
};

/// Offline, keeps the finger that presses its widget from moving the camera.
class PanBlock final : public Component, public PointerListener {
public:
    void OnCreate() override;
    void OnPress(bool pressed) override;
};

/// Tags an object with an id and an address.
class myId final : public Component {
public:
    void Describe(Fields& fields) override;

    std::string id, url;
};

// Markers without behaviour.
class FBCAnchorAdjust final : public Component {};
class FBCDynamicCamera final : public Component {};
class FBCanvas final : public Component {};
class SetData final : public Component {};
