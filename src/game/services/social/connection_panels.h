#pragma once

#include "platform/scene/component.h"

/// The base of a panel with one face for a signed-in player and one for the others.
class ConnectionDependedObject : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override { UpdatePanelsActivity(); }
    void OnDestroy() override;

    /// Shows the face that `IsConnected` names.
    virtual void UpdatePanelsActivity();
    void Connect();

    bool IsConnected = false;

protected:
    Ref<SceneObject> _connected, _disconnected;
};

/// Shows the leaderboard and achievement entries while the player is signed in, and a notice otherwise.
class ConnectionCheckForPanelsActivity final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

    void UpdatePanelsActivity();
    void Connect();

private:
    void FillPanelsGameObject();

    std::vector<Ref<SceneObject>> goActive;
    Ref<SceneObject> goDeactive;
};

/// Gives every sprite at and below its object the edition's colour, keeping each one's alpha.
class SorvaniSpriteColor final : public Component {
public:
    void Describe(Fields& fields) override { fields.Add("color", color); }
    void OnStart() override;

private:
    Color color = Colors::black;
};
