#pragma once

#include "platform/scene/action_list.h"
#include "platform/widgets/panel.h"

class ScrollBar;

/// Scrolls the content of the clipping panel on its object, by dragging anything in it and by the wheel. It moves the
/// object and the panel's clip offset in opposite directions.
class ScrollView final : public Component {
public:
    enum class Direction { Vertical, Horizontal };

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override;

    /// Shows the start of the content, after laying it out.
    void ResetPosition() { SetProgress(0); }
    /// 0 at the start of the content and 1 at its end.
    float Progress() const;
    void SetProgress(float progress);
    /// How far the content has been moved from where it was authored.
    Vec2 Offset() const;
    Vec2 ViewSize() const;
    /// Glides until that object of the content is in view.
    void Reveal(Ref<SceneObject> item);

    /// For the pointer. `delta` is in pixels. False when the content fits and cannot be dragged.
    bool Drag(Vec2 delta);
    void Release();
    void Scroll(float notches);
    void Halt();

private:
    /// Distances into the content: downwards or to the right.
    struct Range {
        float first = 0, last = 0;
    };

    int AxisIndex() const { return direction == Direction::Horizontal ? 0 : 1; }
    /// The places at which the start and the end of `area` meet those of the view.
    Range Span(const Rect& area) const;
    Range Travel() const;
    void LayOutContent() const;
    float Place() const;
    void MoveTo(float place);
    void Coast(Range travel);
    void ShowOnBar(Range travel);

    Direction direction = Direction::Vertical;
    float padding = 0; ///< Kept free before and after the content.
    bool centered = false; ///< Content that fits in the view rests in its middle rather than at its start.
    Ref<ScrollBar> bar;
    float velocity = 0, draggedThisFrame = 0, shownOnBar = 0;
    std::optional<float> goal;
    bool dragging = false;
};

/// Glides its object to a local position while enabled, and disables itself there. On a panel it moves the content and
/// leaves the clip rectangle in place.
class SpringMover final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

    static Ref<SpringMover> Begin(Ref<SceneObject> object, Vec3 target, float strength = 10);

    Vec3 target;
    float strength = 10; ///< The distance left falls by a factor of e this many times a second.
    ActionList onFinished;
};
