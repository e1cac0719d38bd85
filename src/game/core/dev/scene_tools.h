#pragma once

#include "platform/scene/component.h"

// Small components for trying things out in a scene.

/// Draws a button in the top left corner that loads the scene "Menu".
class Back final : public Component {
public:
    void OnLateUpdate() override;
};

/// W, S, A and D move the object along its own axes.
class StarshipControl final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("speed", speed); }
    void OnUpdate() override;

private:
    float speed = 10; ///< Units a second.
};

/// The arrow keys turn the object about the world's axes.
class Test_rotate final : public Component {
public:
    void OnUpdate() override;
};

/// V fires a weapon's glow, its clip "shoot" and its particles.
class VfxTesting final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    float timer = 0;
    Ref<SceneObject> anm, gm;
};

/// Starts a blinking that ends at once.
class Test2 final : public Component {
public:
    void Describe(Fields& fields) override;
    void Do();

private:
    int type = 0; ///< The number of the arrow's kind.
};

class TestDontDestroyOnLoad final : public Component {
public:
    void OnCreate() override { Object().KeepAcrossScenes(); }
};

/// Compares creating the template "Rocket" with switching it on and off.
class TestPerfomance final : public Component {
public:
    void Describe(Fields& fields) override;
    void go();
    void active();

private:
    Ref<SceneObject> rocket;
    bool shown = false;
};

/// Switches the box colliders of its children.
class TestWorldScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { list = Object().Children(); }
    void cklick_button_false() { SetColliders(false); }
    void cklick_button_true() { SetColliders(true); }

private:
    void SetColliders(bool enabled);

    std::vector<Ref<SceneObject>> list;
};

class DeleteChildrensOfChildrens final : public Component {
public:
    void Describe(Fields& fields) override { fields.Action("Delete", &DeleteChildrensOfChildrens::Delete); }
    void Delete();
};

// These three only hold notes for whoever edits a scene.

class TestInfoHUD final : public Component {
public:
    void Describe(Fields& fields) override;

    int fontSize = 15;
    Vec2 PanelPosition{250, 70};
};

class EditorPlacer final : public Component {};

class UtilityTransformChanger final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("shift", shift); }

    Vec3 shift;
};
