#pragma once

#include "platform/scene/component.h"

class Texture;
class WizTween;

/// Keeps throwing meteors from a square of 100 by 100 round `throwPoint`.
class MeteoriteRainController final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override { Run(Throw()); }
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine Throw();

    Ref<SceneObject> throwPoint, sourceMeteorite, parentMeteorite;
};

class Meteorite final : public Component {
public:
    void Boom();

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float speed = 0.2f; ///< A frame.
    std::string explosionName, explosionPath;
    Ref<WizTween> rotator;
    float rotationSpeed = 500;
};

/// Turns the grandchildren of `parentLods` towards the player, a few in each frame.
class BillboardController final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<SceneObject> parentLods;
    std::vector<Ref<SceneObject>> billboards;
    std::size_t next = 0;
};

/// Pitches its object towards the main camera, at a fixed local yaw of half a turn.
class LookAtCamera final : public Component {
public:
    void OnLateUpdate() override;
};

/// Scrolls the texture of its renderer's shared material.
class ScrolledTexture final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    Vec2 scroll{0.05f}, offset;
};

/// Drifts up and to the right by one tile, and starts over.
class ScrollingBackground final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { startPos = Object().Position(); }
    void OnUpdate() override;

private:
    float speed = 0.01f; ///< Cycles a second.
    float progress = 0;
    Vec3 startPos;
};

/// Scrolls the picture of the `TextureWidget` beside it.
class ParallaxScroll final : public Component {
public:
    enum class ScrollType { Horizontal, Vertical };

    void Move(bool move, bool resetPosition);
    void SetTexture(std::shared_ptr<Texture> texture);
    void SetTexture(std::shared_ptr<Texture> texture, Color color);

    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    float speed = 1, elapsedTime = 0;
    ScrollType scrollType = ScrollType::Horizontal;
    bool ignoreTimeScale = true, isMove = false;
};
