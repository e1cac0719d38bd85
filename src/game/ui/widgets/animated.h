#pragma once

#include "platform/scene/action_list.h"
#include "platform/scene/component.h"

class Widget;

/// Moves and turns its object steadily, and removes it after a time.
class WizTween final : public Component {
public:
    void Init();
    void DisableObject() { Object().SetActive(false); }
    void ReturnToPool();

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    bool onStart = true, onEnable = true;
    float destroyAfter = 0, disableAfter = 0, returnToPoolAfter = 0; ///< Seconds; 0 for never.
    Vec3 rotateMe{0}, moveMe{0}; ///< A second, in the object's own axes.

private:
    Routine Move();
};

namespace WizTools {

/// Lets a template bind actions to the life of an object.
class MonoEvent final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreate() override { onAwake.Invoke(); }
    void OnStart() override { onStart.Invoke(); }
    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
    void OnDestroy() override { onDestroy.Invoke(); }

    ActionList onAwake, onStart, onEnable, onDisable, onDestroy;
};

} // namespace WizTools

/// Jitters the local position.
class TransformShaker final : public Component {
public:
    void StartShake(float time);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnLateUpdate() override;

    bool onStart = false;
    float shakeAmount = 0.05f;

private:
    float shake = 0; ///< Seconds left.
    std::optional<Vec3> startPosition; ///< Set while it shakes.
};

/// A row of widgets that shows a fill level or a running light. Of a colour set, 0 is at rest, 1 is lit and 3 unfilled.
class UIRunningLight final : public Component {
public:
    /// 1 to 3.
    void SelectColorSet(int number);
    void StartRunningAnimation();
    void StopAnimation();
    /// `counter` is 0..1.
    void SetLoadingState(float counter);
    void ConctantColor() { PaintAll(1); }

    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void Rest();
    void Paint(std::size_t section, std::size_t color) const;
    void PaintAll(std::size_t color) const;
    Routine Cycle();

    Ref<SceneObject> sectionsParent;
    float period = 0.1f; ///< Real seconds a step.
    std::vector<Ref<Widget>> sections;
    std::vector<Color> colors, colorSet1, colorSet2, colorSet3;
    std::size_t _curIndex = 0; ///< The head of the light.
    RoutineHandle running;
};

/// One pulse of the scale.
class ScaleForwardBack final : public Component {
public:
    void StartScale();

    void Describe(Fields& fields) override;

private:
    Routine Pulse();

    Vec3 scaleTo{1};
    float time = 0; ///< Seconds each way.
    RoutineHandle pulse;
};

/// Pops its object in whenever it is enabled in the garage.
class InterfaceAnimationOnEnable final : public Component {
public:
    enum class TypeAnimation { Scale, Alpha };

    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    Routine PopIn();
    void Show(float scale, float alpha) const;

    TypeAnimation typeAnimation = TypeAnimation::Scale;
    float firstSpeed = 5, secondSpeed = 7; ///< One over the seconds of each phase.
};

class DeactivateOnEnableInTime final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override { Run(HideLater()); }

    float time = 2; ///< Game seconds.

private:
    Routine HideLater();
};

/// Shows one or two banners now and then.
class AnimBannerController final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override { Run(Cycle(timeFirstDisabled)); }
    void OnEnable() override { Run(Cycle(timeDisabled)); }

private:
    Routine Cycle(float firstWait);
    void Show(bool shown) const;

    Ref<SceneObject> banner, second_banner;
    float timeFirstDisabled = 2, timeDisabled = 60, timeEnabled = 8; ///< Seconds.
};

/// Crosses a panel from `start` to `finish`, again and again, in real time.
class SpriteFall final : public Component {
public:
    enum class Direction { UP, DOWN, LEFT, RIGHT };

    void Describe(Fields& fields) override;
    void OnCreate() override { home = Object().LocalPosition(); }
    void OnUpdate() override;

private:
    Direction direction = Direction::UP;
    float speed = 25;
    Ref<SceneObject> start, finish;
    Vec3 home{0};
};

/// A coin that falls from anywhere between `left` and `right`, or an arrow that flies up to the height of `right`.
class Wiz_Spritefall final : public Component {
public:
    enum class Falldir { coins, arrows };

    void Describe(Fields& fields) override;
    void OnStart() override { Run(Prepare()); }
    void OnEnable() override { Run(Fall()); }
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine Prepare();
    Routine Fall();

    Falldir falldir = Falldir::coins;
    float speed = 25, time_min = 1, time_max = 3;
    Ref<SceneObject> left, right;
    Vec3 home{0};
};

/// A flip-book whose frames lie side by side in the widget's texture.
class NGuiTextureAnimator final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine Flip();

    float framerate = 1.25f;
    int countFrames = 0;
};
