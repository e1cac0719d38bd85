#pragma once

#include "platform/scene/component.h"

class Widget;

/// Makes parts of the interface blink, with an arrow if wanted, until a goal is reached.
class BlinkWhileAction final : public Component {
public:
    enum class ArrowType { None, BottomLeft, TopLeft, TopRight, BottomRight };
    using BlinkWhile = std::function<bool()>; ///< True ends the blinking.

    /// Does nothing while the first object still blinks. The arrow marks a corner of `arrowRect`, or else of the first
    /// object that is a widget.
    static void Blink(const std::vector<Ref<SceneObject>>& objects, BlinkWhile goal, float duration = 0.2f,
        ArrowType arrow = ArrowType::None, Ref<SceneObject> arrowRect = {});
    static void Blink(Ref<SceneObject> object, BlinkWhile goal, float duration = 0.2f,
        ArrowType arrow = ArrowType::None, Ref<SceneObject> arrowRect = {});
    static void Stop(const std::vector<Ref<SceneObject>>& objects);
    /// Puts everything back as it was.
    void Stop();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Blinker {
        Ref<Widget> widget;
        Color normal;
    };

    static Ref<BlinkWhileAction> Running(Ref<SceneObject> object);
    void CreateArrow(ArrowType arrowType, Ref<SceneObject> arrowCorners);
    Routine Alternate();
    void Paint(bool faded) const;
    bool LiesInAnother(const Widget& widget) const;

    BlinkWhile goal; ///< Empty once stopped.
    float duration = 0.2f;
    std::vector<Blinker> _widgets;
    std::vector<std::pair<Ref<SceneObject>, bool>> _objectStatuses;
    Ref<SceneObject> _arrow;
};

/// Flashes its sprite now and then.
class BlinkingSprite final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override { Run(FlashNowAndThen()); }
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine FlashNowAndThen();

    Vec2 delayTime{2, 3}; ///< The range of the pause, in seconds.
    float blinkTime = 0.2f;
};

/// Pulses the alpha of its widget.
class SmoothBlinkinSprite : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    float speed = 2; ///< Radians a second.
    bool continuously = false; ///< Otherwise it is invisible half of the time.
};

class SmoothBlinkinTexture final : public SmoothBlinkinSprite {};
